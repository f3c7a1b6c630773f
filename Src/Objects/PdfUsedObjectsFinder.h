#pragma once

// The live objects a walk of values reaches. Used by the writer and the document to leave unused objects out.

#include "PdfValueVisitor.h"

#include "Orv/HashTable.h"
#include "Orv/String.h"

#include <vector>

namespace Pagewright
{

class CPdfObject;

// Collects the live objects a walk reaches: objects marked deleted, and what only they lead to, stay out.
// An object is entered when it is first found, so the walk keeps no record of the values it entered.
class CPdfUsedObjectsFinder : public CPdfValueVisitor
{
public:
    // The set is the caller's; objects it already holds are not entered.
    CPdfUsedObjectsFinder(const CPdfDocument* document, Orv::CHashTable<const CPdfObject*>& used);

    // Objects whose dictionary has one of these /Type names are neither collected nor entered.
    void AddIgnoredType(const Orv::CString& type) { m_ignoredTypes.Add(type); }

    // The objects reachable from the values, in increasing number order.
    static void FindUsedObjects(const CPdfDocument& document, const Orv::CArray<const CPdfValue*>& roots,
                                Orv::CArray<CPdfObject*>& used);

protected:
    CPdfObject* EnterReference(const CPdfObjRef& reference) override;

private:
    // For FindUsedObjects: the objects found are kept by number.
    explicit CPdfUsedObjectsFinder(const CPdfDocument* document);

    bool isIgnoredType(const CPdfObject* object) const;
    bool isFound(const CPdfObject* object) const;
    void addFound(const CPdfObject* object);

    // The caller's set, or null when the finder keeps its own objects by number.
    Orv::CHashTable<const CPdfObject*>* m_used;
    // The object found under each number (8 bytes a number, where a set took 20 an object and the sort
    // after the walk 16 more); an object whose number another object holds, or whose number lies far
    // beyond those found so far, goes to the set beside.
    std::vector<const CPdfObject*> m_byNumber;
    Orv::CHashTable<const CPdfObject*> m_others;
    int m_foundByNumber = 0;
    Orv::CHashTable<Orv::CString> m_ignoredTypes;
};

} // namespace Pagewright
