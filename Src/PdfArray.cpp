/*
 * Keeps a PDF array as an ordered list of value pointers that are never null: Add, InsertItem and
 * SetItem refuse null, so the walks over the items call through them without a test. Reading by
 * index goes through checkedItem, where a bad index is an internal error and not a file error.
 * Cloning and loading both build the array up again through Add.
 */
#include "PdfErrors.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

namespace Pagewright
{

// Nested items get the number and generation of the enclosing indirect object, since PDF derives
// string keys from that object and not from the place inside it.
void CPdfArray::Decrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    for (CPdfValue* item : m_items)
        item->Decrypt(encryptor, number, generation);
}

void CPdfArray::Encrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    for (CPdfValue* item : m_items)
        item->Encrypt(encryptor, number, generation);
}

CPdfValue* CPdfArray::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfArray* copy = creator->CreateArray();
    for (const CPdfValue* item : m_items)
        copy->Add(item->Clone(creator));
    return copy;
}

void CPdfArray::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    if (archive.IsStoring())
    {
        archive << int(m_items.GetSize());
        for (CPdfValue* item : m_items)
            ValueArchive::StoreMember(archive, item);
        return;
    }
    RemoveAll();
    int count = 0;
    archive >> count;
    // A negative count would pass the loop unnoticed and leave an empty array, so it is reported
    // as a bad archive.
    if (count < 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    for (int i = 0; i < count; ++i)
        Add(ValueArchive::LoadMember(archive, m_creator));
}

CPdfValue* CPdfArray::GetItem(int index) const
{
    return &const_cast<CPdfValue&>(checkedItem(index));
}

void CPdfArray::Add(CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryManagerSwitcher arena(m_creator);
    m_items.Add(value);
}

void CPdfArray::InsertItem(int index, CPdfValue* value)
{
    if (value == nullptr || index < 0 || index > m_items.GetSize())
        ORV_INTERNAL_ERROR();
    Orv::CMemoryManagerSwitcher arena(m_creator);
    m_items.InsertAt(index, value);
}

void CPdfArray::SetItem(int index, CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    // Called for its range check alone; the returned item is not used. Setting at index GetSize()
    // fails here, while InsertItem accepts it as an append.
    checkedItem(index);
    m_items[index] = value;
}

void CPdfArray::RemoveItem(int index)
{
    checkedItem(index);
    m_items.RemoveAt(index);
}

void CPdfArray::RemoveAll()
{
    // Drops the pointers only; the values themselves are not deleted here.
    m_items.SetSize(0);
}

const CPdfValue& CPdfArray::checkedItem(int index) const
{
    if (index < 0 || index >= m_items.GetSize())
        ORV_INTERNAL_ERROR();
    return *m_items[index];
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
    // A reference reports pdfRef and is not followed, so a reference to a name is rejected as an
    // invalid file too.
    if (item.GetValueType() != pdfName)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE);
    return item.AsName()->GetName();
}

} // namespace Pagewright
