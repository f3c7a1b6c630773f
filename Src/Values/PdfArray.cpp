#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

#include <cstdint>
#include <cstring>

namespace Pagewright
{

static_assert(sizeof(CPdfArray) == 32 && sizeof(CPdfDictionary) == 48, "containers take no padding");

CPdfArray::~CPdfArray()
{
    if (m_ownsCreator)
        delete m_creator;
}

// Waiting scalars hold no strings: they stay waiting.
void CPdfArray::Decrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    for (int i = 0; i < m_size; ++i)
        if (CPdfValue* value = m_items[i].GetValue())
            value->Decrypt(encryptor, number, generation);
}

void CPdfArray::Encrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    for (int i = 0; i < m_size; ++i)
        if (CPdfValue* value = m_items[i].GetValue())
            value->Encrypt(encryptor, number, generation);
}

CPdfValue* CPdfArray::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfArray* copy = creator->CreateArray();
    copy->Reserve(m_size);
    for (int i = 0; i < m_size; ++i)
    {
        const CPdfSlot slot = m_items[i];
        copy->AddSlot(slot.IsWaiting() ? slot.InCreator(*creator)
                                       : CPdfSlot(slot.GetValue()->Clone(creator)));
    }
    return copy;
}

void CPdfArray::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
    {
        archive << m_size;
        for (int i = 0; i < m_size; ++i)
            ValueArchive::StoreMember(archive, item(i));
        return;
    }
    RemoveAll();
    int count = 0;
    archive >> count;
    if (count < 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    for (int i = 0; i < count; ++i)
        Add(ValueArchive::LoadMember(archive, m_creator));
}

CPdfValue* CPdfArray::GetItem(int index) const
{
    return &const_cast<CPdfValue&>(checkedItem(index));
}

void CPdfArray::AddSlot(CPdfSlot slot)
{
    if (slot.IsEmpty())
        ORV_INTERNAL_ERROR();
    if (slot.IsWaiting() && slot.GetType() == pdfName && slot.GetKey().Creator != &creator())
        ORV_INTERNAL_ERROR();
    makeRoom(1);
    m_items[m_size++] = slot;
}

CPdfValueCreator& CPdfArray::creator()
{
    bool owned = m_ownsCreator;
    CPdfValueCreator& made = CPdfValueCreator::Ensure(m_creator, owned);
    m_ownsCreator = owned;
    return made;
}

CPdfValue* CPdfArray::item(int index) const
{
    return m_items[index].Settle(m_creator);
}

void CPdfArray::Add(CPdfValue* value)
{
    InsertItem(m_size, value);
}

void CPdfArray::InsertItem(int index, CPdfValue* value)
{
    if (value == nullptr || index < 0 || index > m_size)
        ORV_INTERNAL_ERROR();
    makeRoom(1);
    std::memmove(m_items + index + 1, m_items + index, size_t(m_size - index) * sizeof(CPdfSlot));
    m_items[index] = CPdfSlot(value);
    ++m_size;
}

void CPdfArray::SetItem(int index, CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    checkedItem(index);
    m_items[index] = CPdfSlot(value);
}

void CPdfArray::RemoveItem(int index)
{
    checkedItem(index);
    --m_size;
    std::memmove(m_items + index, m_items + index + 1, size_t(m_size - index) * sizeof(CPdfSlot));
}

void CPdfArray::RemoveAll()
{
    m_size = 0;
}

void CPdfArray::Reserve(int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    if (count <= m_capacity)
        return;
    if (count > (1 << 28))
        Orv::ThrowMemoryException();
    // The old items stay behind in the arena: a parsed array is reserved once, at its exact size.
    auto* items = static_cast<CPdfSlot*>(creator().PlaceWords(size_t(count) * sizeof(CPdfSlot)));
    if (m_size > 0)
        std::memcpy(static_cast<void*>(items), m_items, size_t(m_size) * sizeof(CPdfSlot));
    m_items = items;
    m_capacity = count;
}

void CPdfArray::makeRoom(int added)
{
    if (m_capacity - m_size < added)
        Reserve(m_size + added > 2 * m_capacity ? m_size + added : (m_capacity < 2 ? 4 : 2 * m_capacity));
}

const CPdfValue& CPdfArray::checkedItem(int index) const
{
    if (index < 0 || index >= m_size)
        ORV_INTERNAL_ERROR();
    return *item(index);
}

int CPdfArray::GetItemInt(int index) const
{
    return checkedItem(index).GetAsInt();
}

float CPdfArray::GetItemFloat(int index) const
{
    return checkedItem(index).GetAsFloat();
}

Orv::CString CPdfArray::GetItemName(int index) const
{
    const CPdfValue& item = checkedItem(index);
    if (item.GetValueType() != pdfName)
        ThrowInvalidFile();
    return item.AsName()->GetName();
}

} // namespace Pagewright
