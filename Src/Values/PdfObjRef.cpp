#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

#include "Orv/Format.h"

namespace Pagewright
{

CPdfValue* CPdfObjRef::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    return creator->CreateRef(*this);
}

void CPdfObjRef::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
        archive << m_targetId;
    else
        archive >> m_targetId;
}

const IPdfReferenceResolver& CPdfObjRef::resolver(const IPdfReferenceResolver* document)
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
    return *document;
}

CPdfObject* CPdfObjRef::GetObjectW(const IPdfReferenceResolver* document) const
{
    int number = -1, generation = 0;
    return resolver(document).GetObjectByTargetId(m_targetId, number, generation);
}

int CPdfObjRef::GetObjRefNumber(const IPdfReferenceResolver* document) const
{
    int number = 0, generation = 0;
    return resolver(document).GetTargetNumbering(m_targetId, number, generation) ? number : -1;
}

int CPdfObjRef::GetObjRefGeneration(const IPdfReferenceResolver* document) const
{
    int number = 0, generation = 0;
    return resolver(document).GetTargetNumbering(m_targetId, number, generation) ? generation : 0;
}

Orv::CString CPdfObjRef::GetWriteableString(const IPdfReferenceResolver* document, int number) const
{
    int current = -1, generation = 0;
    if (!resolver(document).GetTargetNumbering(m_targetId, current, generation))
    {
        current = -1;
        generation = 0;
    }
    if (number == -1)
        number = current;
    else if (number < 1)
        ORV_INTERNAL_ERROR();
    // Numbering read from a file may be unusable ("0 0 R", a negative generation): such a reference, or
    // one that leads nowhere, is written as null.
    if (number < 1 || generation < 0)
        return Orv::CString("null");
    return Orv::Format("%d %d R", number, generation);
}

long long IPdfReferenceResolver::GetRefTargetId(int number, int generation)
{
    const CPdfRefTarget* target = GetRefTarget(number, generation);
    if (target == nullptr)
        ORV_INTERNAL_ERROR();
    return target->GetUniqueId();
}

bool IPdfReferenceResolver::GetTargetNumbering(long long targetId, int& number, int& generation) const
{
    const CPdfRefTarget* target = GetRefTargetById(targetId);
    if (target == nullptr)
        return false;
    number = target->GetNumber(this);
    generation = target->GetGeneration(this);
    return true;
}

CPdfObject* IPdfReferenceResolver::GetObjectByTargetId(long long targetId, int& number, int& generation) const
{
    number = -1;
    generation = 0;
    if (!GetTargetNumbering(targetId, number, generation))
        return nullptr;
    return GetTargetObject(*GetRefTargetById(targetId));
}

void CPdfRefTarget::AttachObject(const long long& objectId)
{
    m_attachedObjectId = objectId;
    m_attached = true;
}

void CPdfRefTarget::numbering(const IPdfReferenceResolver* document, int& number, int& generation) const
{
    if (!m_attached)
    {
        number = m_number;
        generation = m_generation;
        return;
    }
    if (document == nullptr || !document->GetObjectNumbering(m_attachedObjectId, number, generation))
        ORV_INTERNAL_ERROR();
}

int CPdfRefTarget::GetNumber(const IPdfReferenceResolver* document) const
{
    int number = 0, generation = 0;
    numbering(document, number, generation);
    return number;
}

int CPdfRefTarget::GetGeneration(const IPdfReferenceResolver* document) const
{
    int number = 0, generation = 0;
    numbering(document, number, generation);
    return generation;
}

CPdfObject* CPdfRefTarget::GetObjectW(const IPdfReferenceResolver* document) const
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
    return document->GetTargetObject(*this);
}

} // namespace Pagewright
