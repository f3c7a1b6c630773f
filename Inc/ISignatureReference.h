#pragma once

// Public interface of signature references and their transform parameters (DocMDP, FieldMDP, UR). Reached
// through IDigitalSignature.

#include "IPdfTypifiedItem.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

// /TransformMethod of a signature reference.
enum TPdfDict_SignatureReference_TransformMethod : int;
inline constexpr TPdfDict_SignatureReference_TransformMethod TransformUnknown =
    TPdfDict_SignatureReference_TransformMethod(-1);
inline constexpr TPdfDict_SignatureReference_TransformMethod TransformDocMDP =
    TPdfDict_SignatureReference_TransformMethod(0);
inline constexpr TPdfDict_SignatureReference_TransformMethod TransformUR =
    TPdfDict_SignatureReference_TransformMethod(1);
inline constexpr TPdfDict_SignatureReference_TransformMethod TransformFieldMDP =
    TPdfDict_SignatureReference_TransformMethod(2);

// /DigestMethod of a signature reference.
enum TPdfDict_SignatureReference_DigestMethod : int;
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestUnknown =
    TPdfDict_SignatureReference_DigestMethod(-1);
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestMD5 =
    TPdfDict_SignatureReference_DigestMethod(0);
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestSHA1 =
    TPdfDict_SignatureReference_DigestMethod(1);
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestSHA256 =
    TPdfDict_SignatureReference_DigestMethod(2);
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestSHA384 =
    TPdfDict_SignatureReference_DigestMethod(3);
inline constexpr TPdfDict_SignatureReference_DigestMethod DigestSHA512 =
    TPdfDict_SignatureReference_DigestMethod(4);

// /V of DocMDP and FieldMDP parameters.
enum TPdfDict_DocMDP_Version : int;
inline constexpr TPdfDict_DocMDP_Version DocMDPVersionUnknown = TPdfDict_DocMDP_Version(-1);
inline constexpr TPdfDict_DocMDP_Version DocMDPVersion1_2 = TPdfDict_DocMDP_Version(0);
enum TPdfDict_FieldMDP_Version : int;
inline constexpr TPdfDict_FieldMDP_Version FieldMDPVersionUnknown = TPdfDict_FieldMDP_Version(-1);
inline constexpr TPdfDict_FieldMDP_Version FieldMDPVersion1_2 = TPdfDict_FieldMDP_Version(0);

// The parameters of a transform method: IDocMDP, IFieldMDP or IURTransformParams.
class ORV_INTERFACE ITransformParams : public IPdfTypifiedItem
{
public:
    ~ITransformParams() override = default;
};

// DocMDP: which changes the author allows after signing.
class ORV_INTERFACE IDocMDP : public ITransformParams
{
public:
    // /P: 1 no changes, 2 form filling and signing, 3 also annotations; 2 when absent.
    virtual int GetP() const = 0;
    virtual void SetP(int permissions) = 0;
    virtual void RemoveP() = 0;
    // /V: the version of the parameters (the name 1.2); -1 when absent.
    virtual TPdfDict_DocMDP_Version GetV() const = 0;
    virtual void SetV(TPdfDict_DocMDP_Version version) = 0;
    virtual void RemoveV() = 0;
    ~IDocMDP() override = default;
};

// /Action of FieldMDP: which fields are locked.
enum TPdfDict_FieldMDP_ActionName : int;
inline constexpr TPdfDict_FieldMDP_ActionName FieldMDPUnknown = TPdfDict_FieldMDP_ActionName(-1);
inline constexpr TPdfDict_FieldMDP_ActionName FieldMDPAll = TPdfDict_FieldMDP_ActionName(0);
inline constexpr TPdfDict_FieldMDP_ActionName FieldMDPInclude = TPdfDict_FieldMDP_ActionName(1);
inline constexpr TPdfDict_FieldMDP_ActionName FieldMDPExclude = TPdfDict_FieldMDP_ActionName(2);

class ORV_INTERFACE IFieldMDP : public ITransformParams
{
public:
    virtual TPdfDict_FieldMDP_ActionName GetAction() const = 0;
    virtual void SetAction(TPdfDict_FieldMDP_ActionName action) = 0;
    virtual void RemoveAction() = 0;
    // /Fields: full field names; the array is emptied first.
    virtual int GetFieldsCount() const = 0;
    virtual void GetFields(Orv::CArray<Orv::CUnicodeString>& names) const = 0;
    virtual void SetFields(const Orv::CArray<Orv::CUnicodeString>& names) = 0;
    virtual void RemoveFields() = 0;
    // /V, as for DocMDP.
    virtual TPdfDict_FieldMDP_Version GetV() const = 0;
    virtual void SetV(TPdfDict_FieldMDP_Version version) = 0;
    virtual void RemoveV() = 0;
    ~IFieldMDP() override = default;
};

// The rights of usage-rights parameters, one enumeration per category; -1 for a name outside it.
enum TPdfDict_URTransformParams_DocumentUsageRights : int;
inline constexpr TPdfDict_URTransformParams_DocumentUsageRights DocumentRightUnknown =
    TPdfDict_URTransformParams_DocumentUsageRights(-1);
inline constexpr TPdfDict_URTransformParams_DocumentUsageRights DocumentRightFullSave =
    TPdfDict_URTransformParams_DocumentUsageRights(0);

enum TPdfDict_URTransformParams_AnnotationUsageRights : int;
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightUnknown =
    TPdfDict_URTransformParams_AnnotationUsageRights(-1);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightCreate =
    TPdfDict_URTransformParams_AnnotationUsageRights(0);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightDelete =
    TPdfDict_URTransformParams_AnnotationUsageRights(1);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightModify =
    TPdfDict_URTransformParams_AnnotationUsageRights(2);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightCopy =
    TPdfDict_URTransformParams_AnnotationUsageRights(3);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightImport =
    TPdfDict_URTransformParams_AnnotationUsageRights(4);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightExport =
    TPdfDict_URTransformParams_AnnotationUsageRights(5);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightOnline =
    TPdfDict_URTransformParams_AnnotationUsageRights(6);
inline constexpr TPdfDict_URTransformParams_AnnotationUsageRights AnnotationRightSummaryView =
    TPdfDict_URTransformParams_AnnotationUsageRights(7);

enum TPdfDict_URTransformParams_FormUsageRights : int;
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightUnknown =
    TPdfDict_URTransformParams_FormUsageRights(-1);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightAdd =
    TPdfDict_URTransformParams_FormUsageRights(0);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightDelete =
    TPdfDict_URTransformParams_FormUsageRights(1);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightFillIn =
    TPdfDict_URTransformParams_FormUsageRights(2);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightImport =
    TPdfDict_URTransformParams_FormUsageRights(3);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightExport =
    TPdfDict_URTransformParams_FormUsageRights(4);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightSubmitStandalone =
    TPdfDict_URTransformParams_FormUsageRights(5);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightSpawnTemplate =
    TPdfDict_URTransformParams_FormUsageRights(6);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightBarcodePlaintext =
    TPdfDict_URTransformParams_FormUsageRights(7);
inline constexpr TPdfDict_URTransformParams_FormUsageRights FormRightOnline =
    TPdfDict_URTransformParams_FormUsageRights(8);

enum TPdfDict_URTransformParams_SignatureUsageRights : int;
inline constexpr TPdfDict_URTransformParams_SignatureUsageRights SignatureRightUnknown =
    TPdfDict_URTransformParams_SignatureUsageRights(-1);
inline constexpr TPdfDict_URTransformParams_SignatureUsageRights SignatureRightModify =
    TPdfDict_URTransformParams_SignatureUsageRights(0);

enum TPdfDict_URTransformParams_EmbeddedFilesUsageRughts : int;
inline constexpr TPdfDict_URTransformParams_EmbeddedFilesUsageRughts EmbeddedFileRightUnknown =
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts(-1);
inline constexpr TPdfDict_URTransformParams_EmbeddedFilesUsageRughts EmbeddedFileRightCreate =
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts(0);
inline constexpr TPdfDict_URTransformParams_EmbeddedFilesUsageRughts EmbeddedFileRightDelete =
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts(1);
inline constexpr TPdfDict_URTransformParams_EmbeddedFilesUsageRughts EmbeddedFileRightModify =
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts(2);
inline constexpr TPdfDict_URTransformParams_EmbeddedFilesUsageRughts EmbeddedFileRightImport =
    TPdfDict_URTransformParams_EmbeddedFilesUsageRughts(3);

// Usage rights (UR): the rights granted per category, as enumerations or as the names stored.
class ORV_INTERFACE IURTransformParams : public ITransformParams
{
public:
    // Each category's rights: the count of /Document, /Annots, /Form, /Signature or /EF (1 for a single
    // name), entry i as a right (-1 for a name outside the category), a right appended (a single name
    // stays the first entry; -1 or a value outside the category is an internal error), and the category
    // removed.
    virtual int GetDocumentCount() const = 0;
    virtual TPdfDict_URTransformParams_DocumentUsageRights GetDocument(int index) const = 0;
    virtual void AddDocument(TPdfDict_URTransformParams_DocumentUsageRights right) = 0;
    virtual void RemoveDocument() = 0;
    virtual int GetAnnotsCount() const = 0;
    virtual TPdfDict_URTransformParams_AnnotationUsageRights GetAnnots(int index) const = 0;
    virtual void AddAnnots(TPdfDict_URTransformParams_AnnotationUsageRights right) = 0;
    virtual void RemoveAnnots() = 0;
    virtual int GetFormCount() const = 0;
    virtual TPdfDict_URTransformParams_FormUsageRights GetForm(int index) const = 0;
    virtual void AddForm(TPdfDict_URTransformParams_FormUsageRights right) = 0;
    virtual void RemoveForm() = 0;
    virtual int GetSignatureCount() const = 0;
    virtual TPdfDict_URTransformParams_SignatureUsageRights GetSignature(int index) const = 0;
    virtual void AddSignature(TPdfDict_URTransformParams_SignatureUsageRights right) = 0;
    virtual void RemoveSignature() = 0;
    virtual int GetEFCount() const = 0;
    virtual TPdfDict_URTransformParams_EmbeddedFilesUsageRughts GetEF(int index) const = 0;
    virtual void AddEF(TPdfDict_URTransformParams_EmbeddedFilesUsageRughts right) = 0;
    virtual void RemoveEF() = 0;
    // The names under a category's key (Document, Annots ...) as stored, also those outside it; the
    // array is emptied first.
    virtual void GetRights(const Orv::CString& category, Orv::CArray<Orv::CString>& names) const = 0;
    virtual void SetRights(const Orv::CString& category, const Orv::CArray<Orv::CString>& names) = 0;
    virtual void RemoveRights(const Orv::CString& category) = 0;
    virtual Orv::CUnicodeString GetMsg() const = 0;
    virtual void SetMsg(const Orv::CUnicodeString& message) = 0;
    virtual void RemoveMsg() = 0;
    // /V: the version of the usage-rights scheme, a name (2.2); empty when absent.
    virtual Orv::CString GetV() const = 0;
    virtual void SetV(const Orv::CString& version) = 0;
    virtual void RemoveV() = 0;
    // /P: whether other permissions are restricted; false when absent.
    virtual bool GetP() const = 0;
    virtual void SetP(bool restricted) = 0;
    virtual void RemoveP() = 0;
    ~IURTransformParams() override = default;
};

// A signature reference: what a signature's transform method signs.
class ORV_INTERFACE ISignatureReference : public IPdfTypifiedItem
{
public:
    virtual TPdfDict_SignatureReference_TransformMethod GetTransformMethod() const = 0;
    // A value outside the table is an internal error.
    virtual void SetTransformMethod(TPdfDict_SignatureReference_TransformMethod method) = 0;
    virtual void RemoveTransformMethod() = 0;
    // The parameters in the wrapper of the present method; null without method or parameters.
    virtual ITransformParams* GetTransformParams() = 0;
    virtual ITransformParams* GetTransformParams() const = 0;
    // As GetTransformParams; without parameters, new ones (/Type /TransformParams). Null without a method.
    virtual ITransformParams* GetOrCreateTransformParams() = 0;
    virtual void RemoveTransformParams() = 0;
    virtual TPdfDict_SignatureReference_DigestMethod GetDigestMethod() const = 0;
    virtual void SetDigestMethod(TPdfDict_SignatureReference_DigestMethod method) = 0;
    virtual void RemoveDigestMethod() = 0;
    ~ISignatureReference() override = default;
};

} // namespace Pagewright
