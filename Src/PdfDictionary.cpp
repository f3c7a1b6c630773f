/*
 * Maps PDF names to value pointers and walks them by position, from GetFirstPosition until -1.
 * Encryption and decryption share one walk, which leaves out the entry chosen by GetClearEntry.
 * SetValue never stores null, so the walks use the stored values without a test. Cloning and
 * loading go through SetValue, which puts new entries in the value creator's memory.
 */
#include "PdfNames.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

namespace Pagewright
{

// The signature value of a signature dictionary (typed /Sig or /DocTimeStamp, or untyped with a
// /ByteRange) and the digest of a signature reference. /Type is taken as it stands, without resolving.
const Orv::CString* CPdfDictionary::GetClearEntry() const
{
    const CPdfDictionary& dict = *this;
    static const Orv::CString docTimeStamp("DocTimeStamp");
    const CPdfValue* type = dict.GetValue(PdfNames::Type);
    // With no /Type, a /ByteRange is enough to mark a signature: a dictionary holding /ByteRange
    // and /Contents keeps /Contents out of the walk.
    if (type == nullptr)
        return dict.GetValue(PdfNames::ByteRange) != nullptr ? &PdfNames::Contents : nullptr;
    // A /Type given as a reference has the type pdfRef, so nothing is skipped for it.
    if (type->GetValueType() != pdfName)
        return nullptr;
    const CPdfName& name = *type->AsName();
    if (name.IsEqual(PdfNames::Sig) || name.IsEqual(docTimeStamp))
        return &PdfNames::Contents;
    if (name.IsEqual(PdfNames::SigRef))
        return &PdfNames::DigestValue;
    return nullptr;
}

// Hands over each value except the skipped one, strings or not; nested arrays and dictionaries
// carry on the walk in their own Decrypt or Encrypt, where each dictionary chooses its own skipped
// entry.
template <class Walk>
void CPdfDictionary::walkStrings(Walk walk)
{
    const Orv::CString* skipped = GetClearEntry();
    for (int p = GetFirstPosition(); p != -1; p = GetNextPosition(p))
        if (skipped == nullptr || m_entries.GetKeyAt(p) != *skipped)
            walk(*m_entries.GetValueAt(p));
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

// Copies the values deeply into the given creator. The unique id is not carried over, unlike in
// Serialize, so caches keyed by it do not take the copy for the original.
CPdfValue* CPdfDictionary::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfDictionary* copy = creator->CreateDictionary();
    for (int p = GetFirstPosition(); p != -1; p = GetNextPosition(p))
        copy->SetValue(m_entries.GetKeyAt(p), m_entries.GetValueAt(p)->Clone(creator));
    copy->m_activeSignature = m_activeSignature;
    return copy;
}

void CPdfDictionary::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    CObjectUniqueId::Serialize(archive);
    if (archive.IsStoring())
    {
        archive << int(m_entries.GetCount());
        for (int p = GetFirstPosition(); p != -1; p = GetNextPosition(p))
        {
            // Holds the place that loading reads with SerializeVersion before each key; the two
            // must stay in step or each later field is misread.
            archive.WriteSmallValue(0);
            const Orv::CString& key = m_entries.GetKeyAt(p);
            archive.WriteByteArray(key.c_str(), key.GetLength());
            ValueArchive::StoreMember(archive, m_entries.GetValueAt(p));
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
            // Set before the key string is built, so that its text is allocated under the
            // creator's memory manager as well as the map entry.
            Orv::CMemoryManagerSwitcher arena(m_creator);
            // A key stored twice ends as one entry with the later value, so the loaded dictionary
            // can be smaller than count.
            SetValue(Orv::CString(reinterpret_cast<const char*>(key.GetData()), key.GetSize()), value);
        }
    }
    // Stands after the entries in both directions, so a store and a load share this one line.
    ValueArchive::SerializeFlag(archive, m_activeSignature);
}

CPdfValue* CPdfDictionary::GetValue(const Orv::CString& key)
{
    CPdfValue** value = m_entries.Lookup(key);
    return value != nullptr ? *value : nullptr;
}

const CPdfValue* CPdfDictionary::GetValue(const Orv::CString& key) const
{
    return const_cast<CPdfDictionary*>(this)->GetValue(key);
}

void CPdfDictionary::DeleteValue(const Orv::CString& key)
{
    m_entries.RemoveKey(key);
}

void CPdfDictionary::SetValue(const Orv::CString& key, CPdfValue* value)
{
    // Setting null means removing the key; a lookup then returns null, the same as for a key that
    // was never there.
    if (value == nullptr)
    {
        DeleteValue(key);
        return;
    }
    Orv::CMemoryManagerSwitcher arena(m_creator);
    m_entries.SetAt(key, value);
}

void CPdfDictionary::Empty()
{
    m_entries.RemoveAll();
}

// The position must come from GetFirstPosition or GetNextPosition and not be -1; there is no check
// here.
void CPdfDictionary::GetKeyAndValue(int position, Orv::CString& key, const CPdfValue*& value) const
{
    key = m_entries.GetKeyAt(position);
    value = m_entries.GetValueAt(position);
}

CPdfValue* CPdfDictionary::GetValue(int position)
{
    return m_entries.GetValueAt(position);
}

const CPdfValue* CPdfDictionary::GetValue(int position) const
{
    return m_entries.GetValueAt(position);
}

// The reference points into the map's own entry, so copy the key before removing that entry.
const Orv::CString& CPdfDictionary::GetKey(int position) const
{
    return m_entries.GetKeyAt(position);
}

} // namespace Pagewright
