#include "PdfCMap.h"

#include "PdfErrors.h"
#include "SharedFiles.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "Orv/Random.h"

#include <algorithm>
#include <unistd.h>

namespace Pagewright
{

namespace
{

using CTokens = std::vector<Orv::CString>;

CTokens splitTokens(const Orv::CString& line)
{
    CTokens tokens;
    int start = -1;
    for (int i = 0; i <= line.GetLength(); ++i)
    {
        const bool blank = i == line.GetLength() || line[i] == ' ' || line[i] == '\t';
        if (!blank && start < 0)
            start = i;
        else if (blank && start >= 0)
        {
            tokens.push_back(line.Mid(start, i - start));
            start = -1;
        }
    }
    return tokens;
}

// The reader of one resource file: its lines, and the CMap-corrupted error with the file's name.
class CResourceReader
{
public:
    explicit CResourceReader(const Orv::CUnicodeString& path)
        : m_path(path), m_file(path, Orv::CFile::modeRead), m_archive(&m_file, Orv::CArchive::load)
    {
    }
    // False at the end of the file.
    bool Next(CTokens& tokens)
    {
        Orv::CString line;
        if (!m_archive.ReadString(line))
            return false;
        tokens = line.IsEmpty() || line[0] == '%' ? CTokens() : splitTokens(line);
        return true;
    }
    // The next line inside a block: comment and empty lines give no tokens; the end of the file is an error.
    CTokens NextInBlock()
    {
        CTokens tokens;
        if (!Next(tokens))
            Corrupted();
        return tokens;
    }
    [[noreturn]] void Corrupted() const { Orv::GenerateCheck(ERR_PAGEWRIGHT_CMAP_CORRUPTED, m_path); }

    int Decimal(const Orv::CString& token) const
    {
        int value = 0;
        if (!token.Value(value, 10))
            Corrupted();
        return value;
    }
    // <hex>: up to eight digits as 32 bits; more give -1.
    int Hex(const Orv::CString& token) const
    {
        if (token.GetLength() < 2 || token[0] != '<' || token[token.GetLength() - 1] != '>')
            Corrupted();
        const Orv::CString digits = token.Mid(1, token.GetLength() - 2);
        if (digits.GetLength() > 8)
            return -1;
        unsigned value = 0;
        if (!digits.Value(value, 16))
            Corrupted();
        return int(value);
    }
    // A Unicode value: four digits, or eight that are a surrogate pair; -1 for anything else.
    int UnicodeValue(const Orv::CString& token) const
    {
        const unsigned value = unsigned(Hex(token));
        if (token.GetLength() <= 6)
            return int(value);
        const unsigned high = value >> 16, low = value & 0xFFFF;
        if (token.GetLength() == 10 && high >= 0xD800 && high < 0xDC00 && low >= 0xDC00 && low < 0xE000)
            return int(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        return -1;
    }

private:
    Orv::CUnicodeString m_path;
    Orv::CFile m_file;
    Orv::CArchive m_archive;
};

bool isBlockEnd(const CTokens& tokens, const char* end)
{
    return tokens.size() == 1 && tokens[0] == end;
}

Orv::CString withoutParentheses(Orv::CString text)
{
    text.Replace('(', ' ');
    text.Replace(')', ' ');
    text.Trim();
    return text;
}

} // namespace

CPdfCMap::CPdfCMap(const Orv::CString& name, const IPdfCMapCreator* creator, bool stopAtCidCount)
    : m_creator(creator), m_name(name)
{
    m_contents.stop = stopAtCidCount;
    if (!loadFromCache())
    {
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
    if (cmap == nullptr)
        ORV_INTERNAL_ERROR();
    return Orv::CPtr<const CPdfCMap>(cmap);
}

void CPdfCMap::parseFile(const Orv::CUnicodeString& path)
{
    CResourceReader reader(path);
    CContents& c = m_contents;
    for (CTokens tokens; reader.Next(tokens);)
    {
        if (tokens.empty())
            continue;
        if (tokens[0] == "/CIDSystemInfo")
        {
            for (CTokens line = reader.NextInBlock();
                 !(line.size() == 2 && line[0] == "end" && line[1] == "def"); line = reader.NextInBlock())
            {
                if (line.empty())
                    continue; // a comment line
                if (line.size() < 2)
                    reader.Corrupted();
                if (line[0] == "/Registry")
                    c.registry = withoutParentheses(line[1]);
                else if (line[0] == "/Ordering")
                    c.ordering = withoutParentheses(line[1]);
                else if (line[0] == "/Supplement")
                    c.supplement = withoutParentheses(line[1]);
            }
        }
        else if (tokens.size() == 3 && tokens[0] == "/CIDCount" && tokens[2] == "def")
        {
            if (c.cidCount != -1)
                reader.Corrupted();
            c.cidCount = reader.Decimal(tokens[1]);
            if (c.stop)
                return;
        }
        else if (tokens.size() == 2 && tokens[1] == "usecmap")
        {
            if (!c.parentName.IsEmpty() || tokens[0].GetLength() < 2 || tokens[0][0] != '/' ||
                m_creator == nullptr)
                reader.Corrupted();
            c.parentName = tokens[0].Mid(1);
            c.parent = loadParent(c.parentName);
        }
        else if (tokens.size() == 2 && tokens[1] == "begincodespacerange")
        {
            for (CTokens line = reader.NextInBlock(); !isBlockEnd(line, "endcodespacerange");
                 line = reader.NextInBlock())
                if (line.size() == 2)
                    c.codeSpaces.push_back(
                        {(line[0].GetLength() - 1) / 2, reader.Hex(line[0]), reader.Hex(line[1])});
        }
        else if (tokens.size() == 2 && (tokens[1] == "begincidrange" || tokens[1] == "beginbfrange"))
        {
            const bool cid = tokens[1] == "begincidrange";
            const char* end = cid ? "endcidrange" : "endbfrange";
            for (CTokens line = reader.NextInBlock(); !isBlockEnd(line, end); line = reader.NextInBlock())
            {
                if (line.empty())
                    continue; // a comment line
                if (line.size() != 3)
                    reader.Corrupted();
                const int low = reader.Hex(line[0]), high = reader.Hex(line[1]);
                if (!cid && (unsigned(low) > 0xFFFF || unsigned(high) > 0xFFFF))
                    reader.Corrupted();
                const int first = cid ? reader.Decimal(line[2]) : reader.UnicodeValue(line[2]);
                if (first < 0)
                    continue; // a destination of several characters
                if (high < low)
                    reader.Corrupted();
                if (low == high)
                    c.singles.push_back({low, first});
                else
                    c.ranges.push_back({low, high, first});
            }
        }
        else if (tokens.size() == 2 && (tokens[1] == "begincidchar" || tokens[1] == "beginbfchar"))
        {
            const bool cid = tokens[1] == "begincidchar";
            const char* end = cid ? "endcidchar" : "endbfchar";
            for (CTokens line = reader.NextInBlock(); !isBlockEnd(line, end); line = reader.NextInBlock())
            {
                if (line.empty())
                    continue;
                if (line.size() != 2)
                    reader.Corrupted();
                const int value = cid ? reader.Decimal(line[1]) : reader.UnicodeValue(line[1]);
                if (value >= 0)
                    c.singles.push_back({reader.Hex(line[0]), value});
            }
        }
    }
}

void CPdfCMap::index()
{
    for (const auto& [code, value] : m_contents.singles)
        m_single.emplace(code, value); // the first reading of a code holds
    m_byCode = m_contents.ranges;
    std::stable_sort(m_byCode.begin(), m_byCode.end(),
                     [](const CConversionItem& a, const CConversionItem& b) { return a.low < b.low; });
    m_byValue = m_contents.ranges;
    std::stable_sort(m_byValue.begin(), m_byValue.end(),
                     [](const CConversionItem& a, const CConversionItem& b) { return a.first < b.first; });
}

bool CPdfCMap::convert(int code, int& value) const
{
    if (const auto found = m_single.find(code); found != m_single.end())
    {
        value = found->second;
        return true;
    }
    // The last range that starts at or below the code.
    auto range = std::upper_bound(m_byCode.begin(), m_byCode.end(), code,
                                  [](int c, const CConversionItem& r) { return c < r.low; });
    if (range == m_byCode.begin() || code > (range - 1)->high)
        return false;
    --range;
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
    if (m_contents.parent)
        m_contents.parent->GetAllValues(codes, values);
    const auto add = [&](int code, int value)
    {
        if (code >= 0 && code <= 0xFFFF && value >= 0 && value <= 0xFFFF)
        {
            codes.Add(std::uint32_t(code));
            values.Add(std::uint32_t(value));
        }
    };
    for (const auto& [code, value] : m_contents.singles)
        add(code, value);
    for (const CConversionItem& range : m_contents.ranges)
        for (long long code = std::max(range.low, 0); code <= std::min(range.high, 0xFFFF); ++code)
            add(int(code), int(range.first + (code - range.low)));
}

bool CPdfCMap::HasValue(int code, int byteCount) const
{
    for (const CCodeSpaceRange& range : m_contents.codeSpaces)
        if (range.bytes == byteCount && range.low <= code && code <= range.high)
            return true;
    return m_contents.parent && m_contents.parent->HasValue(code, byteCount);
}

} // namespace Pagewright
