/*
 * Supplies the steps of a console program: reading its words, analysing them, and writing logo,
 * help and errors to one CConsole. A program with applets handles the options up to the first
 * plain word itself, creates the applet named there with the remaining words, and later runs it.
 * By default an applet hands its arguments and its help request back to its owner, so shared
 * options work on both sides of the applet's name. The command line must be analysed before Run,
 * because only that step sets the applet.
 */
#include "ConsoleApplication.h"

#include "ExtensionTools.h"
#include "SystemInformation.h"

#include "Orv/FileSystem.h"
#include "Orv/Format.h"
#include "Orv/Module.h"

const Orv::CError ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT("ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT");
const Orv::CError
    ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE("ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE");
const Orv::CError
    ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED("ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED");
const Orv::CError
    ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME("ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME");
const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_LOGO_TEMPLATE("MSG_QZ_CONSOLE_APPLICATION_LOGO_TEMPLATE");
const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_DEFAULT_COMMAND_LINE_HELP(
    "MSG_QZ_CONSOLE_APPLICATION_DEFAULT_COMMAND_LINE_HELP");
const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP(
    "MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP");
const Orv::CMessage MSG_QZ_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP(
    "MSG_QZ_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP");

CConsoleApplication::CConsoleApplication(CConsole& console)
    : CConsoleApplicationCore(ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE,
                              ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT),
      m_console(console)
{
}

CConsoleApplication::~CConsoleApplication() = default;

void CConsoleApplication::WriteMessage(const Orv::CUnicodeString& text)
{
    m_console.WriteLine(text);
}

void CConsoleApplication::ParseCommandLine()
{
    // The process's words, each quoted again for this tokenizer, which knows no backslash rules.
    Orv::CArray<Orv::CUnicodeString> words;
    Orv::ParseCommandLine(GetCommandLineW(), words);
    Orv::CUnicodeString line;
    for (Orv::CUnicodeString& word : words)
    {
        // A quote inside a word is doubled so that it doesn't end the group: say "hi" becomes "say
        // ""hi""" and is read back as one word. The outer quotes also keep empty words and words
        // with spaces whole.
        word.Replace(Orv::CUnicodeString(L"\""), Orv::CUnicodeString(L"\"\""));
        line += L" \"" + word + L"\"";
    }
    m_arguments.ParseCommandLine(line, CCommandLineArguments::ResponseFiles);
}

void CConsoleApplication::AnalyzeCommandLine()
{
    // Item 0 is the program's own name, so the analysis starts at 1.
    for (int i = 1; i < m_arguments.Count(); ++i)
        AnalyzeArgument(m_arguments.Item(i));
}

void CConsoleApplication::ShowException(const Orv::CUnicodeString& text)
{
    // The logo ends with an empty line of its own; when it isn't written, one empty line sets the
    // text apart instead.
    if (!DisplayLogo())
        m_console.WriteLine(L"");
    m_console.WriteLine(text);
    m_console.WriteLine(L"");
}

bool CConsoleApplication::DisplayLogo()
{
    if (!TakeLogoTurn())
        return false;
    m_console.WriteLine(L"");
    m_console.WriteLine(GetLogoText());
    m_console.WriteLine(L"");
    return true;
}

void CConsoleApplication::DisplayCommandLineHelp()
{
    if (!DisplayLogo())
        m_console.WriteLine(L"");
    m_console.WriteLine(GetCommandLineHelpText());
    m_console.WriteLine(L"");
}

Orv::CUnicodeString CConsoleApplication::GetCommonCommandLineArgumentsHelpText() const
{
    return MSG_QZ_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP.UnicodeStr();
}

Orv::CUnicodeString CConsoleApplication::GetTitle() const
{
    return GetExecutableName();
}

Orv::CUnicodeString CConsoleApplication::GetRegistryPath() const
{
    return MakeRegistryPath(GetExecutableName(), L"\\");
}

Orv::CUnicodeString CConsoleApplication::GetLogoText() const
{
    return GetDefaultConsoleLogo();
}

Orv::CUnicodeString CConsoleApplication::GetCommandLineHelpText() const
{
    return MSG_QZ_CONSOLE_APPLICATION_DEFAULT_COMMAND_LINE_HELP.UnicodeStr(
        GetExecutableName(), GetCommonCommandLineArgumentsHelpText());
}

Orv::CUnicodeString GetDefaultConsoleLogo()
{
    return MSG_QZ_CONSOLE_APPLICATION_LOGO_TEMPLATE.UnicodeStr(
        Orv::FileSystem::GetNameExt(Orv::FileSystem::GetEXEFileName()) + L" - " + GetCurrentProductName(),
        Orv::UnicodeStr(GetCurrentProductVersion()),
        GetProcessorArchitectureName(GetProcessorArchitecture()));
}

CMultiappletConsoleApplication::~CMultiappletConsoleApplication()
{
    // Covers a run that ends without Deinitialize; after Deinitialize the pointer is null and this
    // does nothing.
    delete m_applet;
}

void CMultiappletConsoleApplication::AnalyzeCommandLine()
{
    for (int i = 1; i < m_arguments.Count(); ++i)
    {
        const CCommandLineArgument& argument = m_arguments.Item(i);
        // An argument with a name is an option for the application; the first one without a name
        // selects the applet.
        if (!argument.GetName().IsEmpty())
        {
            AnalyzeArgument(argument);
            continue;
        }
        CCommandLineArguments rest;
        // Response files are already expanded, so the applet also gets the words that came from
        // them.
        for (int k = i + 1; k < m_arguments.Count(); ++k)
            rest.Add(m_arguments.Item(k));
        if (m_applet != nullptr)
            ORV_INTERNAL_ERROR();
        // The application owns the applet from here on. It is stored before its arguments are
        // analysed, so help shown after an error in them is already the applet's own.
        m_applet = CreateApplet(argument.GetText(), rest);
        if (m_applet == nullptr)
            ORV_INTERNAL_ERROR();
        m_applet->AnalyzeCommandLine();
        return;
    }
    // Reached when the command line holds nothing but options, or nothing at all.
    Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_NO_APPLET_SPECIFIED);
}

void CMultiappletConsoleApplication::Run()
{
    DisplayLogo();
    if (m_applet == nullptr)
        ORV_INTERNAL_ERROR();
    m_applet->Run();
}

void CMultiappletConsoleApplication::Deinitialize()
{
    delete m_applet;
    m_applet = nullptr;
}

Orv::CUnicodeString CMultiappletConsoleApplication::GetCommandLineHelpText() const
{
    return m_applet != nullptr ? m_applet->GetCommandLineHelpText() : GetApplicationCommandLineHelpText();
}

CConsoleApplet* CMultiappletConsoleApplication::CreateApplet(const Orv::CUnicodeString& name,
                                                             const CCommandLineArguments&)
{
    // Raises the error and doesn't return, so no null applet comes from here. An override creates
    // the applets it knows and can leave other names to this method.
    Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME, name);
}

Orv::CUnicodeString CMultiappletConsoleApplication::GetApplicationCommandLineHelpText() const
{
    return MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP.UnicodeStr(
        GetExecutableName(), GetCommonCommandLineArgumentsHelpText());
}

Orv::CUnicodeString CMultiappletConsoleApplication::GetSharedCommandLineArgumentsHelpText() const
{
    // Virtual, unlike the method it calls, so an application can change the shared part of the
    // help for its applets.
    return GetCommonCommandLineArgumentsHelpText();
}

CConsoleApplet::CConsoleApplet(CMultiappletConsoleApplication& owner, const CCommandLineArguments& arguments)
    : m_owner(owner)
{
    // Copied because the list passed by AnalyzeCommandLine is a local that ends with that call.
    arguments.CopyTo(m_arguments);
}

void CConsoleApplet::AnalyzeCommandLine()
{
    // Starts at 0, unlike the application's loop: this list holds only the words after the
    // applet's name.
    for (int i = 0; i < m_arguments.Count(); ++i)
        AnalyzeArgument(m_arguments.Item(i));
}

Orv::CUnicodeString CConsoleApplet::GetCommandLineHelpText() const
{
    // Asks for the application's text directly. The owner's GetCommandLineHelpText would call the
    // applet again and never end.
    return m_owner.GetApplicationCommandLineHelpText();
}

void CConsoleApplet::AnalyzeArgument(const CCommandLineArgument& argument)
{
    // An override handles the applet's own options and passes the others on to this method, which
    // leaves them to the application.
    m_owner.AnalyzeArgument(argument);
}

Orv::CUnicodeString CConsoleApplet::GetCommonCommandLineArgumentsHelpText() const
{
    return m_owner.GetSharedCommandLineArgumentsHelpText();
}
