#include "Orv/Module.h"

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <vector>

namespace Orv
{

namespace
{

struct CModuleEntry
{
    HMODULE Handle;
    TModuleFunction Initialize;
    TModuleFunction Deinitialize;
    bool Started;
    bool Initialized;
};

struct CModules
{
    // Re-entrant: an initialiser creates objects, and creating objects runs pending initialisers.
    std::recursive_mutex Lock;
    std::vector<CModuleEntry> List;
    std::vector<HMODULE> Resources;
    std::atomic<bool> Pending{false};
    // True while the initialisers run: those an initialiser's own object creations would start wait.
    bool Running = false;
};

// Never destroyed: modules unregister from at-exit handlers that may run after ours.
CModules& modules()
{
    static CModules* state = new CModules;
    return *state;
}

CModuleEntry* find(CModules& state, HMODULE module)
{
    auto found = std::find_if(state.List.begin(), state.List.end(),
                              [module](const CModuleEntry& e) { return e.Handle == module; });
    return found != state.List.end() ? &*found : nullptr;
}

std::atomic<bool> insideStaticPart{true};
std::atomic<bool> staticPartError{false};

} // namespace

void RegisterModule(HMODULE module, TModuleFunction initialize, TModuleFunction deinitialize)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    if (CModuleEntry* entry = find(state, module))
    {
        entry->Initialize = initialize;
        entry->Deinitialize = deinitialize;
        return;
    }
    state.List.push_back({module, initialize, deinitialize, false, false});
    state.Pending = true;
}

void UnregisterModule(HMODULE module)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    CModuleEntry* entry = find(state, module);
    if (entry == nullptr)
        return;
    const TModuleFunction deinitialize = entry->Initialized ? entry->Deinitialize : nullptr;
    state.List.erase(state.List.begin() + (entry - state.List.data()));
    if (deinitialize != nullptr)
        deinitialize();
}

void Initialize()
{
    CModules& state = modules();
    if (!state.Pending)
        return;
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    if (state.Running)
        return;
    state.Running = true;
    struct CRunning
    {
        CModules& State;
        ~CRunning() { State.Running = false; }
    } running{state};
    // By index and handle: an initialiser may register or unregister modules meanwhile.
    for (size_t i = 0; i < state.List.size(); ++i)
    {
        CModuleEntry& entry = state.List[i];
        if (entry.Started)
            continue;
        entry.Started = true;
        const HMODULE module = entry.Handle;
        if (entry.Initialize != nullptr)
            entry.Initialize();
        if (CModuleEntry* done = find(state, module))
            done->Initialized = true;
    }
    // Left pending when an initialiser raised, so that the modules after it still get their turn.
    state.Pending = false;
}

bool IsInsideStaticPart()
{
    return insideStaticPart;
}

void BeginStaticPart()
{
    insideStaticPart = true;
}

void EndStaticPart()
{
    insideStaticPart = false;
}

bool HasStaticPartError()
{
    return staticPartError;
}

void NoteStaticPartError()
{
    staticPartError = true;
}

void AddNotUnloadingResourceModule(HMODULE module)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    if (std::find(state.Resources.begin(), state.Resources.end(), module) == state.Resources.end())
        state.Resources.push_back(module);
}

void RemoveResourceModule(HMODULE module)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    state.Resources.erase(std::remove(state.Resources.begin(), state.Resources.end(), module),
                          state.Resources.end());
}

unsigned GetOrvikObjectsVersion()
{
    return OrvikObjectsVersion;
}

HMODULE GetModuleHandleOfAddress(const void* address)
{
    // The loader's handles are its link maps, so the map of the image holding the address is the handle
    // that dlopen gives for it (and for the main executable, dlopen of null).
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return map;
}

bool Testing::IsModuleRegistered(HMODULE module)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    return find(state, module) != nullptr;
}

bool Testing::IsResourceModule(HMODULE module)
{
    CModules& state = modules();
    std::lock_guard<std::recursive_mutex> lock(state.Lock);
    return std::find(state.Resources.begin(), state.Resources.end(), module) != state.Resources.end();
}

} // namespace Orv
