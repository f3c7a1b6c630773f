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

CPdfName::CPdfName(CPdfValueCreator* creator)
{
    checkCreator(creator);
    m_key = &creator->GetKey(nullptr, 0);
}

CPdfValue* CPdfName::Clone(CPdfValueCreator* creator) const
{
    checkCreator(creator);
    return creator->CreateName(*m_key);
}

void CPdfName::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
    {
        archive.WriteByteArray(m_key->Text.c_str(), m_key->Text.GetLength());
        return;
    }
    Orv::CMemoryManagerSwitcher heap(nullptr);
    Orv::CArray<unsigned char> loaded;
    archive.ReadByteArray(loaded);
    SetName(loaded.GetData(), loaded.GetSize());
}

Orv::CString CPdfName::GetWriteableString() const
{
    return PdfNameToWritableName(m_key->Text);
}

void CPdfName::SetName(const unsigned char* bytes, int count)
{
    m_key = &m_key->Creator->GetKey(bytes, count);
}

void CPdfName::SetName(const Orv::CString& name)
{
    m_key = &m_key->Creator->GetKey(name);
}

} // namespace Pagewright
