#include "Orv/Registry.h"

#include "Orv/Messages.h"
#include "Orv/Module.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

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
struct CRegistry
{
    std::mutex Lock;
    std::unordered_map<std::wstring, CEntry, CViewHash, std::equal_to<>> ByName;
    // type_info equality compares names, so the copies of a type in several modules agree, while
    // classes of anonymous namespaces in different units stay apart although their names are equal.
    std::unordered_map<std::type_index, std::wstring> NameOfType;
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

} // namespace

void RegisterCreateObjectFunction(TCreateObjectFunction create, const std::type_info& type,
                                  const CUnicodeString& name)
{
    CRegistry& r = registry();
    bool replaced = false;
    {
        std::lock_guard<std::mutex> lock(r.Lock);
        std::wstring key(name.GetView());
        auto found = r.ByName.find(key);
        if (found != r.ByName.end())
        {
            replaced = true;
            auto reverse = r.NameOfType.find(found->second.Type);
            if (reverse != r.NameOfType.end() && reverse->second == key)
                r.NameOfType.erase(reverse);
        }
        r.ByName.insert_or_assign(key, CEntry{create, std::type_index(type)});
        r.NameOfType[std::type_index(type)] = key;
    }
    if (replaced)
        Trace(L"class name registered again: " + name);
}

void UnregisterCreateObjectFunction(const std::type_info& type)
{
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    const std::type_index key(type);
    std::erase_if(r.ByName, [key](const auto& item) { return item.second.Type == key; });
    r.NameOfType.erase(key);
}

CPtr<IObject> DoCreateObject(const CUnicodeString& name)
{
    Initialize();
    TCreateObjectFunction create = nullptr;
    {
        CRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.Lock);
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
    std::lock_guard<std::mutex> lock(r.Lock);
    return r.ByName.find(name.GetView()) != r.ByName.end();
}

CUnicodeString GetObjectClassName(const IObject* object)
{
    if (object == nullptr)
        return CUnicodeString();
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    auto found = r.NameOfType.find(std::type_index(typeid(*object)));
    return found != r.NameOfType.end() ? toOrv(found->second) : CUnicodeString();
}

CArray<CUnicodeString> Testing::GetRegisteredNames()
{
    CArray<CUnicodeString> names;
    {
        CRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.Lock);
        for (const auto& item : r.ByName)
            names.Add(toOrv(item.first));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Orv
