#pragma once

// The tools' console application framework: arguments, language and output of a command-line program, over
// the run it shares with the extension utilities' framework (CConsoleApplicationCore).

#include "CommandLineArgument.h"
#include "ConsoleApplicationCore.h"
#include "ConsoleTools.h"

#include "Orv/Array.h"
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

// The base of a command-line program, slimmer than the extension utilities' one over the same run
// (CConsoleApplicationCore): the words of the command line come from the object library's tokenizer (no
// response files, no applets), all output goes through SmartPrintf, and the program supplies its help
// text.
class CConsoleApplication : public CConsoleApplicationCore
{
public:
    // The words of the command line: the process's own without one.
    explicit CConsoleApplication(const wchar_t* commandLine = nullptr);
    ~CConsoleApplication() override;

    void DisplayCommandLineHelp();
    // Writes the logo once, unless NoLogo came first.
    void DisplayLogo();
    Orv::CUnicodeString GetCommonCommandLineArgumentsHelpText() const;
    const Orv::CArray<CCommandLineArgument>& GetArguments() const { return m_arguments; }

protected:
    void AnalyzeCommandLine() override;
    // "Software/Vandrel/" name "/major.minor" (minor in two digits).
    Orv::CUnicodeString GetRegistryPath() const override;
    Orv::CUnicodeString GetTitle() const override;
    virtual Orv::CUnicodeString GetLogoText() const;
    virtual Orv::CUnicodeString GetCommandLineHelpText() const = 0;

    Orv::CArray<CCommandLineArgument> m_arguments;

private:
    void ReadCommandLine() override;
    void WriteMessage(const Orv::CUnicodeString& text) override;
    void ShowLogo() override { DisplayLogo(); }
    void ShowHelp() override { DisplayCommandLineHelp(); }
    void ShowException(const Orv::CUnicodeString& text) override;
    // The program's name: its file's name, without folder.
    Orv::CUnicodeString getInternalName() const { return GetProgramFileName(); }

    Orv::CUnicodeString m_commandLine;
    bool m_ownCommandLine;
};

} // namespace Console
