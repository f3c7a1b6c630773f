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
        if (CPdfValue* value = m_values[p].GetValue();
            value != nullptr && (skipped == nullptr || m_keys[p]->Text != *skipped))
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
    const auto key = [&](int p) -> const CPdfKey*
    { return m_keys[p]->Creator == creator ? m_keys[p] : &creator->GetKey(m_keys[p]->Text); };
    const auto slot = [&](int p)
    {
        const CPdfSlot item = m_values[p];
        return item.IsWaiting() ? item.InCreator(*creator) : CPdfSlot(item.GetValue()->Clone(creator));
    };
    if (m_count <= LinearLimit)
    {
        // A copy of few keys shares the creator's list of them, as the parsed original does.
        const CPdfKey* keys[LinearLimit];
        CPdfSlot values[LinearLimit];
        for (int p = 0; p < m_count; ++p)
        {
            keys[p] = key(p);
            values[p] = slot(p);
        }
        copy->Assign(keys, values, m_count);
    }
    else
    {
        copy->Reserve(m_count);
        for (int p = 0; p < m_count; ++p)
            copy->SetSlot(*key(p), slot(p));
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
            const Orv::CString& key = m_keys[p]->Text;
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
    bool active = m_activeSignature;
    ValueArchive::SerializeFlag(archive, active);
    m_activeSignature = active;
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
        m_values[p] = CPdfSlot(value);
    else
        append(creator().GetKey(key), CPdfSlot(value));
}

void CPdfDictionary::SetValue(const CPdfKey& key, CPdfValue* value)
{
    if (value == nullptr || key.Creator != &creator())
    {
        SetValue(key.Text, value);
        return;
    }
    SetSlot(key, CPdfSlot(value));
}

void CPdfDictionary::SetSlot(const CPdfKey& key, CPdfSlot slot)
{
    CPdfValueCreator& own = creator();
    if (slot.IsEmpty() || key.Creator != &own ||
        (slot.IsWaiting() && slot.GetType() == pdfName && slot.GetKey().Creator != &own))
        ORV_INTERNAL_ERROR();
    const int p = find(key);
    if (p >= 0)
        m_values[p] = slot;
    else
        append(key, slot);
}

void CPdfDictionary::Assign(const CPdfKey* const* keys, const CPdfSlot* values, int count)
{
    if (m_count != 0 || count < 0)
        ORV_INTERNAL_ERROR();
    if (count > LinearLimit)
    {
        Reserve(count);
        for (int p = 0; p < count; ++p)
            SetSlot(*keys[p], values[p]);
        return;
    }
    CPdfValueCreator& own = creator();
    const CPdfKey* distinct[LinearLimit];
    CPdfSlot slots[LinearLimit];
    int size = 0;
    for (int p = 0; p < count; ++p)
    {
        if (keys[p]->Creator != &own || values[p].IsEmpty() ||
            (values[p].IsWaiting() && values[p].GetType() == pdfName && values[p].GetKey().Creator != &own))
            ORV_INTERNAL_ERROR();
        int at = 0;
        while (at < size && distinct[at] != keys[p])
            ++at;
        distinct[at] = keys[p];
        slots[at] = values[p];
        size = std::max(size, at + 1);
    }
    if (size == 0)
        return;
    m_keys = const_cast<const CPdfKey**>(own.GetKeyList(distinct, size));
    m_values = static_cast<CPdfSlot*>(own.PlaceWords(size_t(size) * sizeof(CPdfSlot)));
    std::memcpy(static_cast<void*>(m_values), slots, size_t(size) * sizeof(CPdfSlot));
    m_capacity = size;
    m_count = size;
    m_sharedKeys = true;
}

void CPdfDictionary::Empty()
{
    m_count = 0;
    if (m_sharedKeys)
    {
        m_keys = nullptr;
        m_values = nullptr;
        m_capacity = 0;
        m_sharedKeys = false;
    }
    else if (indexed())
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
    key = m_keys[checked(position)]->Text;
    value = this->value(position);
}

CPdfValue* CPdfDictionary::GetValue(int position)
{
    return value(checked(position));
}

const CPdfValue* CPdfDictionary::GetValue(int position) const
{
    return value(checked(position));
}

CPdfSlot CPdfDictionary::GetSlot(const Orv::CString& key) const
{
    const int p = find(key);
    return p >= 0 ? m_values[p] : CPdfSlot();
}

const Orv::CString& CPdfDictionary::GetKey(int position) const
{
    return m_keys[checked(position)]->Text;
}

int CPdfDictionary::checked(int position) const
{
    if (unsigned(position) >= unsigned(m_count))
        ORV_INTERNAL_ERROR();
    return position;
}

CPdfValueCreator& CPdfDictionary::creator()
{
    bool owned = m_ownsCreator;
    CPdfValueCreator& made = CPdfValueCreator::Ensure(m_creator, owned);
    m_ownsCreator = owned;
    return made;
}

CPdfValue* CPdfDictionary::value(int position) const
{
    return m_values[position].Settle(m_creator);
}

int CPdfDictionary::find(const Orv::CString& key) const
{
    if (!indexed())
    {
        for (int p = 0; p < m_count; ++p)
            if (m_keys[p]->Text == key)
                return p;
        return -1;
    }
    const unsigned hash = Orv::HashMemoryBlock(key.c_str(), size_t(key.GetLength()));
    for (int p = heads()[headOf(hash)]; p >= 0; p = links()[p])
        if (m_keys[p]->Hash == hash && m_keys[p]->Text == key)
            return p;
    return -1;
}

// The key is one of this dictionary's creator, so equal text is the same key.
int CPdfDictionary::find(const CPdfKey& key) const
{
    if (!indexed())
    {
        for (int p = 0; p < m_count; ++p)
            if (m_keys[p] == &key)
                return p;
        return -1;
    }
    for (int p = heads()[headOf(key.Hash)]; p >= 0; p = links()[p])
        if (m_keys[p] == &key)
            return p;
    return -1;
}

void CPdfDictionary::append(const CPdfKey& key, CPdfSlot value)
{
    if (m_count == m_capacity)
        grow(m_capacity < 2 ? 4 : 2 * m_capacity);
    else
        ownKeys();
    m_keys[m_count] = &key;
    m_values[m_count] = value;
    if (indexed())
        link(m_count);
    ++m_count;
}

// The last entry moves into the freed position.
void CPdfDictionary::removeAt(int position)
{
    ownKeys();
    const int last = m_count - 1;
    if (indexed())
    {
        unlink(position);
        if (position != last)
            unlink(last);
    }
    m_keys[position] = m_keys[last];
    m_values[position] = m_values[last];
    m_count = last;
    if (indexed() && position != last)
        link(position);
}

// New blocks for the keys (and the chains when indexed) and the values; the old ones stay behind in the
// arena, so a parsed dictionary is made once, at its exact size.
void CPdfDictionary::grow(int capacity)
{
    if (capacity > (1 << 26))
        Orv::ThrowMemoryException();
    CPdfValueCreator& own = creator();
    const size_t chains = capacity > LinearLimit ? size_t(capacity) + std::bit_ceil(unsigned(capacity)) : 0;
    auto** keys = static_cast<const CPdfKey**>(
        own.PlaceWords(size_t(capacity) * sizeof(CPdfKey*) + chains * sizeof(int)));
    auto* values = static_cast<CPdfSlot*>(own.PlaceWords(size_t(capacity) * sizeof(CPdfSlot)));
    if (m_count > 0)
    {
        std::memcpy(static_cast<void*>(keys), m_keys, size_t(m_count) * sizeof(CPdfKey*));
        std::memcpy(static_cast<void*>(values), m_values, size_t(m_count) * sizeof(CPdfSlot));
    }
    m_keys = keys;
    m_values = values;
    m_capacity = capacity;
    m_sharedKeys = false;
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
    int& head = heads()[headOf(m_keys[position]->Hash)];
    links()[position] = head;
    head = position;
}

void CPdfDictionary::unlink(int position)
{
    int* at = &heads()[headOf(m_keys[position]->Hash)];
    while (*at != position)
        at = &links()[*at];
    *at = links()[position];
}

} // namespace Pagewright
