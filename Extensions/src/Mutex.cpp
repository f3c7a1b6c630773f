/*
 * Translates names and flags into a CreateMutexW call, which the base class runs and whose handle
 * it keeps. The constructors drop Create's answer, so a caller that must know whether the mutex is
 * new calls Create itself.
 */
#include "Mutex.h"

CMutex::CMutex(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    Create(name, initialOwner, attributes);
}

CMutex::CMutex(const wchar_t* name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    Create(Orv::CUnicodeString(name), initialOwner, attributes);
}

CMutex::CMutex(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
               const Orv::CUnicodeString& text)
{
    Create(name, initialOwner, inheritHandle, text);
}

bool CMutex::Create(const Orv::CUnicodeString& name, bool initialOwner, SECURITY_ATTRIBUTES* attributes)
{
    // An empty name becomes null, which makes an unnamed mutex. Windows ignores initialOwner when
    // the named mutex already exists.
    const wchar_t* systemName = name.IsEmpty() ? nullptr : name.c_str();
    return CreateOrOpenWith(systemName, [&]
                            { return CreateMutexW(attributes, initialOwner ? TRUE : FALSE, systemName); });
}

bool CMutex::Create(const Orv::CUnicodeString& name, bool initialOwner, bool inheritHandle,
                    const Orv::CUnicodeString&)
{
    SECURITY_ATTRIBUTES attributes{24, nullptr, inheritHandle ? TRUE : FALSE};
    return Create(name, initialOwner, &attributes);
}
