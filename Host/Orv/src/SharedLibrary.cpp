#include "Orv/SharedLibrary.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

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

// The folder of the object library, with its final separator; empty when the loader cannot say.
CString OwnFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LoadModule), &info) == 0 || info.dli_fname == nullptr)
        return CString();
    const CString path(info.dli_fname);
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

} // namespace

bool LoadModule(const char* fileName, CString* reason)
{
    if (fileName == nullptr)
        ORV_INTERNAL_ERROR();
    // A module that is there but fails to load reports its own reason, not that of the search after it.
    // A name with a folder is taken as it is.
    const CString beside = std::strchr(fileName, '/') == nullptr ? OwnFolder() + fileName : CString();
    const CString path = !beside.IsEmpty() && access(beside.c_str(), F_OK) == 0 ? beside : CString(fileName);
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr)
        return true;
    if (reason != nullptr)
    {
        const char* text = dlerror();
        *reason = CString(text != nullptr ? text : fileName);
    }
    return false;
}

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
