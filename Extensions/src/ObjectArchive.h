#pragma once

// An archive of object graphs that keeps shared objects and cycles. Part of the extension utilities.

#include "Orv/Archive.h"
#include "Orv/Map.h"

#include <typeinfo>

namespace OrvExt
{

// An archive of object graphs: an object reached again is written as a reference to its number, so
// shared objects and cycles survive a round trip. On reading only registered classes are re-created;
// ReadObjectOf accepts only those that have the interface the caller expects. Damaged data is
// ERR_BAD_ARCHIVE: a reference to no object read so far, objects nested too deep, or data that ends.
class CObjectArchive : public Orv::CArchive
{
public:
    // Objects inside objects nest at most this deep when read.
    static constexpr int MaxNesting = 256;

    CObjectArchive(Orv::CBaseFile* file, TDirection direction, int bufferSize = DefaultBufferSize);
    ~CObjectArchive() override;

    void WriteObject(const Orv::IObject* object) override;
    // Any registered class.
    Orv::CPtr<Orv::IObject> ReadObject() override;
    // Only a class that implements I; another raises ERR_BAD_ARCHIVE_VERSION and is released unread.
    template <class I>
    Orv::CPtr<I> ReadObjectOf()
    {
        return Orv::DynamicPtrCast<I>(
            readObject([](Orv::IObject* o) { return dynamic_cast<I*>(o) != nullptr; }));
    }
    // Every object written or read, by number.
    const Orv::CArray<Orv::CPtr<Orv::IObject>>& GetObjects() const { return m_objects; }
    // Forgets every object written or read: the next one written is written in full as number 0.
    void Erase();

private:
    using TAccepts = bool (*)(Orv::IObject*);
    Orv::CPtr<Orv::IObject> readObject(TAccepts accepts);

    Orv::CMap<const Orv::IObject*, int> m_written;
    Orv::CArray<Orv::CPtr<Orv::IObject>> m_objects;
    int m_nesting = 0;
};

} // namespace OrvExt
