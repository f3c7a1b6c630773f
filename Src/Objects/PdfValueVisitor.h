#pragma once

// A walk over a document's values that follows references and ends cycles. The base of the finders, the
// diagnostic output and the writer's walks.

#include "PdfValues.h"

#include "Orv/Array.h"
#include "Orv/HashTable.h"

namespace Pagewright
{

class CPdfDocument;
class CPdfObject;

// A walk over the values of a document that follows references into the objects they lead to and
// enters every value at most once, so that cycles end. The hooks decide whether the walk goes on into
// a reference, dictionary or array. The walk keeps its own stack: deep nesting does not grow the call
// stack.
class CPdfValueVisitor
{
public:
    explicit CPdfValueVisitor(const CPdfDocument* document);
    virtual ~CPdfValueVisitor();
    CPdfValueVisitor(const CPdfValueVisitor&) = delete;
    CPdfValueVisitor& operator=(const CPdfValueVisitor&) = delete;

    const CPdfDocument* GetDocument() const { return m_document; }
    // Depth first: a child is walked completely before its next sibling. Stream data is not visited.
    void VisitValue(const CPdfValue* value);
    // Walks from the trailer's catalog reference, then from its information-dictionary reference;
    // no other trailer entry is walked.
    void VisitDocument();
    // A later walk does not enter the value.
    void AddVisitedValue(const CPdfValue* value);

protected:
    // For a walk whose reference hook refuses every object it entered before: such a walk ends without a
    // record of what it entered (one entry for every container and reference, the largest block of a
    // rewrite), and enters twice only a direct value that two containers share. It takes the items of
    // containers as their slots hold them (CPdfSlot): the scalar hooks are not called for a scalar waiting
    // in its slot, and the reference hook gets a reference waiting there as a value that lives for the
    // call only.
    struct CReferencesEndCycles
    {
    };
    CPdfValueVisitor(const CPdfDocument* document, CReferencesEndCycles);

    // The object whose body the walk enters for the reference, or null for none: by default the one the
    // reference leads to when the reference hook lets the walk on. A walk that decides by the object
    // overrides it, so that the target is looked up once.
    virtual CPdfObject* EnterReference(const CPdfObjRef& reference);

    virtual bool UniqueVisitNull(const CPdfNull*) { return true; }
    virtual bool UniqueVisitReference(const CPdfObjRef*) { return true; }
    virtual bool UniqueVisitDictionary(const CPdfDictionary*) { return true; }
    virtual bool UniqueVisitArray(const CPdfArray*) { return true; }
    virtual bool UniqueVisitString(const CPdfString*) { return true; }
    virtual bool UniqueVisitFloat(const CPdfFloat*) { return true; }
    virtual bool UniqueVisitInt(const CPdfInt*) { return true; }
    virtual bool UniqueVisitName(const CPdfName*) { return true; }
    virtual bool UniqueVisitBool(const CPdfBool*) { return true; }

private:
    // Records a value that can lead on; false when it was entered already (or marked).
    bool markEntered(const CPdfValue* value);
    // The body of the object EnterReference gives onto the stack.
    void enterReference(const CPdfObjRef& reference, Orv::CArray<CPdfSlot>& pending);

    const CPdfDocument* m_document;
    bool m_recording = true;
    Orv::CHashTable<const CPdfValue*> m_visited;
};

} // namespace Pagewright
