#pragma once

// The rows of the wrappers' allowed-key tables.

#include "IPdfTypifiedItem.h"

#include "Orv/Array.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

#include <initializer_list>
#include <span>

namespace Pagewright
{

// One row of a wrapper class's allowed-key table. The key is a process-wide name constant.
struct CDictionaryKey
{
    const Orv::CString* key;
    TPdfFileVersion minVersion;
    bool required;
};

using CDictionaryKeyRows = std::span<const CDictionaryKey>;

// A class's allowed keys: its row lists concatenated in order, so classes share rows by naming the same
// list. A key in two rows counts by its first row; an empty table accepts every key.
class CKeyTable
{
public:
    CKeyTable() = default;
    CKeyTable(std::initializer_list<CDictionaryKeyRows> parts);
    CKeyTable(const CKeyTable&) = delete;
    CKeyTable& operator=(const CKeyTable&) = delete;

    int GetSize() const { return m_rows.GetSize(); }
    bool IsEmpty() const { return m_rows.GetSize() == 0; }
    const CDictionaryKey& GetAt(int index) const { return m_rows[index]; }
    // The first row of the key, or null.
    const CDictionaryKey* Find(const Orv::CString& key) const;

    // The table of no keys, shared by every class that has none.
    static const CKeyTable& Empty();

private:
    // Process-wide: kept on the runtime heap whatever memory manager is current when it is built.
    Orv::CArray<CDictionaryKey, Orv::RuntimeHeap> m_rows;
};

} // namespace Pagewright
