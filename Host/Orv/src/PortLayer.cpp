/*
 * Keeps the process-wide list of loaded modules and whether attaching each one failed. AddModuleW,
 * DeleteModule and FindModule take the list's lock for their whole run, so they may be called from
 * several threads.
 */
#include "PortLayer/PortLayer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace PortLayer
{

namespace
{

struct CModule
{
    HMODULE Handle;
    bool AttachFailed;
};

struct CModuleList
{
    std::mutex Lock;
    std::vector<CModule> Modules;
};

// Never destroyed: modules delete themselves from at-exit handlers that may run after ours.
CModuleList& modules()
{
    static CModuleList* list = new CModuleList;
    return *list;
}

// Call with the lock held, and use the iterator only until it is released.
auto findIn(std::vector<CModule>& list, HMODULE module)
{
    return std::find_if(list.begin(), list.end(), [module](const CModule& m) { return m.Handle == module; });
}

} // namespace

// Adding a known handle replaces its entry, so a handle occurs at most once and DeleteModule need
// erase only one.
void AddModuleW(HMODULE module, const wchar_t* /*path*/, bool attachFailed)
{
    CModuleList& list = modules();
    std::lock_guard<std::mutex> lock(list.Lock);
    CModule entry{module, attachFailed};
    auto found = findIn(list.Modules, module);
    if (found != list.Modules.end())
        *found = entry;
    else
        list.Modules.push_back(entry);
}

void DeleteModule(HMODULE module)
{
    CModuleList& list = modules();
    std::lock_guard<std::mutex> lock(list.Lock);
    auto found = findIn(list.Modules, module);
    if (found != list.Modules.end())
        list.Modules.erase(found);
}

// Writes attachFailed only when the module is found; null skips it.
bool FindModule(HMODULE module, bool* attachFailed)
{
    CModuleList& list = modules();
    std::lock_guard<std::mutex> lock(list.Lock);
    auto found = findIn(list.Modules, module);
    if (found == list.Modules.end())
        return false;
    if (attachFailed != nullptr)
        *attachFailed = found->AttachFailed;
    return true;
}

} // namespace PortLayer
