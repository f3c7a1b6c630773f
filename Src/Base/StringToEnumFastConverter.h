#pragma once

// Tables between PDF names and enumeration values, with a fast lookup. Used by the typed wrappers, the
// content items, the filters and the lexer.

#include "Orv/Array.h"
#include "Orv/Map.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

#include <memory>

namespace Pagewright
{

// One row of a name table: a name (no slash) and its enumeration value. A table ends with a row whose
// name is null.
struct CStringToEnumItem
{
    const char* name;
    int value;
};

// A node of the 256-way trie over names: a name whose remaining bytes are unique is kept whole in one
// node (its rest) until another name branches off it. A node holds slots only for the bytes from its
// lowest to its highest child (names branch on a few letters), so a table's trie takes kilobytes, not
// the two kilobytes of 256 slots for every node, and a step is still one index.
class CPdfIndexTree : public Orv::CAllocatedOn<Orv::RuntimeHeap>
{
public:
    static constexpr int MaxRest = 64;

    CPdfIndexTree() = default;
    CPdfIndexTree(const CPdfIndexTree&) = delete;
    CPdfIndexTree& operator=(const CPdfIndexTree&) = delete;

    void AddToIndex(const unsigned char* name, int length, int value);
    // The value of the name, -1 when no name added is exactly it.
    int Find(const unsigned char* name, int length) const;

private:
    CPdfIndexTree& child(unsigned char byte);
    // Makes the slots reach the byte.
    void widen(unsigned char byte);
    bool restEquals(const unsigned char* bytes, int length) const;
    void moveEntryDown();

    int m_value = -1;
    int m_restLength = 0;
    unsigned char m_rest[MaxRest + 1] = {};
    bool m_collapsible = true;
    std::unique_ptr<std::unique_ptr<CPdfIndexTree>[]> m_children; // for bytes from m_first on
    int m_first = 0;
    int m_childCount = 0;
};

// The converter of one table, of any enumeration: name to value through the trie, value to name
// through a map (the last row with a value wins).
class CStringToEnumConverterCore : public Orv::CAllocatedOn<Orv::RuntimeHeap>
{
public:
    explicit CStringToEnumConverterCore(const CStringToEnumItem* table);
    virtual ~CStringToEnumConverterCore();

    int Find(const unsigned char* name, int length) const { return m_index.Find(name, length); }
    Orv::CString GetString(int value) const;

    // The process-wide converter of a table, built on first use with make and kept until unload, so a
    // converter handed out stays valid whatever other tables are asked for.
    static CStringToEnumConverterCore*
    GetForTable(const CStringToEnumItem* table,
                CStringToEnumConverterCore* (*make)(const CStringToEnumItem*));

private:
    Orv::CArray<CStringToEnumItem, Orv::RuntimeHeap> m_rows;
    Orv::CMap<int, Orv::CString, Orv::RuntimeHeap> m_names;
    CPdfIndexTree m_index;
};

// The converter between the names of a table and the values of the enumeration T.
template <class T>
class CStringToEnumFastConverter : public CStringToEnumConverterCore
{
public:
    explicit CStringToEnumFastConverter(const CStringToEnumItem* table) : CStringToEnumConverterCore(table) {}

    // The converter of the table (a null table is an internal error).
    static CStringToEnumFastConverter* GetInstance(const CStringToEnumItem* table)
    {
        return static_cast<CStringToEnumFastConverter*>(GetForTable(table, &make));
    }

    // The value of the row with exactly this name; -1 when there is none.
    virtual T GetEnumItemByString(const Orv::CString& name) const
    {
        return static_cast<T>(Find(reinterpret_cast<const unsigned char*>(name.c_str()), name.GetLength()));
    }
    virtual T GetEnumItemByString(const unsigned char* name) const
    {
        const int length =
            name != nullptr ? int(std::char_traits<char>::length(reinterpret_cast<const char*>(name))) : 0;
        return static_cast<T>(Find(name, length));
    }
    // The name of the last row with this value; empty when there is none.
    virtual Orv::CString GetStringByEnumItem(T value) const { return GetString(static_cast<int>(value)); }

private:
    static CStringToEnumConverterCore* make(const CStringToEnumItem* table)
    {
        return new CStringToEnumFastConverter(table);
    }
};

} // namespace Pagewright
