#pragma once

// The one parser of CMap syntax, over the lexer. Used for the ToUnicode CMaps of fonts and for the
// predefined CMaps of the resource files.

#include "PdfLexeme.h"
#include "PdfLexemesBufferedSupplier.h"

#include <span>
#include <string_view>
#include <vector>

namespace Pagewright
{

// Reads the statements of a CMap that its target asks for and hands their operands to the target, which
// gives them their meaning. Every other lexeme (other keywords, numbers, strings, dictionaries, arrays, the
// statements the target does not read) is passed over one by one. A block is read entry by entry up to
// its closing keyword, whatever count stands before it. The first structural fault (the data ending inside
// a statement, a code that is not a string, a block closed by another keyword, an array element that is
// not a string) is the target's failure, which ends the parse.
class CCMapParser
{
public:
    // The statements a target reads, as a mask.
    enum TStatement : unsigned
    {
        ReadCodeSpaceRanges = 1 << 0, // begincodespacerange: low and high codes
        ReadCidRanges = 1 << 1,       // begincidrange: low and high codes, an integer
        ReadCidChars = 1 << 2,        // begincidchar: a code, an integer
        ReadBfChars = 1 << 3,         // beginbfchar: a code and any lexeme
        ReadBfRanges = 1 << 4,        // beginbfrange: low and high codes, any lexeme or an array of strings
        ReadUseCMap = 1 << 5,         // usecmap, after the name it takes
        ReadWritingMode = 1 << 6,     // /WMode and, when it is an integer, one lexeme more (def)
        ReadCidCount = 1 << 7,        // /CIDCount and an integer
        ReadSystemInfo = 1 << 8,      // /CIDSystemInfo: its keys and values, up to end or >>
    };

    class ITarget
    {
    public:
        virtual unsigned Statements() const = 0;
        // Raises the failure that ends the parse.
        [[noreturn]] virtual void Failure() = 0;
        // Codes are the bytes of strings.
        virtual void CodeSpaceRange(CLexemeBytes, CLexemeBytes) {}
        virtual void CidRange(CLexemeBytes, CLexemeBytes, long long) {}
        virtual void CidChar(CLexemeBytes, long long) {}
        virtual void BfChar(CLexemeBytes, const CPdfLexeme&) {}
        // For an array destination, the "[" and the bytes of its strings.
        virtual void BfRange(CLexemeBytes, CLexemeBytes, const CPdfLexeme&, std::span<const CLexemeBytes>) {}
        // The lexeme before the keyword: a name, or anything else that stands there.
        virtual void UseCMap(const CPdfLexeme*) {}
        virtual void WritingMode(long long) {}
        // False ends the parse.
        virtual bool CidCount(long long) { return true; }
        virtual void SystemInfo(std::string_view, const CPdfLexeme&) {}

    protected:
        ~ITarget() = default;
    };

    CCMapParser(CPdfLexemesBufferedSupplier& lexemes, ITarget& target);
    CCMapParser(const CCMapParser&) = delete;
    CCMapParser& operator=(const CCMapParser&) = delete;

    // Reads to the end of the lexemes (true), or up to a CidCount answered false; a failure is raised.
    bool Parse();

private:
    // Whether to go on.
    bool statement(const CPdfLexeme& lexeme, const CPdfLexeme* previous);
    // Every entry of a block takes these: inline.
    CPdfLexeme& next()
    {
        CPdfLexeme* lexeme = m_lexemes.NextLexeme();
        if (lexeme == nullptr)
            m_target.Failure();
        return *lexeme;
    }
    // The first lexeme of a block's next entry; null at the keyword that closes the block.
    const CPdfLexeme* entry(std::string_view end)
    {
        const CPdfLexeme& lexeme = next();
        if (lexeme.GetType() != PdfLexemeCommand && lexeme.GetType() != PdfLexemeUndefined)
            return &lexeme;
        closes(lexeme, end);
        return nullptr;
    }
    // A keyword must close the block.
    void closes(const CPdfLexeme& keyword, std::string_view end);
    CLexemeBytes code(const CPdfLexeme& lexeme)
    {
        if (lexeme.GetType() != PdfLexemeString)
            m_target.Failure();
        return static_cast<const CPdfStringLexeme&>(lexeme).GetBytes();
    }
    long long integer(const CPdfLexeme& lexeme);
    // The entries of the blocks, from their first lexeme on.
    void codeSpaceRange(const CPdfLexeme& first);
    void cidRange(const CPdfLexeme& first);
    void cidChar(const CPdfLexeme& first);
    void bfChar(const CPdfLexeme& first);
    void bfRange(const CPdfLexeme& first);
    void systemInfo();

    struct CBlock
    {
        std::string_view begin, end;
        TStatement statement;
        void (CCMapParser::*entry)(const CPdfLexeme& first);
    };
    static const CBlock Blocks[];

    CPdfLexemesBufferedSupplier& m_lexemes;
    ITarget& m_target;
    const unsigned m_statements;
    std::vector<CLexemeBytes> m_elements; // of the array being read
};

} // namespace Pagewright
