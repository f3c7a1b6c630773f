#include "WinEmu/WinEmuRegistry.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

struct CValue
{
    std::wstring Name;
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;
};

struct CKeyNode
{
    std::wstring Name;
    // By upper-cased name, so that they enumerate in name order whatever the case.
    std::map<std::wstring, std::shared_ptr<CKeyNode>> SubKeys;
    std::map<std::wstring, CValue> Values;
    bool Deleted = false;
};

// An open key: the node stays alive while a handle holds it, also after the key was deleted.
struct COpenKey
{
    std::shared_ptr<CKeyNode> Node;
};

std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

bool isPredefined(HKEY key)
{
    const auto value = reinterpret_cast<std::uintptr_t>(key);
    return value >= 0x80000000u && value <= 0x80000006u;
}

// Under the lock.
std::shared_ptr<CKeyNode> root(HKEY key)
{
    static std::map<std::uintptr_t, std::shared_ptr<CKeyNode>> roots;
    const auto value = reinterpret_cast<std::uintptr_t>(key);
    if (!isPredefined(key))
        return nullptr;
    std::shared_ptr<CKeyNode>& node = roots[value];
    if (node == nullptr)
        node = std::make_shared<CKeyNode>();
    return node;
}

std::shared_ptr<CKeyNode> node(HKEY key)
{
    if (key == nullptr)
        return nullptr;
    if (std::shared_ptr<CKeyNode> r = root(key))
        return r;
    return reinterpret_cast<COpenKey*>(key)->Node;
}

std::wstring upper(const std::wstring& s)
{
    std::wstring u = s;
    for (wchar_t& c : u)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return u;
}

std::vector<std::wstring> components(LPCWSTR path)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (const wchar_t* p = path != nullptr ? path : L""; *p != 0; ++p)
        if (*p == L'\\')
        {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        }
        else
            part += *p;
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

HKEY handle(const std::shared_ptr<CKeyNode>& n)
{
    return reinterpret_cast<HKEY>(new COpenKey{n});
}

// The key and the status to answer when it cannot be used.
LSTATUS usable(HKEY key, std::shared_ptr<CKeyNode>& n)
{
    n = node(key);
    if (n == nullptr)
        return ERROR_INVALID_HANDLE;
    return n->Deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Runs f on the key's node under the lock, or answers why the key cannot be used.
template <class F>
LSTATUS withKey(HKEY key, F&& f)
{
    std::lock_guard<std::mutex> guard(registryLock());
    std::shared_ptr<CKeyNode> n;
    if (const LSTATUS status = usable(key, n))
        return status;
    return f(n);
}

std::wstring valueKey(LPCWSTR name)
{
    return upper(name != nullptr ? name : L"");
}

} // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       for (const std::wstring& part : components(subKey))
                       {
                           auto it = n->SubKeys.find(upper(part));
                           if (it == n->SubKeys.end())
                               return ERROR_FILE_NOT_FOUND;
                           n = it->second;
                       }
                       *result = handle(n);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, const void*, PHKEY result,
                        DWORD* disposition)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       DWORD created = REG_OPENED_EXISTING_KEY;
                       for (const std::wstring& part : components(subKey))
                       {
                           std::shared_ptr<CKeyNode>& child = n->SubKeys[upper(part)];
                           if (child == nullptr)
                           {
                               child = std::make_shared<CKeyNode>();
                               child->Name = part;
                               created = REG_CREATED_NEW_KEY;
                           }
                           n = child;
                       }
                       if (disposition != nullptr)
                           *disposition = created;
                       *result = handle(n);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == nullptr)
        return ERROR_INVALID_HANDLE;
    if (isPredefined(key))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(registryLock());
    delete reinterpret_cast<COpenKey*>(key);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> parent) -> LSTATUS
                   {
                       const std::vector<std::wstring> parts = components(subKey);
                       if (parts.empty())
                           return ERROR_INVALID_PARAMETER;
                       for (size_t i = 0; i + 1 < parts.size(); ++i)
                       {
                           auto it = parent->SubKeys.find(upper(parts[i]));
                           if (it == parent->SubKeys.end())
                               return ERROR_FILE_NOT_FOUND;
                           parent = it->second;
                       }
                       auto it = parent->SubKeys.find(upper(parts.back()));
                       if (it == parent->SubKeys.end())
                           return ERROR_FILE_NOT_FOUND;
                       if (!it->second->SubKeys.empty())
                           return ERROR_ACCESS_DENIED;
                       it->second->Deleted = true;
                       parent->SubKeys.erase(it);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (data == nullptr && size > 0)
        return ERROR_INVALID_PARAMETER;
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       CValue& value = n->Values[valueKey(name)];
                       value.Name = name != nullptr ? name : L"";
                       value.Type = type;
                       value.Data.assign(data, data + size);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       auto it = n->Values.find(valueKey(name));
                       if (it == n->Values.end())
                           return ERROR_FILE_NOT_FOUND;
                       const CValue& value = it->second;
                       if (type != nullptr)
                           *type = value.Type;
                       const auto length = static_cast<DWORD>(value.Data.size());
                       if (size == nullptr)
                           return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
                       const DWORD room = *size;
                       *size = length;
                       if (data == nullptr)
                           return ERROR_SUCCESS;
                       if (room < length)
                           return ERROR_MORE_DATA;
                       std::copy(value.Data.begin(), value.Data.end(), data);
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name)
{
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   { return n->Values.erase(valueKey(name)) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND; });
}

LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD size)
{
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       if (index >= n->SubKeys.size())
                           return ERROR_NO_MORE_ITEMS;
                       auto it = n->SubKeys.begin();
                       std::advance(it, index);
                       const std::wstring& found = it->second->Name;
                       if (name == nullptr || size < found.size() + 1)
                           return ERROR_MORE_DATA;
                       std::copy(found.begin(), found.end(), name);
                       name[found.size()] = 0;
                       return ERROR_SUCCESS;
                   });
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD*, DWORD* subKeys,
                         DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                         DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor, void*)
{
    return withKey(key,
                   [&](std::shared_ptr<CKeyNode> n) -> LSTATUS
                   {
                       DWORD longestKey = 0, longestName = 0, longestValue = 0;
                       for (const auto& [upperName, child] : n->SubKeys)
                           longestKey = std::max(longestKey, static_cast<DWORD>(child->Name.size()));
                       for (const auto& [upperName, value] : n->Values)
                       {
                           longestName = std::max(longestName, static_cast<DWORD>(value.Name.size()));
                           longestValue = std::max(longestValue, static_cast<DWORD>(value.Data.size()));
                       }
                       if (keyClass != nullptr && classLength != nullptr && *classLength > 0)
                           keyClass[0] = 0;
                       for (DWORD* zero : {classLength, maxClassLength, securityDescriptor})
                           if (zero != nullptr)
                               *zero = 0;
                       const std::pair<DWORD*, DWORD> answers[] = {
                           {subKeys, static_cast<DWORD>(n->SubKeys.size())},
                           {maxSubKeyLength, longestKey},
                           {values, static_cast<DWORD>(n->Values.size())},
                           {maxValueNameLength, longestName},
                           {maxValueLength, longestValue}};
                       for (const auto& [target, answer] : answers)
                           if (target != nullptr)
                               *target = answer;
                       return ERROR_SUCCESS;
                   });
}
