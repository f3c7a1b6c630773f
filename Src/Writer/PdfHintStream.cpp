/*
 * Packs the primary hint stream of a linearized file, bit by bit. CConstHintData::Complete comes
 * first: from the layout alone it sets the least object count and the widths of counts and
 * identifiers. WriteHintStream then combines those widths with the measured lengths and emits the
 * tables one after another through a single CBitWriter. CRange finds the extremes of a column, so
 * that most columns can be stored as differences from their least value. A value that does not fit
 * its field raises an internal error instead of being cut off.
 */
#include "PdfHintStream.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace PdfLinearizer
{

namespace
{

// Both the width used when widest is asked for and the greatest that CBitWriter::Put accepts.
constexpr int WidestLength = 32;
constexpr int SharedDenominator = 4;

// Bits that hold the value; none for 0.
int bitsFor(long long value)
{
    // A negative value would skip the loop and get a width of 0, so it is refused. Otherwise 5
    // needs 3 bits and 8 needs 4.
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
    // Appends to the caller's array; the first bit put opens a new byte, whatever the array holds
    // already.
    explicit CBitWriter(Orv::CArray<unsigned char>& data) : m_data(data) {}

    void Put(long long value, int bits)
    {
        // With 0 bits the one value allowed is 0, and nothing is written for it. The shift is done
        // on a long long so that a width of 32 does not overflow.
        if (bits < 0 || bits > 32 || value < 0 || value >= (1LL << bits))
            ORV_INTERNAL_ERROR();
        for (int bit = bits - 1; bit >= 0; --bit)
        {
            // A byte is added when a bit needs it, so aligning after a full byte leaves no empty
            // byte behind.
            if (m_used == 0)
                m_data.Add(0);
            // The first bit of a byte is 0x80, the last 0x01: Put(5, 3) into a new byte makes it
            // 0xA0.
            if (((value >> bit) & 1) != 0)
                m_data[m_data.GetSize() - 1] |= static_cast<unsigned char>(0x80 >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    // The unused bits of the last byte stay 0. Calling it twice in a row changes nothing.
    void Align() { m_used = 0; }

private:
    Orv::CArray<unsigned char>& m_data;
    // Bits taken in the last byte; 0 means that the next bit opens a new one.
    int m_used = 0;
};

// The least and greatest of count values taken from a getter. With a count of 0, as for a table
// without groups, both stay 0.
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
    // The width for differences from Least: lengths 100, 130 and 107 differ by at most 30 and take
    // 5 bits. Equal values take none.
    int Bits(bool widest) const { return widest ? WidestLength : bitsFor(Greatest - Least); }
};

} // namespace

// Call it when the pages and group counts are filled in; WriteHintStream reads the widths set
// here.
void CConstHintData::Complete()
{
    const int pages = Pages.GetSize();
    if (pages < 1 || SharedInFirstPage > SharedGroups)
        ORV_INTERNAL_ERROR();
    const CRange objects(pages, [this](int i) { return static_cast<long long>(Pages[i].Objects); });
    const CRange sharedCounts(pages,
                              [this](int i) { return static_cast<long long>(Pages[i].Shared.GetSize()); });
    long long greatestShared = 0;
    for (int i = 0; i < pages; ++i)
        for (int j = 0; j < Pages[i].Shared.GetSize(); ++j)
        {
            if (Pages[i].Shared[j] < 0 || Pages[i].Shared[j] >= SharedGroups)
                ORV_INTERNAL_ERROR();
            greatestShared = std::max<long long>(greatestShared, Pages[i].Shared[j]);
        }
    LeastObjects = static_cast<int>(objects.Least);
    ObjectCountBits = objects.Bits(false);
    // Counts and identifiers are written whole, not as differences, so their widths come from the
    // greatest value: counts 0, 2 and 5 take 3 bits.
    SharedCountBits = bitsFor(sharedCounts.Greatest);
    SharedIdentifierBits = bitsFor(greatestShared);
}

void WriteHintStream(const CConstHintData& layout, const CMutableHintData& measured, bool widest,
                     Orv::CArray<unsigned char>& data, int& sharedOffset, int& outlinesOffset)
{
    const int pages = layout.Pages.GetSize();
    const int groups = layout.SharedGroups;
    // The measured data must have an entry for every page and group of the layout, since both are
    // read with the same index.
    if (pages < 1 || measured.Pages.GetSize() != pages || measured.SharedLengths.GetSize() != groups)
        ORV_INTERNAL_ERROR();
    data.RemoveAll();
    CBitWriter out(data);

    const CRange lengths(pages, [&measured](int i) { return measured.Pages[i].Length; });
    const CRange contentOffsets(pages, [&measured](int i) { return measured.Pages[i].ContentOffset; });
    const CRange contentLengths(pages, [&measured](int i) { return measured.Pages[i].ContentLength; });
    const int lengthBits = lengths.Bits(widest);
    const int contentOffsetBits = contentOffsets.Bits(widest);
    const int contentLengthBits = contentLengths.Bits(widest);

    // Page offset hint table: the header, then each item for every page.
    out.Put(layout.LeastObjects, 32);
    out.Put(measured.FirstPageLocation, 32);
    out.Put(layout.ObjectCountBits, 16);
    out.Put(lengths.Least, 32);
    out.Put(lengthBits, 16);
    out.Put(contentOffsets.Least, 32);
    out.Put(contentOffsetBits, 16);
    out.Put(contentLengths.Least, 32);
    out.Put(contentLengthBits, 16);
    out.Put(layout.SharedCountBits, 16);
    out.Put(layout.SharedIdentifierBits, 16);
    out.Put(0, 16); // no fractional positions: numerators take no bits
    out.Put(SharedDenominator, 16);
    // Writes one column: the same item for every page in page order, then the step to a byte
    // boundary.
    auto perPage = [&](auto field, int bits)
    {
        for (int i = 0; i < pages; ++i)
            field(layout.Pages[i], measured.Pages[i], bits);
        out.Align();
    };
    using CLaidOut = CConstHintData::CPage;
    using CMeasured = CMutableHintData::CPage;
    perPage([&](const CLaidOut& page, const CMeasured&, int bits)
            { out.Put(page.Objects - layout.LeastObjects, bits); },
            layout.ObjectCountBits);
    perPage([&](const CLaidOut&, const CMeasured& page, int bits)
            { out.Put(page.Length - lengths.Least, bits); },
            lengthBits);
    perPage([&](const CLaidOut& page, const CMeasured&, int bits) { out.Put(page.Shared.GetSize(), bits); },
            layout.SharedCountBits);
    // The identifiers of all pages run on without a gap; a reader splits them by the counts in the
    // column before.
    perPage(
        [&](const CLaidOut& page, const CMeasured&, int bits)
        {
            for (int j = 0; j < page.Shared.GetSize(); ++j)
                out.Put(page.Shared[j], bits);
        },
        layout.SharedIdentifierBits);
    // The numerators, of no bits each.
    out.Align();
    // A page without content streams of its own has offset and length 0, which then are the least
    // values.
    perPage([&](const CLaidOut&, const CMeasured& page, int bits)
            { out.Put(page.ContentOffset - contentOffsets.Least, bits); },
            contentOffsetBits);
    perPage([&](const CLaidOut&, const CMeasured& page, int bits)
            { out.Put(page.ContentLength - contentLengths.Least, bits); },
            contentLengthBits);

    // Shared object hint table: groups of one object each, those of the first page first.
    sharedOffset = data.GetSize();
    const CRange groupLengths(groups, [&measured](int i) { return measured.SharedLengths[i]; });
    const int groupLengthBits = groupLengths.Bits(widest);
    out.Put(layout.FirstSharedObject, 32);
    out.Put(measured.FirstSharedLocation, 32);
    out.Put(layout.SharedInFirstPage, 32);
    out.Put(groups, 32);
    out.Put(0, 16); // one object per group
    out.Put(groupLengths.Least, 32);
    out.Put(groupLengthBits, 16);
    for (int i = 0; i < groups; ++i)
        out.Put(measured.SharedLengths[i] - groupLengths.Least, groupLengthBits);
    out.Align();
    // One flag bit for each group, so 10 groups take 2 bytes.
    for (int i = 0; i < groups; ++i)
        out.Put(0, 1); // no MD5 signatures
    out.Align();

    // Outline hint table, a generic one.
    outlinesOffset = -1;
    if (layout.HasOutlines)
    {
        // The table starts on a byte boundary after the last Align, and its 32-bit fields keep it
        // there.
        outlinesOffset = data.GetSize();
        out.Put(layout.OutlinesFirstObject, 32);
        out.Put(measured.OutlinesLocation, 32);
        out.Put(layout.OutlinesObjects, 32);
        out.Put(measured.OutlinesLength, 32);
    }
}

} // namespace PdfLinearizer
