#pragma once

// The extension utilities' console application framework: applets, arguments, language and output of a
// command-line program, over the run it shares with the tools' framework (CConsoleApplicationCore).

#include "CommandLineArguments.h"
#include "Console.h"
#include "ConsoleApplicationCore.h"

#include "Orv/Application.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

extern const Orv::CError ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT;
extern const Orv::CError ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE;
extern const Orv::CError ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED;
extern const Orv::CError ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME;
extern const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_LOGO_TEMPLATE;
extern const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_DEFAULT_COMMAND_LINE_HELP;
extern const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP;
extern const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP;

// The base of a command-line program over the run both console frameworks share
// (CConsoleApplicationCore): ParseCommandLine reads the process's words with response files, and all
// output goes to a CConsole.
class CConsoleApplication : public CConsoleApplicationCore
{
public:
    // Output goes to the given console (the process's standard output by default).
    explicit CConsoleApplication(CConsole& console = Console);
    ~CConsoleApplication() override;

    // Writes the logo once, unless NoLogo came first; whether it wrote it.
    bool DisplayLogo();
    void DisplayCommandLineHelp();
    // The program's file name without folder, from the process's own link.
    Orv::CUnicodeString GetExecutableName() const { return GetProgramFileName(); }
    Orv::CUnicodeString GetCommonCommandLineArgumentsHelpText() const;
    const CCommandLineArguments& GetArguments() const { return m_arguments; }

protected:
    // The process's command line, response files on.
    virtual void ParseCommandLine();
    void AnalyzeCommandLine() override;
    Orv::CUnicodeString GetTitle() const override;
    // "Software\Vandrel\" name "\major.minor" (minor in two digits).
    Orv::CUnicodeString GetRegistryPath() const override;
    virtual Orv::CUnicodeString GetLogoText() const;
    virtual Orv::CUnicodeString GetCommandLineHelpText() const;

    CConsole& console() { return m_console; }

    CCommandLineArguments m_arguments;

private:
    void ReadCommandLine() override { ParseCommandLine(); }
    // The text as a line on the console.
    void WriteMessage(const Orv::CUnicodeString& text) override;
    void ShowLogo() override { DisplayLogo(); }
    void ShowHelp() override { DisplayCommandLineHelp(); }
    void ShowException(const Orv::CUnicodeString& text) override;

    CConsole& m_console;
};

class CConsoleApplet;

// A program whose first plain word names a sub-command (an applet) that takes the words after it;
// options before it belong to the application.
class CMultiappletConsoleApplication : public CConsoleApplication
{
public:
    using CConsoleApplication::CConsoleApplication;
    ~CMultiappletConsoleApplication() override;

    virtual Orv::CUnicodeString GetApplicationCommandLineHelpText() const;
    virtual Orv::CUnicodeString GetSharedCommandLineArgumentsHelpText() const;
    using CConsoleApplication::AnalyzeArgument;

protected:
    void AnalyzeCommandLine() override;
    void Run() override;
    void Deinitialize() override;
    Orv::CUnicodeString GetCommandLineHelpText() const override;
    // A new applet for the name; the base knows none (ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME).
    virtual CConsoleApplet* CreateApplet(const Orv::CUnicodeString& name,
                                         const CCommandLineArguments& arguments);

private:
    friend class CConsoleApplet;
    CConsoleApplet* m_applet = nullptr;
};

class CConsoleApplet
{
public:
    CConsoleApplet(CMultiappletConsoleApplication& owner, const CCommandLineArguments& arguments);
    virtual ~CConsoleApplet() = default;
    CConsoleApplet(const CConsoleApplet&) = delete;
    CConsoleApplet& operator=(const CConsoleApplet&) = delete;

    virtual void AnalyzeCommandLine();
    virtual void Run() {}
    virtual Orv::CUnicodeString GetCommandLineHelpText() const;
    // Hands the argument back to the application.
    virtual void AnalyzeArgument(const CCommandLineArgument& argument);

    Orv::CUnicodeString GetCommonCommandLineArgumentsHelpText() const;
    int GetExitCode() const { return m_owner.GetExitCode(); }
    void SetExitCode(int code) { m_owner.SetExitCode(code); }

protected:
    CMultiappletConsoleApplication& m_owner;
    CCommandLineArguments m_arguments;
};

// The logo of the running program: its name, product, version and processor architecture.
Orv::CUnicodeString GetDefaultConsoleLogo();
