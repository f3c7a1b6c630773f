#pragma once

// The implementation of signature dictionaries. Made for signature fields and the catalog's /Perms.

#include "IDigitalSignature.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"
#include "TypedKeys.h"

namespace Pagewright
{

// A signature dictionary; see IDigitalSignature for the signing layout.
class CDigitalSignatureImpl : public TPdfTypifiedObjectImpl<CDigitalSignatureImpl, IDigitalSignature>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    // A signature dictionary given directly, as writers put /UR3 into /Perms; it has no object.
    CDigitalSignatureImpl(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : TPdfTypifiedObjectImpl(dict, container)
    {
    }
    using TR = TInt32Key<PdfNames::R, -1>;
    using TV = TInt32Key<PdfNames::V, -1>;
    using TAuthTime = TInt32Key<PdfNames::Prop_AuthTime, -1>;
    using TAuthType = TEnumKey<PdfNames::Prop_AuthType, TPdfDict_DigitalSignature_PIN,
                               PdfNames::PdfDict_DigitalSignature_PIN_Table>;

    // /Type /Sig.
    void FillRequiredFields() override { CPdfTypifiedItem::SetName(PdfNames::Type, PdfNames::Sig); }
    Orv::CString GetFilter() const override { return CPdfTypifiedItem::GetName(PdfNames::Filter); }
    void SetFilter(const Orv::CString& filter) override
    {
        CPdfTypifiedItem::SetName(PdfNames::Filter, filter);
    }
    void RemoveFilter() override { DeleteValue(PdfNames::Filter); }
    TPdfDict_DigitalSignature_SubFilter GetSubFilter() const override
    {
        return GetEnumName<TPdfDict_DigitalSignature_SubFilter>(
            PdfNames::SubFilter, PdfNames::PdfDict_DigitalSignature_SubFilter_Table);
    }
    void SetSubFilter(TPdfDict_DigitalSignature_SubFilter subFilter) override
    {
        SetEnumName(PdfNames::SubFilter, PdfNames::PdfDict_DigitalSignature_SubFilter_Table, subFilter);
    }
    void RemoveSubFilter() override { DeleteValue(PdfNames::SubFilter); }
    bool GetContents(Orv::CArray<unsigned char>& bytes) const override;
    void SetContents(const Orv::CArray<unsigned char>& bytes) override
    {
        SetByteString(PdfNames::Contents, bytes);
    }
    void RemoveContents() override { DeleteValue(PdfNames::Contents); }
    int GetCertCount() const override { return GetArrayCount(PdfNames::Cert); }
    bool GetCert(int index, Orv::CArray<unsigned char>& bytes) const override;
    void AddCert(const Orv::CArray<unsigned char>& bytes) override
    {
        AddArrayByteString(PdfNames::Cert, bytes);
    }
    void RemoveCert() override { DeleteValue(PdfNames::Cert); }
    int GetByteRangeCount() const override { return GetArrayCount(PdfNames::ByteRange); }
    void GetByteRange(Orv::CArray<long long>& range) const override
    {
        readIntegers(PdfNames::ByteRange, range);
    }
    void SetByteRange(const Orv::CArray<long long>& range) override
    {
        writeIntegers(PdfNames::ByteRange, range);
    }
    void RemoveByteRange() override { DeleteValue(PdfNames::ByteRange); }
    int GetChangesCount() const override { return GetArrayCount(PdfNames::Changes); }
    void GetChanges(Orv::CArray<long long>& changes) const override
    {
        readIntegers(PdfNames::Changes, changes);
    }
    void SetChanges(const Orv::CArray<long long>& changes) override
    {
        writeIntegers(PdfNames::Changes, changes);
    }
    void RemoveChanges() override { DeleteValue(PdfNames::Changes); }
    Orv::CUnicodeString GetName() const override { return text(PdfNames::Name); }
    void SetName(const Orv::CUnicodeString& name) override { SetTextString(PdfNames::Name, name); }
    void RemoveName() override { DeleteValue(PdfNames::Name); }
    Orv::CUnicodeString GetLocation() const override { return text(PdfNames::Location); }
    void SetLocation(const Orv::CUnicodeString& location) override
    {
        SetTextString(PdfNames::Location, location);
    }
    void RemoveLocation() override { DeleteValue(PdfNames::Location); }
    Orv::CUnicodeString GetReason() const override { return text(PdfNames::Reason); }
    void SetReason(const Orv::CUnicodeString& reason) override { SetTextString(PdfNames::Reason, reason); }
    void RemoveReason() override { DeleteValue(PdfNames::Reason); }
    Orv::CUnicodeString GetContactInfo() const override { return text(PdfNames::ContactInfo); }
    void SetContactInfo(const Orv::CUnicodeString& info) override
    {
        SetTextString(PdfNames::ContactInfo, info);
    }
    void RemoveContactInfo() override { DeleteValue(PdfNames::ContactInfo); }
    Orv::CUnicodeString GetM() const override { return text(PdfNames::M); }
    void SetM(const Orv::CUnicodeString& date) override { SetTextString(PdfNames::M, date); }
    void RemoveM() override { DeleteValue(PdfNames::M); }
    int GetR() const override { return TR::Get(*this); }
    void SetR(int revision) override { TR::Set(*this, revision); }
    void RemoveR() override { DeleteValue(PdfNames::R); }
    int GetV() const override { return TV::Get(*this); }
    void SetV(int version) override { TV::Set(*this, version); }
    void RemoveV() override { DeleteValue(PdfNames::V); }
    int GetProp_AuthTime() const override { return TAuthTime::Get(*this); }
    void SetProp_AuthTime(int seconds) override { TAuthTime::Set(*this, seconds); }
    void RemoveProp_AuthTime() override { DeleteValue(PdfNames::Prop_AuthTime); }
    TPdfDict_DigitalSignature_PIN GetProp_AuthType() const override { return TAuthType::Get(*this); }
    void SetProp_AuthType(TPdfDict_DigitalSignature_PIN type) override { TAuthType::Set(*this, type); }
    void RemoveProp_AuthType() override { DeleteValue(PdfNames::Prop_AuthType); }
    void MarkAsActive(bool active) override { Dict()->SetActiveSignature(active); }
    bool IsActive() const override { return Dict()->IsActiveSignature(); }
    int GetReferenceCount() const override { return GetArrayCount(PdfNames::Reference); }
    ISignatureReference* GetReference(int index) override;
    ISignatureReference* GetReference(int index) const override
    {
        return const_cast<CDigitalSignatureImpl*>(this)->GetReference(index);
    }
    ISignatureReference& AddReference() override;
    void RemoveReferenceAt(int index) override;
    void RemoveReference() override { DeleteValue(PdfNames::Reference); }

    // /Type, when present, is Sig or DocTimeStamp.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

private:
    void readIntegers(const Orv::CString& key, Orv::CArray<long long>& numbers) const;
    void writeIntegers(const Orv::CString& key, const Orv::CArray<long long>& numbers);
    Orv::CUnicodeString text(const Orv::CString& key) const
    {
        Orv::CUnicodeString value;
        GetTextString(key, value);
        return value;
    }
};

} // namespace Pagewright
