#include "PdfValueCreator.h"

#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"
#include "Orv/Hash.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

namespace Pagewright
{

namespace
{

// The creator's two tables (keys, key lists) are open-addressed over entries that keep their Hash.
template <class T>
void placeIn(T** table, int slots, T* entry)
{
    unsigned i = entry->Hash;
    while (table[i & unsigned(slots - 1)] != nullptr)
        ++i;
    table[i & unsigned(slots - 1)] = entry;
}

template <class T>
void growTable(T**& table, int& slots, int firstSlots)
{
    if (slots >= (1 << 29))
        Orv::ThrowMemoryException();
    const int grown = slots == 0 ? firstSlots : 2 * slots;
    auto** entries = static_cast<T**>(Orv::RuntimeHeap::Alloc(size_t(grown) * sizeof(T*)));
    std::fill_n(entries, grown, nullptr);
    for (int k = 0; k < slots; ++k)
        if (T* entry = table[k])
            placeIn(entries, grown, entry);
    Orv::RuntimeHeap::Free(table);
    table = entries;
    slots = grown;
}

} // namespace

CPdfValueCreator::~CPdfValueCreator()
{
    Orv::RuntimeHeap::Free(m_keys);
    Orv::RuntimeHeap::Free(m_lists);
}

// The value goes into the blocks without the owner header of doAlloc; what its constructor allocates
// through the current manager lands there too.
template <class T, class... Args>
T* CPdfValueCreator::make(Args&&... args)
{
    Orv::CMemoryManagerSwitcher arena(this);
    return new (Place(sizeof(T))) T(std::forward<Args>(args)...);
}

CPdfValueCreator& CPdfValueCreator::Ensure(CPdfValueCreator*& creator, bool& owned)
{
    if (creator == nullptr)
    {
        Orv::CMemoryManagerSwitcher heap(nullptr);
        creator = new CPdfValueCreator;
        owned = true;
    }
    return *creator;
}

const CPdfKey& CPdfValueCreator::GetKey(const unsigned char* bytes, int count)
{
    if (count < 0 || (bytes == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    const unsigned hash = Orv::HashMemoryBlock(bytes, size_t(count));
    const std::string_view text(reinterpret_cast<const char*>(bytes), size_t(count));
    if (m_keySlots > 0)
    {
        for (unsigned i = hash;; ++i)
        {
            const CPdfKey* key = m_keys[i & unsigned(m_keySlots - 1)];
            if (key == nullptr)
                break;
            if (key->Hash == hash && key->Text.GetView() == text)
                return *key;
        }
    }
    if (2 * (m_keyCount + 1) > m_keySlots)
        growTable(m_keys, m_keySlots, 256);
    // Long text takes its buffer from the current manager: the blocks.
    Orv::CMemoryManagerSwitcher arena(this);
    CPdfKey* key = ::new (Place(sizeof(CPdfKey)))
        CPdfKey{Orv::CString(text), hash, this, IsNameWrittenAsIs(bytes, count)};
    placeIn(m_keys, m_keySlots, key);
    ++m_keyCount;
    return *key;
}

const CPdfKey& CPdfValueCreator::GetKey(const Orv::CString& text)
{
    return GetKey(reinterpret_cast<const unsigned char*>(text.c_str()), text.GetLength());
}

const CPdfKey* const* CPdfValueCreator::GetKeyList(const CPdfKey* const* keys, int count)
{
    if (count < 1 || count > (1 << 20))
        ORV_INTERNAL_ERROR();
    unsigned hash = unsigned(count);
    for (int k = 0; k < count; ++k)
    {
        if (keys[k] == nullptr || keys[k]->Creator != this)
            ORV_INTERNAL_ERROR();
        hash = hash * 31u + keys[k]->Hash;
    }
    const size_t bytes = size_t(count) * sizeof(CPdfKey*);
    if (m_listSlots > 0)
        for (unsigned i = hash;; ++i)
        {
            CKeyList* list = m_lists[i & unsigned(m_listSlots - 1)];
            if (list == nullptr)
                break;
            if (list->Hash == hash && list->Count == count && std::memcmp(list->Keys(), keys, bytes) == 0)
                return list->Keys();
        }
    if (2 * (m_listCount + 1) > m_listSlots)
        growTable(m_lists, m_listSlots, 64);
    auto* list = static_cast<CKeyList*>(PlaceWords(sizeof(CKeyList) + bytes));
    list->Count = count;
    list->Hash = hash;
    std::memcpy(list->Keys(), keys, bytes);
    placeIn(m_lists, m_listSlots, list);
    ++m_listCount;
    return list->Keys();
}

CPdfDictionary* CPdfValueCreator::CreateDictionary()
{
    return make<CPdfDictionary>(this);
}

CPdfArray* CPdfValueCreator::CreateArray()
{
    return make<CPdfArray>(this);
}

CPdfNull* CPdfValueCreator::CreateNull()
{
    return make<CPdfNull>();
}

CPdfBool* CPdfValueCreator::CreateBool(bool value)
{
    return make<CPdfBool>(value);
}

CPdfInt* CPdfValueCreator::CreateInt(long long value)
{
    return make<CPdfInt>(value);
}

CPdfFloat* CPdfValueCreator::CreateFloat(float value)
{
    return make<CPdfFloat>(value);
}

CPdfFloat* CPdfValueCreator::CreateFloat(double value)
{
    return CreateFloat(static_cast<float>(value));
}

CPdfName* CPdfValueCreator::CreateName()
{
    return CreateName(nullptr, 0);
}

CPdfName* CPdfValueCreator::CreateName(const unsigned char* bytes, int count)
{
    return CreateName(GetKey(bytes, count));
}

// A key of another creator is looked up here by its text.
CPdfName* CPdfValueCreator::CreateName(const CPdfKey& key)
{
    return make<CPdfName>(key.Creator == this ? key : GetKey(key.Text));
}

CPdfName* CPdfValueCreator::CreateName(const Orv::CString& name)
{
    return CreateName(reinterpret_cast<const unsigned char*>(name.c_str()), name.GetLength());
}

CPdfName* CPdfValueCreator::CreateName(const Orv::CFastArray<unsigned char, 1>& name)
{
    return CreateName(name.GetData(), name.GetSize());
}

CPdfString* CPdfValueCreator::CreateString()
{
    return make<CPdfString>(this);
}

CPdfString* CPdfValueCreator::CreateString(const unsigned char* bytes, int count)
{
    CPdfString* string = CreateString();
    string->SetBytes(bytes, count);
    return string;
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CArray<unsigned char>& bytes)
{
    return CreateString(bytes.GetData(), bytes.GetSize());
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CFastArray<unsigned char, 32>& bytes)
{
    return CreateString(bytes.GetData(), bytes.GetSize());
}

CPdfString* CPdfValueCreator::CreateString(const CPdfString& other)
{
    CPdfString* string = CreateString(other.m_data, other.m_size);
    string->m_unicode = other.IsUnicode();
    return string;
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CUnicodeString& text)
{
    CPdfString* string = CreateString();
    string->SetTextString(text, false);
    return string;
}

CPdfObjRef* CPdfValueCreator::CreateRef()
{
    return CreateRefToTarget(-1);
}

CPdfObjRef* CPdfValueCreator::CreateRefToTarget(long long targetId)
{
    return make<CPdfObjRef>(targetId);
}

CPdfObjRef* CPdfValueCreator::CreateRef(int number, int generation, IPdfReferenceResolver& document)
{
    return CreateRefToTarget(document.GetRefTargetId(number, generation));
}

CPdfObjRef* CPdfValueCreator::CreateRef(const CPdfRefTarget& target)
{
    return CreateRefToTarget(target.GetUniqueId());
}

CPdfObjRef* CPdfValueCreator::CreateRef(const CPdfObjRef& other)
{
    return CreateRefToTarget(other.GetTargetId());
}

CPdfRefTarget* CPdfValueCreator::CreateRefTarget(int number, int generation)
{
    return make<CPdfRefTarget>(number, generation);
}

CPdfRefTarget* CPdfValueCreator::CreateRefTarget(int number, int generation, long long id)
{
    return make<CPdfRefTarget>(number, generation, id);
}

CPdfRefTarget* CPdfValueCreator::CreateRefTarget(const CPdfRefTarget& other)
{
    return make<CPdfRefTarget>(other);
}

CPdfValue* CPdfValueCreator::CreateValueByType(TPdfValueType type)
{
    switch (type)
    {
    case pdfNull:
        return CreateNull();
    case pdfRef:
        return CreateRef();
    case pdfDict:
        return CreateDictionary();
    case pdfArray:
        return CreateArray();
    case pdfString:
        return CreateString();
    case pdfFloat:
        return CreateFloat();
    case pdfInt:
        return CreateInt();
    case pdfName:
        return CreateName();
    case pdfBool:
        return CreateBool();
    }
    ORV_INTERNAL_ERROR();
}

CPdfValue* CPdfValueCreator::Clone(const CPdfValue* value)
{
    return value != nullptr ? value->Clone(this) : nullptr;
}

} // namespace Pagewright
