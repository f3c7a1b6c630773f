#include "SerializedObject.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <cstring>

CSerializedObject::CSerializedObject(const Orv::IObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    m_className = Orv::GetObjectClassName(object);
    Orv::CArchive archive(&m_bytes, Orv::CArchive::store, 512);
    const_cast<Orv::IObject*>(object)->Serialize(archive);
    archive.Close();
}

CSerializedObject::CSerializedObject(const CSerializedObject& other)
{
    *this = other;
}

CSerializedObject& CSerializedObject::operator=(const CSerializedObject& other)
{
    if (this == &other)
        return *this;
    const long long length = other.m_bytes.GetLength();
    if (length >= (1LL << 31))
        ORV_INTERNAL_ERROR();
    m_className = other.m_className;
    m_bytes.Seek(0, Orv::CBaseFile::begin);
    m_bytes.SetLength(0);
    m_bytes.Write(other.m_bytes.GetBuffer(), static_cast<int>(length));
    return *this;
}

Orv::CPtr<Orv::IObject> CSerializedObject::restore() const
{
    if (m_className.IsEmpty())
        ORV_INTERNAL_ERROR();
    Orv::CPtr<Orv::IObject> object = Orv::DoCreateObject(m_className);
    if (!object)
        ORV_INTERNAL_ERROR();
    m_bytes.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive archive(&m_bytes, Orv::CArchive::load, 512);
    object->Serialize(archive);
    return object;
}

bool operator==(const CSerializedObject& a, const CSerializedObject& b)
{
    const long long length = a.m_bytes.GetLength();
    return a.m_className == b.m_className && length == b.m_bytes.GetLength() &&
           (length == 0 ||
            std::memcmp(a.m_bytes.GetBuffer(), b.m_bytes.GetBuffer(), static_cast<size_t>(length)) == 0);
}
