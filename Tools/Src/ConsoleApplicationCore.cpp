/*
 * Runs a console program from start-up to exit code in a fixed order, leaving the program's own
 * work to virtual hooks. Execute brings up the object library, installs this object as its message
 * handler, then calls the hooks for title, initialisation, command line and run. Common options
 * only change shared state: the pending logo flag, or an exception that ends the run early. An
 * object-library exception from those hooks lands in HandleTopLevelException, which settles the
 * exit code.
 */
#include "ConsoleApplicationCore.h"

#include "ProductInfo.h"

#include "Orv/FileSystem.h"
#include "Orv/Format.h"
#include "Orv/Module.h"

CConsoleApplicationCore::CConsoleApplicationCore(const Orv::CError& invalidLanguage,
                                                 const Orv::CError& invalidArgument)
    : m_invalidLanguage(invalidLanguage), m_invalidArgument(invalidArgument)
{
}

CConsoleApplicationCore::~CConsoleApplicationCore() = default;

int CConsoleApplicationCore::Execute()
{
    const Orv::CUnicodeString registryPath = GetRegistryPath();
    if (!Orv::Initialize(registryPath, registryPath))
        return m_exitCode;
    Orv::CMessageHandlerSwitcher handler(this, true, false);
    try
    {
        Orv::SetAppTitle(GetTitle());
        Initialize();
        ReadCommandLine();
        AnalyzeCommandLine();
        Run();
    }
    catch (Orv::CException* e)
    {
        HandleTopLevelException(e);
    }
    // Reached after a caught exception too, so an override has to cope with an Initialize that
    // stopped halfway.
    Deinitialize();
    Orv::Clean();
    return m_exitCode;
}

int CConsoleApplicationCore::ShowMessage(HWND, const Orv::CUnicodeString& text, const Orv::CUnicodeString&,
                                         unsigned type)
{
    WriteMessage(text);
    return GetDefaultReturnValue(type);
}

void CConsoleApplicationCore::AnalyzeArgument(const CCommandLineArgument& argument)
{
    switch (AnalyzeCommonOption(argument, m_invalidLanguage, m_invalidArgument))
    {
    case TCommonOption::NoLogo:
        m_logoPending = false;
        break;
    case TCommonOption::Language:
        break;
    case TCommonOption::Help:
        ShowHelp();
        // Leaves the remaining arguments and Run undone; Execute catches it, so asking for help
        // ends with exit code -1.
        Orv::ThrowUserException();
    }
}

void CConsoleApplicationCore::Run()
{
    ShowLogo();
}

void CConsoleApplicationCore::HandleTopLevelException(Orv::CException* e)
{
    if (e == nullptr)
        ORV_INTERNAL_ERROR();
    m_exitCode = -1;
    if (dynamic_cast<Orv::CUserException*>(e) == nullptr)
        ShowException(e->GetMessageText());
    // The handler owns the caught exception, so its text has to be used before this.
    e->Delete();
}

Orv::CUnicodeString CConsoleApplicationCore::MakeRegistryPath(const Orv::CUnicodeString& name,
                                                              const wchar_t* separator)
{
    // Parts 3 and 5 end the path in "3.05".
    const Orv::CVersion version = GetCurrentProductVersion();
    return Orv::CUnicodeString(L"Software") + separator + L"Vandrel" + separator + name + separator +
           Orv::Format(L"%d.%02d", version.Parts[0], version.Parts[1]);
}

Orv::CUnicodeString CConsoleApplicationCore::GetProgramFileName()
{
    return Orv::FileSystem::GetNameExt(Orv::FileSystem::GetEXEFileName());
}
