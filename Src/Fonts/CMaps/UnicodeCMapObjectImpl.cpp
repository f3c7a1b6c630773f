/*
 * Keeps a font's code-to-text mappings as an append-only list of entries and answers lookups from
 * interval maps built over it. The public adders end in one private add, which checks the input
 * and appends to m_entries without touching the maps. A lookup first brings its map up to the
 * list, so const methods change mutable caches, and the order of entries decides which mapping
 * wins. ParseFromFile feeds the same adders through the reader with m_reading set, which lets its
 * entries override earlier ones. Text turns the table back into CMap source for FlushToObject.
 */
#include "UnicodeCMapObjectImpl.h"

#include "PdfLexemesBufferedSupplier.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntaxParser.h"
#include "UnicodeCMapReader.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

// At namespace scope because the constexpr rows in AllowedKeys hold its address, which must be
// that of an object with static storage.
const Orv::CString UseCMapKey{"UseCMap"};

// Lines end in a carriage return, as the writer always wrote them.
constexpr char EndOfLine = '\r';
constexpr int LinesPerBlock = 100;

// At least digits upper-case hexadecimal digits, more where the value needs them (as printf's %.4X).
void appendHex(std::string& out, unsigned int value, int digits)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    // The test digits < 8 comes first so that the shift stays below the 32 bits of the value. With
    // 4 digits asked for, 0x1F600 gets 5.
    while (digits < 8 && value >> (4 * digits) != 0)
        ++digits;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += Digits[(value >> shift) & 0xF];
}

// The padding carries the code's length: 0x41 becomes <41> as a one-byte code and <0041> as a
// two-byte one, and a reader takes them for different codes.
std::string hexCode(unsigned int code, bool twoBytes)
{
    std::string text = "<";
    appendHex(text, code, twoBytes ? 4 : 2);
    return text + ">";
}

// UTF-16BE in hexadecimal, a character above U+FFFF as its surrogate pair.
std::string utf16(const std::wstring& text)
{
    std::string result = "<";
    // Four digits a character and the two brackets; a surrogate pair takes eight, and the string
    // then grows by itself.
    result.reserve(4 * text.size() + 2);
    for (wchar_t c : text)
    {
        const unsigned value = unsigned(c);
        if (value > 0xFFFF)
        {
            // U+1F600 leaves 0xF600 after the subtraction: its upper bits 0x3D give D83D, its low
            // ten bits 0x200 give DE00.
            appendHex(result, 0xD800 + ((value - 0x10000) >> 10), 4);
            appendHex(result, 0xDC00 + ((value - 0x10000) & 0x3FF), 4);
        }
        else
            appendHex(result, value, 4);
    }
    return result + ">";
}

// Lines in blocks of at most a hundred, each block opened by its count.
void writeBlocks(std::string& out, const std::vector<std::string>& lines, const char* begin, const char* end)
{
    // 250 lines make blocks of 100, 100 and 50. An empty list writes nothing, not even a block
    // with a count of 0.
    for (size_t first = 0; first < lines.size(); first += LinesPerBlock)
    {
        const size_t count = std::min<size_t>(LinesPerBlock, lines.size() - first);
        out += std::to_string(count) + " " + begin + EndOfLine;
        for (size_t i = first; i < first + count; ++i)
            out += lines[i] + EndOfLine;
        out += std::string(end) + EndOfLine;
    }
}

// A run of codes written as one line: codes first to last translate to text, then to text with its last
// character one up, and so on.
struct CRun
{
    // Both ends are inclusive, so a single code has first equal to last.
    unsigned int first, last;
    std::wstring text;
};

// A range line counts neither its codes nor its text's last byte over a multiple of 256, as readers
// count only the last byte.
bool continues(const CRun& run, unsigned int code, const std::wstring& text)
{
    // Tells whether a code can extend the run. With 0x41 to 0x45 running from "A", code 0x46 joins
    // with "F", as 0x46 is 0x41 + 5; code 0x100 starts a new run whatever its text. The low byte
    // of a character above U+FFFF is also that of its low surrogate, so the test on the text holds
    // for pairs too.
    return run.last + 1 == code && (code & 0xFF) != 0 && (unsigned(text.back()) & 0xFF) != 0 &&
           text.size() == run.text.size() &&
           unsigned(text.back()) == unsigned(run.text.back()) + (code - run.first) &&
           std::equal(text.begin(), text.end() - 1, run.text.begin());
}

} // namespace

CSymbolCodeToUnicode::CSymbolCodeToUnicode(unsigned int code, wchar_t character)
    : Code(code), Character(character)
{
    // The character 0 is what marks a ligature: add then takes Text instead, which this
    // constructor leaves empty.
    if (character == 0)
        ORV_INTERNAL_ERROR();
}

CSymbolCodeToUnicode::CSymbolCodeToUnicode(unsigned int code, const Orv::CUnicodeString& text)
    : Code(code), Text(text)
{
    if (text.IsEmpty())
        ORV_INTERNAL_ERROR();
}

void CUnicodeCMapObjectImpl::add(const CSymbolCodeToUnicode& translation, bool twoBytes)
{
    // Both forms become a text over a range of one code, so the rest of the class deals with one
    // kind of entry.
    add(translation.Code, translation.Code,
        translation.Character != 0 ? std::wstring(1, translation.Character)
                                   : std::wstring(translation.Text.GetView()),
        twoBytes);
}

void CUnicodeCMapObjectImpl::add(unsigned int low, unsigned int high, std::wstring text, bool twoBytes)
{
    // Guards what the lookups rely on: text.back() needs a text that is not empty, and 0 means "no
    // translation" to callers of GetTranslation. The sum is taken in 64 bits so that a wide range
    // cannot wrap past the limit.
    if (high < low || text.empty() || (text.size() == 1 && text[0] == 0) ||
        (high > low && (unsigned long long)unsigned(text.back()) + (high - low) > 0x10FFFF))
        ORV_INTERNAL_ERROR();
    // Surrogates are no characters: the codes a range of characters gives them translate to nothing.
    constexpr unsigned FirstSurrogate = 0xD800, LastSurrogate = 0xDFFF;
    const unsigned first = unsigned(text[0]), last = first + (high - low);
    // Codes 0 to 0xFFF from U+D700 on would reach U+E6FF. They become two entries: 0 to 0xFF from
    // U+D700, and 0x900 to 0xFFF from U+E000. A range wholly inside the surrogates adds no entry.
    if (text.size() == 1 && first <= LastSurrogate && last >= FirstSurrogate)
    {
        if (first < FirstSurrogate)
            m_entries.push_back({low, low + (FirstSurrogate - 1 - first), text, twoBytes, m_reading});
        if (last > LastSurrogate)
            m_entries.push_back({low + (LastSurrogate + 1 - first), high,
                                 std::wstring(1, wchar_t(LastSurrogate + 1)), twoBytes, m_reading});
        return;
    }
    m_entries.push_back({low, high, std::move(text), twoBytes, m_reading});
}

void CUnicodeCMapObjectImpl::bringUp(CView& view, bool twoBytes, TAdd add) const
{
    // A count is enough to know what is missing because entries are appended and not changed or
    // removed. They must go in by ascending index, since the maps settle overlaps by which entry
    // came first.
    for (; view.made < m_entries.size(); ++view.made)
        add(view.map, m_entries[view.made], view.made, twoBytes);
}

const CIntervalMap& CUnicodeCMapObjectImpl::characters(bool twoBytes) const
{
    return view(table(twoBytes).characters, twoBytes,
                [](CIntervalMap& map, const CEntry& entry, size_t index, bool twoBytes)
                {
                    // An entry read from the stream goes in even when it is a ligature, so that it
                    // hides a character given earlier; GetTranslation then sees the longer text
                    // and returns 0.
                    if (entry.twoBytes == twoBytes && entry.replaces)
                        map.Assign(entry.low, entry.high, index);
                    else if (entry.twoBytes == twoBytes && entry.text.size() == 1)
                        map.Fill(entry.low, entry.high, index);
                });
}

const CIntervalMap& CUnicodeCMapObjectImpl::ligatures(bool twoBytes) const
{
    return view(table(twoBytes).ligatures, twoBytes,
                [](CIntervalMap& map, const CEntry& entry, size_t index, bool twoBytes)
                {
                    // The mirror case: a single character read from the stream hides an older
                    // ligature, and GetLigatureTranslation returns an empty text. Among ligatures
                    // added by calls the later one wins, unlike characters.
                    if (entry.twoBytes == twoBytes && (entry.replaces || entry.text.size() > 1))
                        map.Assign(entry.low, entry.high, index);
                });
}

const CIntervalMap& CUnicodeCMapObjectImpl::written(bool twoBytes) const
{
    return view(table(twoBytes).written, twoBytes,
                [](CIntervalMap& map, const CEntry& entry, size_t index, bool twoBytes)
                {
                    // Here characters and ligatures compete for a code. If code 5 is given "A" and
                    // then "fi" by calls, both lookups answer with their own kind, but the text
                    // written maps it to "A".
                    if (entry.twoBytes == twoBytes && entry.replaces)
                        map.Assign(entry.low, entry.high, index);
                    else if (entry.twoBytes == twoBytes)
                        map.Fill(entry.low, entry.high, index);
                });
}

std::wstring CUnicodeCMapObjectImpl::textOf(const CIntervalMap::CInterval& interval, unsigned int code) const
{
    const CEntry& entry = m_entries[interval.index];
    std::wstring text = entry.text;
    // Counts from entry.low, not interval.low: a later entry may have cut the interval, and its
    // start would then give the wrong offset. For an entry 0x20 to 0x7E from U+0020, code 0x41
    // gives U+0041.
    text.back() = wchar_t(unsigned(text.back()) + (code - entry.low));
    return text;
}

void CUnicodeCMapObjectImpl::AddTranslation(unsigned int code, wchar_t character, bool twoBytes)
{
    add(CSymbolCodeToUnicode(code, character), twoBytes);
}

void CUnicodeCMapObjectImpl::AddLigatureTranslation(unsigned int code, const Orv::CUnicodeString& text,
                                                    bool twoBytes)
{
    // A text of one character belongs in AddTranslation; here it is an internal error.
    if (text.GetLength() < 2)
        ORV_INTERNAL_ERROR();
    add(CSymbolCodeToUnicode(code, text), twoBytes);
}

void CUnicodeCMapObjectImpl::AddRangeTranslation(unsigned int low, unsigned int high,
                                                 const Orv::CUnicodeString& text, bool twoBytes)
{
    add(low, high, std::wstring(text.GetView()), twoBytes);
}

wchar_t CUnicodeCMapObjectImpl::GetTranslation(unsigned int code, bool twoBytes) const
{
    const CIntervalMap::CInterval* found = characters(twoBytes).Find(code);
    // The map may hold a ligature from the stream for this code, which counts as no character.
    if (found == nullptr || m_entries[found->index].text.size() != 1)
        return 0;
    const CEntry& entry = m_entries[found->index];
    return wchar_t(unsigned(entry.text[0]) + (code - entry.low));
}

Orv::CUnicodeString CUnicodeCMapObjectImpl::GetLigatureTranslation(unsigned int code, bool twoBytes)
{
    const CIntervalMap::CInterval* found = ligatures(twoBytes).Find(code);
    return found != nullptr && m_entries[found->index].text.size() > 1
               ? Orv::CUnicodeString(textOf(*found, code).c_str())
               : Orv::CUnicodeString();
}

bool CUnicodeCMapObjectImpl::InverseTranslate(wchar_t character, unsigned int& code, bool& twoBytes) const
{
    return InverseTranslate(character, Orv::CUnicodeString(), code, twoBytes);
}

bool CUnicodeCMapObjectImpl::InverseTranslate(wchar_t character, const Orv::CUnicodeString& text,
                                              unsigned int& code, bool& twoBytes) const
{
    CCID found;
    // A text that is not empty takes precedence and the character is then ignored. On failure code
    // and twoBytes keep the caller's values.
    if (!Find({text.IsEmpty() ? character : wchar_t(0), text}, found))
        return false;
    code = found.Code;
    twoBytes = found.TwoBytes;
    return true;
}

bool CUnicodeCMapObjectImpl::Find(const CSymbol& symbol, CCID& where) const
{
    if (symbol.Text.IsEmpty() && symbol.Character == 0)
        return false;
    // A text of one character gives the same key as the bare character, so both forms find the
    // same code.
    const std::wstring key =
        symbol.Text.IsEmpty() ? std::wstring(1, symbol.Character) : std::wstring(symbol.Text.GetView());
    const CIntervalMap* map;
    if (key.size() > 1)
    {
        // Has its own counter because the ligatures are spread over one interval map for each
        // prefix. Codes 5 to 7 from "fi" are stored under "f" as the interval "i" to "k", so "fj"
        // is found as 5 + 1 = 6.
        for (; m_inverseLigaturesMade < m_entries.size(); ++m_inverseLigaturesMade)
        {
            const CEntry& entry = m_entries[m_inverseLigaturesMade];
            const unsigned int last = unsigned(entry.text.back());
            if (entry.text.size() > 1)
                m_inverseLigatures[entry.text.substr(0, entry.text.size() - 1)].Fill(
                    last, last + (entry.high - entry.low), m_inverseLigaturesMade);
        }
        const auto found = m_inverseLigatures.find(key.substr(0, key.size() - 1));
        if (found == m_inverseLigatures.end())
            return false;
        map = &found->second;
    }
    else
        map = &view(m_inverseCharacters, false,
                    [](CIntervalMap& inverse, const CEntry& entry, size_t index, bool)
                    {
                        // One view serves both code lengths, so the length passed to view goes
                        // unread here and the result takes it from the entry. Assign lets the
                        // later entry win, where the ligatures above use Fill.
                        const unsigned int last = unsigned(entry.text.back());
                        if (entry.text.size() == 1)
                            inverse.Assign(last, last + (entry.high - entry.low), index);
                    });
    const CIntervalMap::CInterval* found = map->Find(unsigned(key.back()));
    if (found == nullptr)
        return false;
    const CEntry& entry = m_entries[found->index];
    where = {entry.low + (unsigned(key.back()) - unsigned(entry.text.back())), entry.twoBytes};
    return true;
}

std::vector<CSymbolToUnicodeRange> CUnicodeCMapObjectImpl::CodespaceRanges(unsigned int low,
                                                                           unsigned int high)
{
    std::vector<CSymbolToUnicodeRange> pieces;
    // Codes 0x0120 to 0x0305 give 0120-01FF, 0200-02FF and 0300-0305. The masks keep blocks within
    // 0xFF00, so the codes must be two-byte ones.
    for (unsigned block = low & 0xFF00; block <= (high & 0xFF00); block += 0x100)
        pieces.push_back({std::max(low, block), std::min(high, block | 0xFF), 0});
    return pieces;
}

// The table as CMap text. Each code is written once (its first translation); a range covers only
// consecutive codes within one high byte whose texts count on in their last character.
std::string CUnicodeCMapObjectImpl::Text()
{
    std::string out =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << "
        "/Registry(Adobe) /Ordering(UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def "
        "/CMapType 2 def";
    out += EndOfLine;
    if (m_vertical)
        out += std::string("/WMode 1 def") + EndOfLine;
    // Indexed by twoBytes: 0 for one-byte codes, 1 for two-byte codes. The lines are gathered
    // first because the output groups them by kind of block, not by code length.
    std::vector<std::string> codespaces[2], ranges[2], singles[2];
    for (const bool twoBytes : {true, false})
    {
        // The runs as the entries' intervals give them, cut where a line must end and joined where
        // consecutive ones count on.
        std::vector<CRun> runs;
        for (const CIntervalMap::CInterval& interval : written(twoBytes))
            for (unsigned long long code = interval.low; code <= interval.high;)
            {
                std::wstring text = textOf(interval, unsigned(code));
                // The line ends at the nearest of three limits: the interval's end, the end of the
                // code's high byte, and the code whose text reaches a last byte of 0xFF. For 0x50
                // to 0x230 from U+0080 the first piece ends at 0xCF (U+00FF), the next at 0xFF.
                const unsigned int last = unsigned(std::min<unsigned long long>(
                    {interval.high, code | 0xFF, code + (0xFF - (unsigned(text.back()) & 0xFF))}));
                // Only the end moves; the run keeps the text of its first code. This is how codes
                // added one by one come out as a single range.
                if (!runs.empty() && continues(runs.back(), unsigned(code), text))
                    runs.back().last = last;
                else
                    runs.push_back({unsigned(code), last, std::move(text)});
                // The counter is wider than a code, so an interval that ends at the highest
                // unsigned value still ends the loop instead of wrapping to 0.
                code = last + 1ULL;
            }
        if (runs.empty())
            continue;
        // Relies on the map giving its intervals in ascending order, as does the joining of runs
        // above.
        const unsigned low = runs.front().first, high = runs.back().last;
        // A larger code would get more than two digits from hexCode and so be written with another
        // length.
        if (!twoBytes && high > 0xFF)
            ORV_INTERNAL_ERROR();
        std::vector<std::string>& space = codespaces[twoBytes];
        // The full range would claim each possible first byte, leaving none to one-byte codes.
        // When the table has both lengths, the two-byte space is therefore kept to the blocks
        // between its lowest and highest code.
        if (twoBytes && written(false).IsEmpty())
            // The whole two-byte space in one range: readers hold only a few ranges (MuPDF 40), and
            // a font's codes may lie in any number of high bytes.
            space.push_back(hexCode(0, true) + hexCode(0xFFFF, true));
        else if (twoBytes)
            for (const CSymbolToUnicodeRange& piece : CodespaceRanges(low, high))
                space.push_back(hexCode(piece.First, true) + hexCode(piece.Last, true));
        else
            space.push_back(hexCode(low, false) + hexCode(high, false));
        for (const CRun& run : runs)
            if (run.first == run.last)
                singles[twoBytes].push_back(hexCode(run.first, twoBytes) + " " + utf16(run.text));
            else
                ranges[twoBytes].push_back(hexCode(run.first, twoBytes) + " " + hexCode(run.last, twoBytes) +
                                           " " + utf16(run.text));
    }
    // The codespace goes before the mappings, which use the code lengths it declares.
    for (const int kind : {1, 0})
        writeBlocks(out, codespaces[kind], "begincodespacerange", "endcodespacerange");
    for (const int kind : {1, 0})
        writeBlocks(out, ranges[kind], "beginbfrange", "endbfrange");
    for (const int kind : {1, 0})
        writeBlocks(out, singles[kind], "beginbfchar", "endbfchar");
    // The two closing ends match the two begins of the header, one for the CIDInit resource and
    // one for the 12-entry dictionary.
    return out + "endcmap CMapName currentdict/CMap defineresource pop end end";
}

void CUnicodeCMapObjectImpl::FlushToObject()
{
    // Writes what the table holds now: mappings in an existing stream are included once
    // ParseFromFile has read them.
    const std::string text = Text();
    Object()->CreateStream()->Write(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

void CUnicodeCMapObjectImpl::ParseFromFile()
{
    // A second reading would append the stream's entries again and let them override translations
    // added since the first.
    if (m_parsed)
        return;
    // Without a stream m_parsed stays false, so a later call looks again.
    auto* stream = dynamic_cast<CPdfObjectStream*>(Object()->GetStream());
    if (stream == nullptr)
        return;
    // A file's later mapping of a code replaces an earlier one, as other readers take it.
    m_reading = true;
    // The destructor clears the flag on each way out, the rethrow below included. Were it left
    // set, translations added later by calls would count as read from the stream and replace
    // earlier ones.
    const struct CRead
    {
        bool& reading;
        ~CRead() { reading = false; }
    } read{m_reading};
    try
    {
        Orv::CPtr<IPdfLexemesSupplier> lexer(new CPdfSyntaxParser(stream->GetReadStream(), cmapBufferSize));
        CPdfLexemesBufferedSupplier lexemes(lexer);
        // The reader calls back into the Add methods of this object, so mappings read before a
        // failure are already in the table and stay there.
        CUnicodeCMapReader(*this).Read(lexemes);
    }
    catch (Orv::CException* e)
    {
        if (Orv::IsWarningRouteStopped())
            throw; // a refused repair fails the read, and the map is read again when next asked for
        e->Delete();
    }
    // Also reached after a failure that was caught and deleted above, so such a stream is not read
    // again.
    m_parsed = true;
}

const CKeyTable& CUnicodeCMapObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&UseCMapKey, PdfVersion10, false}};
    static const CKeyTable table{rows, StreamKeys};
    return table;
}

} // namespace Pagewright
