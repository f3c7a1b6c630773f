#include "PdfHintStream.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace PdfLinearizer
{

namespace
{

constexpr int WidestLength = 32;
constexpr int SharedDenominator = 4;

// Bits that hold the value; none for 0.
int bitsFor(long long value)
{
    if (value < 0)
        ORV_INTERNAL_ERROR();
    int bits = 0;
    for (; value > 0; value >>= 1)
        ++bits;
    return bits;
}

// Fields of any width, most significant bit first; every item of a table starts on a byte.
class CBitWriter
{
public:
    explicit CBitWriter(Orv::CArray<unsigned char>& data) : m_data(data) {}

    void Put(long long value, int bits)
    {
        if (bits < 0 || bits > 32 || value < 0 || value >= (1LL << bits))
            ORV_INTERNAL_ERROR();
        for (int bit = bits - 1; bit >= 0; --bit)
        {
            if (m_used == 0)
                m_data.Add(0);
            if (((value >> bit) & 1) != 0)
                m_data[m_data.GetSize() - 1] |= static_cast<unsigned char>(0x80 >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    void Align() { m_used = 0; }

private:
    Orv::CArray<unsigned char>& m_data;
    int m_used = 0;
};

struct CRange
{
    long long Least = 0;
    long long Greatest = 0;

    template <class Get>
    CRange(int count, Get get)
    {
        for (int i = 0; i < count; ++i)
        {
            const long long value = get(i);
            Least = i == 0 ? value : std::min(Least, value);
            Greatest = i == 0 ? value : std::max(Greatest, value);
        }
    }
    int Bits(bool widest) const { return widest ? WidestLength : bitsFor(Greatest - Least); }
};

} // namespace

void CHintTables::Write(Orv::CArray<unsigned char>& data, int& sharedOffset, int& outlinesOffset,
                        bool widest) const
{
    const int pages = Pages.GetSize();
    if (pages < 1 || SharedInFirstPage > SharedLengths.GetSize())
        ORV_INTERNAL_ERROR();
    data.RemoveAll();
    CBitWriter out(data);

    const CRange objects(pages, [this](int i) { return static_cast<long long>(Pages[i].Objects); });
    const CRange lengths(pages, [this](int i) { return Pages[i].Length; });
    const CRange contentOffsets(pages, [this](int i) { return Pages[i].ContentOffset; });
    const CRange contentLengths(pages, [this](int i) { return Pages[i].ContentLength; });
    const CRange sharedCounts(pages,
                              [this](int i) { return static_cast<long long>(Pages[i].Shared.GetSize()); });
    long long greatestShared = 0;
    for (int i = 0; i < pages; ++i)
        for (int j = 0; j < Pages[i].Shared.GetSize(); ++j)
        {
            if (Pages[i].Shared[j] < 0 || Pages[i].Shared[j] >= SharedLengths.GetSize())
                ORV_INTERNAL_ERROR();
            greatestShared = std::max<long long>(greatestShared, Pages[i].Shared[j]);
        }
    const int objectBits = objects.Bits(false);
    const int lengthBits = lengths.Bits(widest);
    const int contentOffsetBits = contentOffsets.Bits(widest);
    const int contentLengthBits = contentLengths.Bits(widest);
    const int sharedCountBits = bitsFor(sharedCounts.Greatest);
    const int sharedIdBits = bitsFor(greatestShared);

    // Page offset hint table: the header, then each item for every page.
    out.Put(objects.Least, 32);
    out.Put(FirstPageLocation, 32);
    out.Put(objectBits, 16);
    out.Put(lengths.Least, 32);
    out.Put(lengthBits, 16);
    out.Put(contentOffsets.Least, 32);
    out.Put(contentOffsetBits, 16);
    out.Put(contentLengths.Least, 32);
    out.Put(contentLengthBits, 16);
    out.Put(sharedCountBits, 16);
    out.Put(sharedIdBits, 16);
    out.Put(0, 16); // no fractional positions: numerators take no bits
    out.Put(SharedDenominator, 16);
    auto perPage = [&](auto field, int bits)
    {
        for (int i = 0; i < pages; ++i)
            field(Pages[i], bits);
        out.Align();
    };
    perPage([&](const CPageHint& page, int bits) { out.Put(page.Objects - objects.Least, bits); },
            objectBits);
    perPage([&](const CPageHint& page, int bits) { out.Put(page.Length - lengths.Least, bits); }, lengthBits);
    perPage([&](const CPageHint& page, int bits) { out.Put(page.Shared.GetSize(), bits); }, sharedCountBits);
    perPage(
        [&](const CPageHint& page, int bits)
        {
            for (int j = 0; j < page.Shared.GetSize(); ++j)
                out.Put(page.Shared[j], bits);
        },
        sharedIdBits);
    // The numerators, of no bits each.
    out.Align();
    perPage([&](const CPageHint& page, int bits)
            { out.Put(page.ContentOffset - contentOffsets.Least, bits); },
            contentOffsetBits);
    perPage([&](const CPageHint& page, int bits)
            { out.Put(page.ContentLength - contentLengths.Least, bits); },
            contentLengthBits);

    // Shared object hint table: groups of one object each, those of the first page first.
    sharedOffset = data.GetSize();
    const int groups = SharedLengths.GetSize();
    const CRange groupLengths(groups, [this](int i) { return SharedLengths[i]; });
    const int groupLengthBits = groupLengths.Bits(widest);
    out.Put(FirstSharedObject, 32);
    out.Put(FirstSharedLocation, 32);
    out.Put(SharedInFirstPage, 32);
    out.Put(groups, 32);
    out.Put(0, 16); // one object per group
    out.Put(groupLengths.Least, 32);
    out.Put(groupLengthBits, 16);
    for (int i = 0; i < groups; ++i)
        out.Put(SharedLengths[i] - groupLengths.Least, groupLengthBits);
    out.Align();
    for (int i = 0; i < groups; ++i)
        out.Put(0, 1); // no MD5 signatures
    out.Align();

    // Outline hint table, a generic one.
    outlinesOffset = -1;
    if (HasOutlines)
    {
        outlinesOffset = data.GetSize();
        out.Put(OutlinesFirstObject, 32);
        out.Put(OutlinesLocation, 32);
        out.Put(OutlinesObjects, 32);
        out.Put(OutlinesLength, 32);
    }
}

} // namespace PdfLinearizer
