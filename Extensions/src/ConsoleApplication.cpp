#include "ConsoleApplication.h"

#include "ExtensionTools.h"
#include "SystemInformation.h"

#include "Glossan/Languages.h"
#include "Orv/FileSystem.h"
#include "Orv/Format.h"
#include "Orv/Module.h"

#include <fstream>
#include <string>
#include <unistd.h>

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

namespace
{

// The process's own path, from its link.
Orv::CUnicodeString executablePath()
{
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return Orv::CUnicodeString();
    return Orv::CString(buffer, static_cast<int>(length)).CreateUnicodeString(65001);
}

// The words the process was started with, quoted so that the tokenizer gives them back.
Orv::CUnicodeString processCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string word;
    Orv::CUnicodeString line;
    while (std::getline(in, word, '\0'))
    {
        Orv::CUnicodeString text = Orv::CString(word.c_str()).CreateUnicodeString(65001);
        text.Replace(Orv::CUnicodeString(L"\""), Orv::CUnicodeString(L"\"\""));
        if (!line.IsEmpty())
            line += L' ';
        line += L"\"" + text + L"\"";
    }
    return line;
}

} // namespace

CConsoleApplication::CConsoleApplication(CConsole& console) : m_console(console)
{
}

CConsoleApplication::~CConsoleApplication() = default;

int CConsoleApplication::Execute()
{
    try
    {
        Orv::Initialize();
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
    return m_exitCode;
}

void CConsoleApplication::ParseCommandLine()
{
    m_arguments.ParseCommandLine(processCommandLine(), CCommandLineArguments::ResponseFiles);
}

void CConsoleApplication::AnalyzeCommandLine()
{
    for (int i = 1; i < m_arguments.Count(); ++i)
        AnalyzeArgument(m_arguments.Item(i));
}

void CConsoleApplication::AnalyzeArgument(const CCommandLineArgument& argument)
{
    if (argument.NameIs(L"NoLogo", L""))
        m_logoPending = false;
    else if (argument.NameIs(L"UiLanguage", L""))
    {
        unsigned code = 0;
        if (!argument.GetValue().Value(code, 10) || code > 0xFFFF ||
            !Languages::IsValidId(static_cast<Languages::TLanguageId>(code)))
            Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE, argument.GetValue());
        m_uiLanguage = code;
    }
    else if (argument.NameIs(L"Help", L"") || argument.NameIs(L"?", L""))
    {
        DisplayCommandLineHelp();
        Orv::ThrowUserException();
    }
    else
        Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT, argument.GetText());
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
    return Orv::FileSystem::GetNameExt(executablePath());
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
        Orv::FileSystem::GetNameExt(executablePath()) + L" - " + GetCurrentProductName(),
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
