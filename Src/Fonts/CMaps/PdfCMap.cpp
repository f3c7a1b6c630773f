/*
 * Turns a CMap resource file into lookups between codes and values in both directions. The
 * constructor takes the contents from the cache file, or else runs the parser over the resource
 * file, whose statements a nested reader writes straight into the contents. Sorted copies of the
 * ranges and a hash of the single codes are then built from them, so the contents must be complete
 * before that step. Lookups try a CMap's own mappings first and then go up the chain of parents.
 */
#include "PdfCMap.h"

#include "CMapParser.h"
#include "PdfErrors.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfSyntaxParser.h"
#include "SharedFiles.h"

#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "Orv/Files.h"
#include "Orv/IniFile.h"
#include "Orv/Messages.h"
#include "Orv/Random.h"

#include <algorithm>
#include <limits>
#include <span>
#include <unistd.h>

namespace Pagewright
{

namespace
{

// The bytes of a resource file; a file that cannot be opened raises its file exception.
std::vector<unsigned char> fileBytes(const Orv::CUnicodeString& path)
{
    Orv::CFile file(path, Orv::CFile::modeRead);
    std::vector<unsigned char> bytes;
    for (;;)
    {
        // The buffer grows by one block before each read and is cut back to what arrived. With
        // full reads, a file of 70000 bytes takes 65536, then 4464, then a read of 0 ends the
        // loop.
        const size_t size = bytes.size();
        bytes.resize(size + 65536);
        const int read = file.Read(bytes.data() + size, 65536);
        bytes.resize(size + size_t(std::max(read, 0)));
        if (read <= 0)
            return bytes;
    }
}

} // namespace

// The statements of a resource file, into the contents of its CMap. Every fault is the CMap-corrupted
// error with the file's name.
class CPdfCMap::CResourceReader : public CCMapParser::ITarget
{
public:
    CResourceReader(CPdfCMap& cmap, const Orv::CUnicodeString& path) : m_cmap(cmap), m_path(path) {}

    [[noreturn]] void Failure() override { Orv::GenerateCheck(ERR_PAGEWRIGHT_CMAP_CORRUPTED, m_path); }

private:
    unsigned Statements() const override
    {
        return CCMapParser::ReadCodeSpaceRanges | CCMapParser::ReadCidRanges | CCMapParser::ReadCidChars |
               CCMapParser::ReadBfChars | CCMapParser::ReadBfRanges | CCMapParser::ReadUseCMap |
               CCMapParser::ReadCidCount | CCMapParser::ReadSystemInfo;
    }

    // A code of up to four bytes as 32 bits; more give -1.
    int hex(CLexemeBytes bytes)
    {
        if (bytes.Size == 0)
            Failure();
        if (bytes.Size > 4)
            return -1;
        // The first byte is the most significant: the bytes 01 2F give 0x012F, which is 303.
        unsigned value = 0;
        for (int i = 0; i < bytes.Size; ++i)
            value = value << 8 | bytes.Data[i];
        return int(value);
    }
    // A Unicode value: one UTF-16 unit, or two that are a surrogate pair; -1 for anything else.
    int unicodeValue(const CPdfLexeme& lexeme)
    {
        if (lexeme.GetType() != PdfLexemeString)
            Failure();
        const CLexemeBytes bytes = static_cast<const CPdfStringLexeme&>(lexeme).GetBytes();
        const unsigned value = unsigned(hex(bytes));
        // An over-long string arrives here as 0xFFFFFFFF, but its size keeps it out of both this
        // case and the pair below, so it ends as -1.
        if (bytes.Size <= 2)
            return int(value);
        const unsigned high = value >> 16, low = value & 0xFFFF;
        // The size test keeps three-byte strings out. As an example, D840 DC0B gives 0x10000 +
        // (0x40 << 10) + 0x0B = 0x2000B.
        if (bytes.Size == 4 && high >= 0xD800 && high < 0xDC00 && low >= 0xDC00 && low < 0xE000)
            return int(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        return -1;
    }
    int decimal(long long value)
    {
        // Checked before narrowing: 2147483648 would not fit an int, so it is a fault and not a
        // wrapped value.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Failure();
        return int(value);
    }
    // A range of one code is a single code.
    void addRange(int low, int high, int first)
    {
        // Lookups work out a range's last value from high - low, so a reversed range must never be
        // stored.
        if (high < low)
            Failure();
        if (low == high)
            m_cmap.m_contents.singles.push_back({low, first});
        else
            m_cmap.m_contents.ranges.push_back({low, high, first});
    }

    void CodeSpaceRange(CLexemeBytes low, CLexemeBytes high) override
    {
        const int first = hex(low);
        m_cmap.m_contents.codeSpaces.push_back({low.Size, first, hex(high)});
    }
    void CidRange(CLexemeBytes low, CLexemeBytes high, long long cid) override
    {
        // All three are converted before the sign is looked at, so an empty code or a number too
        // large for an int is a fault even in a range that is then dropped for its negative value.
        const int first = hex(low), last = hex(high), value = decimal(cid);
        if (value >= 0)
            addRange(first, last, value);
    }
    void CidChar(CLexemeBytes code, long long cid) override
    {
        if (const int value = decimal(cid); value >= 0)
            m_cmap.m_contents.singles.push_back({hex(code), value});
    }
    void BfChar(CLexemeBytes code, const CPdfLexeme& destination) override
    {
        if (const int value = unicodeValue(destination); value >= 0)
            m_cmap.m_contents.singles.push_back({hex(code), value});
    }
    // A destination of several characters adds nothing; an array of them is a fault.
    void BfRange(CLexemeBytes low, CLexemeBytes high, const CPdfLexeme& destination,
                 std::span<const CLexemeBytes>) override
    {
        const int first = hex(low), last = hex(high);
        // The unsigned comparison also catches negative results of hex, such as the -1 for a code
        // of more than four bytes.
        if (unsigned(first) > 0xFFFF || unsigned(last) > 0xFFFF)
            Failure();
        if (const int value = unicodeValue(destination); value >= 0)
            addRange(first, last, value);
    }
    void UseCMap(const CPdfLexeme* name) override
    {
        CContents& c = m_cmap.m_contents;
        // A CMap has at most one parent: a second usecmap finds the name already set and fails.
        // Without a creator there is nobody to load the parent.
        if (name == nullptr || name->GetType() != PdfLexemeName || !c.parentName.IsEmpty() ||
            m_cmap.m_creator == nullptr)
            Failure();
        c.parentName = name->GetPdfNameAsString();
        // An empty parent name means no parent, here and in the cache record, so it cannot stand
        // for a real one.
        if (c.parentName.IsEmpty())
            Failure();
        // The parent is built in full in the middle of this parse. It goes through the creator,
        // where the cache refuses a chain that returns to a name still being built.
        c.parent = m_cmap.loadParent(c.parentName);
    }
    bool CidCount(long long count) override
    {
        CContents& c = m_cmap.m_contents;
        // -1 marks a count not read yet, so a repeated count is a fault.
        if (c.cidCount != -1)
            Failure();
        c.cidCount = decimal(count);
        // False when the constructor was told to stop at the count.
        return !c.stop;
    }
    void SystemInfo(std::string_view key, const CPdfLexeme& value) override
    {
        CContents& c = m_cmap.m_contents;
        Orv::CString* field = key == "Registry"     ? &c.registry
                              : key == "Ordering"   ? &c.ordering
                              : key == "Supplement" ? &c.supplement
                                                    : nullptr;
        // Other keys are skipped before the type check, so their values may be of any type.
        if (field == nullptr)
            return;
        if (value.GetType() == PdfLexemeInteger)
            *field = value.GetLexemeString();
        else if (value.GetType() == PdfLexemeString)
        {
            const CLexemeBytes text = static_cast<const CPdfStringLexeme&>(value).GetBytes();
            *field = Orv::CString(reinterpret_cast<const char*>(text.Data), text.Size);
            field->Trim();
        }
        else
            Failure();
    }

    CPdfCMap& m_cmap;
    Orv::CUnicodeString m_path;
};

CPdfCMap::CPdfCMap(const Orv::CString& name, const IPdfCMapCreator* creator, bool stopAtCidCount)
    : m_creator(creator), m_name(name)
{
    // Set before parsing, because the reader's CidCount looks at it. A failed cache read leaves
    // the contents alone, so the flag still stands for the parse.
    m_contents.stop = stopAtCidCount;
    if (!loadFromCache())
    {
        // A fault in the file leaves the constructor by exception, so a record is stored only
        // after a complete parse.
        parseFile(GetFileName(name));
        storeToCache();
    }
    index();
}

Orv::CUnicodeString CPdfCMap::GetFileName(const Orv::CString& name)
{
    Orv::CUnicodeString folder = File::HasSharedFilesFolder(L"DIZIRResources")
                                     ? File::GetSharedFilesFolder(L"DIZIRResources")
                                     : Orv::CUnicodeString();
    // Covers both a missing shared folder and one whose path comes back empty.
    if (folder.IsEmpty())
        folder = Orv::FileSystem::MergePath(Orv::FileSystem::GetResourcesDir(), L"Resource");
    return Orv::FileSystem::Merge(Orv::FileSystem::MergePath(folder, L"CMap"), name.CreateUnicodeString(0));
}

Orv::CUnicodeString CPdfCMap::GetCacheFolder()
{
    return Orv::FileSystem::MergePath(Orv::FileSystem::GetApplicationDataPath(2), L"Export");
}

Orv::CPtr<const CPdfCMap> CPdfCMap::loadParent(const Orv::CString& name) const
{
    if (m_creator == nullptr)
        return nullptr;
    Orv::CPtr<const IPdfCMap> parent = m_creator->GetCMap(name);
    auto* cmap = dynamic_cast<const CPdfCMap*>(parent.Get());
    // The cast gives null for a null result as well as for another implementation of the
    // interface, and either is an internal error.
    if (cmap == nullptr)
        ORV_INTERNAL_ERROR();
    return Orv::CPtr<const CPdfCMap>(cmap);
}

void CPdfCMap::parseFile(const Orv::CUnicodeString& path)
{
    const std::vector<unsigned char> bytes = fileBytes(path);
    CResourceReader reader(*this, path);
    // The parser takes the size as an int.
    if (bytes.size() > size_t(std::numeric_limits<int>::max()))
        reader.Failure();
    // The lexer is held apart from the supplier because its position is needed after the parse.
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(bytes.data(), int(bytes.size())));
    CPdfLexemesBufferedSupplier lexemes(Orv::CPtr<IPdfLexemesSupplier>(lexer.Get()));
    // The lexer ends the data at a lexeme it cannot read: the rest of the file would be lost.
    if (CCMapParser(lexemes, reader).Parse() && lexer->GetPosition() < (long long)bytes.size())
        reader.Failure();
}

void CPdfCMap::index()
{
    for (const auto& [code, value] : m_contents.singles)
        m_single.emplace(code, value); // the first reading of a code holds
    m_byCode = m_contents.ranges;
    // Stable, so ranges with the same low code keep the order read, and the search in convert,
    // which steps back from the upper bound, lands on the last of them.
    std::stable_sort(m_byCode.begin(), m_byCode.end(),
                     [](const CConversionItem& a, const CConversionItem& b) { return a.low < b.low; });
    m_byValue = m_contents.ranges;
    std::stable_sort(m_byValue.begin(), m_byValue.end(),
                     [](const CConversionItem& a, const CConversionItem& b) { return a.first < b.first; });
}

bool CPdfCMap::convert(int code, int& value) const
{
    // A single code wins over a range that also holds it.
    if (const auto found = m_single.find(code); found != m_single.end())
    {
        value = found->second;
        return true;
    }
    // The last range that starts at or below the code.
    auto range = std::upper_bound(m_byCode.begin(), m_byCode.end(), code,
                                  [](int c, const CConversionItem& r) { return c < r.low; });
    // Fails when every range starts above the code, or when the code lies past the end of the
    // range found.
    if (range == m_byCode.begin() || code > (range - 1)->high)
        return false;
    --range;
    // With a range from 0x20 to 0x7E that starts at value 1, code 0x41 gives 1 + 33 = 34.
    value = range->first + (code - range->low);
    return true;
}

bool CPdfCMap::inverseConvert(int value, int& code) const
{
    for (const auto& [singleCode, singleValue] : m_contents.singles)
        if (singleValue == value && m_single.at(singleCode) == value)
        {
            code = singleCode;
            return true;
        }
    auto range = std::upper_bound(m_byValue.begin(), m_byValue.end(), value,
                                  [](int v, const CConversionItem& r) { return v < r.first; });
    // The last value of a range is first + (high - low). For 0x20 to 0x7E starting at 1 that is
    // 95, so 34 is inside and gives 0x20 + 33 = 0x41.
    if (range == m_byValue.begin() || value > (range - 1)->first + ((range - 1)->high - (range - 1)->low))
        return false;
    --range;
    code = range->low + (value - range->first);
    return true;
}

int CPdfCMap::Convert(int code) const
{
    int value = -1;
    if (convert(code, value))
        return value;
    // The recursion ends at the first CMap that maps the code, or with -1 at the one without a
    // parent.
    return m_contents.parent ? m_contents.parent->Convert(code) : -1;
}

int CPdfCMap::InverseConvert(int value) const
{
    int code = -1;
    if (inverseConvert(value, code))
        return code;
    return m_contents.parent ? m_contents.parent->InverseConvert(value) : -1;
}

void CPdfCMap::GetAllValues(Orv::CUnicodeSet& codes, Orv::CUnicodeSet& values) const
{
    // The sets only gather, so the parent's values stay in even for codes that this CMap maps
    // anew.
    if (m_contents.parent)
        m_contents.parent->GetAllValues(codes, values);
    const auto add = [&](int code, int value)
    {
        // Only pairs with both sides in 0 to 0xFFFF count; a code whose value lies outside is left
        // out too.
        if (code >= 0 && code <= 0xFFFF && value >= 0 && value <= 0xFFFF)
        {
            codes.Add(std::uint32_t(code));
            values.Add(std::uint32_t(value));
        }
    };
    for (const auto& [code, value] : m_contents.singles)
        add(code, value);
    // Clipping the bounds first keeps a range to at most 65536 steps, however wide it is.
    for (const CConversionItem& range : m_contents.ranges)
        for (long long code = std::max(range.low, 0); code <= std::min(range.high, 0xFFFF); ++code)
            add(int(code), int(range.first + (code - range.low)));
}

bool CPdfCMap::HasValue(int code, int byteCount) const
{
    // The length must match as well as the number: a one-byte range 00 to 80 does not take the
    // two-byte code 00 41.
    for (const CCodeSpaceRange& range : m_contents.codeSpaces)
        if (range.bytes == byteCount && range.low <= code && code <= range.high)
            return true;
    return m_contents.parent && m_contents.parent->HasValue(code, byteCount);
}

} // namespace Pagewright
