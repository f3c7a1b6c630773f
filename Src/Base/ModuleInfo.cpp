/*
 * Finds the image this code was loaded from by asking the dynamic loader about the address of one
 * of its own functions, caches the resolved path, and derives both the handle and the Unicode file
 * name from that path.
 */
#include "ModuleInfo.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace Pagewright::ModuleInfo
{

namespace
{

struct CModulePath
{
    char Path[1024] = {};

    CModulePath()
    {
        Dl_info info{};
        if (dladdr(reinterpret_cast<const void*>(&GetModulePath), &info) == 0 || info.dli_fname == nullptr ||
            info.dli_fname[0] == 0)
            ORV_INTERNAL_ERROR();
        char resolved[PATH_MAX];
        if (realpath(info.dli_fname, resolved) == nullptr)
            ORV_INTERNAL_ERROR();
        const size_t length = std::char_traits<char>::length(resolved);
        if (length >= sizeof Path)
            ORV_INTERNAL_ERROR();
        // The extra one copies the terminating null; the check above leaves at most 1023
        // characters for the 1024 bytes.
        std::char_traits<char>::copy(Path, resolved, length + 1);
    }
};

} // namespace

const char* GetModulePath()
{
    static const CModulePath path;
    return path.Path;
}

HMODULE GetModuleHandle()
{
    static const HMODULE module = []
    {
        // A lookup by path may find nothing; the main program's handle is then taken instead.
        HMODULE found = GetModuleHandleA(GetModulePath());
        if (found == nullptr)
            found = GetModuleHandleA(nullptr);
        if (found == nullptr)
            ORV_INTERNAL_ERROR();
        return found;
    }();
    return module;
}

} // namespace Pagewright::ModuleInfo

namespace Orv::FileSystem
{

CUnicodeString GetCurrentModuleFileName()
{
    CUnicodeString name = MultiByteToUnicode(CString(Pagewright::ModuleInfo::GetModulePath()), 65001);
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR();
    return name;
}

} // namespace Orv::FileSystem
