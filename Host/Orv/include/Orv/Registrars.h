#pragma once

#include "Orv/Memory.h"
#include "Orv/Object.h"
#include "Orv/Registry.h"
#include "Orv/String.h"
#include "Orv/Sync.h"

#include <typeinfo>

namespace Orv
{

// Registers T under a dotted name for as long as the registrar lives (a static object of T's module);
// every request creates a new T.
template <class T>
class CClassRegistrar
{
public:
    explicit CClassRegistrar(const CUnicodeString& name) : m_name(name)
    {
        RegisterCreateObjectFunction(&Create_, typeid(T), m_name);
    }
    ~CClassRegistrar() { UnregisterCreateObjectFunction(typeid(T)); }
    CClassRegistrar(const CClassRegistrar&) = delete;
    CClassRegistrar& operator=(const CClassRegistrar&) = delete;

    const CUnicodeString& GetName() const noexcept { return m_name; }

private:
    static CPtr<IObject> Create_() { return CPtr<IObject>(static_cast<IObject*>(new T)); }

    CUnicodeString m_name;
};

// Registers T under a dotted name; every request answers the same instance. The instance is created at
// the first request, on the runtime heap whatever memory manager the caller has made current, so that
// it outlives the caller's arena. Creation and hand-out are serialised by a re-entrant critical
// section; the instance goes when the registrar does.
template <class T>
class CSingletonClassRegistrar
{
public:
    explicit CSingletonClassRegistrar(const CUnicodeString& name) : m_name(name)
    {
        // The lock and the pointer exist before the class can be asked for.
        Lock_();
        Instance_();
        RegisterCreateObjectFunction(&Create_, typeid(T), m_name);
    }
    ~CSingletonClassRegistrar()
    {
        UnregisterCreateObjectFunction(typeid(T));
        CCriticalSectionLock lock(Lock_());
        Instance_() = nullptr;
    }
    CSingletonClassRegistrar(const CSingletonClassRegistrar&) = delete;
    CSingletonClassRegistrar& operator=(const CSingletonClassRegistrar&) = delete;

    const CUnicodeString& GetName() const noexcept { return m_name; }

private:
    static CCriticalSection& Lock_()
    {
        static CCriticalSection section;
        return section;
    }
    static CPtr<T>& Instance_()
    {
        static CPtr<T> instance;
        return instance;
    }
    static CPtr<IObject> Create_()
    {
        CCriticalSectionLock lock(Lock_());
        CPtr<T>& instance = Instance_();
        if (!instance)
        {
            CMemoryManagerSwitcher heap(nullptr);
            instance = new T;
        }
        return CPtr<IObject>(static_cast<IObject*>(instance.Get()));
    }

    CUnicodeString m_name;
};

} // namespace Orv
