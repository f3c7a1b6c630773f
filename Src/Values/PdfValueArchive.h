#pragma once

// The pieces of the values' archive records. Used by the values and by what archives them (the writer, the
// typed wrappers).

#include "PdfValueCreator.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

// The pieces every value's archive record is made of.
namespace ValueArchive
{

// The record's version, a small value 0; loading any other version fails.
inline void SerializeVersion(Orv::CArchive& archive)
{
    if (archive.IsStoring())
        archive.WriteSmallValue(0);
    else if (archive.ReadSmallValue() != 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, archive.GetName());
}

// One byte, 0 or 1; loading any other byte fails.
inline void SerializeFlag(Orv::CArchive& archive, bool& flag)
{
    if (archive.IsStoring())
    {
        archive << static_cast<unsigned char>(flag ? 1 : 0);
        return;
    }
    unsigned char b = 0;
    archive >> b;
    if (b > 1)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    flag = b == 1;
}

// A value's type tag as a small value; a tag that names no value kind fails.
inline TPdfValueType LoadType(Orv::CArchive& archive)
{
    const int type = archive.ReadSmallValue();
    if (type < pdfNull || type > pdfBool)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    return static_cast<TPdfValueType>(type);
}

// The tag and record of a member of an array or dictionary; a null member is a broken invariant.
inline void StoreMember(Orv::CArchive& archive, CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    archive.WriteSmallValue(value->GetValueType());
    value->Serialize(archive);
}

inline CPdfValue* LoadMember(Orv::CArchive& archive, CPdfValueCreator* creator)
{
    CPdfValue* value = creator->CreateValueByType(LoadType(archive));
    value->Serialize(archive);
    return value;
}

} // namespace ValueArchive

} // namespace Pagewright
