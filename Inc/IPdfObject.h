#pragma once

#include "Orv/Object.h"

namespace Pagewright
{

class IPdfDocument;

// One numbered object of a PDF document: number, generation and a body value.
class IPdfObject : public virtual Orv::IObject
{
public:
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
