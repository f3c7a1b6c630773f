// The file writer's road for a structure tree built out of memory: the packed elements become
// generated structure element objects under a Document element of the writer's own, and the root is
// written with /K and /ParentTree rebuilt.

#include "PdfFileWriter.h"

#include "IStructureTreeRootDict.h"
#include "PdfDocument.h"
#include "PdfFile.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "StructureTreeRootDictImpl.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <climits>

namespace Pagewright
{

const CPdfObject* CPdfFileWriter::structureRootBuiltOutOfMemory(IStructureTreeRootDict*& tree) const
{
    tree = nullptr;
    // A document read from a file has no packed elements: its tree is written unchanged.
    if (m_document.GetUnloadableItemsStorage().GetCount() == 0)
        return nullptr;
    const CTypifiedObjectsContainer& container = m_document.GetTypifiedContainer();
    CPdfObject* catalog = container.GetRootRef()->GetObjectW(&m_document);
    CPdfValue* catalogBody = catalog != nullptr ? catalog->GetObjectBody() : nullptr;
    if (catalogBody == nullptr || catalogBody->GetValueType() != pdfDict)
        return nullptr;
    const CPdfValue* value = catalogBody->AsDict()->GetValue(PdfNames::StructTreeRoot);
    CPdfObject* root = value != nullptr && value->GetValueType() == pdfRef
                           ? value->AsRef()->GetObjectW(&m_document)
                           : nullptr;
    CPdfValue* rootBody = root != nullptr ? root->GetObjectBody() : nullptr;
    if (rootBody == nullptr || rootBody->GetValueType() != pdfDict)
        return nullptr;
    tree = container.GetTypifiedItemOf<CStructureTreeRootDictImpl>(rootBody->AsDict());
    return tree != nullptr ? root : nullptr;
}

void CPdfFileWriter::prepareStructureEntities(int highest, const CPdfObject& root,
                                              IStructureTreeRootDict& tree, CPdfStoredXrefSection* section,
                                              Orv::CArray<Orv::CPtr<IPdfStoredEntity>>& entities)
{
    if (highest > INT_MAX - 3)
        ORV_INTERNAL_ERROR();
    const int documentNumber = highest + 2;
    const int base = highest + 3;
    // The writer's own objects begin above highest + total + 10.
    const long long last = std::min<long long>(INT_MAX, static_cast<long long>(highest) +
                                                            tree.GetStructureElementsTotalCount() + 9);
    Orv::CPtr<CPdfStructureItemStoredObject> document(new CPdfStructureItemStoredObject(
        m_stored, documentNumber, 0, section, nullptr, steDocument, -1, root.GetRefNumber(), -1));
    for (int i = 0; i < tree.GetStructureElementsItemUnloadableCount(); ++i)
    {
        Orv::CPtr<IStructureElementDictUnloadable> element = tree.LoadUnloadableItem(i);
        if (!element)
            ORV_INTERNAL_ERROR();
        // A top-level child that stands for marked content has no object of its own.
        if (element->GetId() != -1)
            document->AddKid(element->GetId(), false);
        else
            document->AddKid(addStructureItem(*element, documentNumber, section, base, last, entities), true);
    }
    entities.Add(document);
    entities.Add(Orv::CPtr<IPdfStoredEntity>(new CPdfStructureRootStoredObject(
        root, m_stored, section, documentNumber, base, &tree.GetOrCreateParentTreeUnloadable())));
}

int CPdfFileWriter::addStructureItem(IStructureElementDictUnloadable& element, int parent,
                                     CPdfStoredXrefSection* section, int base, long long last,
                                     Orv::CArray<Orv::CPtr<IPdfStoredEntity>>& entities)
{
    // Walked with a stack of its own: a client's tree may be deeper than the call stack allows.
    struct CLevel
    {
        IStructureElementDictUnloadable* element;
        Orv::CPtr<CPdfStructureItemStoredObject> item;
        int next;
    };
    Orv::CArray<CLevel> levels;
    const auto open = [&](IStructureElementDictUnloadable& opened, int parentNumber)
    {
        // Unique ids lie between 0 and the total count the producer stated (plus the writer's margin),
        // so that no element meets another object's number.
        const long long uniqueId = opened.GetUniqueId();
        if (uniqueId < 0 || uniqueId > last - base)
            ORV_INTERNAL_ERROR();
        const int number = base + static_cast<int>(uniqueId);
        levels.Add(CLevel{&opened,
                          Orv::CPtr<CPdfStructureItemStoredObject>(new CPdfStructureItemStoredObject(
                              m_stored, number, 0, section, nullptr, opened.GetType(), opened.GetPage(),
                              parentNumber, opened.GetId())),
                          0});
        return number;
    };
    const int number = open(element, parent);
    while (levels.GetSize() > 0)
    {
        CLevel& level = levels[levels.GetSize() - 1];
        if (level.next == level.element->GetChildrenCount())
        {
            entities.Add(Orv::CPtr<IPdfStoredEntity>(new CPdfStructureItemPacked(level.item)));
            levels.RemoveAt(levels.GetSize() - 1);
            continue;
        }
        const int i = level.next++;
        // The item outlives the level, which moves when the stack grows.
        CPdfStructureItemStoredObject& item = *level.item;
        const int id = level.element->GetChildAsStructureID(i);
        if (id != -1)
            item.AddKid(id, false);
        else
            item.AddKid(open(*level.element->GetChildAsStructureTreeItem(i), item.GetNumber()), true);
    }
    return number;
}

void CPdfFileWriter::writeStructureRootObject(CPdfStructureRootStoredObject& root)
{
    selectObjectKey(root);
    root.SetStartPosition(m_file->StartObject(root.GetNumber(), root.GetGeneration()));
    m_file->WriteStructureRootItem(root);
    root.SetFinishPosition(m_file->FinishObject());
}

void CPdfFileWriter::writeStructureItem(CPdfStructureItemStoredObject& item)
{
    if (item.GetPackage() != nullptr)
        ORV_INTERNAL_ERROR();
    item.SetStartPosition(m_file->StartObject(item.GetNumber(), item.GetGeneration()));
    m_file->WriteStructureItem(item);
    item.SetFinishPosition(m_file->FinishObject());
}

void CPdfFileWriter::writeStructureItemPacked(const CPdfStructureItemPacked& packed)
{
    Orv::CPtr<CPdfStructureItemStoredObject> item = packed.LoadItem(m_stored);
    writeStructureItem(*item);
    // Its positions are kept with it.
    packed.UpdateItem(m_stored, item);
}

} // namespace Pagewright
