#include "PdfXrefs.h"

#include "PdfNames.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

void CPdfXrefItems::Add(CPdfXrefItem* item)
{
    if (item != nullptr)
        m_items.Add(Orv::CPtr<CPdfXrefItem>(item));
}

CPdfXrefSection::CPdfXrefSection(int first, int count, Orv::CPtr<CPdfXrefItems> items)
    : m_first(first), m_count(count), m_items(std::move(items))
{
}

void CPdfXrefSection::Add(CPdfXrefItem* item)
{
    if (item == nullptr)
        return;
    if (m_items == nullptr)
        ORV_INTERNAL_ERROR();
    m_items->Add(item);
}

void CPdfXrefSection::AddOffsetsToCollection(std::vector<COffsetRecord>& records) const
{
    if (m_items == nullptr)
        return;
    for (int i = 0; i < m_items->GetCount(); ++i)
    {
        const CPdfXrefItem* item = m_items->GetAt(i);
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        // Numbers wrap like the file's own 32-bit arithmetic would; the objects manager rejects the
        // nonsense that gives.
        const int number = static_cast<int>(static_cast<unsigned>(m_first) + static_cast<unsigned>(i));
        if (item->IsFree())
            records.push_back({number, item->GetGeneration(), 0, false});
        else
            records.push_back({number, item->GetGeneration(), item->GetOffset(), item->IsCompressed()});
    }
}

void CPdfXrefSections::AddXRefSection(int first, int count)
{
    m_current = Orv::CPtr<CPdfXrefSection>(new CPdfXrefSection(first, count, new CPdfXrefItems));
    m_sections.Add(m_current);
}

void CPdfXrefSections::AddXRefItem(long long offset, int generation, bool free)
{
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    m_current->Add(new CPdfXrefItem(offset, generation, free));
}

void CPdfXrefSections::AddNewSection(Orv::CPtr<CPdfXrefSection> section)
{
    if (section == nullptr)
        ORV_INTERNAL_ERROR();
    m_sections.Add(std::move(section));
}

void CPdfXrefSections::AddOffsetsToCollection(std::vector<COffsetRecord>& records) const
{
    for (int i = 0; i < m_sections.GetSize(); ++i)
        m_sections[i]->AddOffsetsToCollection(records);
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

void CPdfXrefTable::AddOffsetsToCollection(std::vector<COffsetRecord>& records) const
{
    m_sections->AddOffsetsToCollection(records);
}

} // namespace Pagewright
