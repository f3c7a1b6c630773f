#pragma once

// The object library's registrars of classes by name.

#include "Orv/Memory.h"
#include "Orv/Object.h"
#include "Orv/Registry.h"
#include "Orv/String.h"
#include "Orv/Sync.h"

#include <typeinfo>

namespace Orv
{

// The creation functions of registered classes, for the registrars below and for constant records
// (CClassRecord). CreateNew makes a new T at every request. CreateSingleton makes one T at the first
// request, on the runtime heap whatever memory manager the caller has made current, so that it outlives
// the caller's arena, and answers it to every request; creation and hand-out are serialised by a
// re-entrant critical section. The instance goes at exit, or when its module unloads.
template <class T>
CPtr<IObject> CreateNew()
{
    return CPtr<IObject>(static_cast<IObject*>(new T));
}

template <class T>
struct CSingletonHolder
{
    CCriticalSection Lock;
    CPtr<T> Instance;
};

template <class T>
CSingletonHolder<T>& SingletonHolder()
{
    static CSingletonHolder<T> holder;
    return holder;
}

template <class T>
CPtr<IObject> CreateSingleton()
{
    CSingletonHolder<T>& holder = SingletonHolder<T>();
    CCriticalSectionLock lock(holder.Lock);
    if (!holder.Instance)
    {
        CMemoryManagerSwitcher heap(nullptr);
        holder.Instance = new T;
    }
    return CPtr<IObject>(static_cast<IObject*>(holder.Instance.Get()));
}

// Registers T under a dotted name for as long as the registrar lives (a static object of T's module);
// every request creates a new T.
template <class T>
class CClassRegistrar
{
public:
    explicit CClassRegistrar(const CUnicodeString& name) : m_name(name)
    {
        RegisterCreateObjectFunction(&CreateNew<T>, typeid(T), m_name);
    }
    ~CClassRegistrar() { UnregisterCreateObjectFunction(typeid(T)); }
    CClassRegistrar(const CClassRegistrar&) = delete;
    CClassRegistrar& operator=(const CClassRegistrar&) = delete;

    const CUnicodeString& GetName() const noexcept { return m_name; }

private:
    CUnicodeString m_name;
};

// Registers T under a dotted name; every request answers the same instance (CreateSingleton), which
// goes when the registrar does.
template <class T>
class CSingletonClassRegistrar
{
public:
    explicit CSingletonClassRegistrar(const CUnicodeString& name) : m_name(name)
    {
        // The lock and the pointer exist before the class can be asked for.
        SingletonHolder<T>();
        RegisterCreateObjectFunction(&CreateSingleton<T>, typeid(T), m_name);
    }
    ~CSingletonClassRegistrar()
    {
        UnregisterCreateObjectFunction(typeid(T));
        CSingletonHolder<T>& holder = SingletonHolder<T>();
        CCriticalSectionLock lock(holder.Lock);
        holder.Instance = nullptr;
    }
    CSingletonClassRegistrar(const CSingletonClassRegistrar&) = delete;
    CSingletonClassRegistrar& operator=(const CSingletonClassRegistrar&) = delete;

    const CUnicodeString& GetName() const noexcept { return m_name; }

private:
    CUnicodeString m_name;
};

} // namespace Orv
