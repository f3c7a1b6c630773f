#include "ToolsConsoleApplication.h"

#include "ProductInfo.h"

#include "Orv/FileSystem.h"
#include "Orv/Format.h"
#include "Orv/Module.h"

namespace Console
{

const Orv::CError
    ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT("ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT");
const Orv::CError ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE(
    "ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE");
const Orv::CMessage
    MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE("MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE");
const Orv::CMessage MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP(
    "MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP");

CConsoleApplication::CConsoleApplication(const wchar_t* commandLine)
    : m_commandLine(commandLine), m_ownCommandLine(commandLine != nullptr)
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
        parseCommandLine();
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
    SmartPrintf(L"%s\n", text.c_str());
    return GetDefaultReturnValue(type);
}

void CConsoleApplication::parseCommandLine()
{
    Orv::CArray<Orv::CUnicodeString> words;
    Orv::ParseCommandLine(m_ownCommandLine ? m_commandLine.c_str() : GetCommandLineW(), words);
    for (const Orv::CUnicodeString& word : words)
        m_arguments.Add(CCommandLineArgument(word));
}

void CConsoleApplication::AnalyzeCommandLine()
{
    for (int i = 1; i < m_arguments.GetSize(); ++i)
        AnalyzeArgument(m_arguments[i]);
}

void CConsoleApplication::AnalyzeArgument(const CCommandLineArgument& argument)
{
    switch (AnalyzeCommonOption(argument, ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE,
                                ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT))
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
        DisplayLogo();
        SmartPrintf(L"\n%s\n\n", e->GetMessageText().c_str());
    }
    e->Delete();
}

void CConsoleApplication::DisplayLogo()
{
    if (!m_logoPending)
        return;
    m_logoPending = false;
    SmartPrintf(L"\n%s\n\n", GetLogoText().c_str());
}

void CConsoleApplication::DisplayCommandLineHelp()
{
    DisplayLogo();
    SmartPrintf(L"\n%s\n\n", GetCommandLineHelpText().c_str());
}

Orv::CUnicodeString CConsoleApplication::GetCommonCommandLineArgumentsHelpText() const
{
    return MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP.UnicodeStr();
}

Orv::CUnicodeString CConsoleApplication::GetRegistryPath() const
{
    const Orv::CVersion version = GetCurrentProductVersion();
    return L"Software/Vandrel/" + getInternalName() +
           Orv::Format(L"/%d.%02d", version.Parts[0], version.Parts[1]);
}

Orv::CUnicodeString CConsoleApplication::GetTitle() const
{
    return getInternalName();
}

Orv::CUnicodeString CConsoleApplication::GetLogoText() const
{
    return MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE.UnicodeStr(getInternalName(), GetCurrentProductName(),
                                                                  GetCurrentProductVersionText());
}

Orv::CUnicodeString CConsoleApplication::getInternalName() const
{
    return Orv::FileSystem::GetNameExt(Orv::FileSystem::GetEXEFileName());
}

} // namespace Console
