#pragma once

// Public interface of a signature dictionary (/V of a signature field): its filter, byte range, contents and
// signing details, and its references. Reached from signature fields and the catalog's /Perms.

#include "IPdfTypifiedItem.h"
#include "ISignatureReference.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

// /SubFilter: the encoding of a signature's /Contents.
enum TPdfDict_DigitalSignature_SubFilter : int;
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterUnknown =
    TPdfDict_DigitalSignature_SubFilter(-1);
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterX509RsaSha1 =
    TPdfDict_DigitalSignature_SubFilter(0);
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterPkcs7Detached =
    TPdfDict_DigitalSignature_SubFilter(1);
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterPkcs7Sha1 =
    TPdfDict_DigitalSignature_SubFilter(2);
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterCadesDetached =
    TPdfDict_DigitalSignature_SubFilter(3);
inline constexpr TPdfDict_DigitalSignature_SubFilter SubFilterRfc3161 =
    TPdfDict_DigitalSignature_SubFilter(4);

// /Prop_AuthType: how the signer was authenticated.
enum TPdfDict_DigitalSignature_PIN : int;
inline constexpr TPdfDict_DigitalSignature_PIN AuthTypeUnknown = TPdfDict_DigitalSignature_PIN(-1);
inline constexpr TPdfDict_DigitalSignature_PIN AuthTypePassword = TPdfDict_DigitalSignature_PIN(0);
inline constexpr TPdfDict_DigitalSignature_PIN AuthTypeFingerprint = TPdfDict_DigitalSignature_PIN(1);

// A signature dictionary (/Type /Sig, or /DocTimeStamp). The library computes no signature: a client
// reserves /Contents (zero bytes of the signature's size) and /ByteRange, marks the dictionary active and
// saves. The writer then puts the dictionary outside object streams, writes /Contents in hexadecimal and
// /ByteRange last with room for four numbers, and leaves in /ByteRange the positions of the file it wrote:
// the first hexadecimal digit of /Contents, the byte after the last one, and the start and end of the
// room. The client writes the byte range [0 a b c] into the room and the signature into /Contents.
class ORV_INTERFACE IDigitalSignature : public IPdfTypifiedObject
{
public:
    // /Filter: the handler's name; empty when absent.
    virtual Orv::CString GetFilter() const = 0;
    virtual void SetFilter(const Orv::CString& filter) = 0;
    virtual void RemoveFilter() = 0;
    virtual TPdfDict_DigitalSignature_SubFilter GetSubFilter() const = 0;
    // A value outside the table is an internal error.
    virtual void SetSubFilter(TPdfDict_DigitalSignature_SubFilter subFilter) = 0;
    virtual void RemoveSubFilter() = 0;
    // /Contents: the signature's bytes; false, bytes emptied, when /Contents is absent or no string, so
    // that an empty /Contents (true, no bytes) is told from none.
    virtual bool GetContents(Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void SetContents(const Orv::CArray<unsigned char>& bytes) = 0;
    virtual void RemoveContents() = 0;
    // /Cert: the signer's certificate chain (adbe.x509.rsa_sha1), one byte string or several.
    virtual int GetCertCount() const = 0;
    // False, bytes emptied, for an entry that is no string.
    virtual bool GetCert(int index, Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void AddCert(const Orv::CArray<unsigned char>& bytes) = 0;
    virtual void RemoveCert() = 0;
    // /ByteRange; the array is emptied first. The count is the array's (1 for a single value).
    virtual int GetByteRangeCount() const = 0;
    virtual void GetByteRange(Orv::CArray<long long>& range) const = 0;
    virtual void SetByteRange(const Orv::CArray<long long>& range) = 0;
    virtual void RemoveByteRange() = 0;
    // /Changes: pages, fields and annotations changed before signing; the array is emptied first, and an
    // entry that is no integer reads as -1.
    virtual int GetChangesCount() const = 0;
    virtual void GetChanges(Orv::CArray<long long>& changes) const = 0;
    virtual void SetChanges(const Orv::CArray<long long>& changes) = 0;
    virtual void RemoveChanges() = 0;
    // /Name, /Location, /Reason, /ContactInfo: texts about the signer.
    virtual Orv::CUnicodeString GetName() const = 0;
    virtual void SetName(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveName() = 0;
    virtual Orv::CUnicodeString GetLocation() const = 0;
    virtual void SetLocation(const Orv::CUnicodeString& location) = 0;
    virtual void RemoveLocation() = 0;
    virtual Orv::CUnicodeString GetReason() const = 0;
    virtual void SetReason(const Orv::CUnicodeString& reason) = 0;
    virtual void RemoveReason() = 0;
    virtual Orv::CUnicodeString GetContactInfo() const = 0;
    virtual void SetContactInfo(const Orv::CUnicodeString& info) = 0;
    virtual void RemoveContactInfo() = 0;
    // /M as stored.
    virtual Orv::CUnicodeString GetM() const = 0;
    virtual void SetM(const Orv::CUnicodeString& date) = 0;
    virtual void RemoveM() = 0;
    // /R and /V: the versions of the handler and of the dictionary; -1 when absent.
    virtual int GetR() const = 0;
    virtual void SetR(int revision) = 0;
    virtual void RemoveR() = 0;
    virtual int GetV() const = 0;
    virtual void SetV(int version) = 0;
    virtual void RemoveV() = 0;
    // /Prop_AuthTime: seconds since the signer was authenticated; -1 when absent.
    virtual int GetProp_AuthTime() const = 0;
    virtual void SetProp_AuthTime(int seconds) = 0;
    virtual void RemoveProp_AuthTime() = 0;
    // A value outside the table is an internal error.
    virtual TPdfDict_DigitalSignature_PIN GetProp_AuthType() const = 0;
    virtual void SetProp_AuthType(TPdfDict_DigitalSignature_PIN type) = 0;
    virtual void RemoveProp_AuthType() = 0;
    // Marks the dictionary for the writer's signing layout (see above), or unmarks it.
    virtual void MarkAsActive(bool active) = 0;
    // /Reference: what the signature's transform methods sign.
    virtual int GetReferenceCount() const = 0;
    // Null for an entry that is no dictionary.
    virtual ISignatureReference* GetReference(int index) = 0;
    virtual ISignatureReference* GetReference(int index) const = 0;
    // A new direct reference dictionary (/Type /SigRef) as the last entry.
    virtual ISignatureReference& AddReference() = 0;
    // Removes the entry; a /Reference that is no array (a single dictionary) goes whole, whatever the
    // index. An index outside an array is an internal error.
    virtual void RemoveReferenceAt(int index) = 0;
    virtual void RemoveReference() = 0;
    virtual bool IsActive() const = 0;
    ~IDigitalSignature() override = default;
};

} // namespace Pagewright
