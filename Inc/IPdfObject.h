#pragma once

// Public interface of one numbered object of a document, with its body value and stream. Handed out by
// IPdfDocument; the typed wrappers stand on it.

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

class IPdfDocument;
class IPdfObjectStream;

// One numbered object of a PDF document: number, generation and a body value.
class IPdfObject : public virtual Orv::IObject
{
public:
    // The stream of an object whose body is a dictionary, loaded on demand; null when there is none.
    virtual IPdfObjectStream* GetStream() = 0;
    // Replaces the stream; it must be a stream object of this library.
    virtual void SetStream(IPdfObjectStream* stream) = 0;
    // A new empty stream whose data goes to the document's temporary file.
    virtual IPdfObjectStream* CreateStream() = 0;
    // A new stream over size bytes of file at offset, decoded.
    virtual IPdfObjectStream* CreateStream(Orv::CBaseFile& file, long long offset, int size) = 0;
    virtual IPdfObjectStream* GetOrCreateStream() = 0;
    virtual void DeleteStream() = 0;
    virtual IPdfDocument* GetDocument() = 0;
    virtual int GetRefNumber() const = 0;
    virtual int GetGeneration() const = 0;
    virtual long long GetUniqueId() const = 0;
    // A new object of the same document with the next free number and a copy of this one's content.
    virtual Orv::CPtr<IPdfObject> CreateCopy() = 0;
    // The mark hides the object from iteration over the document and from the file writer.
    virtual void MarkAsDeleted(bool deleted) = 0;
    virtual bool IsMarkedAsDeleted() const = 0;
    // Makes this object a copy of the other one; number, generation and identity stay this object's.
    virtual void ReplaceByOtherObject(Orv::CPtr<IPdfObject> other) = 0;
};

} // namespace Pagewright
