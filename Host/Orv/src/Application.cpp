#include "Orv/Application.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Module.h"
#include "WinEmu/WinEmuRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace Orv
{

namespace
{

CMessageHandler defaultHandler;
std::atomic<CMessageHandler*> currentHandler{nullptr};

// The session of the running program; never destroyed, so that a late Clean still finds it.
struct CSession
{
    std::mutex Lock;
    HKEY Key = nullptr;
    CUnicodeString RegistryPath;
    CUnicodeString Title;
    unsigned Language = 0x0409;
};

CSession& session()
{
    static CSession* state = []
    {
        CMemoryManagerSwitcher heap(nullptr);
        return new CSession;
    }();
    return *state;
}

// Appends a word so that SplitCommandLine reads it back: within quotes, a quote doubled, and the
// backslashes before a quote or the closing quote doubled.
void appendQuoted(std::wstring& line, const std::wstring& word)
{
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : word)
    {
        if (c == L'\\')
        {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes : backslashes, L'\\');
        backslashes = 0;
        line += c;
        if (c == L'"')
            line += L'"';
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

} // namespace

CMessageHandler::~CMessageHandler() = default;

int CMessageHandler::ShowMessage(HWND, const CUnicodeString& text, const CUnicodeString&, unsigned type)
{
    const CString bytes = UnicodeToMultiByte(text, 65001);
    std::fprintf(stderr, "%.*s\n", bytes.GetLength(), bytes.c_str());
    return GetDefaultReturnValue(type);
}

int CMessageHandler::ShowMessageWithIcon(HWND window, const CUnicodeString& text,
                                         const CUnicodeString& caption, unsigned type, const wchar_t*)
{
    return ShowMessage(window, text, caption, type);
}

void CMessageHandler::ShowWarning(const CUnicodeString& text)
{
    ShowMessage(nullptr, text, GetAppTitle(), MB_OK | MB_ICONWARNING);
}

int CMessageHandler::GetDefaultReturnValue(unsigned type)
{
    static const int buttons[][3] = {
        {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE},       {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    const unsigned set = type & 0xF;
    if (set >= std::size(buttons))
        return IDOK;
    const unsigned index = (type >> 8) & 0xF;
    return index < 3 && buttons[set][index] != 0 ? buttons[set][index] : buttons[set][0];
}

CMessageHandlerSwitcher::CMessageHandlerSwitcher(CMessageHandler* handler, bool install, bool warnings)
    : m_installed(install && handler != nullptr), m_warnings(m_installed && warnings)
{
    if (!m_installed)
        return;
    m_previous = currentHandler.exchange(handler);
    if (m_warnings)
        m_previousSink =
            SetWarningSink([handler](CException* e) { handler->ShowWarning(e->GetMessageText()); });
}

CMessageHandlerSwitcher::~CMessageHandlerSwitcher()
{
    if (!m_installed)
        return;
    if (m_warnings)
        SetWarningSink(std::move(m_previousSink));
    currentHandler = m_previous;
}

CMessageHandler& GetMessageHandler()
{
    CMessageHandler* handler = currentHandler;
    return handler != nullptr ? *handler : defaultHandler;
}

int MessageBoxW(HWND window, const wchar_t* text, const wchar_t* caption, unsigned type)
{
    return GetMessageHandler().ShowMessage(window, text != nullptr ? text : L"",
                                           caption != nullptr ? caption : L"", type);
}

bool Initialize(const CUnicodeString& registryPath, const CUnicodeString&)
{
    Initialize();
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    if (state.Key != nullptr)
        RegCloseKey(state.Key);
    state.Key = nullptr;
    state.RegistryPath.Empty();
    HKEY key = nullptr;
    if (registryPath.IsEmpty() || RegCreateKeyExW(HKEY_CURRENT_USER, registryPath.c_str(), 0, nullptr, 0,
                                                  KEY_READ_WRITE, nullptr, &key, nullptr) != 0)
        return false;
    CMemoryManagerSwitcher heap(nullptr);
    state.Key = key;
    state.RegistryPath = registryPath;
    return true;
}

void Clean()
{
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    if (state.Key != nullptr)
        RegCloseKey(state.Key);
    CMemoryManagerSwitcher heap(nullptr);
    state.Key = nullptr;
    state.RegistryPath.Empty();
    state.Title.Empty();
}

CUnicodeString GetAppRegistryPath()
{
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    return state.RegistryPath;
}

void SetAppTitle(const CUnicodeString& title)
{
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    CMemoryManagerSwitcher heap(nullptr);
    state.Title = CUnicodeString(title.c_str());
}

CUnicodeString GetAppTitle()
{
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    return state.Title;
}

int FindLanguageIndex(unsigned code)
{
    return code <= 0xFFFF && (code & 0x3FF) == 0x09 && (code >> 10) >= 1 ? 0 : -1;
}

void SetCurrentLanguageCode(unsigned code)
{
    if (FindLanguageIndex(code) < 0)
        ORV_INTERNAL_ERROR();
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    state.Language = code;
}

unsigned GetCurrentLanguageCode()
{
    CSession& state = session();
    std::lock_guard guard(state.Lock);
    return state.Language;
}

void ParseCommandLine(const wchar_t* commandLine, CArray<CUnicodeString>& words)
{
    std::vector<std::wstring> split;
    SplitCommandLine(commandLine, split);
    for (const std::wstring& word : split)
        words.Add(CUnicodeString(word.c_str(), int(word.size())));
}

} // namespace Orv

LPCWSTR GetCommandLineW()
{
    static const std::wstring* line = []
    {
        Orv::CMemoryManagerSwitcher heap(nullptr);
        auto* made = new std::wstring;
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string word;
        for (bool program = true; std::getline(in, word, '\0'); program = false)
        {
            const Orv::CUnicodeString text = Orv::MultiByteToUnicode(word.c_str(), int(word.size()), 65001);
            std::wstring wide(text.c_str(), size_t(text.GetLength()));
            if (!made->empty())
                *made += L' ';
            // The program's path takes no backslash rules; a quote in it cannot be kept.
            if (program)
                *made +=
                    L'"' + std::wstring(wide.begin(), std::remove(wide.begin(), wide.end(), L'"')) + L'"';
            else
                Orv::appendQuoted(*made, wide);
        }
        return made;
    }();
    return line->c_str();
}
