#include "PdfUsedObjectsFinder.h"

#include "PdfDocument.h"
#include "PdfObject.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Pagewright
{

CPdfUsedObjectsFinder::CPdfUsedObjectsFinder(const CPdfDocument* document,
                                             Orv::CHashTable<const CPdfObject*>& used)
    : CPdfValueVisitor(document, CReferencesEndCycles()), m_used(used)
{
}

bool CPdfUsedObjectsFinder::isIgnoredType(const CPdfObject* object) const
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    if (m_ignoredTypes.IsEmpty())
        return false;
    const CPdfValue* body = const_cast<CPdfObject*>(object)->GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        return false;
    const CPdfValue* type = body->AsDict()->GetValue(Orv::CString("Type"));
    return type != nullptr && type->GetValueType() == pdfName &&
           m_ignoredTypes.Has(type->AsName()->GetName());
}

bool CPdfUsedObjectsFinder::UniqueVisitReference(const CPdfObjRef* reference)
{
    if (reference == nullptr)
        ORV_INTERNAL_ERROR();
    const CPdfObject* object = reference->GetObjectW(GetDocument());
    if (object == nullptr)
        return true;
    if (m_used.Has(object) || object->IsMarkedAsDeleted() || isIgnoredType(object))
        return false;
    m_used.Add(object);
    return true;
}

void CPdfUsedObjectsFinder::FindUsedObjects(const CPdfDocument& document,
                                            const Orv::CArray<const CPdfValue*>& roots,
                                            Orv::CArray<CPdfObject*>& used)
{
    Orv::CHashTable<const CPdfObject*> found;
    CPdfUsedObjectsFinder finder(&document, found);
    for (int i = 0; i < roots.GetSize(); ++i)
        finder.VisitValue(roots[i]);
    // Number order makes the written file independent of the walk's order. Each object's number and
    // generation are read once, into one sort key.
    struct CItem
    {
        long long Key;
        CPdfObject* Object;
    };
    std::vector<CItem> items;
    items.reserve(static_cast<size_t>(found.GetCount()));
    for (int i = 0; i < found.GetCount(); ++i)
    {
        auto* object = const_cast<CPdfObject*>(found.GetKeyAt(i));
        const long long generation = static_cast<long long>(object->GetGeneration()) - INT_MIN;
        items.push_back({object->GetRefNumber() * 4294967296LL + generation, object});
    }
    std::sort(items.begin(), items.end(), [](const CItem& a, const CItem& b) { return a.Key < b.Key; });
    used.RemoveAll();
    used.SetSize(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        used[static_cast<int>(i)] = items[i].Object;
}

} // namespace Pagewright
