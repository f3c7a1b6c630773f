#pragma once

// The tools' console application framework: arguments, language and output of a command-line program. Part of
// the tools library, beside the extension utilities' framework.

#include "CommandLineArgument.h"
#include "ConsoleTools.h"

#include "Orv/Application.h"
#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

namespace Console
{

// The words split as the extension utilities' framework splits them.
using ::CCommandLineArgument;

extern const Orv::CError ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT;
extern const Orv::CError ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE;
extern const Orv::CMessage MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE;
extern const Orv::CMessage MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP;

// The base of a command-line program, slimmer than the extension utilities' one: the words of the
// command line come from the object library's tokenizer (no response files, no applets), all output
// goes through SmartPrintf, and the program supplies its help text. Execute runs Initialize, reads the
// command line, AnalyzeCommandLine and Run, turns an escaped object-library exception into its message
// and exit code -1, then Deinitialize; meanwhile the application is the object library's message
// handler. The common options NoLogo, UiLanguage:code, Help and ? are understood, any other argument is
// an error.
class CConsoleApplication : private Orv::CMessageHandler
{
public:
    // The words of the command line: the process's own without one.
    explicit CConsoleApplication(const wchar_t* commandLine = nullptr);
    ~CConsoleApplication() override;
    CConsoleApplication(const CConsoleApplication&) = delete;
    CConsoleApplication& operator=(const CConsoleApplication&) = delete;

    int Execute();
    void DisplayCommandLineHelp();
    // Writes the logo once, unless NoLogo came first.
    void DisplayLogo();
    Orv::CUnicodeString GetCommonCommandLineArgumentsHelpText() const;
    int GetExitCode() const { return m_exitCode; }
    void SetExitCode(int code) { m_exitCode = code; }
    const Orv::CArray<CCommandLineArgument>& GetArguments() const { return m_arguments; }

protected:
    // The text as a line of output; the answer is the message type's default button.
    int ShowMessage(HWND window, const Orv::CUnicodeString& text, const Orv::CUnicodeString& caption,
                    unsigned type) override;
    virtual void Initialize() {}
    virtual void AnalyzeCommandLine();
    virtual void AnalyzeArgument(const CCommandLineArgument& argument);
    virtual void Run();
    virtual void HandleTopLevelException(Orv::CException* e);
    virtual void Deinitialize() {}
    // "Software/Vandrel/" name "/major.minor" (minor in two digits).
    virtual Orv::CUnicodeString GetRegistryPath() const;
    virtual Orv::CUnicodeString GetTitle() const;
    virtual Orv::CUnicodeString GetLogoText() const;
    virtual Orv::CUnicodeString GetCommandLineHelpText() const = 0;

    Orv::CArray<CCommandLineArgument> m_arguments;

private:
    void parseCommandLine();
    // The program's name: its file's name, without folder.
    Orv::CUnicodeString getInternalName() const;

    Orv::CUnicodeString m_commandLine;
    bool m_ownCommandLine;
    int m_exitCode = 0;
    bool m_logoPending = true;
};

} // namespace Console
