#include "Orv/Registry.h"

#include "Orv/Messages.h"
#include "Orv/Module.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Orv
{

namespace
{

struct CViewHash
{
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const noexcept { return std::hash<std::wstring_view>()(s); }
};

struct CEntry
{
    TCreateObjectFunction Create;
    std::type_index Type;
};

// The registry's own strings live on the runtime heap, never on a caller's memory manager.
struct CTable
{
    const CClassRecord* const* Begin;
    const CClassRecord* const* End;
};

struct CRegistry
{
    std::mutex Lock;
    std::unordered_map<std::wstring, CEntry, CViewHash, std::equal_to<>> ByName;
    // type_info equality compares names, so the copies of a type in several modules agree, while
    // classes of anonymous namespaces in different units stay apart although their names are equal.
    std::unordered_map<std::type_index, std::wstring> NameOfType;
    // Tables registered and not read yet, in their order.
    std::vector<CTable> Pending;
};

// Never destroyed: the registrars of other modules unregister from at-exit handlers that may run after
// this module's own.
CRegistry& registry()
{
    static CRegistry* instance = new CRegistry;
    return *instance;
}

CUnicodeString toOrv(const std::wstring& s)
{
    return CUnicodeString(s.data(), static_cast<int>(s.size()));
}

// Registers under the lock; true when the name was registered before.
bool add(CRegistry& r, TCreateObjectFunction create, const std::type_info& type, std::wstring_view name)
{
    std::wstring key(name);
    bool replaced = false;
    auto found = r.ByName.find(key);
    if (found != r.ByName.end())
    {
        replaced = true;
        auto reverse = r.NameOfType.find(found->second.Type);
        if (reverse != r.NameOfType.end() && reverse->second == key)
            r.NameOfType.erase(reverse);
    }
    r.NameOfType[std::type_index(type)] = key;
    r.ByName.insert_or_assign(std::move(key), CEntry{create, std::type_index(type)});
    return replaced;
}

// Reads the tables registered since the last request, under the lock; answers the names registered again.
std::vector<std::wstring_view> readPending(CRegistry& r)
{
    std::vector<std::wstring_view> again;
    for (const CTable& table : r.Pending)
        for (auto record = table.Begin; record != table.End; ++record)
            if (add(r, (*record)->Create, *(*record)->Type, (*record)->Name))
                again.push_back((*record)->Name);
    r.Pending.clear();
    return again;
}

void traceAgain(const std::vector<std::wstring_view>& names)
{
    for (std::wstring_view name : names)
        Trace(L"class name registered again: " + CUnicodeString(name.data(), static_cast<int>(name.size())));
}

// The registry's lock, taken once the pending tables are read; the traces of names they registered
// again go out when it is released.
class CReadLock
{
public:
    explicit CReadLock(CRegistry& r) : m_lock(r.Lock), m_again(readPending(r)) {}
    ~CReadLock()
    {
        if (!m_again.empty())
        {
            m_lock.unlock();
            traceAgain(m_again);
        }
    }
    CReadLock(const CReadLock&) = delete;
    CReadLock& operator=(const CReadLock&) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
    std::vector<std::wstring_view> m_again;
};

} // namespace

void RegisterCreateObjectFunction(TCreateObjectFunction create, const std::type_info& type,
                                  const CUnicodeString& name)
{
    CRegistry& r = registry();
    bool replaced = false;
    {
        CReadLock lock(r);
        replaced = add(r, create, type, name.GetView());
    }
    if (replaced)
        Trace(L"class name registered again: " + name);
}

void UnregisterCreateObjectFunction(const std::type_info& type)
{
    CRegistry& r = registry();
    CReadLock lock(r);
    const std::type_index key(type);
    std::erase_if(r.ByName, [key](const auto& item) { return item.second.Type == key; });
    r.NameOfType.erase(key);
}

void RegisterClassTable(const CClassRecord* const* begin, const CClassRecord* const* end)
{
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    r.Pending.push_back(CTable{begin, end});
}

void UnregisterClassTable(const CClassRecord* const* begin, const CClassRecord* const* end)
{
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    if (std::erase_if(r.Pending, [begin](const CTable& table) { return table.Begin == begin; }) > 0)
        return; // never read
    for (auto record = begin; record != end; ++record)
    {
        auto found = r.ByName.find(std::wstring_view((*record)->Name));
        if (found == r.ByName.end() || found->second.Create != (*record)->Create)
            continue; // registered again by someone else since
        auto reverse = r.NameOfType.find(found->second.Type);
        if (reverse != r.NameOfType.end() && reverse->second == found->first)
            r.NameOfType.erase(reverse);
        r.ByName.erase(found);
    }
}

CPtr<IObject> DoCreateObject(const CUnicodeString& name)
{
    Initialize();
    TCreateObjectFunction create = nullptr;
    {
        CRegistry& r = registry();
        CReadLock lock(r);
        auto found = r.ByName.find(name.GetView());
        if (found != r.ByName.end())
            create = found->second.Create;
    }
    // Called without the lock: creating an object may create others.
    return create != nullptr ? create() : nullptr;
}

bool IsRegisteredClassName(const CUnicodeString& name)
{
    CRegistry& r = registry();
    CReadLock lock(r);
    return r.ByName.find(name.GetView()) != r.ByName.end();
}

CUnicodeString GetObjectClassName(const IObject* object)
{
    if (object == nullptr)
        return CUnicodeString();
    CRegistry& r = registry();
    CReadLock lock(r);
    auto found = r.NameOfType.find(std::type_index(typeid(*object)));
    return found != r.NameOfType.end() ? toOrv(found->second) : CUnicodeString();
}

CArray<CUnicodeString> Testing::GetRegisteredNames()
{
    CArray<CUnicodeString> names;
    {
        CRegistry& r = registry();
        CReadLock lock(r);
        for (const auto& item : r.ByName)
            names.Add(toOrv(item.first));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Orv
