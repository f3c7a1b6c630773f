#pragma once

// The implementation of signature references and their transform parameters. Made by the signature
// dictionaries.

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

// The rights of one usage-rights category: the names of its table under its key.
template <const Orv::CString& Key, class E, const CStringToEnumItem* Table>
struct TRightsKey
{
    static int Count(const CPdfTypifiedItem& item) { return item.GetArrayCount(Key); }
    static E Get(const CPdfTypifiedItem& item, int index)
    {
        return CPdfKeyReader::EnumOfName(item.GetArrayName(Key, index), Table, static_cast<E>(-1));
    }
    static void Add(CPdfTypifiedItem& item, E right)
    {
        item.AddArrayName(Key, CPdfTypifiedItem::NameOfEnum(Table, right));
    }
};

class CURTransformParamsImpl : public TTransformParamsImpl<IURTransformParams>
{
public:
    using TTransformParamsImpl::TTransformParamsImpl;
    using TDocument = TRightsKey<PdfNames::Document, TPdfDict_URTransformParams_DocumentUsageRights,
                                 PdfNames::PdfDict_URTransformParams_DocumentUsageRights_Table>;
    using TAnnots = TRightsKey<PdfNames::Annots, TPdfDict_URTransformParams_AnnotationUsageRights,
                               PdfNames::PdfDict_URTransformParams_AnnotationUsageRights_Table>;
    using TForm = TRightsKey<PdfNames::Form, TPdfDict_URTransformParams_FormUsageRights,
                             PdfNames::PdfDict_URTransformParams_FormUsageRights_Table>;
    using TSignature = TRightsKey<PdfNames::Signature, TPdfDict_URTransformParams_SignatureUsageRights,
                                  PdfNames::PdfDict_URTransformParams_SignatureUsageRights_Table>;
    using TEF = TRightsKey<PdfNames::EF, TPdfDict_URTransformParams_EmbeddedFilesUsageRughts,
                           PdfNames::PdfDict_URTransformParams_EmbeddedFilesUsageRughts_Table>;

    int GetDocumentCount() const override { return TDocument::Count(*this); }
    TPdfDict_URTransformParams_DocumentUsageRights GetDocument(int index) const override
    {
        return TDocument::Get(*this, index);
    }
    void AddDocument(TPdfDict_URTransformParams_DocumentUsageRights right) override
    {
        TDocument::Add(*this, right);
    }
    void RemoveDocument() override { DeleteValue(PdfNames::Document); }
    int GetAnnotsCount() const override { return TAnnots::Count(*this); }
    TPdfDict_URTransformParams_AnnotationUsageRights GetAnnots(int index) const override
    {
        return TAnnots::Get(*this, index);
    }
    void AddAnnots(TPdfDict_URTransformParams_AnnotationUsageRights right) override
    {
        TAnnots::Add(*this, right);
    }
    void RemoveAnnots() override { DeleteValue(PdfNames::Annots); }
    int GetFormCount() const override { return TForm::Count(*this); }
    TPdfDict_URTransformParams_FormUsageRights GetForm(int index) const override
    {
        return TForm::Get(*this, index);
    }
    void AddForm(TPdfDict_URTransformParams_FormUsageRights right) override { TForm::Add(*this, right); }
    void RemoveForm() override { DeleteValue(PdfNames::Form); }
    int GetSignatureCount() const override { return TSignature::Count(*this); }
    TPdfDict_URTransformParams_SignatureUsageRights GetSignature(int index) const override
    {
        return TSignature::Get(*this, index);
    }
    void AddSignature(TPdfDict_URTransformParams_SignatureUsageRights right) override
    {
        TSignature::Add(*this, right);
    }
    void RemoveSignature() override { DeleteValue(PdfNames::Signature); }
    int GetEFCount() const override { return TEF::Count(*this); }
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts GetEF(int index) const override
    {
        return TEF::Get(*this, index);
    }
    void AddEF(TPdfDict_URTransformParams_EmbeddedFilesUsageRughts right) override { TEF::Add(*this, right); }
    void RemoveEF() override { DeleteValue(PdfNames::EF); }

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
    ITransformParams* GetTransformParams() const override
    {
        return const_cast<CSignatureReferenceImpl*>(this)->GetTransformParams();
    }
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

} // namespace Pagewright
