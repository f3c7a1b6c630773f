#pragma once

// The parser of content streams into content items. Used by the content lists.

#include "IContent.h"
#include "PdfNames.h"
#include "TextContentString.h"

#include "Orv/String.h"

#include <vector>

namespace Pagewright
{

// One lexeme of a content stream, with the place of its bytes so that operators the content model does
// not hold are kept exactly as they were read.
struct CContentToken
{
    enum TKind
    {
        End,
        Number,
        Name,
        String,
        ArrayBegin,
        ArrayEnd,
        DictBegin,
        DictEnd,
        // true, false, null, { and }: operands without a typed use here.
        Other,
        // An operator or any other word.
        Word,
    };
    TKind kind = End;
    int start = 0;
    int end = 0;
    float number = 0;
    // Names without their slash and with #xx decoded; strings decoded; numbers and words as read.
    Orv::CString bytes;
    // An operator's token in the command table; -1 for a word that is not in it.
    PdfNames::TPdfCommandToken command = PdfNames::TPdfCommandToken(-1);
};

// What an inline image's dictionary tells of its data's length; -1 for what it does not give.
struct CInlineImageHeader
{
    long long width = -1, height = -1, bitsPerComponent = -1, length = -1;
    int components = -1;
    bool mask = false;
    bool filtered = false;
    Orv::CString firstFilter;
    // The data's length without filters; -1 when it cannot be known.
    long long RawLength() const;
};

// Splits a content stream into lexemes. It never fails: bytes that are no lexeme become words.
class CContentLexer
{
public:
    CContentLexer(const unsigned char* data, int size) : m_data(data), m_size(size) {}
    void Next(CContentToken& token);
    // The data of an inline image after ID (one white-space byte ends ID): the length its dictionary
    // gives, when EI follows it; else up to EI standing alone, or the end of the stream. Moves after EI.
    void ReadInlineImageData(const CInlineImageHeader& header, int& dataStart, int& dataEnd);
    int GetPosition() const { return m_position; }
    const unsigned char* GetData() const { return m_data; }

private:
    // Whether EI, standing alone, follows the position after white space; its end then goes to eiEnd.
    bool endsAt(int position, int& eiEnd) const;
    // The first position from start on, past the bytes, where endsAt holds; -1 for none.
    int findEnd(int start, const char* bytes, int count, int& eiEnd) const;
    void name(CContentToken& token);
    void literal(CContentToken& token);
    void hex(CContentToken& token);
    void word(CContentToken& token);

    const unsigned char* m_data;
    int m_size;
    int m_position = 0;
};

// The operands of the operator being handled, with typed pops that answer false for a missing operand
// or one of the wrong kind.
class CPdfContentCommandSupport
{
public:
    void Push(CContentToken&& token) { m_stack.push_back(std::move(token)); }
    bool IsEmpty() const { return m_stack.empty(); }
    int Count() const { return int(m_stack.size()); }
    void Empty() { m_stack.clear(); }
    const CContentToken& Top() const { return m_stack.back(); }
    const CContentToken& Bottom() const { return m_stack.front(); }
    bool GetNumber(float& value);
    bool GetName(Orv::CString& name);
    bool GetString(Orv::CString& bytes);
    // Numbers from the top down to the first lexeme of another kind, in stream order; at least one.
    bool GetArrayOfNumbers(Orv::CArray<float>& values);
    // The numbers and a pattern name on top.
    bool GetSCN(Orv::CString& pattern, Orv::CArray<float>& values);
    bool GetMatrix(CTransformationMatrix& matrix);
    // A TJ array: parts and adjustments into the string, with its adjustments as read.
    bool GetTextArray(CTextContentString& string);
    // The texts of the numbers on the stack, bottom first, separated by spaces.
    Orv::CString NumbersAsRead() const;

private:
    // Pops the bytes of a name or string on top.
    bool takeBytes(CContentToken::TKind kind, Orv::CString& bytes);

    std::vector<CContentToken> m_stack;
};

// Fills a content list from the decoded bytes of a content stream. Operators the content model has no
// items for, and modelled operators whose operands do not fit, become undefined items holding their
// bytes as read, in place, so that writing the content back keeps them. Nothing in the data makes it
// fail.
class CContentStreamParser
{
public:
    CContentStreamParser(Orv::CPtr<IContent> content, const unsigned char* data, int size);
    void Parse();

private:
    // Pushes the operands up to the next operator and reads it into the token; false at the end of the
    // data.
    bool nextOperator(CContentToken& token);
    void processCommand(const CContentToken& op);
    bool processPageCommand(PdfNames::TPdfCommandToken code);
    bool processPathCommand(PdfNames::TPdfCommandToken code);
    // The operands and the operator as read: an undefined item of the page or of the text object.
    Orv::CString unparsed(const CContentToken& op) const;
    void storeUnparsed(const CContentToken& op);
    void flushPath();
    IPathConstruction& currentPath();
    // BT up to ET or the end of the data.
    void parseText();
    bool processTextCommand(ITextContent& text, PdfNames::TPdfCommandToken code);
    // The items of the operators that page and text level share; null when the operands do not fit.
    Orv::CPtr<Orv::IObject> sharedItem(PdfNames::TPdfCommandToken code);
    // Reads BI ... ID data EI: the dictionary's text, the data and the whole's place.
    struct CInlineImageBytes
    {
        int start, dictionaryStart, dictionaryEnd, dataStart, dataEnd, end;
    };
    CInlineImageBytes inlineImage(const CContentToken& begin);
    // The whole as read, for text objects, which hold no image items.
    Orv::CString inlineImageText(const CContentToken& begin);

    // Gives an item the texts its numbers were read with.
    static void keepNumbers(Orv::IObject* item, Orv::CString numbers);

    Orv::CPtr<IContent> m_content;
    // The numbers of the operator being handled, as read.
    Orv::CString m_numbers;
    CContentLexer m_lexer;
    CPdfContentCommandSupport m_operands;
    Orv::CPtr<IPathConstruction> m_path;
    ITextContent* m_text = nullptr;
    // Where the operands of the operator being handled begin.
    int m_operandsStart = 0;
};

} // namespace Pagewright
