#include "PdfKeyReader.h"

#include "PdfDate.h"
#include "PdfReferenceResolver.h"
#include "PdfValues.h"

namespace Pagewright
{

CPdfValue* CPdfKeyReader::GetValue(const Orv::CString& key) const
{
    CPdfValue* value = m_dict != nullptr ? m_dict->GetValue(key) : nullptr;
    if (value == nullptr || value->GetValueType() != pdfRef)
        return value;
    // A reference to an object the document does not have reads as absent, as PDF's null.
    if (m_document == nullptr)
        return nullptr;
    CPdfObject* object = value->AsRef()->GetObjectW(m_document);
    return object != nullptr ? m_document->GetObjectBody(*object) : nullptr;
}

Orv::CString CPdfKeyReader::GetName(const Orv::CString& key) const
{
    const CPdfValue* value = GetValue(key);
    return value != nullptr && value->GetValueType() == pdfName ? value->AsName()->GetName() : Orv::CString();
}

bool CPdfKeyReader::GetInt(const Orv::CString& key, long long& value) const
{
    const CPdfValue* found = GetValue(key);
    if (found == nullptr || found->GetValueType() != pdfInt)
        return false;
    value = found->AsInt()->GetValue();
    return true;
}

long long CPdfKeyReader::GetIntDefault(const Orv::CString& key, long long defaultValue) const
{
    long long value = defaultValue;
    return GetInt(key, value) ? value : defaultValue;
}

bool CPdfKeyReader::AsFloat(const CPdfValue* value, double& number)
{
    if (value == nullptr)
        return false;
    if (value->GetValueType() == pdfFloat)
        number = value->AsFloat()->GetValue();
    else if (value->GetValueType() == pdfInt)
        number = double(value->AsInt()->GetValue());
    else
        return false;
    return true;
}

bool CPdfKeyReader::GetFloat(const Orv::CString& key, double& value) const
{
    return AsFloat(GetValue(key), value);
}

double CPdfKeyReader::GetFloatDefault(const Orv::CString& key, double defaultValue) const
{
    double value = defaultValue;
    return GetFloat(key, value) ? value : defaultValue;
}

bool CPdfKeyReader::GetBool(const Orv::CString& key, bool& value) const
{
    const CPdfValue* found = GetValue(key);
    if (found == nullptr || found->GetValueType() != pdfBool)
        return false;
    value = found->AsBool()->GetValue();
    return true;
}

bool CPdfKeyReader::GetString(const Orv::CString& key, Orv::CString& text) const
{
    const CPdfValue* found = GetValue(key);
    if (found == nullptr || found->GetValueType() != pdfString)
        return false;
    const auto& bytes = found->AsString()->GetBytes();
    text.Empty();
    for (int i = 0; i < bytes.GetSize(); ++i)
    {
        if (bytes[i] == 0)
            return false;
        text += char(bytes[i]);
    }
    return true;
}

bool CPdfKeyReader::GetByteString(const Orv::CString& key, Orv::CArray<unsigned char>& bytes) const
{
    const CPdfValue* found = GetValue(key);
    if (found == nullptr || found->GetValueType() != pdfString)
        return false;
    found->AsString()->GetText(bytes);
    return true;
}

bool CPdfKeyReader::GetTextString(const Orv::CString& key, Orv::CUnicodeString& text) const
{
    const CPdfValue* found = GetValue(key);
    if (found == nullptr || found->GetValueType() != pdfString)
        return false;
    text = found->AsString()->GetTextString();
    return true;
}

bool CPdfKeyReader::GetDate(const Orv::CString& key, Orv::CTime& time) const
{
    Orv::CString text;
    return GetString(key, text) && CPdfDate::Parse(text, time);
}

} // namespace Pagewright
