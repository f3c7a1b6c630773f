#pragma once

#include "OffsetRecord.h"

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

// The entries of one subsection in file order. A file may list a million entries, so they are kept as
// the objects manager's records already (16 bytes, numbered when they are handed over) rather than one
// counted object each, and a table is handed over without a copy.
class CPdfXrefItems : public virtual Orv::IObject
{
public:
    // A null item is ignored; the item's fields are kept, not the item.
    void Add(CPdfXrefItem* item);
    void Add(long long offset, int generation, TXrefEntryKind kind);
    // Room for count entries, for a count known to fit the data they come from.
    void Reserve(size_t count) { m_rows.reserve(count); }
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // One record per entry, entry i for object number first + i; the entries go.
    void AddOffsetsToCollection(int first, std::vector<COffsetRecord>& records);

private:
    std::vector<COffsetRecord> m_rows;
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
    // One record per entry; a free entry gives a record of offset 0, which names no object but hides
    // older entries of its number. The entries go.
    void AddOffsetsToCollection(std::vector<COffsetRecord>& records);
    int GetFirst() const { return m_first; }
    int GetDeclaredCount() const { return m_count; }

private:
    int m_first;
    int m_count;
    Orv::CPtr<CPdfXrefItems> m_items;
};

class CPdfXrefSections : public virtual Orv::IObject
{
public:
    void AddXRefSection(int first, int count);
    void AddXRefItem(long long offset, int generation, bool free);
    void AddNewSection(Orv::CPtr<CPdfXrefSection> section);
    // The records of every subsection in turn; the entries go.
    void AddOffsetsToCollection(std::vector<COffsetRecord>& records);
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
    // The records of the entries, which go.
    void AddOffsetsToCollection(std::vector<COffsetRecord>& records);
    // Drops what is left of the entries; the trailer stays.
    void ReleaseEntries();

private:
    Orv::CPtr<CPdfXrefSections> m_sections;
    Orv::CPtr<CPdfTrailer> m_trailer;
};

} // namespace Pagewright
