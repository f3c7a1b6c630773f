#pragma once

// The lexer of PDF syntax over files, streams and bytes in memory. Used by the objects, the reader, and the
// content and CMap parsers.

#include "PdfLexeme.h"
#include "PdfLexemesSupplier.h"
#include "PdfStreamBuffer.h"

#include "Orv/Memory.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Pagewright
{

// Look-ahead buffer sizes of the lexers over each kind of input.
constexpr int SyntaxParserObjectBufferSize = 512;
constexpr int SyntaxParserStreamBufferSize = 1024;
constexpr int SyntaxParserCompressedObjectsCollectionBufferSize = 2048;
constexpr int SyntaxParserContentStreamBufferSize = 2048;
constexpr int SyntaxParserEofBufferSize = 256;
constexpr int SyntaxParserXrefBufferSize = 1024;
// The reader's search window for cross-reference sections.
constexpr int XrefSearchAreaSize = 512;
// Initial sizes and growth steps of the byte buffers of string and name lexemes.
constexpr int LiteralStringLexemeBufferSize = 1024;
constexpr int LiteralStringLexemeBufferGrowingSize = 1024;
constexpr int PdfNameLexemeBufferSize = 128;
constexpr int PdfNameLexemeBufferGrowingSize = 64;

// The one tokenizer of PDF syntax. It never fails on malformed input: what it cannot read becomes no
// lexeme (null), which callers treat like the end of the data. Lexemes live in the lexer's arena until
// the lexer goes. They are immutable, so the lexemes of delimiters, keywords and the literals true,
// false and null are made once for the process and handed out each time they occur.
class CPdfSyntaxParser : public IPdfLexemesSupplier
{
public:
    CPdfSyntaxParser(Orv::CPtr<Image::CReadImageStream> source, int bufferSize);
    // Over bytes in memory, read where they lie; they must outlive the lexer.
    CPdfSyntaxParser(const unsigned char* data, int size);
    // Over the bytes of a view where they lie, then those of rest, as one source (see CPdfStreamBuffer).
    CPdfSyntaxParser(std::shared_ptr<const unsigned char> view, int viewSize,
                     Orv::CPtr<Image::CReadImageStream> rest, int bufferSize);

    CPdfLexeme* NextLexeme() override;
    // Whether the next lexeme is the command, as NextLexeme would read it, made only when the command's
    // text does not lie whole in the window. A true answer consumes the command; after a false one the
    // lexer stands anywhere up to the end of that lexeme.
    bool NextIsCommand(PdfNames::TPdfCommandToken token);
    // A name that ends inside the window and has no #, given where it lies.
    bool NextPlainName(CLexemeBytes& bytes) override;
    // Bytes consumed so far: before a lexeme is read, the source offset of the first byte not yet
    // turned into lexemes.
    long long GetPosition() const { return m_buffer.GetPosition(); }
    // The source offset of the first byte of the lexeme NextLexeme returned last.
    long long GetLexemeStart() const { return m_lexemeStart; }
    // Whether the stream keyword read last was followed by CR LF or LF alone. The lexer consumes the end
    // of line with the keyword, and before it any blanks; a carriage return alone ends the line too.
    bool StreamLineEndIsProper() const { return m_streamLineEndProper; }
    // For content streams, whose every byte is kept: a stray ")" or ">" is a word of its own instead of
    // being passed over, a hexadecimal string skips what is not a digit instead of ending the data, and a
    // delimiter at the very end still gives its lexeme. Content holds no references: "1 0 R" is two
    // integers and the operator R.
    void SetContentMode() { m_contentMode = true; }
    // What an inline image's dictionary tells of the data that follow the ID just read: their length
    // (-1 when unknown) and, for a filter that marks its end, those bytes. The data may hold E and I
    // between white space, so these decide first where they end; the EI scan is the fallback.
    void ExpectInlineImageData(long long length, std::string_view endMarker)
    {
        m_dataLength = length;
        m_dataEnd = endMarker;
    }

private:
    void start();
    // Room for lexemes: from the lexer's own first block, then from the arena.
    void* take(size_t size)
    {
        const size_t rounded = (size + Orv::CStackManager::Granule - 1) & ~(Orv::CStackManager::Granule - 1);
        if (rounded < size || rounded > sizeof m_firstBlock - m_firstBlockUsed)
            return takeFromArena(size);
        void* p = m_firstBlock + m_firstBlockUsed;
        m_firstBlockUsed += rounded;
        return p;
    }
    void* takeFromArena(size_t size);
    template <class T, class... Args>
    T* make(Args&&... args);
    CLexemeBytes keep(const unsigned char* data, size_t size, bool zeroTerminated = false);
    CLexemeBytes keepScratch(bool zeroTerminated = false)
    {
        return keep(m_scratch.data(), m_scratch.size(), zeroTerminated);
    }

    // Skips the white space in the window; whether it reaches the window's end.
    bool skipWindowBlanks();
    void skipWhiteSpace();
    void skipComment();
    // The blanks and comments before the next lexeme, passed over as NextLexeme does.
    void skipToLexeme();
    CPdfLexeme* regularLexeme();
    // The lexeme of a whole run of regular bytes: a number, a reference, a keyword or a literal.
    CPdfLexeme* classify(const unsigned char* text, size_t size);
    CPdfLexeme* keyword(const unsigned char* text, size_t size);
    // The lexeme of a keyword found in the command table, its text consumed.
    CPdfLexeme* command(PdfNames::TPdfCommandToken token);
    // Consumes the end of line after the stream keyword.
    void streamLineEnd();
    CPdfLexeme* integer(long long value);
    CPdfLexeme* real(const unsigned char* text, size_t size);
    CPdfLexeme* name();
    CPdfLexeme* literalString();
    CPdfLexeme* hexString();
    CPdfLexeme* inlineImageData();
    // Where the data end in the window by the hint of ExpectInlineImageData; -1 when it does not tell.
    long long hintedDataEnd();
    bool referenceAhead(unsigned& generation, int& length);
    static CPdfLexeme* delimiter(TPdfLexemeType kind);

    // Most lexers read one small object: their lexemes fit this block, and the arena takes no memory.
    alignas(16) unsigned char m_firstBlock[1024];
    size_t m_firstBlockUsed = 0;
    Orv::CStackManager m_arena;
    CPdfStreamBuffer m_buffer;
    const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* m_commands;
    const CStringToEnumFastConverter<PdfNames::TPdfNameToken>* m_names;
    bool m_inlineImage = false;
    bool m_contentMode = false;
    bool m_streamLineEndProper = true;
    long long m_lexemeStart = 0;
    long long m_dataLength = -1;
    std::string_view m_dataEnd;
    // Bytes of the lexeme being collected; reused from lexeme to lexeme.
    std::vector<unsigned char> m_scratch;
};

} // namespace Pagewright
