/*
 * Assembles the ordered list of entities that make up a save and keeps the map from old to new
 * object numbers. AddUsedObjects does the main work: it walks the document from its roots, offers
 * objects to the packager and collects the refused ones into runs, which refer by index to the
 * shared list m_runObjects. Objects that the save itself needs are created in the working
 * document, and generated structure elements go through a cache by index.
 */
#include "PdfStoredDocument.h"

#include "IPdfObjectStream.h"
#include "IPdfServices.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfObject.h"
#include "PdfObjectsPackager.h"
#include "PdfUsedObjectsFinder.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"

#include <climits>

namespace Pagewright
{

// The working document holds only the objects the writer makes (cross-reference and object streams):
// it never wraps an annotation or a form.
CPdfStoredDocument::CPdfStoredDocument() : m_workingDocument(CPdfDocumentWrappers::CreateDocument(nullptr))
{
}

CPdfStoredDocument::~CPdfStoredDocument() = default;

void CPdfStoredDocument::AddEntity(Orv::CPtr<IPdfStoredEntity> entity)
{
    if (!entity)
        ORV_INTERNAL_ERROR();
    m_entities.Add(std::move(entity));
}

void CPdfStoredDocument::AddPackage(Orv::CPtr<CPdfStoredPackage> package)
{
    // Passed as a copy, because the move below empties the parameter; both lists then share one
    // package.
    AddEntity(package);
    m_packages.Add(std::move(package));
}

void CPdfStoredDocument::AddXrefSection(Orv::CPtr<CPdfStoredXrefSection> section)
{
    // A section has one place in the write order; adding the same one again is an internal error.
    for (int i = 0; i < m_sections.GetSize(); ++i)
        if (m_sections[i] == section)
            ORV_INTERNAL_ERROR();
    AddEntity(section);
    m_sections.Add(std::move(section));
}

IPdfStoredEntity& CPdfStoredDocument::LastEntity() const
{
    if (m_entities.GetSize() == 0)
        ORV_INTERNAL_ERROR();
    return *m_entities[m_entities.GetSize() - 1];
}

CPdfDictionary& CPdfStoredDocument::CreateDictObject(Orv::CPtr<CPdfStoredObject>& stored)
{
    auto* object = dynamic_cast<CPdfObject*>(m_workingDocument->AddObject());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfDictionary* dictionary = m_workingDocument->GetValueCreator().CreateDictionary();
    object->SetObjectBody(dictionary);
    // No section is given, so the object has no cross-reference row until RegisterInSection is
    // called.
    stored = new CPdfStoredObject(*this, nullptr, *object);
    return *dictionary;
}

CPdfDictionary& CPdfStoredDocument::CreateDictObjectForPackage(Orv::CPtr<CPdfStoredObject>& stored,
                                                               CPdfStoredXrefSection& section)
{
    CPdfDictionary& dictionary = CreateDictObject(stored);
    stored->RegisterInSection(section);
    return dictionary;
}

CPdfDictionary& CPdfStoredDocument::CreateDictObjectWithStream(IPdfObjectStream*& stream,
                                                               Orv::CPtr<CPdfStoredObject>& stored,
                                                               CPdfStoredXrefSection& section)
{
    auto* object = dynamic_cast<CPdfObject*>(m_workingDocument->AddObject());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    stream = object->CreateStream();
    if (stream == nullptr || object->GetObjectBody() == nullptr ||
        object->GetObjectBody()->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    stored = new CPdfStoredObject(*this, &section, *object);
    return *object->GetObjectBody()->AsDict();
}

IPdfObjectStream& CPdfStoredDocument::CreateObjectWithStream(Orv::CBaseFile& file,
                                                             Orv::CPtr<IPdfObject>& object)
{
    const long long length = file.GetLength();
    IPdfObject* added = m_workingDocument->AddObject();
    // The length is passed on as an int, so a longer file is refused rather than cut by the cast
    // below.
    if (added == nullptr || length > INT_MAX)
        ORV_INTERNAL_ERROR();
    object = added;
    IPdfObjectStream* stream = added->CreateStream(file, 0, static_cast<int>(length));
    if (stream == nullptr)
        ORV_INTERNAL_ERROR();
    return *stream;
}

void CPdfStoredDocument::AddUsedObjects(const CPdfDocument& document,
                                        const Orv::CArray<const CPdfValue*>& roots,
                                        CPdfStoredXrefSection& section, CPdfObjectsPackager* packager,
                                        const CPdfObject* setAside, int reserved)
{
    // Written as a subtraction so that the sum passed to SetMinObjectNumber cannot overflow.
    if (reserved < 0 || reserved > INT_MAX - document.GetMaxObjectNumber())
        ORV_INTERNAL_ERROR();
    // A list already filled belongs to existing runs, which hold indexes into it; a second walk
    // would change what they refer to.
    if (!m_runObjects.IsEmpty())
        ORV_INTERNAL_ERROR();
    // Comes before the loop because the packager may create working objects there. With a highest
    // number of 120 and 3 reserved, 123 is passed on.
    m_workingDocument->SetMinObjectNumber(document.GetMaxObjectNumber() + reserved);
    // The objects found become the list of the runs' objects in place: those of runs are moved to its
    // front in order, each run a stretch of them.
    Orv::CArray<CPdfObject*>& used = m_runObjects;
    CPdfUsedObjectsFinder::FindUsedObjects(document, roots, used);
    // In number order: the window of rows is made once to its size.
    if (used.GetSize() > 0)
        section.ExpectNumbers(used[0]->GetRefNumber(), used[used.GetSize() - 1]->GetRefNumber());
    CPdfStoredObjectsRun* run = nullptr;
    int kept = 0;
    for (int i = 0; i < used.GetSize(); ++i)
    {
        CPdfObject& object = *used[i];
        if (&object == setAside)
            continue;
        // Left out alike with or without object streams: its number becomes a free row.
        if (object.GetObjectBody() == nullptr)
        {
            WarnInvalidFile();
            continue;
        }
        if (packager != nullptr && packager->TryCompressObject(object))
            continue;
        // Consecutive objects share one run.
        if (run == nullptr || &LastEntity() != run)
        {
            // The run starts at the next free slot: if one object is in slot 0 and a package is
            // then placed, the next refused object opens a run at slot 1.
            run = new CPdfStoredObjectsRun(*this, section, kept);
            AddEntity(Orv::CPtr<IPdfStoredEntity>(run));
        }
        // kept never passes i, so no pointer still to be read is overwritten. The slot has to be
        // filled before AddNext, which reads the object back from it.
        used[kept++] = &object;
        run->AddNext();
    }
    used.SetSize(kept);
    if (packager != nullptr)
        packager->CompleteAll();
}

int CPdfStoredDocument::AddStructureItemToPack(const Orv::CPtr<CPdfStructureItemStoredObject>& item)
{
    m_structureCache.AddToCache(item);
    // The new item is the last in the cache, hence the count minus one: the first item gets index
    // 0.
    return m_structureCache.GetCount() - 1;
}

Orv::CPtr<CPdfStructureItemStoredObject> CPdfStoredDocument::LoadStructureItem(int index) const
{
    return m_structureCache.LoadItem(index);
}

void CPdfStoredDocument::UpdateStructureItem(int index, const Orv::CPtr<CPdfStructureItemStoredObject>& item)
{
    m_structureCache.ReplaceItem(index, item);
}

// For the pairs 5 to 5, 6 to 9 and 7 to 7 in this order, the first is not stored and the other two
// are; 5 still resolves to itself because a missing entry then means unchanged. Under
// RenumberEverything all three are stored.
void CPdfStoredDocument::RegisterStoredObjRenumbering(int initial, int renumbered)
{
    if (initial < 1 || renumbered < 1)
        ORV_INTERNAL_ERROR();
    // Two objects that came to the renumbering with one number cannot both be reached through it.
    if (m_renumberingEverything && m_renumbering.Lookup(initial) != nullptr)
        ORV_INTERNAL_ERROR();
    // Once one number changed, every later pair is kept, identical ones included.
    if (initial != renumbered || !m_renumbering.IsEmpty() || m_renumberingEverything)
        m_renumbering.SetAt(initial, renumbered);
}

int CPdfStoredDocument::GetRenumberedRefId(int number) const
{
    if (number < 1)
        ORV_INTERNAL_ERROR();
    const int* renumbered = m_renumbering.IsEmpty() ? nullptr : m_renumbering.Lookup(number);
    // Once everything is renumbered a missing number gives 0, which stands for no object;
    // otherwise the number is returned as it is.
    if (renumbered == nullptr)
        return m_renumberingEverything ? 0 : number;
    if (*renumbered < 1)
        ORV_INTERNAL_ERROR();
    return *renumbered;
}

} // namespace Pagewright
