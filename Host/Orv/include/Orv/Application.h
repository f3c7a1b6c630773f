#pragma once

// What a program built on the object library shares with it: settings, title, language, command line and
// message handler. Used by the console frameworks.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

// What a program built on the object library shares with it while it runs: its settings key, its title,
// its user-interface language, its command line and the handler of its messages.

using HWND = void*;

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_CANCELTRYCONTINUE = 0x6;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

namespace Orv
{

// Shows the messages of the object library and its modules. There is no window system here: the default
// handler writes the text as a line to standard error and answers with the default button.
class ORV_API CMessageHandler
{
public:
    virtual ~CMessageHandler();

    // The answer is a button identifier (IDOK, IDCANCEL, ...); window and caption may be ignored.
    virtual int ShowMessage(HWND window, const CUnicodeString& text, const CUnicodeString& caption,
                            unsigned type);
    // ShowMessage; an icon resource has no meaning without a window system.
    virtual int ShowMessageWithIcon(HWND window, const CUnicodeString& text, const CUnicodeString& caption,
                                    unsigned type, const wchar_t* icon);
    // ShowMessage with a warning icon and an OK button.
    virtual void ShowWarning(const CUnicodeString& text);

    // The button a message of the type answers with by default: the one its MB_DEFBUTTONn bits name
    // among the buttons of its low four bits, the first one when they name none.
    static int GetDefaultReturnValue(unsigned type);
};

// Makes a handler the current one until the switcher is destroyed, which restores the previous one.
// Without install nothing changes; with warnings, Orv::Warning reports go to the handler's ShowWarning
// meanwhile (else to the warning sink as before).
class ORV_API CMessageHandlerSwitcher
{
public:
    CMessageHandlerSwitcher(CMessageHandler* handler, bool install, bool warnings);
    ~CMessageHandlerSwitcher();
    CMessageHandlerSwitcher(const CMessageHandlerSwitcher&) = delete;
    CMessageHandlerSwitcher& operator=(const CMessageHandlerSwitcher&) = delete;

private:
    bool m_installed;
    bool m_warnings;
    CMessageHandler* m_previous = nullptr;
    TWarningSink m_previousSink;
};

// The current handler (the default one when none is installed).
ORV_API CMessageHandler& GetMessageHandler();
// Shows a message through the current handler.
ORV_API int MessageBoxW(HWND window, const wchar_t* text, const wchar_t* caption, unsigned type);

// Starts a program's session: runs the pending module initialisers and opens (creating it when missing)
// the program's settings key, the registry path under HKEY_CURRENT_USER; false when that key cannot be
// made. The settings file path is unused: settings live in the registry.
ORV_API bool Initialize(const CUnicodeString& registryPath, const CUnicodeString& settingsPath);
// Ends the session: closes the settings key and forgets the title. Safe without a session.
ORV_API void Clean();
// The registry path of the open session; empty without one.
ORV_API CUnicodeString GetAppRegistryPath();

// The program's title, kept for messages and reports; nothing is written to a terminal.
ORV_API void SetAppTitle(const CUnicodeString& title);
ORV_API CUnicodeString GetAppTitle();

// The languages of the user interface are those the message texts exist in: English (any sublanguage),
// index 0. -1 for any other code.
ORV_API int FindLanguageIndex(unsigned code);
// A code FindLanguageIndex does not know is an internal error.
ORV_API void SetCurrentLanguageCode(unsigned code);
// English (United States) until set.
ORV_API unsigned GetCurrentLanguageCode();

// The words of a command line by the rules of SplitCommandLine (WinEmu.h), appended.
ORV_API void ParseCommandLine(const wchar_t* commandLine, CArray<CUnicodeString>& words);

} // namespace Orv

// The process's command line: its arguments quoted so that Orv::ParseCommandLine gives them back
// unchanged (the program's path as it is, within quotes), read once from the process itself.
ORV_API LPCWSTR GetCommandLineW();
