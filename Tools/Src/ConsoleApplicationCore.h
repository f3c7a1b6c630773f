#pragma once

// The run that both console frameworks share. The base of the tools' and the extension utilities' console
// applications.

#include "CommandLineArgument.h"

#include "Orv/Application.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

#include <utility>

// What the two console frameworks (the extension utilities' CConsoleApplication and the tools library's
// Console::CConsoleApplication) share: the fixed run of a command-line program, the common options, the
// logo shown once, the exit code and the object library's messages written as output. Each framework
// reads its own command line and writes its own output through the hooks at the end.
class CConsoleApplicationCore : private Orv::CMessageHandler
{
public:
    CConsoleApplicationCore(const CConsoleApplicationCore&) = delete;
    CConsoleApplicationCore& operator=(const CConsoleApplicationCore&) = delete;

    // Initialises the object library with the registry path (nothing more when that fails), then, with
    // the program as the object library's message handler: the title, Initialize, the command line read
    // and analysed, Run; an object-library exception that escapes goes to HandleTopLevelException. Then
    // Deinitialize. Returns the exit code.
    int Execute();
    int GetExitCode() const { return m_exitCode; }
    void SetExitCode(int code) { m_exitCode = code; }

protected:
    // The errors the framework raises for a bad language code and for an argument it does not know.
    CConsoleApplicationCore(const Orv::CError& invalidLanguage, const Orv::CError& invalidArgument);
    ~CConsoleApplicationCore() override;

    virtual void Initialize() {}
    virtual void AnalyzeCommandLine() = 0;
    // The common options (AnalyzeCommonOption): NoLogo, UiLanguage, and Help or ?, which shows the help
    // and ends the run without a message.
    virtual void AnalyzeArgument(const CCommandLineArgument& argument);
    // Shows the logo.
    virtual void Run();
    // Exit code -1; the message of any exception but the one that ends a run quietly is shown.
    virtual void HandleTopLevelException(Orv::CException* e);
    virtual void Deinitialize() {}
    virtual Orv::CUnicodeString GetTitle() const = 0;
    virtual Orv::CUnicodeString GetRegistryPath() const = 0;

    // Whether the logo is still to be shown (not shown yet, no NoLogo); asking clears it.
    bool TakeLogoTurn() { return std::exchange(m_logoPending, false); }
    // "Software", "Vandrel", the program's name and the product's "major.minor" (minor in two digits),
    // joined by the separator.
    static Orv::CUnicodeString MakeRegistryPath(const Orv::CUnicodeString& name, const wchar_t* separator);
    // The running program's file name, without folder.
    static Orv::CUnicodeString GetProgramFileName();

private:
    int ShowMessage(HWND window, const Orv::CUnicodeString& text, const Orv::CUnicodeString& caption,
                    unsigned type) final;

    // The framework's own parts: reading the command line, writing a message as a line, the logo, the
    // help and the text of an escaped exception.
    virtual void ReadCommandLine() = 0;
    virtual void WriteMessage(const Orv::CUnicodeString& text) = 0;
    virtual void ShowLogo() = 0;
    virtual void ShowHelp() = 0;
    virtual void ShowException(const Orv::CUnicodeString& text) = 0;

    const Orv::CError& m_invalidLanguage;
    const Orv::CError& m_invalidArgument;
    int m_exitCode = 0;
    bool m_logoPending = true;
};
