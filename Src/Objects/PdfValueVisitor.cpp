#include "PdfValueVisitor.h"

#include "PdfDocument.h"
#include "PdfObject.h"

#include "Orv/Array.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfValueVisitor::CPdfValueVisitor(const CPdfDocument* document) : m_document(document)
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfValueVisitor::CPdfValueVisitor(const CPdfDocument* document, CReferencesEndCycles)
    : CPdfValueVisitor(document)
{
    m_recording = false;
}

CPdfValueVisitor::~CPdfValueVisitor() = default;

void CPdfValueVisitor::VisitDocument()
{
    VisitValue(m_document->GetRootRef());
    if (m_document->GetInfoRef() != nullptr)
        VisitValue(m_document->GetInfoRef());
}

void CPdfValueVisitor::AddVisitedValue(const CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    m_visited.Add(value);
}

bool CPdfValueVisitor::markEntered(const CPdfValue* value)
{
    // Only containers and references can lead back to a value, so only they are recorded; a scalar has
    // nothing to enter and is skipped only when marked by AddVisitedValue. A document's scalars are most
    // of its values, and recording each of them made the set the largest block of a rewrite.
    switch (value->GetValueType())
    {
    case pdfRef:
    case pdfDict:
    case pdfArray:
        if (m_recording)
            return m_visited.Add(value);
        [[fallthrough]];
    default:
        return m_visited.IsEmpty() || !m_visited.Has(value);
    }
}

void CPdfValueVisitor::VisitValue(const CPdfValue* root)
{
    // A walk that records what it entered needs each item as a value; one that ends cycles through its
    // reference hook takes the items as their slots hold them, making no value for a waiting scalar.
    Orv::CArray<CPdfSlot> pending;
    pending.Add(CPdfSlot(root));
    // A scalar waiting in its slot leads nowhere and has no hook: only a waiting reference is walked.
    const auto push = [&pending](CPdfSlot item)
    {
        if (!item.IsWaiting() || item.GetType() == pdfRef)
            pending.Add(item);
    };
    while (pending.GetSize() > 0)
    {
        const CPdfSlot slot = pending[pending.GetSize() - 1];
        pending.RemoveAt(pending.GetSize() - 1);
        if (slot.IsWaiting())
        {
            if (slot.GetType() == pdfRef)
            {
                const CPdfObjRef reference(slot.GetTargetId());
                enterReference(reference, pending);
            }
            continue;
        }
        const CPdfValue* value = slot.GetValue();
        if (value == nullptr || !markEntered(value))
            continue;
        // Children go on the stack last first, so that the first is walked first.
        switch (value->GetValueType())
        {
        case pdfNull:
            UniqueVisitNull(value->AsNull());
            break;
        case pdfRef:
            enterReference(*value->AsRef(), pending);
            break;
        case pdfDict:
        {
            const CPdfDictionary* dictionary = value->AsDict();
            if (!UniqueVisitDictionary(dictionary))
                break;
            for (int p = dictionary->GetSize() - 1; p >= 0; --p)
                push(m_recording ? CPdfSlot(dictionary->GetValue(p)) : dictionary->GetSlot(p));
            break;
        }
        case pdfArray:
        {
            const CPdfArray* array = value->AsArray();
            if (!UniqueVisitArray(array))
                break;
            for (int i = array->GetSize() - 1; i >= 0; --i)
                push(m_recording ? CPdfSlot(array->GetItem(i)) : array->GetSlot(i));
            break;
        }
        case pdfString:
            UniqueVisitString(value->AsString());
            break;
        case pdfFloat:
            UniqueVisitFloat(value->AsFloat());
            break;
        case pdfInt:
            UniqueVisitInt(value->AsInt());
            break;
        case pdfName:
            UniqueVisitName(value->AsName());
            break;
        case pdfBool:
            UniqueVisitBool(value->AsBool());
            break;
        default:
            ORV_INTERNAL_ERROR();
        }
    }
}

CPdfObject* CPdfValueVisitor::EnterReference(const CPdfObjRef& reference)
{
    return UniqueVisitReference(&reference) ? reference.GetObjectW(m_document) : nullptr;
}

void CPdfValueVisitor::enterReference(const CPdfObjRef& reference, Orv::CArray<CPdfSlot>& pending)
{
    if (CPdfObject* object = EnterReference(reference))
        pending.Add(CPdfSlot(object->GetObjectBody()));
}

} // namespace Pagewright
