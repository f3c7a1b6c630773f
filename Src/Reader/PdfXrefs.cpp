#include "PdfXrefs.h"

#include "PdfNames.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace Pagewright
{

void CPdfXrefItems::Add(CPdfXrefItem* item)
{
    if (item == nullptr)
        return;
    const Orv::CPtr<CPdfXrefItem> held(item); // a fresh item goes when the fields are copied
    Add(item->GetOffset(), item->GetGeneration(),
        item->IsFree()         ? xrefEntryFree
        : item->IsCompressed() ? xrefEntryCompressed
                               : xrefEntryInUse);
}

COffsetRecordsByNumber CPdfXrefItems::TakeRecords()
{
    COffsetRecordsByNumber records = std::move(m_records);
    m_records.Clear();
    return records;
}

CPdfXrefSection::CPdfXrefSection(int first, int count, Orv::CPtr<CPdfXrefItems> items)
    : m_first(first), m_count(count), m_items(std::move(items))
{
    if (m_items != nullptr)
        m_items->SetFirst(first);
}

void CPdfXrefSection::Reserve(long long count)
{
    if (m_items != nullptr)
        m_items->Reserve(count);
}

void CPdfXrefSection::Add(CPdfXrefItem* item)
{
    if (item == nullptr)
        return;
    if (m_items == nullptr)
        ORV_INTERNAL_ERROR();
    m_items->Add(item);
}

void CPdfXrefSection::Add(long long offset, int generation, TXrefEntryKind kind)
{
    if (m_items == nullptr)
        ORV_INTERNAL_ERROR();
    m_items->Add(offset, generation, kind);
}

COffsetRecordsByNumber CPdfXrefSection::TakeRecords()
{
    return m_items != nullptr ? m_items->TakeRecords() : COffsetRecordsByNumber();
}

void CPdfXrefSections::AddXRefSection(int first, int count, long long room)
{
    m_current = Orv::CPtr<CPdfXrefSection>(new CPdfXrefSection(first, count, new CPdfXrefItems));
    m_current->Reserve(std::min(static_cast<long long>(count), room));
    m_sections.Add(m_current);
}

void CPdfXrefSections::AddXRefItem(long long offset, int generation, bool free)
{
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    m_current->Add(offset, generation, free ? xrefEntryFree : xrefEntryInUse);
}

CPdfXrefItems& CPdfXrefSection::GetItems()
{
    if (m_items == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_items;
}

CPdfXrefItems& CPdfXrefSections::GetCurrentItems()
{
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    return m_current->GetItems();
}

void CPdfXrefSections::AddNewSection(Orv::CPtr<CPdfXrefSection> section)
{
    if (section == nullptr)
        ORV_INTERNAL_ERROR();
    m_sections.Add(std::move(section));
}

bool CPdfXrefSections::HasMissingEntries() const
{
    for (int i = 0; i < m_sections.GetSize(); ++i)
        if (m_sections[i]->GetEntryCount() < m_sections[i]->GetDeclaredCount())
            return true;
    return false;
}

CPdfTrailer::CPdfTrailer(CPdfDictionary* dictionary) : m_dictionary(dictionary)
{
    if (m_dictionary == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfValue* CPdfTrailer::GetDictKey(const Orv::CString& key)
{
    return m_dictionary->GetValue(key);
}

const CPdfValue* CPdfTrailer::GetDictKey(const Orv::CString& key) const
{
    return static_cast<const CPdfDictionary*>(m_dictionary)->GetValue(key);
}

CPdfXrefTable::CPdfXrefTable(Orv::CPtr<CPdfXrefSections> sections, Orv::CPtr<CPdfTrailer> trailer)
    : m_sections(std::move(sections)), m_trailer(std::move(trailer))
{
    if (m_sections == nullptr)
        ORV_INTERNAL_ERROR();
}

const CPdfValue* CPdfXrefTable::GetPrev() const
{
    return GetTrailerItem(PdfNames::Prev);
}

const CPdfValue* CPdfXrefTable::GetXrefStm() const
{
    return GetTrailerItem(PdfNames::XRefStm);
}

CPdfValue* CPdfXrefTable::GetTrailerItem(const Orv::CString& key)
{
    return m_trailer != nullptr ? m_trailer->GetDictKey(key) : nullptr;
}

const CPdfValue* CPdfXrefTable::GetTrailerItem(const Orv::CString& key) const
{
    return m_trailer != nullptr ? static_cast<const CPdfTrailer&>(*m_trailer).GetDictKey(key) : nullptr;
}

void CPdfXrefTable::ReleaseEntries()
{
    m_sections = new CPdfXrefSections;
}

} // namespace Pagewright
