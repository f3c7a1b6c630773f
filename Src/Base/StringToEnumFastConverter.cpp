/*
 * Maps names to integers through a byte trie and integers back to names through a map, both filled
 * from a null-terminated table. Adding a name walks down from the root, keeps the remaining bytes
 * whole in an empty node, and branches when another name reaches that node; a lookup follows the
 * same path. A registry behind one mutex builds each converter on first request and owns it from
 * then on. Since -1 marks a node without an entry, it cannot serve as a stored value.
 */
#include "StringToEnumFastConverter.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Pagewright
{

void CPdfIndexTree::widen(unsigned char byte)
{
    // The new range also takes in the byte: slots for 70 to 72 widened to 67 become slots for 67
    // to 72, and the old slot 0 moves to slot 3.
    const int first = m_childCount == 0 ? byte : std::min<int>(m_first, byte);
    const int last = m_childCount == 0 ? byte : std::max<int>(m_first + m_childCount - 1, byte);
    auto children = std::make_unique<std::unique_ptr<CPdfIndexTree>[]>(size_t(last - first + 1));
    for (int i = 0; i < m_childCount; ++i)
        children[size_t(m_first - first + i)] = std::move(m_children[size_t(i)]);
    m_children = std::move(children);
    m_first = first;
    m_childCount = last - first + 1;
}

CPdfIndexTree& CPdfIndexTree::child(unsigned char byte)
{
    if (byte < m_first || byte >= m_first + m_childCount)
        widen(byte);
    std::unique_ptr<CPdfIndexTree>& slot = m_children[size_t(byte - m_first)];
    if (!slot)
        slot.reset(new CPdfIndexTree);
    return *slot;
}

bool CPdfIndexTree::restEquals(const unsigned char* bytes, int length) const
{
    return m_restLength == length && std::memcmp(m_rest, bytes, size_t(length)) == 0;
}

// The entry held with a non-empty rest moves into the child for the rest's first byte.
void CPdfIndexTree::moveEntryDown()
{
    // Clearing the length leaves the bytes of m_rest in place, so they can still be read below. A
    // node with a rest has no children yet, so the child is new and takes the shortened rest
    // whole.
    const int value = m_value;
    const int restLength = m_restLength;
    m_value = -1;
    m_restLength = 0;
    m_collapsible = false;
    child(m_rest[0]).AddToIndex(m_rest + 1, restLength - 1, value);
}

void CPdfIndexTree::AddToIndex(const unsigned char* name, int length, int value)
{
    CPdfIndexTree* node = this;
    for (;;)
    {
        if (length == 0)
        {
            // The name ends here, but a rest held here belongs to a longer name and must go down
            // first, or its value would be overwritten.
            if (node->m_value != -1 && node->m_restLength > 0)
                node->moveEntryDown();
            node->m_value = value;
            node->m_restLength = 0;
            return;
        }
        if (node->m_collapsible)
        {
            if (node->m_value == -1 && length <= MaxRest)
            {
                std::memcpy(node->m_rest, name, size_t(length));
                node->m_restLength = length;
                node->m_value = value;
                return;
            }
            if (node->m_value != -1 && node->restEquals(name, length))
            {
                node->m_value = value;
                return;
            }
            // Another name, or one too long to keep whole: the node branches.
            if (node->m_value != -1 && node->m_restLength > 0)
                node->moveEntryDown();
            node->m_collapsible = false;
        }
        node = &node->child(name[0]);
        ++name;
        --length;
    }
}

int CPdfIndexTree::Find(const unsigned char* name, int length) const
{
    const CPdfIndexTree* node = this;
    for (int i = 0;; ++i)
    {
        if (node->m_collapsible && node->m_value != -1 && node->restEquals(name + i, length - i))
            return node->m_value;
        if (i == length)
            return node->m_restLength == 0 ? node->m_value : -1;
        // A byte below m_first gives a negative difference, which becomes a huge unsigned number,
        // so one comparison rejects both sides of the range.
        const unsigned slot = unsigned(name[i] - node->m_first);
        if (slot >= unsigned(node->m_childCount))
            return -1;
        node = node->m_children[slot].get();
        if (node == nullptr)
            return -1;
    }
}

CStringToEnumConverterCore::CStringToEnumConverterCore(const CStringToEnumItem* table)
{
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
    // The converter outlives any arena the caller may have made current.
    Orv::CMemoryManagerSwitcher heap(nullptr);
    for (const CStringToEnumItem* row = table; row->name != nullptr; ++row)
        m_rows.Add(*row);
    for (const CStringToEnumItem& row : m_rows)
    {
        const int length = int(std::strlen(row.name));
        m_names.SetAt(row.value, Orv::CString(row.name, length));
        m_index.AddToIndex(reinterpret_cast<const unsigned char*>(row.name), length, row.value);
    }
}

CStringToEnumConverterCore::~CStringToEnumConverterCore() = default;

Orv::CString CStringToEnumConverterCore::GetString(int value) const
{
    const Orv::CString* name = m_names.Lookup(value);
    return name != nullptr ? *name : Orv::CString();
}

namespace
{

struct CConverterSlot
{
    const CStringToEnumItem* table;
    CStringToEnumConverterCore* (*make)(const CStringToEnumItem*);
    CStringToEnumConverterCore* converter;
};

// The converters built so far, one per table and enumeration; they go when the library unloads.
class CConverterRegistry
{
public:
    ~CConverterRegistry()
    {
        for (const CConverterSlot& slot : m_slots)
            delete slot.converter;
    }

    CStringToEnumConverterCore* Get(const CStringToEnumItem* table,
                                    CStringToEnumConverterCore* (*make)(const CStringToEnumItem*))
    {
        // Held through the build too, so two threads asking for one table get the same converter.
        // The mutex is not recursive, so make must not call GetForTable.
        const std::lock_guard<std::mutex> lock(m_lock);
        // make is part of the key because each enumeration type has its own, and GetInstance casts
        // the result to the type that make created.
        for (const CConverterSlot& slot : m_slots)
            if (slot.table == table && slot.make == make)
                return slot.converter;
        Orv::CMemoryManagerSwitcher heap(nullptr);
        // Owned here until the slot is added, so a throwing Add frees the converter; after release
        // the registry's destructor deletes it.
        std::unique_ptr<CStringToEnumConverterCore> converter(make(table));
        m_slots.Add({table, make, converter.get()});
        return converter.release();
    }

private:
    std::mutex m_lock;
    Orv::CArray<CConverterSlot, Orv::RuntimeHeap> m_slots;
};

} // namespace

CStringToEnumConverterCore*
CStringToEnumConverterCore::GetForTable(const CStringToEnumItem* table,
                                        CStringToEnumConverterCore* (*make)(const CStringToEnumItem*))
{
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
    static CConverterRegistry registry;
    return registry.Get(table, make);
}

} // namespace Pagewright
