#pragma once

#include "PdfValueVisitor.h"

#include "Orv/HashTable.h"
#include "Orv/String.h"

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
    bool UniqueVisitReference(const CPdfObjRef* reference) override;

private:
    bool isIgnoredType(const CPdfObject* object) const;

    Orv::CHashTable<const CPdfObject*>& m_used;
    Orv::CHashTable<Orv::CString> m_ignoredTypes;
};

} // namespace Pagewright
