#include "DigitalSignatureImpl.h"

#include "CheckReport.h"
#include "SignatureNames.h"
#include "SignatureReferenceImpl.h"

namespace Pagewright
{

bool CDigitalSignatureImpl::GetContents(Orv::CArray<unsigned char>& bytes) const
{
    bytes.RemoveAll();
    return GetByteString(PdfNames::Contents, bytes);
}

bool CDigitalSignatureImpl::GetCert(int index, Orv::CArray<unsigned char>& bytes) const
{
    bytes.RemoveAll();
    return index >= 0 && index < GetCertCount() && GetArrayByteString(PdfNames::Cert, index, bytes);
}

void CDigitalSignatureImpl::readIntegers(const Orv::CString& key, Orv::CArray<long long>& numbers) const
{
    numbers.RemoveAll();
    const CPdfArray* items = GetArray(key);
    for (int i = 0; items != nullptr && i < items->GetSize(); ++i)
    {
        const CPdfValue* item = items->GetItem(i);
        numbers.Add(item->GetValueType() == pdfInt ? item->AsInt()->GetValue() : -1);
    }
}

void CDigitalSignatureImpl::writeIntegers(const Orv::CString& key, const Orv::CArray<long long>& numbers)
{
    CPdfValueCreator& creator = *GetValueCreator();
    CPdfArray* items = creator.CreateArray();
    for (int i = 0; i < numbers.GetSize(); ++i)
        items->Add(creator.CreateInt(numbers[i]));
    SetArray(key, items);
}

void CDigitalSignatureImpl::RemoveReferenceAt(int index)
{
    // A single dictionary goes whole, whatever the index.
    if (GetArray(PdfNames::Reference) != nullptr && (index < 0 || index >= GetReferenceCount()))
        ORV_INTERNAL_ERROR();
    RemoveArrayItem(PdfNames::Reference, index);
}

ISignatureReference* CDigitalSignatureImpl::GetReference(int index)
{
    if (index < 0 || index >= GetReferenceCount())
        return nullptr;
    return GetArrayDictOrObject<CSignatureReferenceImpl>(PdfNames::Reference, index);
}

ISignatureReference& CDigitalSignatureImpl::AddReference()
{
    return AddArrayDictOrObject<CSignatureReferenceImpl>(PdfNames::Reference, false);
}

bool CDigitalSignatureImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    if (CheckNameField(PdfNames::Type, SignatureNames::DocTimeStamp))
        return true;
    return CheckClassName(callback, PdfNames::Type, PdfNames::Sig, false);
}

const CKeyTable& CDigitalSignatureImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion13, false},
        {&PdfNames::Filter, PdfVersion13, true},
        {&PdfNames::SubFilter, PdfVersion13, false},
        {&PdfNames::Contents, PdfVersion13, true},
        {&PdfNames::Cert, PdfVersion13, false},
        {&PdfNames::ByteRange, PdfVersion13, false},
        {&PdfNames::Reference, PdfVersion15, false},
        {&PdfNames::Changes, PdfVersion15, false},
        {&PdfNames::Name, PdfVersion13, false},
        {&PdfNames::M, PdfVersion13, false},
        {&PdfNames::Location, PdfVersion13, false},
        {&PdfNames::Reason, PdfVersion13, false},
        {&PdfNames::ContactInfo, PdfVersion13, false},
        {&PdfNames::R, PdfVersion13, false},
        {&PdfNames::V, PdfVersion15, false},
        {&SignatureNames::Prop_Build, PdfVersion15, false},
        {&PdfNames::Prop_AuthTime, PdfVersion15, false},
        {&PdfNames::Prop_AuthType, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
