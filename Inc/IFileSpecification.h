#pragma once

// Public interface of file specifications and the embedded file streams they hold. Reached from the
// embedded-files name tree, file attachment annotations, actions and the catalog's associated files.

#include "IPdfTypifiedItem.h"

#include "Orv/Array.h"
#include "Orv/String.h"
#include "Orv/Time.h"

namespace Pagewright
{

// An entry of /EF and /RF: 1 F, 2 UF, 3 DOS, 4 Mac, 5 Unix.
enum TEmbeddedFileKey : int;
inline constexpr TEmbeddedFileKey EmbeddedFileF = TEmbeddedFileKey(1);
inline constexpr TEmbeddedFileKey EmbeddedFileUF = TEmbeddedFileKey(2);
inline constexpr TEmbeddedFileKey EmbeddedFileDOS = TEmbeddedFileKey(3);
inline constexpr TEmbeddedFileKey EmbeddedFileMac = TEmbeddedFileKey(4);
inline constexpr TEmbeddedFileKey EmbeddedFileUnix = TEmbeddedFileKey(5);

// /AFRelationship: 0 Source, 1 Data, 2 Alternative, 3 Supplement, 4 Unspecified; -1 absent or unknown.
enum TPdfDict_FileSpecificationAFRelationship : int;
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipUnknown =
    TPdfDict_FileSpecificationAFRelationship(-1);
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipSource =
    TPdfDict_FileSpecificationAFRelationship(0);
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipData =
    TPdfDict_FileSpecificationAFRelationship(1);
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipAlternative =
    TPdfDict_FileSpecificationAFRelationship(2);
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipSupplement =
    TPdfDict_FileSpecificationAFRelationship(3);
inline constexpr TPdfDict_FileSpecificationAFRelationship AFRelationshipUnspecified =
    TPdfDict_FileSpecificationAFRelationship(4);

class IEmbeddedFileParams;

// The stream that carries an embedded file's bytes (its data through the bound object).
class IEmbeddedFileStream : public IPdfTypifiedObject
{
public:
    virtual IEmbeddedFileParams* GetParams() = 0;
    // A new empty /Params dictionary when there is none.
    virtual IEmbeddedFileParams& GetOrCreateParams() = 0;
    // The media type under /Subtype; empty when absent.
    virtual Orv::CString GetSubtype() const = 0;
    virtual void SetSubtype(const Orv::CString& subtype) = 0;
    ~IEmbeddedFileStream() override = default;
};

// What the stream's /Params say; the library neither computes nor verifies any of it.
class IEmbeddedFileParams : public IPdfTypifiedItem
{
public:
    // The size in bytes; -1 when absent or not an integer.
    virtual long long GetSize() const = 0;
    virtual void SetSize(long long size) = 0;
    // False, time untouched, when absent or unreadable.
    virtual bool GetCreationDate(Orv::CTime& time) const = 0;
    virtual void SetCreationDate(const Orv::CTime& time) = 0;
    virtual bool GetModDate(Orv::CTime& time) const = 0;
    virtual void SetModDate(const Orv::CTime& time) = 0;
    // The raw checksum bytes; false, array untouched, when absent.
    virtual bool GetCheckSum(Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void SetCheckSum(const Orv::CArray<unsigned char>& bytes) = 0;
    ~IEmbeddedFileParams() override = default;
};

// A file specification dictionary: names a file outside the document or carries one inside it. The
// library never opens, runs or visits what a file specification names; it stores and answers the entries.
// File names are separate entries: none is preferred over another.
class IFileSpecification : public IPdfTypifiedItem
{
public:
    // The file system, a name; empty when absent.
    virtual Orv::CString GetFS() const = 0;
    virtual void SetFS(const Orv::CString& fileSystem) = 0;
    // /F as the bytes of its string.
    virtual Orv::CString GetF() const = 0;
    virtual void SetF(const Orv::CString& name) = 0;
    virtual Orv::CUnicodeString GetUF() const = 0;
    virtual void SetUF(const Orv::CUnicodeString& name) = 0;
    virtual Orv::CUnicodeString GetDOS() const = 0;
    virtual Orv::CUnicodeString GetMac() const = 0;
    virtual Orv::CUnicodeString GetUnix() const = 0;
    // The volatile flag; false when absent.
    virtual bool GetV() const = 0;
    virtual void SetV(bool isVolatile) = 0;
    // The embedded-file stream of the entry; null when the entry is no reference to a dictionary object.
    virtual IEmbeddedFileStream* GetEF(TEmbeddedFileKey key) = 0;
    // The stream of the entry, a new empty stream object when the entry is missing, no reference or
    // dangling (the stream's data and /Params are the caller's to add).
    virtual IEmbeddedFileStream& GetOrCreateEF(TEmbeddedFileKey key) = 0;
    virtual IEmbeddedFileStream* GetRF(TEmbeddedFileKey key) = 0;
    // As GetOrCreateEF for an entry that holds a reference; null, nothing created, otherwise, and for a
    // reference to something other than a dictionary (a related-files array).
    virtual IEmbeddedFileStream* GetOrCreateRF(TEmbeddedFileKey key) = 0;
    virtual Orv::CUnicodeString GetDesc() const = 0;
    virtual void SetDesc(const Orv::CUnicodeString& description) = 0;
    virtual TPdfDict_FileSpecificationAFRelationship GetAFRelationship() const = 0;
    // -1 or a value outside the table is an internal error.
    virtual void SetAFRelationship(TPdfDict_FileSpecificationAFRelationship relationship) = 0;
    ~IFileSpecification() override = default;
};

} // namespace Pagewright
