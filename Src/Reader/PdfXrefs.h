#pragma once

// The cross-reference sections and entries as the file reader reads them.

#include "OffsetRecord.h"
#include "OffsetRecordsByNumber.h"

#include "Orv/Array.h"
#include "Orv/Object.h"
#include "Orv/String.h"

#include <vector>

namespace Pagewright
{

class CPdfDictionary;
class CPdfValue;

class CXrefItem
{
};

// One entry of a cross-reference section.
class CPdfXrefItem : public virtual Orv::IObject, public CXrefItem
{
public:
    CPdfXrefItem(long long offset, int generation, bool free)
        : m_offset(offset), m_generation(generation), m_free(free)
    {
    }

    long long GetOffset() const { return m_offset; }
    int GetGeneration() const { return m_generation; }
    bool IsFree() const { return m_free; }
    virtual bool IsCompressed() const { return false; }

private:
    long long m_offset;
    int m_generation;
    bool m_free;
};

// An object inside an object stream: the offset holds the stream's number, the generation the index.
class CZippedPdfXrefItem : public CPdfXrefItem
{
public:
    CZippedPdfXrefItem(long long streamNumber, int index) : CPdfXrefItem(streamNumber, index, false) {}
    bool IsCompressed() const override { return true; }
};

// The kind of a cross-reference entry.
enum TXrefEntryKind : unsigned char
{
    xrefEntryFree = 0,
    xrefEntryInUse = 1,
    xrefEntryCompressed = 2,
};

// The entries of one subsection in file order, entry i numbered first + i. A file may list a million
// entries, so they are kept as the objects manager's records by number already (8 bytes an entry), which a
// table of one subsection hands over without a copy.
class CPdfXrefItems : public virtual Orv::IObject
{
public:
    // A null item is ignored; the item's fields are kept, not the item.
    void Add(CPdfXrefItem* item);
    void Add(long long offset, int generation, TXrefEntryKind kind)
    {
        // Numbers wrap like the file's own 32-bit arithmetic would; the objects manager rejects the
        // nonsense that gives.
        const int number = static_cast<int>(static_cast<unsigned>(m_first) + static_cast<unsigned>(m_count));
        ++m_count;
        // A free entry names no object (offset 0), nor does one in use at offset 0, which is told apart to
        // be reported when its object is looked for; an offset beyond the record's range can name nothing
        // either: it becomes -1, which the reader and the objects manager refuse like any negative one.
        if (kind == xrefEntryFree)
        {
            m_records.Add({number, generation, 0, false});
            return;
        }
        const bool fits = offset >= -COffsetRecord::OffsetLimit && offset < COffsetRecord::OffsetLimit;
        if (kind == xrefEntryInUse && offset == 0)
            offset = COffsetRecord::ZeroOffsetInUse;
        m_records.Add({number, generation, fits ? offset : -1, kind == xrefEntryCompressed});
    }
    // The number of the first entry; set by the subsection before any entry comes.
    void SetFirst(int first) { m_first = first; }
    // Room for count entries, for a count known to fit the data they come from.
    void Reserve(long long count) { m_records.Reserve(m_first, count); }
    int GetCount() const { return m_count; }
    // The records, one per entry; the entries go.
    COffsetRecordsByNumber TakeRecords();

private:
    int m_first = 0;
    int m_count = 0;
    COffsetRecordsByNumber m_records;
};

// One subsection: entry i describes object number first + i.
class CPdfXrefSection : public virtual Orv::IObject
{
public:
    CPdfXrefSection(int first, int count, Orv::CPtr<CPdfXrefItems> items);

    void Add(CPdfXrefItem* item);
    void Add(long long offset, int generation, TXrefEntryKind kind);
    // The entries present, which may differ from the declared count.
    int GetEntryCount() const { return m_items != nullptr ? m_items->GetCount() : 0; }
    // Room for count entries, for a count known to fit the data they come from.
    void Reserve(long long count);
    // One record per entry; a free entry gives a record of offset 0, which names no object but hides
    // older entries of its number. The entries go.
    COffsetRecordsByNumber TakeRecords();
    int GetFirst() const { return m_first; }
    int GetDeclaredCount() const { return m_count; }
    // The entries; none is an internal error.
    CPdfXrefItems& GetItems();

private:
    int m_first;
    int m_count;
    Orv::CPtr<CPdfXrefItems> m_items;
};

class CPdfXrefSections : public virtual Orv::IObject
{
public:
    // A subsection declared to hold count entries, of which at most room can follow in the file.
    void AddXRefSection(int first, int count, long long room);
    void AddXRefItem(long long offset, int generation, bool free);
    void AddNewSection(Orv::CPtr<CPdfXrefSection> section);
    // The entries of the subsection added last; none is an internal error.
    CPdfXrefItems& GetCurrentItems();
    int GetCount() const { return m_sections.GetSize(); }
    CPdfXrefSection& GetSection(int index) { return *m_sections[index]; }
    // Whether a subsection holds fewer entries than its header declares: the table was cut.
    bool HasMissingEntries() const;

private:
    Orv::CArray<Orv::CPtr<CPdfXrefSection>> m_sections;
    Orv::CPtr<CPdfXrefSection> m_current;
};

// The trailer dictionary of a section (not owned: it lives in its value creator).
class CPdfTrailer : public virtual Orv::IObject
{
public:
    explicit CPdfTrailer(CPdfDictionary* dictionary);

    CPdfValue* GetDictKey(const Orv::CString& key);
    const CPdfValue* GetDictKey(const Orv::CString& key) const;

private:
    CPdfDictionary* m_dictionary;
};

// One cross-reference section: its subsections and its trailer, which may be absent.
class CPdfXrefTable : public virtual Orv::IObject
{
public:
    CPdfXrefTable(Orv::CPtr<CPdfXrefSections> sections, Orv::CPtr<CPdfTrailer> trailer);

    const CPdfValue* GetPrev() const;
    const CPdfValue* GetXrefStm() const;
    CPdfValue* GetTrailerItem(const Orv::CString& key);
    const CPdfValue* GetTrailerItem(const Orv::CString& key) const;
    // The subsections, whose entries go when their records are taken.
    CPdfXrefSections& GetSections() { return *m_sections; }
    // Drops what is left of the entries; the trailer stays.
    void ReleaseEntries();

private:
    Orv::CPtr<CPdfXrefSections> m_sections;
    Orv::CPtr<CPdfTrailer> m_trailer;
};

} // namespace Pagewright
