#pragma once

#include "ISignatureReference.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

// The rows of every transform-parameters dictionary.
extern const CDictionaryKeyRows TransformParamsRows;

template <class Interface>
class TTransformParamsImpl : public TPdfTypifiedDictImpl<Interface>
{
public:
    using TPdfTypifiedDictImpl<Interface>::TPdfTypifiedDictImpl;

    void FillRequiredFields() override { this->SetName(PdfNames::Type, PdfNames::TransformParams); }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return this->CheckClassName(callback, PdfNames::Type, PdfNames::TransformParams, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"TransformParams"; }
};

class CDocMDPImpl : public TTransformParamsImpl<IDocMDP>
{
public:
    using TTransformParamsImpl::TTransformParamsImpl;

    using TV = TEnumKey<PdfNames::V, TPdfDict_DocMDP_Version, PdfNames::PdfDict_DocMDP_Version_Table>;

    int GetP() const override;
    void SetP(int permissions) override;
    void RemoveP() override { DeleteValue(PdfNames::P); }
    TPdfDict_DocMDP_Version GetV() const override { return TV::Get(*this); }
    void SetV(TPdfDict_DocMDP_Version version) override { TV::Set(*this, version); }
    void RemoveV() override { DeleteValue(PdfNames::V); }
    const CKeyTable& AllowedKeys() const override;
};

class CFieldMDPImpl : public TTransformParamsImpl<IFieldMDP>
{
public:
    using TTransformParamsImpl::TTransformParamsImpl;
    using TV = TEnumKey<PdfNames::V, TPdfDict_FieldMDP_Version, PdfNames::PdfDict_FieldMDP_Version_Table>;

    TPdfDict_FieldMDP_ActionName GetAction() const override
    {
        return GetEnumName<TPdfDict_FieldMDP_ActionName>(PdfNames::Action,
                                                         PdfNames::PdfDict_FieldMDP_ActionName_Table);
    }
    void SetAction(TPdfDict_FieldMDP_ActionName action) override
    {
        SetEnumName(PdfNames::Action, PdfNames::PdfDict_FieldMDP_ActionName_Table, action);
    }
    void RemoveAction() override { DeleteValue(PdfNames::Action); }
    int GetFieldsCount() const override { return GetArrayCount(PdfNames::Fields); }
    void GetFields(Orv::CArray<Orv::CUnicodeString>& names) const override;
    void SetFields(const Orv::CArray<Orv::CUnicodeString>& names) override;
    void RemoveFields() override { DeleteValue(PdfNames::Fields); }
    TPdfDict_FieldMDP_Version GetV() const override { return TV::Get(*this); }
    void SetV(TPdfDict_FieldMDP_Version version) override { TV::Set(*this, version); }
    void RemoveV() override { DeleteValue(PdfNames::V); }
    const CKeyTable& AllowedKeys() const override;
};

class CURTransformParamsImpl : public TTransformParamsImpl<IURTransformParams>
{
public:
    using TTransformParamsImpl::TTransformParamsImpl;

    void GetRights(const Orv::CString& category, Orv::CArray<Orv::CString>& names) const override;
    void SetRights(const Orv::CString& category, const Orv::CArray<Orv::CString>& names) override;
    void RemoveRights(const Orv::CString& category) override { DeleteValue(category); }
    Orv::CUnicodeString GetMsg() const override { return TTextKey<PdfNames::Msg>::Get(*this); }
    void SetMsg(const Orv::CUnicodeString& message) override { SetTextString(PdfNames::Msg, message); }
    void RemoveMsg() override { DeleteValue(PdfNames::Msg); }
    Orv::CString GetV() const override { return TNameKey<PdfNames::V>::Get(*this); }
    void SetV(const Orv::CString& version) override { TNameKey<PdfNames::V>::Set(*this, version); }
    void RemoveV() override { DeleteValue(PdfNames::V); }
    bool GetP() const override { return TBoolKey<PdfNames::P, false>::Get(*this); }
    void SetP(bool restricted) override { TBoolKey<PdfNames::P, false>::Set(*this, restricted); }
    void RemoveP() override { DeleteValue(PdfNames::P); }
    const CKeyTable& AllowedKeys() const override;
};

class CSignatureReferenceImpl : public TPdfTypifiedDictImpl<ISignatureReference>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::SigRef); }
    TPdfDict_SignatureReference_TransformMethod GetTransformMethod() const override
    {
        return GetEnumName<TPdfDict_SignatureReference_TransformMethod>(
            PdfNames::TransformMethod, PdfNames::PdfDict_SignatureReference_TransformMethod_Table);
    }
    void SetTransformMethod(TPdfDict_SignatureReference_TransformMethod method) override
    {
        SetEnumName(PdfNames::TransformMethod, PdfNames::PdfDict_SignatureReference_TransformMethod_Table,
                    method);
    }
    void RemoveTransformMethod() override { DeleteValue(PdfNames::TransformMethod); }
    ITransformParams* GetTransformParams() override;
    ITransformParams* GetOrCreateTransformParams() override;
    void RemoveTransformParams() override { DeleteValue(PdfNames::TransformParams); }
    TPdfDict_SignatureReference_DigestMethod GetDigestMethod() const override
    {
        return GetEnumName<TPdfDict_SignatureReference_DigestMethod>(
            PdfNames::DigestMethod, PdfNames::PdfDict_SignatureReference_DigestMethod_Table);
    }
    void SetDigestMethod(TPdfDict_SignatureReference_DigestMethod method) override
    {
        SetEnumName(PdfNames::DigestMethod, PdfNames::PdfDict_SignatureReference_DigestMethod_Table, method);
    }
    void RemoveDigestMethod() override { DeleteValue(PdfNames::DigestMethod); }

    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::SigRef, false);
    }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"SigRef"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion15; }
};

// The permissions dictionary; its version is computed, from PDF 1.5 on (/UR3 raises it to 1.6).
class CPermissionsImpl : public TPdfTypifiedDictImpl<IPermissions>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    IDigitalSignature* GetDocMDP() override;
    IDigitalSignature* GetUR3() override;
    IDigitalSignature& GetOrCreateDocMDP() override;
    IDigitalSignature& GetOrCreateUR3() override;
    void RemoveDocMDP() override { DeleteValue(PdfNames::DocMDP); }
    void RemoveUR3() override { DeleteValue(PdfNames::UR3); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Perms"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion15; }
};

} // namespace Pagewright
