#pragma once

// The check that a signed file's objects lie inside its signed byte ranges. Used by the document's signature
// check.

#include "PdfValueVisitor.h"

#include "Orv/Array.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

namespace Pagewright
{

class CPdfObject;
struct CPdfObjectByteRange;

// Checks that every object a walk reaches lies inside the signed byte ranges. The only objects allowed
// outside are the signature dictionaries themselves (/Type /Sig: their /Contents is what the ranges
// leave out) and the widget annotations whose /V is one; the walk still goes on into those, so what
// they lead to is checked too.
class CPdfDigitalSignatureValidator : public CPdfValueVisitor
{
public:
    // Pairs of start and length; an odd count is an internal error.
    CPdfDigitalSignatureValidator(const CPdfDocument* document, const Orv::CArray<int>& byteRanges);

    // False once an object outside the ranges was reached.
    bool IsValid() const { return m_valid; }
    // One line "number generation obj" per object found outside.
    const Orv::CUnicodeString& GetDebugDump() const { return m_dump; }

    // 0 when the range lies inside one of the pairs, 2 when the first pair it touches does not hold
    // it whole, 1 when it touches none. An object without a position in the file touches none.
    int getObjectByteRangePlacement(const CPdfObjectByteRange& range) const;

protected:
    bool UniqueVisitReference(const CPdfObjRef* reference) override;

private:
    bool isSignatureOrItsWidget(CPdfObject& object) const;
    void outDebugDump(const CPdfObject& object);

    Orv::CArray<int, Orv::RuntimeHeap> m_byteRanges;
    bool m_valid = true;
    Orv::CUnicodeString m_dump;
};

} // namespace Pagewright
