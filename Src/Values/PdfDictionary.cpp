#include "PdfNames.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

#include "Orv/Hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Pagewright
{

CPdfDictionary::~CPdfDictionary()
{
    if (m_ownsCreator)
        delete m_creator;
}

// The signature value of a signature dictionary (typed /Sig or /DocTimeStamp, or untyped with a
// /ByteRange) and the digest of a signature reference. /Type is taken as it stands, without resolving.
const Orv::CString* CPdfDictionary::GetClearEntry() const
{
    // Asked of every dictionary a save writes: the entries are looked at in their slots, made into no value.
    static const Orv::CString docTimeStamp("DocTimeStamp");
    const CPdfSlot type = GetSlot(PdfNames::Type);
    if (type.IsEmpty())
        return !GetSlot(PdfNames::ByteRange).IsEmpty() ? &PdfNames::Contents : nullptr;
    if (type.GetType() != pdfName)
        return nullptr;
    const Orv::CString& name = type.IsWaiting() ? type.GetKey().Text : type.GetValue()->AsName()->GetName();
    if (name == PdfNames::Sig || name == docTimeStamp)
        return &PdfNames::Contents;
    if (name == PdfNames::SigRef)
        return &PdfNames::DigestValue;
    return nullptr;
}

template <class Walk>
void CPdfDictionary::walkStrings(Walk walk)
{
    const Orv::CString* skipped = GetClearEntry();
    for (int p = 0; p < m_count; ++p)
        if (CPdfValue* value = m_entries[p].value.GetValue();
            value != nullptr && (skipped == nullptr || m_entries[p].key->Text != *skipped))
            walk(*value);
}

void CPdfDictionary::Decrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    walkStrings([&](CPdfValue& value) { value.Decrypt(encryptor, number, generation); });
}

// Skips what Decrypt skips, so that the two walks undo each other.
void CPdfDictionary::Encrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    walkStrings([&](CPdfValue& value) { value.Encrypt(encryptor, number, generation); });
}

CPdfValue* CPdfDictionary::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfDictionary* copy = creator->CreateDictionary();
    copy->Reserve(m_count);
    for (int p = 0; p < m_count; ++p)
    {
        const CPdfKey& key = *m_entries[p].key;
        const CPdfSlot slot = m_entries[p].value;
        copy->SetSlot(key.Creator == creator ? key : creator->GetKey(key.Text),
                      slot.IsWaiting() ? slot.InCreator(*creator)
                                       : CPdfSlot(slot.GetValue()->Clone(creator)));
    }
    copy->m_activeSignature = m_activeSignature;
    return copy;
}

void CPdfDictionary::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    CObjectUniqueId::Serialize(archive);
    if (archive.IsStoring())
    {
        archive << m_count;
        for (int p = 0; p < m_count; ++p)
        {
            archive.WriteSmallValue(0);
            const Orv::CString& key = m_entries[p].key->Text;
            archive.WriteByteArray(key.c_str(), key.GetLength());
            ValueArchive::StoreMember(archive, value(p));
        }
    }
    else
    {
        Empty();
        int count = 0;
        archive >> count;
        if (count < 0)
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
        for (int i = 0; i < count; ++i)
        {
            ValueArchive::SerializeVersion(archive);
            Orv::CArray<unsigned char> key;
            archive.ReadByteArray(key);
            CPdfValue* value = ValueArchive::LoadMember(archive, m_creator);
            SetValue(Orv::CString(reinterpret_cast<const char*>(key.GetData()), key.GetSize()), value);
        }
    }
    ValueArchive::SerializeFlag(archive, m_activeSignature);
}

CPdfValue* CPdfDictionary::GetValue(const Orv::CString& key)
{
    const int p = find(key);
    return p >= 0 ? value(p) : nullptr;
}

const CPdfValue* CPdfDictionary::GetValue(const Orv::CString& key) const
{
    return const_cast<CPdfDictionary*>(this)->GetValue(key);
}

void CPdfDictionary::DeleteValue(const Orv::CString& key)
{
    const int p = find(key);
    if (p >= 0)
        removeAt(p);
}

void CPdfDictionary::SetValue(const Orv::CString& key, CPdfValue* value)
{
    if (value == nullptr)
    {
        DeleteValue(key);
        return;
    }
    const int p = find(key);
    if (p >= 0)
        m_entries[p].value = CPdfSlot(value);
    else
        append(CPdfValueCreator::Ensure(m_creator, m_ownsCreator).GetKey(key), CPdfSlot(value));
}

void CPdfDictionary::SetValue(const CPdfKey& key, CPdfValue* value)
{
    if (value == nullptr || key.Creator != &CPdfValueCreator::Ensure(m_creator, m_ownsCreator))
    {
        SetValue(key.Text, value);
        return;
    }
    SetSlot(key, CPdfSlot(value));
}

void CPdfDictionary::SetSlot(const CPdfKey& key, CPdfSlot slot)
{
    CPdfValueCreator& creator = CPdfValueCreator::Ensure(m_creator, m_ownsCreator);
    if (slot.IsEmpty() || key.Creator != &creator ||
        (slot.IsWaiting() && slot.GetType() == pdfName && slot.GetKey().Creator != &creator))
        ORV_INTERNAL_ERROR();
    const int p = find(key);
    if (p >= 0)
        m_entries[p].value = slot;
    else
        append(key, slot);
}

void CPdfDictionary::Empty()
{
    m_count = 0;
    if (indexed())
        std::fill_n(heads(), std::bit_ceil(unsigned(m_capacity)), -1);
}

void CPdfDictionary::Reserve(int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    if (count > m_capacity)
        grow(count);
}

void CPdfDictionary::GetKeyAndValue(int position, Orv::CString& key, const CPdfValue*& value) const
{
    key = entry(position).key->Text;
    value = this->value(position);
}

CPdfValue* CPdfDictionary::GetValue(int position)
{
    entry(position);
    return value(position);
}

const CPdfValue* CPdfDictionary::GetValue(int position) const
{
    entry(position);
    return value(position);
}

CPdfSlot CPdfDictionary::GetSlot(int position) const
{
    return entry(position).value;
}

CPdfSlot CPdfDictionary::GetSlot(const Orv::CString& key) const
{
    const int p = find(key);
    return p >= 0 ? m_entries[p].value : CPdfSlot();
}

CPdfValue* CPdfDictionary::value(int position) const
{
    CPdfSlot& slot = m_entries[position].value;
    if (slot.IsWaiting())
    {
        // Only dictionaries with a creator hold waiting entries.
        if (m_creator == nullptr)
            ORV_INTERNAL_ERROR();
        slot = CPdfSlot(slot.MakeValue(*m_creator));
    }
    return slot.GetValue();
}

const Orv::CString& CPdfDictionary::GetKey(int position) const
{
    return entry(position).key->Text;
}

const CPdfDictionary::CEntry& CPdfDictionary::entry(int position) const
{
    if (unsigned(position) >= unsigned(m_count))
        ORV_INTERNAL_ERROR();
    return m_entries[position];
}

int CPdfDictionary::find(const Orv::CString& key) const
{
    if (!indexed())
    {
        for (int p = 0; p < m_count; ++p)
            if (m_entries[p].key->Text == key)
                return p;
        return -1;
    }
    const unsigned hash = Orv::HashMemoryBlock(key.c_str(), size_t(key.GetLength()));
    for (int p = heads()[headOf(hash)]; p >= 0; p = links()[p])
        if (m_entries[p].key->Hash == hash && m_entries[p].key->Text == key)
            return p;
    return -1;
}

// The key is one of this dictionary's creator, so equal text is the same key.
int CPdfDictionary::find(const CPdfKey& key) const
{
    if (!indexed())
    {
        for (int p = 0; p < m_count; ++p)
            if (m_entries[p].key == &key)
                return p;
        return -1;
    }
    for (int p = heads()[headOf(key.Hash)]; p >= 0; p = links()[p])
        if (m_entries[p].key == &key)
            return p;
    return -1;
}

void CPdfDictionary::append(const CPdfKey& key, CPdfSlot value)
{
    if (m_count == m_capacity)
        grow(m_capacity < 2 ? 4 : 2 * m_capacity);
    m_entries[m_count] = {&key, value};
    if (indexed())
        link(m_count);
    ++m_count;
}

// The last entry moves into the freed position.
void CPdfDictionary::removeAt(int position)
{
    const int last = m_count - 1;
    if (indexed())
    {
        unlink(position);
        if (position != last)
            unlink(last);
    }
    m_entries[position] = m_entries[last];
    m_count = last;
    if (indexed() && position != last)
        link(position);
}

// A new block for the entries (and the chains when indexed); the old one stays behind in the arena, so a
// parsed dictionary is reserved once, at its exact size.
void CPdfDictionary::grow(int capacity)
{
    if (capacity > (1 << 26))
        Orv::ThrowMemoryException();
    const size_t chains = capacity > LinearLimit ? size_t(capacity) + std::bit_ceil(unsigned(capacity)) : 0;
    void* block = CPdfValueCreator::Ensure(m_creator, m_ownsCreator)
                      .Place(size_t(capacity) * sizeof(CEntry) + chains * sizeof(int));
    CEntry* old = m_entries;
    m_entries = static_cast<CEntry*>(block);
    if (m_count > 0)
        std::memcpy(m_entries, old, size_t(m_count) * sizeof(CEntry));
    m_capacity = capacity;
    if (indexed())
    {
        std::fill_n(heads(), std::bit_ceil(unsigned(capacity)), -1);
        for (int p = 0; p < m_count; ++p)
            link(p);
    }
}

int* CPdfDictionary::heads() const
{
    return links() + m_capacity;
}

// Fibonacci hashing: the top bits of the product pick one of the power-of-two heads.
int CPdfDictionary::headOf(unsigned hash) const
{
    const int bits = std::countr_zero(std::bit_ceil(unsigned(m_capacity)));
    return bits == 0 ? 0 : int((hash * 2654435769u) >> (32 - bits));
}

void CPdfDictionary::link(int position)
{
    int& head = heads()[headOf(m_entries[position].key->Hash)];
    links()[position] = head;
    head = position;
}

void CPdfDictionary::unlink(int position)
{
    int* at = &heads()[headOf(m_entries[position].key->Hash)];
    while (*at != position)
        at = &links()[*at];
    *at = links()[position];
}

} // namespace Pagewright
