#pragma once

// The content parsers' operand stack with typed pops. Used by their shared command parser.

#include "IContent.h"
#include "PdfLexeme.h"
#include "PdfLexemeStack.h"

#include "Orv/Array.h"
#include "Orv/String.h"

#include <vector>

namespace Pagewright
{

class CPdfDocument;
class CPdfValue;
class CTextContentString;

// Where a lexeme's bytes lie in the data a content parser reads: [Start, End).
struct CLexemePlace
{
    int Start = 0;
    int End = 0;
};

// The operand stack of the content parsers, with typed pops. A pop that does not find what it needs
// raises ERR_PAGEWRIGHT_BAD_STREAM; the parser then stores the operator as text. When the stack knows the
// data its lexemes were read from, it also gives their texts as read.
class CPdfContentCommandSupport
{
public:
    // The document's value creator holds what GetValue reads; without a document the stack makes one
    // of its own when first needed. data: the bytes the places of pushed lexemes refer to, or null.
    CPdfContentCommandSupport(CPdfDocument* document, const unsigned char* data);
    virtual ~CPdfContentCommandSupport();
    CPdfContentCommandSupport(const CPdfContentCommandSupport&) = delete;
    CPdfContentCommandSupport& operator=(const CPdfContentCommandSupport&) = delete;

    void Push(CPdfLexeme* lexeme, CLexemePlace place = {});
    // The top lexeme, taken off; an empty stack is an internal error.
    CPdfLexeme* Pop();
    // The bottom lexeme, taken off; null for an empty stack.
    CPdfLexeme* TakeBottom();
    bool IsEmpty() const { return m_stack->IsEmpty(); }
    int GetCount() const { return m_stack->GetCount(); }
    void Empty();
    // The place of the index-th lexeme from the bottom.
    CLexemePlace GetPlace(int index) const { return m_places[size_t(index)]; }

    float GetNumber();
    // Without the slash.
    Orv::CString GetName();
    void GetString(Orv::CArray<unsigned char>& bytes);
    // One value read from the whole stack, bottom first; null for an empty stack.
    CPdfValue* GetValue();
    // Colour values hold red in bits 0-7, green in 8-15 and blue in 16-23. Components outside 0 to 1
    // are clamped; when asked, the clamped components go to components.
    unsigned GetColorRGB(float* components = nullptr);
    unsigned GetColorGray(float* component = nullptr);
    void GetMatrix(CTransformationMatrix& matrix);
    // The numbers from the top down to the first lexeme of another kind (taken off as well), in stream
    // order; nothing for an empty stack.
    void GetArrayOfNumbers(Orv::CArray<float>& values);
    // A pattern name on top, when there is one, then the numbers.
    void GetSCN(Orv::CString& pattern, Orv::CArray<float>& values);
    // The number rounded; a mode outside 0 to 7 is a bad stream, so that the operator is kept as read.
    TTextRenderingMode GetRenderMode();
    // The data of an inline image on top into an empty array; nothing for an empty stack.
    void GetByteStream(Orv::CArray<unsigned char>& bytes);
    // The text forms of all lexemes, bottom first, each followed by one space; inline-image data, which
    // have none, as their bytes. Empties the stack.
    Orv::CString GetStackAsString();
    // The same text, the stack left as it is.
    Orv::CString GetTextForms() const;
    // A TJ array on top, ending the stack: its parts and adjustments go into the string, with the
    // adjustments' digits as read when the stack knows them.
    void GetTextArray(CTextContentString& string);
    // The texts of the numbers on the stack as read, bottom first, separated by one space; empty when the
    // data are not known.
    Orv::CString NumbersAsRead() const;
    // The data from the start of one place to the end of another.
    Orv::CString TextAsRead(int start, int end) const;
    bool KnowsText() const { return m_data != nullptr; }
    // The document GetValue reads into.
    CPdfDocument& GetDocument();

    static void checkContentIntegrity(bool condition);

private:
    CPdfDocument* m_document;
    Orv::CPtr<CPdfDocument> m_ownDocument;
    const unsigned char* m_data;
    Orv::CPtr<CPdfLexemeStack> m_stack;
    std::vector<CLexemePlace> m_places;
};

} // namespace Pagewright
