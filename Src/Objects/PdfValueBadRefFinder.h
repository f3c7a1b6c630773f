#pragma once

// The references of a walk that lead to no object, for checking a document's references (the value-walk tests
// check with it).

#include "PdfValueVisitor.h"

#include "Orv/Array.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

namespace Pagewright
{

// Collects the references of a walk that lead to no object (the object was removed, or the file never
// had it). A reference to an object only marked deleted still leads somewhere and is not collected.
class CPdfValueBadRefFinder : public CPdfValueVisitor
{
public:
    explicit CPdfValueBadRefFinder(const CPdfDocument* document);

    // In the order found.
    const Orv::CArray<const CPdfObjRef*, Orv::RuntimeHeap>& GetBadReferences() const
    {
        return m_badReferences;
    }
    // One line per reference found: its written form with the current numbering, "null" when its
    // number is gone.
    Orv::CUnicodeString DebugDump() const;

protected:
    bool UniqueVisitReference(const CPdfObjRef* reference) override;

private:
    Orv::CArray<const CPdfObjRef*, Orv::RuntimeHeap> m_badReferences;
};

} // namespace Pagewright
