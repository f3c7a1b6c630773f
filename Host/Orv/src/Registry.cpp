#include "Orv/Registry.h"

#include "Orv/Messages.h"
#include "Orv/Module.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Orv
{

namespace
{

struct CViewHash
{
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const noexcept { return std::hash<std::wstring_view>()(s); }
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

struct CEntry
{
    TCreateObjectFunction Create;
    std::string TypeName;
};

// The registry's own strings live on the runtime heap, never on a caller's memory manager.
struct CRegistry
{
    std::mutex Lock;
    std::unordered_map<std::wstring, CEntry, CViewHash, std::equal_to<>> ByName;
    std::unordered_map<std::string, std::wstring, CViewHash, std::equal_to<>> NameOfType;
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
            auto reverse = r.NameOfType.find(found->second.TypeName);
            if (reverse != r.NameOfType.end() && reverse->second == key)
                r.NameOfType.erase(reverse);
        }
        r.ByName[key] = CEntry{create, type.name()};
        r.NameOfType[type.name()] = key;
    }
    if (replaced)
        Trace(L"class name registered again: " + name);
}

void UnregisterCreateObjectFunction(const std::type_info& type)
{
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    const std::string_view typeName = type.name();
    std::erase_if(r.ByName, [typeName](const auto& item) { return item.second.TypeName == typeName; });
    auto reverse = r.NameOfType.find(typeName);
    if (reverse != r.NameOfType.end())
        r.NameOfType.erase(reverse);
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
    auto found = r.NameOfType.find(std::string_view(typeid(*object).name()));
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
