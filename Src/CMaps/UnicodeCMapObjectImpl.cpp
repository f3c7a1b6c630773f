/*
 * Keeps translations from character codes to Unicode text, reads them from a stream and writes
 * them as CMap text. One-byte and two-byte codes live in separate tables, each with a map for
 * single characters and a list that also holds ligatures, while one inverse map serves both.
 * Adding only appends and marks the list unsorted; the methods that need code order call sort
 * first. Text gathers code spaces, ranges and single entries from both tables before writing them
 * in blocks, and FlushToObject puts the result into the object's stream.
 */
#include "UnicodeCMapObjectImpl.h"

#include "CMapParser.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntaxParser.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace Pagewright
{

namespace
{

const Orv::CString UseCMapKey{"UseCMap"};

// Lines end in a carriage return, as the writer always wrote them.
constexpr char EndOfLine = '\r';
// The CMap format allows at most 100 entries between a begin operator and its end.
constexpr int LinesPerBlock = 100;

// The number of digits tells a reader the length of the code: 0x41 is written 41 as one byte and
// 0041 as two, and these are different codes.
std::string hexCode(unsigned int code, bool twoBytes)
{
    char text[16];
    std::snprintf(text, sizeof text, twoBytes ? "<%.4X>" : "<%.2X>", code);
    return text;
}

// UTF-16BE in hexadecimal, a character above U+FFFF as its surrogate pair.
std::string utf16(const std::wstring& text)
{
    std::string result = "<";
    char unit[8];
    for (wchar_t c : text)
    {
        const unsigned value = unsigned(c);
        if (value > 0xFFFF)
        {
            // For U+1F600 the offset is 0xF600: its upper bits 0x3D give D83D and its lower ten
            // bits 0x200 give DE00, so the result is D83DDE00.
            std::snprintf(unit, sizeof unit, "%.4X", 0xD800 + ((value - 0x10000) >> 10));
            result += unit;
            std::snprintf(unit, sizeof unit, "%.4X", 0xDC00 + ((value - 0x10000) & 0x3FF));
        }
        else
            std::snprintf(unit, sizeof unit, "%.4X", value);
        result += unit;
    }
    return result + ">";
}

// Lines in blocks of at most a hundred, each block opened by its count.
void writeBlocks(std::string& out, const std::vector<std::string>& lines, const char* begin, const char* end)
{
    // 250 lines give blocks of 100, 100 and 50; no lines give no block at all.
    for (size_t first = 0; first < lines.size(); first += LinesPerBlock)
    {
        const size_t count = std::min<size_t>(LinesPerBlock, lines.size() - first);
        out += std::to_string(count) + " " + begin + EndOfLine;
        for (size_t i = first; i < first + count; ++i)
            out += lines[i] + EndOfLine;
        out += std::string(end) + EndOfLine;
    }
}

// A run of codes from first to last; character belongs to first, and each later code takes the
// next one. For a ligature it is 0.
struct CRange
{
    unsigned int first, last;
    wchar_t character;
};

} // namespace

void CUnicodeCMapObjectImpl::AddTranslation(unsigned int code, wchar_t character, bool twoBytes)
{
    // In the list a character of 0 marks a ligature, so it cannot be a translation.
    if (character == 0)
        ORV_INTERNAL_ERROR();
    // Keyed by a one-character string so that single characters and ligatures share the map.
    m_inverse[std::wstring(1, character)] = {code, twoBytes};
    CTable& t = table(twoBytes);
    // The first translation of a code stays; a later one is not listed either.
    if (!t.forward.emplace(code, character).second)
        return;
    t.list.push_back({code, character, {}});
    t.sorted = false;
}

wchar_t CUnicodeCMapObjectImpl::GetTranslation(unsigned int code, bool twoBytes) const
{
    const auto& forward = table(twoBytes).forward;
    const auto found = forward.find(code);
    // 0 also comes back for a code that has only a ligature, as those are not put into forward.
    return found != forward.end() ? found->second : 0;
}

bool CUnicodeCMapObjectImpl::InverseTranslate(wchar_t character, unsigned int& code, bool& twoBytes) const
{
    return InverseTranslate(character, Orv::CUnicodeString(), code, twoBytes);
}

void CUnicodeCMapObjectImpl::AddLigatureTranslation(unsigned int code, const Orv::CUnicodeString& text,
                                                    bool twoBytes)
{
    if (text.GetLength() < 2)
        ORV_INTERNAL_ERROR();
    CTable& t = table(twoBytes);
    t.list.push_back({code, 0, std::wstring(text.GetView())});
    t.sorted = false;
    m_inverse.emplace(std::wstring(text.GetView()), CCode{code, twoBytes});
}

void CUnicodeCMapObjectImpl::sort(CTable& t)
{
    // Stable: of several entries of one code, the first given comes first.
    if (!t.sorted)
        std::stable_sort(t.list.begin(), t.list.end(),
                         [](const CSymbolCodeToUnicode& a, const CSymbolCodeToUnicode& b)
                         { return a.Code < b.Code; });
    t.sorted = true;
}

Orv::CUnicodeString CUnicodeCMapObjectImpl::GetLigatureTranslation(unsigned int code, bool twoBytes)
{
    CTable& t = table(twoBytes);
    sort(t);
    // Lands one past the last entry of the code; the loop then steps back over that code's entries
    // until it meets one with a character of 0.
    auto found = std::upper_bound(t.list.begin(), t.list.end(), code,
                                  [](unsigned int c, const CSymbolCodeToUnicode& e) { return c < e.Code; });
    while (found != t.list.begin() && (found - 1)->Code == code)
    {
        --found;
        if (found->Character == 0)
            return Orv::CUnicodeString(found->Text.c_str());
    }
    return Orv::CUnicodeString();
}

bool CUnicodeCMapObjectImpl::InverseTranslate(wchar_t character, const Orv::CUnicodeString& text,
                                              unsigned int& code, bool& twoBytes) const
{
    // An empty text asks for the single character. On failure code and twoBytes are left as they
    // were.
    const std::wstring key = text.IsEmpty() ? std::wstring(1, character) : std::wstring(text.GetView());
    const auto found = m_inverse.find(key);
    if (found == m_inverse.end())
        return false;
    code = found->second.code;
    twoBytes = found->second.twoBytes;
    return true;
}

// The table as CMap text. Each code is written once (its first translation); a range covers only
// consecutive codes of consecutive characters within one high byte.
std::string CUnicodeCMapObjectImpl::Text()
{
    std::string out =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << "
        "/Registry(Adobe) /Ordering(UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def "
        "/CMapType 2 def";
    out += EndOfLine;
    if (m_vertical)
        out += std::string("/WMode 1 def") + EndOfLine;
    std::vector<std::string> codespaces[2], ranges[2], singles[2];
    for (const bool twoBytes : {true, false})
    {
        CTable& t = table(twoBytes);
        sort(t);
        if (t.list.empty())
            continue;
        const unsigned low = t.list.front().Code, high = t.list.back().Code;
        if (!twoBytes && high > 0xFF)
            ORV_INTERNAL_ERROR();
        // With both tables in use, each high byte gets its own two-byte range: codes 0x0120 to
        // 0x0345 give 0120 to 01FF, 0200 to 02FF and 0300 to 0345.
        std::vector<std::string>& space = codespaces[twoBytes];
        if (twoBytes && table(false).list.empty())
            // The whole two-byte space in one range: readers hold only a few ranges (MuPDF 40), and
            // a font's codes may lie in any number of high bytes.
            space.push_back(hexCode(0, true) + hexCode(0xFFFF, true));
        else if (twoBytes)
            for (unsigned block = low & 0xFF00; block <= (high & 0xFF00); block += 0x100)
                space.push_back(hexCode(std::max(low, block), true) +
                                hexCode(std::min(high, block | 0xFF), true));
        else
            space.push_back(hexCode(low, false) + hexCode(high, false));

        std::vector<CRange> runs;
        // Kept in step with runs: the ligature of a run, or null for characters. The pointers go
        // into t.list, which must not change until they are used.
        std::vector<const CSymbolCodeToUnicode*> entries;
        for (size_t i = 0; i < t.list.size(); ++i)
        {
            const CSymbolCodeToUnicode& e = t.list[i];
            if (i > 0 && t.list[i - 1].Code == e.Code)
                continue;
            // Codes 0x41 to 0x43 for A to C join into one range, but 0x0100 never joins 0x00FF.
            // The entries check matters after a ligature: with its character of 0 at code 0x10, a
            // code 0x11 for U+0001 would seem to continue it.
            if (e.Character != 0 && !runs.empty() && runs.back().last + 1 == e.Code && (e.Code & 0xFF) != 0 &&
                unsigned(runs.back().character) + (e.Code - runs.back().first) == unsigned(e.Character) &&
                entries.back() == nullptr)
            {
                runs.back().last = e.Code;
                continue;
            }
            runs.push_back({e.Code, e.Code, e.Character});
            entries.push_back(e.Character == 0 ? &e : nullptr);
        }
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const CRange& r = runs[i];
            if (entries[i] != nullptr)
                singles[twoBytes].push_back(hexCode(r.first, twoBytes) + " " + utf16(entries[i]->Text));
            else if (r.first == r.last)
                singles[twoBytes].push_back(hexCode(r.first, twoBytes) + " " +
                                            utf16(std::wstring(1, r.character)));
            else
                ranges[twoBytes].push_back(hexCode(r.first, twoBytes) + " " + hexCode(r.last, twoBytes) +
                                           " " + utf16(std::wstring(1, r.character)));
        }
    }
    for (const int kind : {1, 0})
        writeBlocks(out, codespaces[kind], "begincodespacerange", "endcodespacerange");
    for (const int kind : {1, 0})
        writeBlocks(out, ranges[kind], "beginbfrange", "endbfrange");
    for (const int kind : {1, 0})
        writeBlocks(out, singles[kind], "beginbfchar", "endbfchar");
    return out + "endcmap CMapName currentdict/CMap defineresource pop end end";
}

void CUnicodeCMapObjectImpl::FlushToObject()
{
    const std::string text = Text();
    Object()->CreateStream()->Write(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

void CUnicodeCMapObjectImpl::ParseFromFile()
{
    if (m_parsed)
        return;
    auto* stream = dynamic_cast<CPdfObjectStream*>(Object()->GetStream());
    // Without such a stream m_parsed stays false, so a later call tries again.
    if (stream == nullptr)
        return;
    try
    {
        Orv::CPtr<IPdfLexemesSupplier> lexer(new CPdfSyntaxParser(stream->GetReadStream(), cmapBufferSize));
        CPdfLexemesBufferedSupplier lexemes(lexer);
        CCMapParser(lexemes, Orv::CPtr<IUnicodeCMapObject>(this)).Parse();
    }
    catch (Orv::CException* e)
    {
        // What was added before the error stays in the tables, and the object counts as parsed, so
        // the stream is not read again.
        e->Delete();
    }
    m_parsed = true;
}

const CKeyTable& CUnicodeCMapObjectImpl::AllowedKeys() const
{
    // Built on the first call and shared by all objects of the class.
    static constexpr CDictionaryKey rows[] = {{&UseCMapKey, PdfVersion10, false}};
    static const CKeyTable table{rows, StreamKeys};
    return table;
}

} // namespace Pagewright
