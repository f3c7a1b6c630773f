/*
 * Answers a few Win32 memory, font and system queries with fixed values, without asking the
 * desktop. GetStockObject hands out the address of one constant font as its handle, and GetObjectW
 * recognises the font by that address.
 */
#include "WinEmu/WinEmu.h"

#include <cstring>
#include <cwchar>

namespace
{

// The one stock object answered.
const LOGFONTW guiFont = []
{
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = 400;
    std::wcscpy(font.lfFaceName, L"Sans");
    return font;
}();

} // namespace

extern "C"
{

    LPVOID GlobalLock(HGLOBAL memory)
    {
        // The handle is itself the memory address, so locking has nothing to look up.
        if (memory == nullptr)
            SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }

    BOOL GlobalUnlock(HGLOBAL)
    {
        return FALSE; // the last lock is gone, as Windows reports it
    }

    HANDLE GetStockObject(int object)
    {
        // The cast only fits the HANDLE type; the font is constant and must not be written through
        // it.
        return object == DEFAULT_GUI_FONT ? const_cast<LOGFONTW*>(&guiFont) : nullptr;
    }

    int GetObjectW(HANDLE object, int size, LPVOID buffer)
    {
        // A buffer too small for the whole structure gets nothing, and 0 reports the failure.
        if (object != &guiFont || buffer == nullptr || size < static_cast<int>(sizeof(LOGFONTW)))
            return 0;
        std::memcpy(buffer, &guiFont, sizeof(LOGFONTW));
        return static_cast<int>(sizeof(LOGFONTW));
    }

    BOOL SystemParametersInfoW(unsigned action, unsigned, LPVOID value, unsigned)
    {
        if (action != SPI_GETWHEELSCROLLLINES || value == nullptr)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *static_cast<unsigned*>(value) = 3;
        return TRUE;
    }

    BOOL GetVersionExW(OSVERSIONINFOW* info)
    {
        // The caller must set the size field first; a larger, extended structure is refused too.
        if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        info->dwMajorVersion = 6;
        info->dwMinorVersion = 1;
        info->dwBuildNumber = 7601;
        info->dwPlatformId = 2;
        info->szCSDVersion[0] = 0;
        return TRUE;
    }

} // extern "C"
