/*
 * Emulates the Windows resource functions over a process-wide table keyed by module, name and
 * type. Modules register their data; a caller then finds an entry, loads it and locks it to reach
 * the bytes. The handle passed along these steps is a pointer to the table entry, so it is valid
 * only until that resource is unregistered.
 */
#include "WinEmu/WinEmu.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace
{

struct CResource
{
    const void* Data;
    DWORD Size;
};

using TKey = std::tuple<HMODULE, std::wstring, std::wstring>;

std::mutex resourcesLock;

std::map<TKey, CResource>& resources()
{
    static auto* map = new std::map<TKey, CResource>; // never destroyed: modules unregister at exit
    return *map;
}

} // namespace

namespace Orv
{

void RegisterResource(HMODULE module, LPCWSTR name, LPCWSTR type, const void* data, DWORD size)
{
    std::lock_guard<std::mutex> lock(resourcesLock);
    // Only the pointer is stored, so the data must outlive the entry. Registering the same key
    // again overwrites the entry in place, and handles already given out then show the new data.
    resources()[TKey(module, name, type)] = CResource{data, size};
}

void UnregisterResource(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    std::lock_guard<std::mutex> lock(resourcesLock);
    resources().erase(TKey(module, name, type));
}

HMODULE FindResourceW(LPCWSTR name, LPCWSTR type)
{
    if (name == nullptr || type == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(resourcesLock);
    // With several matches, the module whose handle sorts first wins, not the one registered
    // first.
    for (const auto& [key, resource] : resources())
        if (std::get<1>(key) == name && std::get<2>(key) == type)
            return std::get<0>(key);
    return nullptr;
}

} // namespace Orv

extern "C"
{

    // The information handle is the table entry itself, which stays put while registered.
    HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
    {
        // Checked first because the key's strings cannot be built from null.
        if (name == nullptr || type == nullptr)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(resourcesLock);
        const auto found = resources().find(TKey(module, name, type));
        if (found == resources().end())
        {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        return &found->second;
    }

    HGLOBAL LoadResourceW(HMODULE, HRSRC resource)
    {
        if (resource == nullptr)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // Nothing is left to load, so the same handle goes on to LockResource.
        return resource;
    }

    LPVOID LockResource(HGLOBAL resource)
    {
        // Reads the entry without taking the lock, so the resource must stay registered during the
        // call.
        return resource == nullptr ? nullptr : const_cast<void*>(static_cast<CResource*>(resource)->Data);
    }

    DWORD SizeofResource(HMODULE, HRSRC resource)
    {
        return resource == nullptr ? 0 : static_cast<CResource*>(resource)->Size;
    }

    BOOL FreeResource(HGLOBAL)
    {
        return FALSE; // resources of loaded modules stay, as on Windows
    }

} // extern "C"
