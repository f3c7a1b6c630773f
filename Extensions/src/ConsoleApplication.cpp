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

CConsoleApplication::CConsoleApplication(CConsole& console) : m_console(console)
{
}

CConsoleApplication::~CConsoleApplication() = default;

int CConsoleApplication::Execute()
{
    const Orv::CUnicodeString registryPath = GetRegistryPath();
    if (!Orv::Initialize(registryPath, registryPath))
        return m_exitCode;
    Orv::CMessageHandlerSwitcher handler(this, true, false);
    try
    {
        Orv::SetAppTitle(GetTitle());
        Initialize();
        ParseCommandLine();
        AnalyzeCommandLine();
        Run();
    }
    catch (Orv::CException* e)
    {
        HandleTopLevelException(e);
    }
    Deinitialize();
    Orv::Clean();
    return m_exitCode;
}

int CConsoleApplication::ShowMessage(HWND, const Orv::CUnicodeString& text, const Orv::CUnicodeString&,
                                     unsigned type)
{
    m_console.WriteLine(text);
    return GetDefaultReturnValue(type);
}

void CConsoleApplication::ParseCommandLine()
{
    // The process's words, each quoted again for this tokenizer, which knows no backslash rules.
    Orv::CArray<Orv::CUnicodeString> words;
    Orv::ParseCommandLine(GetCommandLineW(), words);
    Orv::CUnicodeString line;
    for (Orv::CUnicodeString& word : words)
    {
        word.Replace(Orv::CUnicodeString(L"\""), Orv::CUnicodeString(L"\"\""));
        line += L" \"" + word + L"\"";
    }
    m_arguments.ParseCommandLine(line, CCommandLineArguments::ResponseFiles);
}

void CConsoleApplication::AnalyzeCommandLine()
{
    for (int i = 1; i < m_arguments.Count(); ++i)
        AnalyzeArgument(m_arguments.Item(i));
}

void CConsoleApplication::AnalyzeArgument(const CCommandLineArgument& argument)
{
    switch (AnalyzeCommonOption(argument, ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE,
                                ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT))
    {
    case TCommonOption::NoLogo:
        m_logoPending = false;
        break;
    case TCommonOption::Language:
        break;
    case TCommonOption::Help:
        DisplayCommandLineHelp();
        Orv::ThrowUserException();
    }
}

void CConsoleApplication::Run()
{
    DisplayLogo();
}

void CConsoleApplication::HandleTopLevelException(Orv::CException* e)
{
    if (e == nullptr)
        ORV_INTERNAL_ERROR();
    m_exitCode = -1;
    if (dynamic_cast<Orv::CUserException*>(e) == nullptr)
    {
        if (!DisplayLogo())
            m_console.WriteLine(L"");
        m_console.WriteLine(e->GetMessageText());
        m_console.WriteLine(L"");
    }
    e->Delete();
}

bool CConsoleApplication::DisplayLogo()
{
    if (!m_logoPending)
        return false;
    m_logoPending = false;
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

Orv::CUnicodeString CConsoleApplication::GetExecutableName() const
{
    return Orv::FileSystem::GetNameExt(Orv::FileSystem::GetEXEFileName());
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
    const Orv::CVersion version = GetCurrentProductVersion();
    return L"Software\\Vandrel\\" + GetExecutableName() +
           Orv::Format(L"\\%d.%02d", version.Parts[0], version.Parts[1]);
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
    delete m_applet;
}

void CMultiappletConsoleApplication::AnalyzeCommandLine()
{
    for (int i = 1; i < m_arguments.Count(); ++i)
    {
        const CCommandLineArgument& argument = m_arguments.Item(i);
        if (!argument.GetName().IsEmpty())
        {
            AnalyzeArgument(argument);
            continue;
        }
        CCommandLineArguments rest;
        for (int k = i + 1; k < m_arguments.Count(); ++k)
            rest.Add(m_arguments.Item(k));
        if (m_applet != nullptr)
            ORV_INTERNAL_ERROR();
        m_applet = CreateApplet(argument.GetText(), rest);
        if (m_applet == nullptr)
            ORV_INTERNAL_ERROR();
        m_applet->AnalyzeCommandLine();
        return;
    }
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
    Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_APPLET_NAME, name);
}

Orv::CUnicodeString CMultiappletConsoleApplication::GetApplicationCommandLineHelpText() const
{
    return MSG_QZ_CONSOLE_APPLICATION_DEFAULT_MULTIAPPLET_HELP.UnicodeStr(
        GetExecutableName(), GetCommonCommandLineArgumentsHelpText());
}

Orv::CUnicodeString CMultiappletConsoleApplication::GetSharedCommandLineArgumentsHelpText() const
{
    return GetCommonCommandLineArgumentsHelpText();
}

CConsoleApplet::CConsoleApplet(CMultiappletConsoleApplication& owner, const CCommandLineArguments& arguments)
    : m_owner(owner)
{
    arguments.CopyTo(m_arguments);
}

void CConsoleApplet::AnalyzeCommandLine()
{
    for (int i = 0; i < m_arguments.Count(); ++i)
        AnalyzeArgument(m_arguments.Item(i));
}

Orv::CUnicodeString CConsoleApplet::GetCommandLineHelpText() const
{
    return m_owner.GetApplicationCommandLineHelpText();
}

void CConsoleApplet::AnalyzeArgument(const CCommandLineArgument& argument)
{
    m_owner.AnalyzeArgument(argument);
}

Orv::CUnicodeString CConsoleApplet::GetCommonCommandLineArgumentsHelpText() const
{
    return m_owner.GetSharedCommandLineArgumentsHelpText();
}
