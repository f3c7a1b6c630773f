#pragma once

// One indirect object of a document, loaded on demand, with its value and stream. Used by every layer above
// the values.

#include "IPdfObject.h"
#include "ObjectUniqueId.h"
#include "PdfObjectStream.h"

#include <cstddef>

namespace Pagewright
{

class CPdfDocument;
class CPdfSyntaxParser;
class CPdfValue;

// File positions of an object's text, both inclusive: from the first digit of its header to the last
// byte its parse consumed. Objects inside an object stream report that stream's range.
struct CPdfObjectByteRange
{
    long long Start = 0;
    long long End = 0;
};

// Where an unloaded object's text lies: a position in its document's file, or a slot of an object stream.
struct CPdfObjectPlace
{
    enum TKind : unsigned char
    {
        None = 0,
        File = 1,
        // In the file, the header found exactly at the position.
        FileConfirmed = 2,
        ObjectStream = 3,
    };

    // position: absolute; -1 when the object has no text to read. headerSize: of a confirmed header
    // whose body may be read right after it (see IsCorrectObjectOffset), 0 when it is read again.
    static CPdfObjectPlace InFile(long long position, bool headerConfirmed, int headerSize = 0)
    {
        return {headerConfirmed ? FileConfirmed : File, position, headerConfirmed ? headerSize : 0};
    }
    static CPdfObjectPlace InObjectStream(int objectStreamNumber, int index)
    {
        return {ObjectStream, objectStreamNumber, index};
    }

    TKind Kind;
    long long Position; // the file position or the object stream's number
    long long Index;    // the slot in the object stream, or the size of a confirmed header
};

// The indirect object. Objects of a file are created unloaded and read their text on first access;
// every object registers itself with its document's objects manager when it is constructed.
class CPdfObject : public IPdfObject, public CObjectUniqueId
{
public:
    // An unloaded object whose text lies at the place; with the unique id given, or a new one for -1.
    CPdfObject(CPdfDocument* document, int number, int generation, const CPdfObjectPlace& place,
               long long uniqueId = -1);
    // A loaded object with the given body; number at least 1 or exactly -1, generation at least 0.
    CPdfObject(int number, int generation, CPdfValue* body, CPdfDocument* document);
    // A loaded object with a body and package id; the reference-target id is set at registration.
    CPdfObject(CPdfDocument* document, int number, int generation, int packageId, CPdfValue* body,
               const long long& referenceTargetId);
    // A copy into another document under a new number: same unique id, the source's reference target.
    CPdfObject(const CPdfObject& source, CPdfDocument* document, int number);

    // Objects take their room from a pool of their size (CPdfObjectPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

    IPdfObjectStream* GetStream() override;
    void SetStream(IPdfObjectStream* stream) override;
    IPdfObjectStream* CreateStream() override;
    IPdfObjectStream* CreateStream(Orv::CBaseFile& file, long long offset, int size) override;
    IPdfObjectStream* GetOrCreateStream() override;
    void DeleteStream() override;
    IPdfDocument* GetDocument() override;
    int GetRefNumber() const override { return m_number; }
    int GetGeneration() const override { return m_generation; }
    long long GetUniqueId() const override { return CObjectUniqueId::GetUniqueId(); }
    Orv::CPtr<IPdfObject> CreateCopy() override;
    void MarkAsDeleted(bool deleted) override { m_deleted = deleted; }
    bool IsMarkedAsDeleted() const override { return m_deleted; }
    void ReplaceByOtherObject(Orv::CPtr<IPdfObject> other) override;

    // Loads the body (not a stream) and returns it; null when the object has none.
    virtual CPdfValue* GetObjectBody();
    // Stores a new body; does not mark the body as loaded.
    virtual void SetObjectBody(CPdfValue* body);
    // Swaps bodies with another object; numbers and identities stay.
    virtual void Exchange(Orv::CPtr<CPdfObject> other);
    // Objects with one package id are packed into one object stream; -1: never packed.
    virtual int GetPackageId() const { return m_packageId; }
    virtual void SetPackageId(int packageId);
    // Replaces the unique id; the objects manager's registration is not updated.
    virtual void SetUniqueId(const long long& id) { CObjectUniqueId::SetUniqueId(id); }
    virtual Orv::CPtr<CPdfObject> Clone();
    // The same into another document: a new object there, with an identity of its own, whose body is a
    // clone (references still name this object's targets) and whose stream shares these bytes.
    Orv::CPtr<CPdfObject> CloneInto(CPdfDocument& document);

    CPdfObjectByteRange GetByteRange();
    CPdfDocument* GetPdfDocument() const { return m_document; }
    // The unique id of the reference target kept for this object's number and generation.
    long long GetRefTargetId() const { return m_refTargetId; }
    void SetRefTargetId(const long long& id) { m_refTargetId = id; }
    bool IsBodyLoaded() const { return m_bodyLoaded; }
    // Loads body and stream and keeps the stream's bytes in the temporary file, so that the object no
    // longer reads its document's file. An object that cannot be read becomes null, with a warning.
    void TakeFromFile();

    // Where the header of object number/generation starts near offset (a 512-byte window around it),
    // or -1. Only a header whose numbers are exactly the given ones is accepted.
    static long long FixupObjectParsePosition(Orv::CBaseFile& file, long long offset, int number,
                                              int generation);

protected:
    void parseOnDemand(bool bodyOnly);

private:
    bool createGeneralObject();
    void createCompressedObject();
    // Stream data: the stream after the body in the file, and new streams.
    void createFileStream();
    void createStream(Orv::CBaseFile& file, long long offset, long long size, TPdfObjectStreamState state);
    void parseObjectHeader(CPdfSyntaxParser& lexer);
    void copyContentFrom(CPdfObject& source);

    CPdfDocument* m_document;
    int m_number;
    int m_generation;
    CPdfValue* m_body = nullptr;
    long long m_refTargetId = -1;
    Orv::CPtr<CPdfObjectStream> m_stream;
    // Set while the body loads: an object stream that lies, through a cycle, inside itself.
    bool m_bodyLoading = false;
    // A file may hold a million objects: the flags share a byte, and with the place and the package id
    // they take 8 bytes.
    bool m_bodyLoaded : 1 = false;
    bool m_streamLoaded : 1 = false;
    bool m_deleted : 1 = false;
    // Where the text lies until body and stream are read. The place takes no block of its own: until the
    // body is read the byte range holds the place's position and index, and afterwards the range itself,
    // whose end tells where a stream would start.
    CPdfObjectPlace::TKind m_place = CPdfObjectPlace::None;
    int m_packageId = -2;
    CPdfObjectByteRange m_byteRange;
};

static_assert(sizeof(void*) != 8 || sizeof(CPdfObject) <= 96);

} // namespace Pagewright
