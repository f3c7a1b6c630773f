#include "PdfUsedObjectsFinder.h"

#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfObjectsManager.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Pagewright
{

CPdfUsedObjectsFinder::CPdfUsedObjectsFinder(const CPdfDocument* document,
                                             Orv::CHashTable<const CPdfObject*>& used)
    : CPdfValueVisitor(document, CReferencesEndCycles()), m_used(&used)
{
}

CPdfUsedObjectsFinder::CPdfUsedObjectsFinder(const CPdfDocument* document)
    : CPdfValueVisitor(document, CReferencesEndCycles()), m_used(nullptr)
{
}

bool CPdfUsedObjectsFinder::isFound(const CPdfObject* object) const
{
    if (m_used != nullptr)
        return m_used->Has(object);
    const int number = object->GetRefNumber();
    if (number > 0 && static_cast<size_t>(number) < m_byNumber.size() && m_byNumber[size_t(number)] == object)
        return true;
    return !m_others.IsEmpty() && m_others.Has(object);
}

void CPdfUsedObjectsFinder::addFound(const CPdfObject* object)
{
    if (m_used != nullptr)
    {
        m_used->Add(object);
        return;
    }
    const int number = object->GetRefNumber();
    // The array grows only to numbers near those found, so that a damaged file's huge number cannot make
    // it large, and by half at a time, taking exactly that room, but not beyond the document's highest
    // number: at the end of the walk it is held with the list made from it.
    if (number > 0 && static_cast<size_t>(number) >= m_byNumber.size() &&
        static_cast<long long>(number) <= 2LL * m_foundByNumber + 65536)
    {
        const size_t highest = static_cast<size_t>(std::max(GetDocument()->GetMaxObjectNumber(), 0)) + 1;
        const size_t size = std::max(static_cast<size_t>(number) + 1,
                                     std::min(highest, m_byNumber.size() + m_byNumber.size() / 2));
        m_byNumber.reserve(size);
        m_byNumber.resize(size);
    }
    if (number > 0 && static_cast<size_t>(number) < m_byNumber.size() &&
        m_byNumber[size_t(number)] == nullptr)
    {
        m_byNumber[size_t(number)] = object;
        ++m_foundByNumber;
    }
    else
        m_others.Add(object);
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
    static const Orv::CString key("Type");
    const CPdfSlot type = body->AsDict()->GetSlot(key);
    if (type.IsEmpty() || type.GetType() != pdfName)
        return false;
    return m_ignoredTypes.Has(type.IsWaiting() ? type.GetKey().Text : type.GetValue()->AsName()->GetName());
}

CPdfObject* CPdfUsedObjectsFinder::EnterReference(const CPdfObjRef& reference)
{
    // The objects manager directly: the walk asks for every reference it meets.
    int number = -1, generation = 0;
    CPdfObject* object =
        GetDocument()->GetObjectsManager().GetObjectByTargetId(reference.GetTargetId(), number, generation);
    if (object == nullptr || isFound(object) || object->IsMarkedAsDeleted() || isIgnoredType(object))
        return nullptr;
    addFound(object);
    return object;
}

void CPdfUsedObjectsFinder::FindUsedObjects(const CPdfDocument& document,
                                            const Orv::CArray<const CPdfValue*>& roots,
                                            Orv::CArray<CPdfObject*>& used)
{
    CPdfUsedObjectsFinder finder(&document);
    for (int i = 0; i < roots.GetSize(); ++i)
        finder.VisitValue(roots[i]);
    used.RemoveAll();
    // Number order makes the written file independent of the walk's order: by number the objects are in
    // it already.
    if (finder.m_others.IsEmpty())
    {
        // Packed to its front in place, then copied to a list of its exact size: the array by number
        // has room for half as many numbers again, which the save's records would find still held.
        int next = 0;
        for (const CPdfObject* object : finder.m_byNumber)
            if (object != nullptr)
                finder.m_byNumber[size_t(next++)] = object;
        used.Append(const_cast<CPdfObject* const*>(finder.m_byNumber.data()), next);
        return;
    }
    // Numbers held by two objects: by number and generation, each object's read once into one sort key.
    struct CItem
    {
        long long Key;
        CPdfObject* Object;
    };
    std::vector<CItem> items;
    items.reserve(static_cast<size_t>(finder.m_foundByNumber + finder.m_others.GetCount()));
    const auto add = [&items](const CPdfObject* found)
    {
        auto* object = const_cast<CPdfObject*>(found);
        const long long generation = static_cast<long long>(object->GetGeneration()) - INT_MIN;
        items.push_back({object->GetRefNumber() * 4294967296LL + generation, object});
    };
    for (const CPdfObject* object : finder.m_byNumber)
        if (object != nullptr)
            add(object);
    finder.m_byNumber = std::vector<const CPdfObject*>();
    for (int i = 0; i < finder.m_others.GetCount(); ++i)
        add(finder.m_others.GetKeyAt(i));
    std::sort(items.begin(), items.end(), [](const CItem& a, const CItem& b) { return a.Key < b.Key; });
    used.SetSize(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        used[static_cast<int>(i)] = items[i].Object;
}

} // namespace Pagewright
