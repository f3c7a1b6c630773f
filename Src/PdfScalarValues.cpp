#include "PdfSyntaxFormatting.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

#include <charconv>

namespace Pagewright
{

namespace
{
void checkCreator(const CPdfValueCreator* creator)
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
}
} // namespace

CPdfValue* CPdfNull::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateNull();
}

void CPdfNull::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
}

Orv::CString CPdfNull::GetWriteableString() const
{
    return Orv::CString("null");
}

CPdfValue* CPdfBool::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateBool(m_value);
}

void CPdfBool::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    ValueArchive::SerializeFlag(archive, m_value);
}

Orv::CString CPdfBool::GetWriteableString() const
{
    return Orv::CString(m_value ? "true" : "false");
}

CPdfValue* CPdfInt::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateInt(m_value);
}

void CPdfInt::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
        archive << m_value;
    else
        archive >> m_value;
}

Orv::CString CPdfInt::GetWriteableString() const
{
    char text[24];
    const std::to_chars_result r = std::to_chars(text, text + sizeof(text), m_value);
    return Orv::CString(text, int(r.ptr - text));
}

CPdfValue* CPdfFloat::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateFloat(m_value);
}

void CPdfFloat::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
        archive << m_value;
    else
        archive >> m_value;
}

Orv::CString CPdfFloat::GetWriteableString() const
{
    return DoubleToString(m_value, MaxNumberPrecision);
}

CPdfValue* CPdfName::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateName(m_name);
}

void CPdfName::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    ValueArchive::SerializeBytes(archive, m_name, m_creator);
}

Orv::CString CPdfName::GetWriteableString() const
{
    return PdfNameToWritableName(m_name);
}

Orv::CString CPdfName::GetName() const
{
    return Orv::CString(reinterpret_cast<const char*>(m_name.GetData()), m_name.GetSize());
}

void CPdfName::SetName(const unsigned char* bytes, int count)
{
    Orv::CMemoryManagerSwitcher arena(m_creator);
    m_name.SetSize(0);
    m_name.Append(bytes, count);
}

void CPdfName::SetName(const Orv::CString& name)
{
    SetName(reinterpret_cast<const unsigned char*>(name.c_str()), name.GetLength());
}

bool CPdfName::IsEqual(const Orv::CString& text) const
{
    return text.GetView() ==
           std::string_view(reinterpret_cast<const char*>(m_name.GetData()), size_t(m_name.GetSize()));
}

} // namespace Pagewright
