/*
 * Writes and reads object graphs as a stream of records: a null, a reference to an earlier object,
 * or a class name followed by the object's own data. Writer and reader number objects in the order
 * they first meet them, so the numbers themselves are stored only in references.
 */
#include "ObjectArchive.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

namespace OrvExt
{

namespace
{

constexpr unsigned nameFlag = 0x80000000u;

} // namespace

CObjectArchive::CObjectArchive(Orv::CBaseFile* file, TDirection direction, int bufferSize)
    : Orv::CArchive(file, direction, bufferSize)
{
}

CObjectArchive::~CObjectArchive() = default;

void CObjectArchive::WriteObject(const Orv::IObject* object)
{
    if (object == nullptr)
    {
        WriteExternalName({}, nameFlag);
        return;
    }
    if (const int* number = m_written.Lookup(object))
    {
        WriteSmallValue(-1);
        WriteSmallValue(*number);
        return;
    }
    const Orv::CUnicodeString name = Orv::GetObjectClassName(object);
    if (name.IsEmpty() || !IsStoring())
        ORV_INTERNAL_ERROR();
    // Registered before Serialize, so an object that reaches itself again is written as a
    // reference instead of recursing forever. The count before insertion is also the object's
    // index in m_objects.
    m_objects.Add(Orv::CPtr<Orv::IObject>(const_cast<Orv::IObject*>(object)));
    m_written.SetAt(object, m_written.GetCount());
    WriteExternalName(name, nameFlag);
    const_cast<Orv::IObject*>(object)->Serialize(*this);
}

Orv::CPtr<Orv::IObject> CObjectArchive::ReadObject()
{
    return readObject(nullptr);
}

Orv::CPtr<Orv::IObject> CObjectArchive::readObject(TAccepts accepts)
{
    if (!IsLoading())
        ORV_INTERNAL_ERROR();
    const int first = ReadSmallValue();
    // Must be tested before the flag is stripped, since -1 has the top bit set too.
    if (first == -1)
    {
        const int number = ReadSmallValue();
        if (number < 0 || number >= m_objects.GetSize())
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, GetName());
        Orv::CPtr<Orv::IObject> object = m_objects[number];
        // An earlier object may have been read without this check or for another interface, so
        // references are checked as well.
        if (accepts != nullptr && !accepts(object))
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, GetName());
        return object;
    }
    const Orv::CUnicodeString name =
        ReadExternalName(static_cast<int>(static_cast<unsigned>(first) & ~nameFlag));
    if (name.IsEmpty())
        return nullptr;
    if (!Orv::IsRegisteredClassName(name))
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, GetName());
    // Each level costs at least a name record, but a stack of them must not outgrow the thread's stack.
    if (m_nesting >= MaxNesting)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, GetName());
    Orv::CPtr<Orv::IObject> object = Orv::DoCreateObject(name);
    if (!object)
        ORV_INTERNAL_ERROR();
    if (accepts != nullptr && !accepts(object))
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, GetName());
    // Added before Serialize, as in WriteObject, so nested objects get the same numbers and can
    // refer back to this one.
    m_objects.Add(object);
    ++m_nesting;
    try
    {
        object->Serialize(*this);
    }
    catch (...)
    {
        // Restores the depth when Serialize throws, so a failed read does not use up levels for
        // later ones.
        --m_nesting;
        throw;
    }
    --m_nesting;
    return object;
}

// Writer and reader have to erase at the same point of the stream, or later references would name
// different objects.
void CObjectArchive::Erase()
{
    m_objects.SetSize(0);
    m_written.RemoveAll();
}

} // namespace OrvExt
