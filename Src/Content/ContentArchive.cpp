#include "ContentArchive.h"

#include "IInlineImage.h"

#include "ContentItems.h"

#include "Orv/Files.h"

#include <algorithm>
#include <string_view>

namespace Pagewright
{

namespace ContentArchive
{

namespace
{

template <class T>
void values(Orv::CArchive& archive, Orv::CArray<T>& values)
{
    int count = values.GetSize();
    Field(archive, count);
    if (archive.IsLoading())
        values.SetSize(Count(archive, count, static_cast<int>(sizeof(T))));
    for (T& value : values)
        Field(archive, value);
}

} // namespace

void Refuse(Orv::CArchive& archive)
{
    Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
}

int Version(Orv::CArchive& archive, int version)
{
    if (archive.IsStoring())
    {
        archive.WriteSmallValue(version);
        return version;
    }
    const int stored = archive.ReadSmallValue();
    if (stored > version)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE_VERSION, archive.GetName());
    return stored < 0 ? 0 : stored;
}

int Count(Orv::CArchive& archive, int count, int elementSize)
{
    const Orv::CBaseFile* file = archive.GetFile();
    const long long left = file != nullptr ? file->GetLength() - archive.GetPosition() : 0;
    if (count < 0 || static_cast<long long>(count) * elementSize > left)
        Refuse(archive);
    return count;
}

void Floats(Orv::CArchive& archive, Orv::CArray<float>& floats)
{
    values(archive, floats);
}

void Bytes(Orv::CArchive& archive, Orv::CArray<unsigned char>& bytes)
{
    if (archive.IsStoring())
        archive.WriteByteArray(bytes.GetData(), bytes.GetSize());
    else
        archive.ReadByteArray(bytes);
}

void Ints(Orv::CArchive& archive, Orv::CArray<int>& ints)
{
    values(archive, ints);
}

void Matrix(Orv::CArchive& archive, CTransformationMatrix& m)
{
    Version(archive, 0);
    for (float* value : {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f})
        Field(archive, *value);
}

void Point(Orv::CArchive& archive, CFloatPoint& point)
{
    Version(archive, 0);
    Field(archive, point.x);
    Field(archive, point.y);
}

void Word(Orv::CArchive& archive, IBinaryAttributes& view)
{
    unsigned word = view.GetAllAttributes();
    Field(archive, word);
    view.ChangeAttributes(~0u, word);
}

bool IsContentClass(const Orv::CUnicodeString& name)
{
    const std::wstring_view text = name.GetView();
    return std::find(ContentClassNames, ContentClassNames + ContentClassCount, text) !=
               ContentClassNames + ContentClassCount ||
           text == InlineImageContentItemClassName;
}

} // namespace ContentArchive

} // namespace Pagewright
