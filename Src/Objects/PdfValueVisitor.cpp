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
    Orv::CArray<const CPdfValue*> pending;
    pending.Add(root);
    while (pending.GetSize() > 0)
    {
        const CPdfValue* value = pending[pending.GetSize() - 1];
        pending.RemoveAt(pending.GetSize() - 1);
        if (value == nullptr || !markEntered(value))
            continue;
        // Children go on the stack last first, so that the first is walked first.
        switch (value->GetValueType())
        {
        case pdfNull:
            UniqueVisitNull(value->AsNull());
            break;
        case pdfRef:
            if (UniqueVisitReference(value->AsRef()))
            {
                CPdfObject* object = value->AsRef()->GetObjectW(m_document);
                if (object != nullptr)
                    pending.Add(object->GetObjectBody());
            }
            break;
        case pdfDict:
        {
            const CPdfDictionary* dictionary = value->AsDict();
            if (!UniqueVisitDictionary(dictionary))
                break;
            const int first = pending.GetSize();
            for (int p = dictionary->GetFirstPosition(); p != -1; p = dictionary->GetNextPosition(p))
                pending.InsertAt(first, dictionary->GetValue(p));
            break;
        }
        case pdfArray:
        {
            const CPdfArray* array = value->AsArray();
            if (!UniqueVisitArray(array))
                break;
            for (int i = array->GetSize() - 1; i >= 0; --i)
                pending.Add(array->GetItem(i));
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

} // namespace Pagewright
