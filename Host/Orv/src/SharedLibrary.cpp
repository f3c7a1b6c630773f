#include "Orv/SharedLibrary.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

#include <dlfcn.h>

namespace Orv
{

namespace
{

[[noreturn]] void failed(const char* what)
{
    const char* reason = dlerror();
    Trace(MultiByteToUnicode(CString(what), 65001) + L": " +
          MultiByteToUnicode(CString(reason != nullptr ? reason : "not found"), 65001));
    ORV_INTERNAL_ERROR();
}

} // namespace

void* GetSharedLibrarySymbol(const char* library, const char* symbol)
{
    if (library == nullptr || symbol == nullptr)
        ORV_INTERNAL_ERROR();
    // Loading again what is loaded only finds it; the library is never closed.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        failed(library);
    void* address = dlsym(handle, symbol);
    if (address == nullptr)
        failed(symbol);
    return address;
}

} // namespace Orv
