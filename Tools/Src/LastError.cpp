#include "LastError.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "WinEmu/WinEmu.h"

void RaiseLastError()
{
    const DWORD code = GetLastError();
    if (code == ERROR_NOT_ENOUGH_MEMORY)
        Orv::ThrowMemoryException();
    Orv::GenerateCheckLastError(code);
}
