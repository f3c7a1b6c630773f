#pragma once

// The fields of the content items' archive records, shared by every item so that a record reads what it
// writes. Used by the content items and lists.

#include "IContentItems.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"

#include <type_traits>

namespace Pagewright
{

// The fields of content records: one function serves storing and restoring, so a record reads exactly
// what it writes. Damage raises ERR_BAD_ARCHIVE and a newer record ERR_BAD_ARCHIVE_VERSION, with the
// archive's name.
namespace ContentArchive
{

[[noreturn]] void Refuse(Orv::CArchive& archive);

// Writes version, or reads the record's version, refusing one above it; a version below 0 reads as 0.
int Version(Orv::CArchive& archive, int version);

template <class T>
void Field(Orv::CArchive& archive, T& value)
{
    if (archive.IsStoring())
        archive << value;
    else
        archive >> value;
}

// An enumeration as a small value.
template <class E>
void Small(Orv::CArchive& archive, E& value)
{
    if (archive.IsStoring())
        archive.WriteSmallValue(static_cast<int>(value));
    else
        value = static_cast<E>(archive.ReadSmallValue());
}

// A count of elements of at least elementSize bytes each; a negative count, or one larger than the
// bytes left could hold, is damage.
int Count(Orv::CArchive& archive, int count, int elementSize);

void Floats(Orv::CArchive& archive, Orv::CArray<float>& values);
void Bytes(Orv::CArchive& archive, Orv::CArray<unsigned char>& bytes);
void Ints(Orv::CArchive& archive, Orv::CArray<int>& values);
void Matrix(Orv::CArchive& archive, CTransformationMatrix& matrix);
void Point(Orv::CArchive& archive, CFloatPoint& point);
// The attribute word of one view of an item.
void Word(Orv::CArchive& archive, IBinaryAttributes& view);

// The attribute words of every view the item has, the page-level word first.
template <class T>
void Words(Orv::CArchive& archive, T& item)
{
    if constexpr (std::is_base_of_v<IContentItem, T>)
        Word(archive, static_cast<IContentItem&>(item));
    if constexpr (std::is_base_of_v<ITextContentItem, T>)
        Word(archive, static_cast<ITextContentItem&>(item));
    if constexpr (std::is_base_of_v<IPathConstructionItem, T>)
        Word(archive, static_cast<IPathConstructionItem&>(item));
}

// Whether a stored class name is one of the content classes, the only ones a content record holds.
bool IsContentClass(const Orv::CUnicodeString& name);

// A list of items of interface I; every restored element must be such an item.
template <class I>
void Items(Orv::CArchive& archive, Orv::CArray<Orv::CPtr<I>>& items)
{
    int count = items.GetSize();
    Field(archive, count);
    if (archive.IsStoring())
    {
        for (const Orv::CPtr<I>& item : items)
            archive.WriteObject(item.Get());
        return;
    }
    items.RemoveAll();
    // The smallest record is a class name's length and one byte of version.
    count = Count(archive, count, 2);
    for (int i = 0; i < count; ++i)
    {
        Orv::CPtr<I> item = Orv::DynamicPtrCast<I>(archive.ReadObject(&IsContentClass));
        if (item == nullptr)
            Refuse(archive);
        items.Add(std::move(item));
    }
}

} // namespace ContentArchive

} // namespace Pagewright
