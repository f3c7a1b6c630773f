/*
 * Defines the tag strings and a name table that is filled once, on the first call of GetMapper,
 * from the same list that numbers the enumeration; GetType looks names up in it.
 */
#include "StructureTypes.h"

#include <mutex>

namespace Pagewright
{

// The priority builds the tags before static objects of default priority, whose constructors may
// then use them.
#define PW_DEFINE_STRUCTURE_TAG(id, text)                                                                    \
    __attribute__((init_priority(1000))) const Orv::CString tag##id(text);
PW_STRUCTURE_TYPE_LIST(PW_DEFINE_STRUCTURE_TAG)
#undef PW_DEFINE_STRUCTURE_TAG

CEnumToStringMaper<TStructureElementType>& CStructureElementTypeMapperHolder::mapper()
{
    static CEnumToStringMaper<TStructureElementType> structElemTypeMapper;
    return structElemTypeMapper;
}

void CStructureElementTypeMapperHolder::initializeStructElemTypeMapper()
{
    // On the heap whatever manager the first caller has made current.
    Orv::CMemoryManagerSwitcher heap(nullptr);
    // Taken from mapper(), since GetMapper() here would enter its own call_once again.
    CEnumToStringMaper<TStructureElementType>& table = mapper();
#define PW_ADD_STRUCTURE_TAG(id, text) table.Add(tag##id);
    PW_STRUCTURE_TYPE_LIST(PW_ADD_STRUCTURE_TAG)
#undef PW_ADD_STRUCTURE_TAG
}

const CEnumToStringMaper<TStructureElementType>& CStructureElementTypeMapperHolder::GetMapper()
{
    static std::once_flag isInitialized;
    std::call_once(isInitialized, initializeStructElemTypeMapper);
    return mapper();
}

TStructureElementType CStructureElementTypeMapperHolder::GetType(const Orv::CString& name)
{
    if (name.IsEmpty())
        return steNone;
    // The table holds "L" for this type, so "List" would otherwise end as steUnknown.
    if (name == "List")
        return steList;
    const TStructureElementType type = GetMapper().GetEnumItemByString(name);
    return type == steNone ? steUnknown : type;
}

} // namespace Pagewright
