#pragma once

// The implementation of file specifications, embedded file streams and associated files.

#include "ChildSlot.h"
#include "IFileSpecification.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "PdfTypifiedObject.h"
#include "StreamEngine.h"
#include "TypedKeys.h"

namespace Pagewright
{

class CEmbeddedFileParams : public TPdfTypifiedDictImpl<IEmbeddedFileParams>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion10; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Params"; }

    long long GetSize() const override { return TIntKey<PdfNames::Size, -1>::Get(*this); }
    void SetSize(long long size) override { TIntKey<PdfNames::Size, -1>::Set(*this, size); }
    bool GetCreationDate(Orv::CTime& time) const override
    {
        return TDateKey<PdfNames::CreationDate>::Get(*this, time);
    }
    void SetCreationDate(const Orv::CTime& time) override
    {
        TDateKey<PdfNames::CreationDate>::Set(*this, time);
    }
    bool GetModDate(Orv::CTime& time) const override { return TDateKey<PdfNames::ModDate>::Get(*this, time); }
    void SetModDate(const Orv::CTime& time) override { TDateKey<PdfNames::ModDate>::Set(*this, time); }
    bool GetCheckSum(Orv::CArray<unsigned char>& bytes) const override
    {
        return GetByteString(PdfNames::CheckSum, bytes);
    }
    void SetCheckSum(const Orv::CArray<unsigned char>& bytes) override
    {
        SetByteString(PdfNames::CheckSum, bytes);
    }
};

// Its data, filters and decode parameters are reached through IStreamObject.
class CEmbeddedFileStream
    : public TPdfTypifiedObjectImpl<CEmbeddedFileStream, IEmbeddedFileStream, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    using TParams = TChildSlot<CEmbeddedFileParams, PdfNames::Params, ChildDict>;

    TPdfFileVersion GetMinVersion() const override { return PdfVersion13; }
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;

    IEmbeddedFileParams* GetParams() override { return TParams::Get(*this); }
    IEmbeddedFileParams& GetOrCreateParams() override { return TParams::GetOrCreate(*this); }
    Orv::CString GetSubtype() const override { return TNameKey<PdfNames::Subtype>::Get(*this); }
    void SetSubtype(const Orv::CString& subtype) override
    {
        TNameKey<PdfNames::Subtype>::Set(*this, subtype);
    }
};

// A file specification, over a direct dictionary or over an indirect object (whose reference the
// owners then store).
class CFileSpecificationImpl : public TPdfTypifiedDictImpl<IFileSpecification>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    CFileSpecificationImpl(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container);

    // The bound object; null for the dictionary form.
    CPdfObject* Object() const { return m_object.Get(); }

    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::Filespec); }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion13; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"FS"; }

    Orv::CString GetFS() const override { return TNameKey<PdfNames::FS>::Get(*this); }
    void SetFS(const Orv::CString& fileSystem) override { TNameKey<PdfNames::FS>::Set(*this, fileSystem); }
    Orv::CString GetF() const override;
    void SetF(const Orv::CString& name) override { SetString(PdfNames::F, name); }
    Orv::CUnicodeString GetUF() const override { return TTextKey<PdfNames::UF>::Get(*this); }
    void SetUF(const Orv::CUnicodeString& name) override { TTextKey<PdfNames::UF>::Set(*this, name); }
    Orv::CUnicodeString GetDOS() const override { return TTextKey<PdfNames::DOS>::Get(*this); }
    Orv::CUnicodeString GetMac() const override { return TTextKey<PdfNames::Mac>::Get(*this); }
    Orv::CUnicodeString GetUnix() const override { return TTextKey<PdfNames::Unix>::Get(*this); }
    bool GetV() const override { return TBoolKey<PdfNames::V, false>::Get(*this); }
    void SetV(bool isVolatile) override { TBoolKey<PdfNames::V, false>::Set(*this, isVolatile); }
    IEmbeddedFileStream* GetEF(TEmbeddedFileKey key) override { return entry(PdfNames::EF, key); }
    IEmbeddedFileStream& GetOrCreateEF(TEmbeddedFileKey key) override;
    IEmbeddedFileStream* GetRF(TEmbeddedFileKey key) override { return entry(PdfNames::RF, key); }
    IEmbeddedFileStream* GetOrCreateRF(TEmbeddedFileKey key) override;
    Orv::CUnicodeString GetDesc() const override { return TTextKey<PdfNames::Desc>::Get(*this); }
    void SetDesc(const Orv::CUnicodeString& description) override
    {
        TTextKey<PdfNames::Desc>::Set(*this, description);
    }
    TPdfDict_FileSpecificationAFRelationship GetAFRelationship() const override
    {
        return TRelationship::Get(*this);
    }
    void SetAFRelationship(TPdfDict_FileSpecificationAFRelationship relationship) override
    {
        TRelationship::Set(*this, relationship);
    }

private:
    using TRelationship = TEnumKey<PdfNames::AFRelationship, TPdfDict_FileSpecificationAFRelationship,
                                   PdfNames::PdfDict_FileSpecificationAFRelationship_Table>;

    // The stream an entry of /EF or /RF references; null when it is no reference to a dictionary.
    CEmbeddedFileStream* entry(const Orv::CString& key, TEmbeddedFileKey name);
    static Orv::CString entryName(TEmbeddedFileKey name);

    Orv::CPtr<CPdfObject> m_object;
};

// The associated files (/AF) of the catalog and of pages: one file specification or an array of them.
class CAssociatedFiles
{
public:
    static int Count(const CPdfTypifiedItem& owner) { return owner.GetArrayCount(PdfNames::AF); }
    // The file specification at the index, in the object form when the entry is a reference; null for an
    // index outside the list or an entry that leads to no dictionary.
    static IFileSpecification* Get(CPdfTypifiedItem& owner, int index)
    {
        return owner.GetArrayDictOrObject<CFileSpecificationImpl>(PdfNames::AF, index);
    }
    // Appends a reference to the file specification's object, or the dictionary of a direct one.
    // Null, a file specification of another kind or of another document is an internal error.
    static void Add(CPdfTypifiedItem& owner, IFileSpecification* file);
};

} // namespace Pagewright
