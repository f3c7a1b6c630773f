#pragma once

#include "IDigitalSignature.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

// A signature dictionary; see IDigitalSignature for the signing layout.
class CDigitalSignatureImpl : public TPdfTypifiedObjectImpl<CDigitalSignatureImpl, IDigitalSignature>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    // /Type /Sig.
    void FillRequiredFields() override { CPdfTypifiedItem::SetName(PdfNames::Type, PdfNames::Sig); }
    Orv::CString GetFilter() const override { return CPdfTypifiedItem::GetName(PdfNames::Filter); }
    void SetFilter(const Orv::CString& filter) override
    {
        CPdfTypifiedItem::SetName(PdfNames::Filter, filter);
    }
    TPdfDict_DigitalSignature_SubFilter GetSubFilter() const override
    {
        return GetEnumName<TPdfDict_DigitalSignature_SubFilter>(
            PdfNames::SubFilter, PdfNames::PdfDict_DigitalSignature_SubFilter_Table);
    }
    void SetSubFilter(TPdfDict_DigitalSignature_SubFilter subFilter) override
    {
        SetEnumName(PdfNames::SubFilter, PdfNames::PdfDict_DigitalSignature_SubFilter_Table, subFilter);
    }
    void GetContents(Orv::CArray<unsigned char>& bytes) const override;
    void SetContents(const Orv::CArray<unsigned char>& bytes) override
    {
        SetByteString(PdfNames::Contents, bytes);
    }
    void GetByteRange(Orv::CArray<long long>& range) const override;
    void SetByteRange(const Orv::CArray<long long>& range) override;
    Orv::CUnicodeString GetName() const override { return text(PdfNames::Name); }
    void SetName(const Orv::CUnicodeString& name) override { SetTextString(PdfNames::Name, name); }
    Orv::CUnicodeString GetLocation() const override { return text(PdfNames::Location); }
    void SetLocation(const Orv::CUnicodeString& location) override
    {
        SetTextString(PdfNames::Location, location);
    }
    Orv::CUnicodeString GetReason() const override { return text(PdfNames::Reason); }
    void SetReason(const Orv::CUnicodeString& reason) override { SetTextString(PdfNames::Reason, reason); }
    Orv::CUnicodeString GetContactInfo() const override { return text(PdfNames::ContactInfo); }
    void SetContactInfo(const Orv::CUnicodeString& info) override
    {
        SetTextString(PdfNames::ContactInfo, info);
    }
    Orv::CUnicodeString GetM() const override { return text(PdfNames::M); }
    void SetM(const Orv::CUnicodeString& date) override { SetTextString(PdfNames::M, date); }
    void MarkAsActive(bool active) override { Dict()->SetActiveSignature(active); }
    bool IsActive() const override { return Dict()->IsActiveSignature(); }
    int GetReferenceCount() const override { return GetArrayCount(PdfNames::Reference); }
    ISignatureReference* GetReference(int index) override;
    ISignatureReference& AddReference() override;

    // /Type, when present, is Sig or DocTimeStamp.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

private:
    Orv::CUnicodeString text(const Orv::CString& key) const
    {
        Orv::CUnicodeString value;
        GetTextString(key, value);
        return value;
    }
};

} // namespace Pagewright
