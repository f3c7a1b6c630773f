#include "PdfFile.h"

#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"
#include "Orv/Sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Pagewright
{

namespace
{

// Keys of the order below that the library reads nowhere, so that its vocabulary does not hold them.
const Orv::CString ExtendsKey("Extends");
const Orv::CString IndexKey("Index");
const Orv::CString ColorTransformKey("ColorTransform");
const Orv::CString TrappedKey("Trapped");
const Orv::CString EFFKey("EFF");

// The keys that come first in a sorted dictionary, in their order.
const Orv::CString* const standardKeyNamesArray[] = {
    &PdfNames::Type,
    &PdfNames::Subtype,
    &PdfNames::Linearized,
    &PdfNames::Length,
    &PdfNames::Filter,
    &PdfNames::DecodeParms,
    &PdfNames::F,
    &PdfNames::FFilter,
    &PdfNames::FDecodeParms,
    &PdfNames::DL,
    &PdfNames::N,
    &PdfNames::First,
    &ExtendsKey,
    &PdfNames::XRefStm,
    &PdfNames::Size,
    &IndexKey,
    &PdfNames::Prev,
    &PdfNames::W,
    &PdfNames::S,
    &PdfNames::P,
    &PdfNames::Pg,
    &PdfNames::K,
    &PdfNames::Predictor,
    &PdfNames::Colors,
    &PdfNames::BitsPerComponent,
    &PdfNames::Columns,
    &PdfNames::EarlyChange,
    &PdfNames::EndOfLine,
    &PdfNames::EncodedByteAlign,
    &PdfNames::Rows,
    &PdfNames::EndOfBlock,
    &PdfNames::BlackIs1,
    &PdfNames::DamagedRowsBeforeError,
    &PdfNames::JBIG2Globals,
    &ColorTransformKey,
    &PdfNames::Name,
    &PdfNames::Title,
    &PdfNames::Author,
    &PdfNames::Subject,
    &PdfNames::Keywords,
    &PdfNames::Creator,
    &PdfNames::Producer,
    &PdfNames::CreationDate,
    &PdfNames::ModDate,
    &TrappedKey,
    &PdfNames::SubFilter,
    &PdfNames::V,
    &PdfNames::CF,
    &PdfNames::StmF,
    &PdfNames::StrF,
    &EFFKey,
    &PdfNames::Width,
    &PdfNames::Height,
    &PdfNames::ColorSpace,
    &PdfNames::Intent,
    &PdfNames::ImageMask,
    &PdfNames::Mask,
    &PdfNames::Decode,
    &PdfNames::Interpolate,
    &PdfNames::Alternates,
    &PdfNames::SMask,
    &PdfNames::SMaskInData,
    &PdfNames::StructParent,
    &PdfNames::ID,
    &PdfNames::OPI,
    &PdfNames::Metadata,
    &PdfNames::OC,
    &PdfNames::Root,
    &PdfNames::Encrypt,
    &PdfNames::Info,
};
static_assert(sizeof(standardKeyNamesArray) / sizeof(standardKeyNamesArray[0]) == 70);

// The rank of each standard key, found by a hash of its length and its first and last bytes: a few
// compares a key, where a map of strings hashed every byte of every key written.
class CStandardKeyRanks
{
public:
    CStandardKeyRanks()
    {
        for (auto& bucket : m_ranks)
            std::fill(std::begin(bucket), std::end(bucket), -1);
        for (int rank = 0; rank < static_cast<int>(std::size(standardKeyNamesArray)); ++rank)
        {
            const Orv::CString& key = *standardKeyNamesArray[rank];
            if (key.IsEmpty() || Find(key) != -1)
                ORV_INTERNAL_ERROR();
            signed char* bucket = m_ranks[bucketOf(key.GetBuffer(), key.GetLength())];
            int slot = 0;
            while (slot < Slots && bucket[slot] != -1)
                ++slot;
            if (slot == Slots)
                ORV_INTERNAL_ERROR(); // the hash needs changing
            bucket[slot] = static_cast<signed char>(rank);
        }
    }

    // The key's rank, -1 when it is no standard key.
    int Find(const Orv::CString& key) const
    {
        const int length = key.GetLength();
        if (length == 0)
            return -1;
        const signed char* bucket = m_ranks[bucketOf(key.GetBuffer(), length)];
        for (int slot = 0; slot < Slots && bucket[slot] != -1; ++slot)
        {
            const Orv::CString& standard = *standardKeyNamesArray[bucket[slot]];
            if (standard.GetLength() == length &&
                std::memcmp(standard.GetBuffer(), key.GetBuffer(), static_cast<size_t>(length)) == 0)
                return bucket[slot];
        }
        return -1;
    }

private:
    static constexpr int Buckets = 256;
    static constexpr int Slots = 4;

    static unsigned bucketOf(const char* text, int length)
    {
        const auto first = static_cast<unsigned char>(text[0]);
        const auto last = static_cast<unsigned char>(text[length - 1]);
        return (static_cast<unsigned>(length) * 37u + first * 11u + last) % Buckets;
    }

    signed char m_ranks[Buckets][Slots];
};

const CStandardKeyRanks& standardKeyRanks()
{
    static const CStandardKeyRanks ranks;
    return ranks;
}

} // namespace

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const Orv::CString& key, const CPdfValue* value,
                                                     bool reportPosition)
    : CPdfDictionaryRecord(key, CPdfSlot(value), reportPosition)
{
}

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const Orv::CString& key, CPdfSlot value,
                                                     bool reportPosition)
    : Key(&key), Value(value), ReportPosition(reportPosition)
{
    if (value.IsEmpty())
        ORV_INTERNAL_ERROR();
}

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const CPdfKey& key, CPdfSlot value)
    : CPdfDictionaryRecord(key.Text, value, false)
{
    KeyAsIs = key.WrittenAsIs;
}

void CPdfFile::collectRecords(const CPdfDictionary& dictionary, CRecords& records,
                              const Orv::CString& leftOut, const Orv::CString& alsoLeftOut) const
{
    for (int position = dictionary.GetFirstPosition(); position != -1;
         position = dictionary.GetNextPosition(position))
    {
        const Orv::CString& key = dictionary.GetKey(position);
        const CPdfSlot value = dictionary.GetSlot(position);
        if ((leftOut != nullptr && key == leftOut) || (alsoLeftOut != nullptr && key == alsoLeftOut))
            continue;
        if (std::memchr(key.GetBuffer(), 0, static_cast<size_t>(key.GetLength())) != nullptr &&
            writesAsEarlierKey(dictionary, records, key))
            continue;
        records.Add(CPdfDictionaryRecordToSort(key, value, false));
    }
}

bool CPdfFile::writesAsEarlierKey(const CPdfDictionary& dictionary, const CRecords& records,
                                  const Orv::CString& key)
{
    // Names are written without their zero bytes: such a key would be written as another key of the
    // dictionary, a duplicate that readers resolve each their own way. The key without zeros wins, else
    // the first met.
    const Orv::CString written = PdfNameToWritableName(key);
    Orv::CString stripped;
    for (int i = 0; i < key.GetLength(); ++i)
        if (key[i] != 0)
            stripped += key[i];
    if (dictionary.GetValue(stripped) != nullptr)
        return true;
    for (int i = 0; i < records.GetSize(); ++i)
        if (PdfNameToWritableName(*records[i].Key) == written)
            return true;
    return false;
}

void CPdfFile::sortDictionaryRecords(CRecords& records)
{
    if (records.GetSize() < 2 || m_style < 2)
        return;
    // Standard keys by rank, then the others by their bytes; keys are unique, so the order is total. The
    // first seven bytes of a key, zeros after its end, order as its whole bytes do wherever they differ:
    // only keys alike in them are compared whole.
    constexpr unsigned long long Other = 1ULL << 63;
    constexpr int Packed = 7;
    const CStandardKeyRanks& ranks = standardKeyRanks();
    for (int i = 0; i < records.GetSize(); ++i)
    {
        const Orv::CString& key = *records[i].Key;
        const int rank = ranks.Find(key);
        if (rank >= 0)
        {
            records[i].SortKey = static_cast<unsigned long long>(rank);
            continue;
        }
        unsigned long long packed = 0;
        for (int b = 0; b < Packed; ++b)
            packed = packed << 8 | (b < key.GetLength() ? static_cast<unsigned char>(key[b]) : 0u);
        records[i].SortKey = Other | packed;
    }
    Orv::doQuickSort(records,
                     [](const CPdfDictionaryRecordToSort& a, const CPdfDictionaryRecordToSort& b)
                     {
                         if (a.SortKey != b.SortKey)
                             return a.SortKey < b.SortKey;
                         if (a.SortKey < Other)
                             return false;
                         const Orv::CString& x = *a.Key;
                         const Orv::CString& y = *b.Key;
                         const int common = x.GetLength() < y.GetLength() ? x.GetLength() : y.GetLength();
                         const int order =
                             std::memcmp(x.GetBuffer(), y.GetBuffer(), static_cast<size_t>(common));
                         return order != 0 ? order < 0 : x.GetLength() < y.GetLength();
                     });
}

unsigned CPdfFile::keyOrderSlot(const CPdfKey* const* keys)
{
    const auto bits = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(keys) >> 3);
    return (bits * 2654435761u) >> 25;
}

bool CPdfFile::takeKnownOrder(const CPdfDictionary& dictionary, CRecords& records) const
{
    const CPdfKey* const* keys = dictionary.GetSharedKeys();
    if (keys == nullptr)
        return false;
    const CKeyOrder& order = m_keyOrders[keyOrderSlot(keys)];
    if (order.Keys != keys || order.Count != dictionary.GetSize())
        return false;
    for (int i = 0; i < order.Count; ++i)
    {
        const int position = order.Positions[i];
        records.Add(CPdfDictionaryRecordToSort(*keys[position], dictionary.GetSlot(position)));
    }
    return true;
}

void CPdfFile::keepOrder(const CPdfDictionary& dictionary, const CRecords& records)
{
    const CPdfKey* const* keys = dictionary.GetSharedKeys();
    const int count = dictionary.GetSize();
    CKeyOrder order;
    // A key left out (one written as another) keeps the list unknown. Only the lists of the two documents'
    // creators are kept: they outlive the emitter, so that no other list can come to the same address.
    if (keys == nullptr || count > static_cast<int>(sizeof order.Positions) || records.GetSize() != count ||
        (keys[0]->Creator != &m_document->GetValueCreator() &&
         keys[0]->Creator != &m_secondDocument->GetValueCreator()))
        return;
    order.Keys = keys;
    order.Count = count;
    for (int i = 0; i < count; ++i)
    {
        int position = 0;
        while (position < count && &keys[position]->Text != records[i].Key)
            ++position;
        if (position == count)
            return;
        order.Positions[i] = static_cast<unsigned char>(position);
    }
    m_keyOrders[keyOrderSlot(keys)] = order;
}

} // namespace Pagewright
