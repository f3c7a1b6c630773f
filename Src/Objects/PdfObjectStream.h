#pragma once

// A stream's data and its state (raw, encrypted, decoded), shared between copies of its object. Used by the
// objects, the reader, the writer and the CMaps.

#include "IContent.h"
#include "IFilePlaceControler.h"
#include "IPdfEncryptor.h"
#include "IPdfObjectStream.h"
#include "PartOfFile.h"

#include "Image/ReadImageStream.h"

#include <memory>

namespace Pagewright
{

class CPdfCompositeFilter;
class CPdfDictionary;
class CPdfDocument;
class CPdfObject;
struct CPdfCryptionInfo;

// The bytes of a stream and their state, shared by the stream objects of copied indirect objects.
// Bytes in state 2 remember the cipher and the object key they were encrypted with, so that they
// decrypt correctly whichever object holds them now.
class CPdfObjectStreamBody : public virtual Orv::IObject
{
public:
    // A window on an ordinary file: the input file, read in place.
    CPdfObjectStreamBody(Orv::CBaseFile& file, long long offset, long long size, TPdfObjectStreamState state);
    // A window in the temporary file of the place controller.
    CPdfObjectStreamBody(IFilePlaceControler* controler, long long offset, long long size,
                         TPdfObjectStreamState state);

    int Read(long long position, unsigned char* buffer, int count);
    // Writes at the cursor; the data then ends there.
    void Write(const unsigned char* data, int count);
    void SetCursor(long long cursor) { m_window->SetPosition(cursor); }
    long long GetCursor() const { return m_window->GetPosition(); }
    long long GetSize() const { return m_window->GetSize(); }
    void SetSize(long long size) { m_window->SetSize(size); }
    TPdfObjectStreamState GetState() const { return m_state; }
    void SetState(TPdfObjectStreamState state) { m_state = state; }
    const CPartOfFile& GetWindow() const { return *m_window; }
    // Whether the bytes lie in the temporary file, where they may be written.
    bool IsWritable() const { return m_window->IsPlaced(); }

    // How state-2 bytes were encrypted: null cipher or encrypted false when they are stored in the clear.
    void SetCipher(Orv::CPtr<IPdfEncryptor> cipher, int number, int generation, bool encrypted);
    void CopyCipherFrom(const CPdfObjectStreamBody& other);
    // The cipher the bytes were read with, set to their object's key (that of the object of the document
    // they came from); null when they were read without one.
    IPdfEncryptor* SelectReadKey() const;

    // A new body in the temporary file holding these bytes converted to target for the owner.
    Orv::CPtr<CPdfObjectStreamBody> Convert(CPdfObject& owner, TPdfObjectStreamState target,
                                            IFilePlaceControler* controler);
    // Appends the bytes converted to target at the end of file.
    void WriteToFile(CPdfObject& owner, TPdfObjectStreamState target, Orv::CBaseFile& file,
                     long long limit = -1);
    // A new body in the temporary file with a copy of these bytes in their state.
    Orv::CPtr<CPdfObjectStreamBody> Copy(IFilePlaceControler* controler);
    // Moves bytes that lie in an ordinary file into the temporary file, for every stream sharing them.
    void MoveIntoTemporaryFile(IFilePlaceControler* controler);

    int m_sharers = 1;

private:
    // Runs the conversion chain into target and returns the state the bytes then have; keeps the
    // owner's dictionary in agreement with the converted bytes.
    void convertInto(CPdfObject& owner, TPdfObjectStreamState target, CPartOfFile& into,
                     CPdfObjectStreamBody* result, long long limit = -1);

    std::unique_ptr<CPartOfFile> m_window;
    TPdfObjectStreamState m_state;
    Orv::CPtr<IPdfEncryptor> m_cipher;
    int m_keyNumber = -1;
    int m_keyGeneration = 0;
    bool m_encrypted = false;
};

// The stream of an indirect object whose body is a dictionary.
class CPdfObjectStream : public IPdfObjectStream
{
public:
    // Over size bytes of file at offset; NotDefinedStreamSize takes the size from /Length. The
    // document's temporary file gives a window that the place controller manages.
    CPdfObjectStream(CPdfObject* owner, Orv::CBaseFile& file, long long offset, long long size,
                     TPdfObjectStreamState state);
    // The stream of a copy of source's object: the bytes are shared until one of them changes.
    CPdfObjectStream(CPdfObject* owner, const CPdfObjectStream& source);
    ~CPdfObjectStream() override;

    int Read(long long position, unsigned char* buffer, int count) const override;
    void Write(const unsigned char* data, int count) override;
    long long GetCursor() const override { return m_cursor; }
    void SetCursor(long long cursor) override { m_cursor = cursor; }
    long long GetSize() const override;
    void SetSize(long long size) override;
    IPdfObject* GetObjectW() override;
    TPdfObjectStreamState GetState() const override;
    void ChangeState(TPdfObjectStreamState state) override;
    void WriteToFile(TPdfObjectStreamState state, Orv::CBaseFile& file) override;
    // Appends the first decoded bytes, at most limit of them: no more is decoded than is asked for.
    void WriteDecodedPrefix(Orv::CBaseFile& file, long long limit);
    void SetContent(Orv::CPtr<IContent> content) override;
    void MakePdfACompatible(TPdfAComplianceMode mode) override;

    // The window's offset in its file; -1 for an empty window not yet placed.
    long long GetPosition() const;
    // The decoded bytes from their start; the stream changes to state 0 first.
    Orv::CPtr<Image::CReadImageStream> GetReadStream();
    // After the document exchanged two objects' contents, the stream belongs to its new holder.
    void SetOwner(CPdfObject* owner);
    // Bytes read in place from the input file move into the temporary file: the input is to change.
    void KeepBytesInTemporaryFile() const { m_body->MoveIntoTemporaryFile(controler()); }
    // The cipher the bytes were read with, set to the key of the object they were read for, which a copy
    // from another document keeps; null without one. A /Crypt filter of the stream deciphers with it.
    IPdfEncryptor* SelectReadKey() const { return m_body->SelectReadKey(); }
    // For tests: whether two streams share their bytes.
    bool SharesBodyWith(const CPdfObjectStream& other) const { return m_body == other.m_body; }

    // Whether the stream's bytes are kept in the clear in an encrypted document: cross-reference
    // streams, metadata when the document leaves metadata unencrypted, and streams whose own /Crypt
    // filter decides.
    static bool IsStoredInClear(CPdfObject& owner);
    // Whether the crypt filters of the encryption leave the data of a stream of this dictionary
    // unencrypted: /StmF, or for an embedded file /EFF, naming /Identity.
    static bool IsLeftInClear(const CPdfCryptionInfo& info, const CPdfDictionary& dict);

private:
    CPdfDocument& document() const;
    IFilePlaceControler* controler() const;
    // Serializes a changed content list into the bytes.
    void flushChanges() const;
    // Gives this stream bytes of its own in the temporary file before they are modified.
    void copyBodyOnModifications();
    void replaceBody(Orv::CPtr<CPdfObjectStreamBody> body) const;

    CPdfObject* m_owner;
    mutable Orv::CPtr<CPdfObjectStreamBody> m_body;
    Orv::CPtr<IContent> m_content;
    mutable long long m_contentState = -1;
    long long m_cursor = 0;
};

} // namespace Pagewright
