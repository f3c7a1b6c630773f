#include "DictionaryKey.h"

namespace Pagewright
{

CKeyTable::CKeyTable(std::initializer_list<CDictionaryKeyRows> parts)
{
    for (const CDictionaryKeyRows& part : parts)
        for (const CDictionaryKey& row : part)
            m_rows.Add(row);
}

const CDictionaryKey* CKeyTable::Find(const Orv::CString& key) const
{
    for (int i = 0; i < m_rows.GetSize(); ++i)
        if (*m_rows[i].key == key)
            return &m_rows[i];
    return nullptr;
}

const CKeyTable& CKeyTable::Empty()
{
    static const CKeyTable table;
    return table;
}

} // namespace Pagewright
