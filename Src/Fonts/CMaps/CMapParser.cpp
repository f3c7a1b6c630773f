/*
 * Walks the lexemes of a CMap and passes the operands of the statements its target wants to that
 * target. Parse takes one lexeme at a time and lets statement decide whether it starts something;
 * if so, the reader for it pulls the operands through next, which fails when the data runs out.
 * Blocks are driven by the Blocks table, so a new kind needs a row, a mask bit and an entry
 * reader.
 */
#include "CMapParser.h"

#include "PdfNames.h"

namespace Pagewright
{

namespace
{

// The text of a keyword, found in the command table or not; empty for every other lexeme.
std::string_view keyword(const CPdfLexeme& lexeme)
{
    // Known commands carry only an index into the table, while unknown words carry their own
    // bytes. The result is a view and owns no text.
    if (lexeme.GetType() == PdfLexemeCommand)
        return PdfNames::PdfCommandsTable[lexeme.GetCommand()].name;
    if (lexeme.GetType() == PdfLexemeUndefined)
    {
        const CLexemeBytes text = static_cast<const CPdfUndefinedLexeme&>(lexeme).GetBytes();
        return {reinterpret_cast<const char*>(text.Data), size_t(text.Size)};
    }
    return {};
}

// The text of a name up to a decoded #00, as names are taken.
std::string_view nameOf(const CPdfLexeme& lexeme)
{
    // The cast is unchecked: callers must have seen PdfLexemeName first.
    const auto& name = static_cast<const CPdfNameLexeme&>(lexeme);
    return {reinterpret_cast<const char*>(name.GetBytes().Data), size_t(name.GetTextSize())};
}

} // namespace

// The blocks, by the keywords that open and close them, and the reader of one entry.
const CCMapParser::CBlock CCMapParser::Blocks[] = {
    {"begincodespacerange", "endcodespacerange", ReadCodeSpaceRanges, &CCMapParser::codeSpaceRange},
    {"begincidrange", "endcidrange", ReadCidRanges, &CCMapParser::cidRange},
    {"begincidchar", "endcidchar", ReadCidChars, &CCMapParser::cidChar},
    {"beginbfchar", "endbfchar", ReadBfChars, &CCMapParser::bfChar},
    {"beginbfrange", "endbfrange", ReadBfRanges, &CCMapParser::bfRange},
};

// The target is asked for its mask once, here, so it must be able to answer before the parser is
// made, and later changes have no effect.
CCMapParser::CCMapParser(CPdfLexemesBufferedSupplier& lexemes, ITarget& target)
    : m_lexemes(lexemes), m_target(target), m_statements(target.Statements())
{
}

bool CCMapParser::Parse()
{
    const CPdfLexeme* previous = nullptr;
    while (const CPdfLexeme* lexeme = m_lexemes.NextLexeme())
    {
        if (!statement(*lexeme, previous))
            return false;
        // The last lexeme the statement took: the one before whatever comes next.
        previous = m_lexemes.GetFutureLexeme(0);
    }
    return true;
}

bool CCMapParser::statement(const CPdfLexeme& lexeme, const CPdfLexeme* previous)
{
    const auto reads = [this](TStatement statement) { return (m_statements & statement) != 0; };
    if (lexeme.GetType() == PdfLexemeName)
    {
        const std::string_view name = nameOf(lexeme);
        // A value that is not an integer is taken and dropped without a failure, unlike the one of
        // CIDCount.
        if (name == "WMode" && reads(ReadWritingMode))
        {
            const CPdfLexeme& mode = next();
            if (mode.GetType() == PdfLexemeInteger)
            {
                m_target.WritingMode(mode.GetIntegerNumber());
                next();
            }
        }
        else if (name == "CIDCount" && reads(ReadCidCount))
            return m_target.CidCount(integer(next()));
        else if (name == "CIDSystemInfo" && reads(ReadSystemInfo))
            systemInfo();
        return true;
    }
    const std::string_view word = keyword(lexeme);
    // The operand stands before this keyword and has already been passed over, which is why Parse
    // carries the previous lexeme along.
    if (word == "usecmap" && reads(ReadUseCMap))
        m_target.UseCMap(previous);
    // Each turn of the inner loop reads one entry, and an empty block reads none. In "5
    // begincidchar <01> 7 endcidchar" the 5 is ignored and one entry is delivered. If the target
    // does not read the block, only its opening word is skipped here and Parse passes over the
    // contents.
    for (const CBlock& block : Blocks)
        if (word == block.begin && reads(block.statement))
            while (const CPdfLexeme* first = entry(block.end))
                (this->*block.entry)(*first);
    return true;
}

void CCMapParser::closes(const CPdfLexeme& lexeme, std::string_view end)
{
    if (keyword(lexeme) != end)
        m_target.Failure();
}

long long CCMapParser::integer(const CPdfLexeme& lexeme)
{
    if (lexeme.GetType() != PdfLexemeInteger)
        m_target.Failure();
    return lexeme.GetIntegerNumber();
}

void CCMapParser::codeSpaceRange(const CPdfLexeme& first)
{
    const CLexemeBytes low = code(first);
    m_target.CodeSpaceRange(low, code(next()));
}

void CCMapParser::cidRange(const CPdfLexeme& first)
{
    // The operands are taken in separate statements because C++ does not fix the order in which
    // arguments are evaluated; two next() calls in one argument list could swap them.
    const CLexemeBytes low = code(first);
    const CLexemeBytes high = code(next());
    m_target.CidRange(low, high, integer(next()));
}

void CCMapParser::cidChar(const CPdfLexeme& first)
{
    const CLexemeBytes source = code(first);
    m_target.CidChar(source, integer(next()));
}

void CCMapParser::bfChar(const CPdfLexeme& first)
{
    const CLexemeBytes source = code(first);
    m_target.BfChar(source, next());
}

void CCMapParser::bfRange(const CPdfLexeme& first)
{
    const CLexemeBytes low = code(first);
    const CLexemeBytes high = code(next());
    const CPdfLexeme& destination = next();
    // Cleared for every range, so a destination that is not an array comes with an empty list. For
    // <00> <02> [<0041> <0042> <0043>] the list has three elements; whether that fits the range is
    // left to the target.
    m_elements.clear();
    if (destination.GetType() == PdfLexemeArrayBegin)
        for (const CPdfLexeme* element = &next(); element->GetType() != PdfLexemeArrayEnd; element = &next())
            m_elements.push_back(code(*element));
    m_target.BfRange(low, high, destination, m_elements);
}

// Its two forms: "3 dict dup begin /Registry (Adobe) def ... end" and "<< /Registry (Adobe) ... >>".
void CCMapParser::systemInfo()
{
    // Words such as dict, dup, begin and def are not names and are passed over, so both forms
    // share this loop. The lexeme after a key is always taken as its value, and is therefore never
    // mistaken for a key or for the end.
    for (const CPdfLexeme* lexeme = &next();
         lexeme->GetType() != PdfLexemeDictEnd && keyword(*lexeme) != "end"; lexeme = &next())
        if (lexeme->GetType() == PdfLexemeName)
        {
            const std::string_view key = nameOf(*lexeme);
            m_target.SystemInfo(key, next());
        }
}

} // namespace Pagewright
