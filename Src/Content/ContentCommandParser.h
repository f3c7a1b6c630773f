#pragma once

// What the content stream parser and the text-object parser share. Their base.

#include "PdfContentCommandSupport.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfNames.h"

#include "Orv/String.h"

namespace Pagewright
{

class CPdfDictionary;
class CPdfSyntaxParser;

// The lexer a content parser's supplier reads and the data it reads them from. With them, operators
// kept as text are kept as read, numbers keep their digits and inline-image data their length; without
// them (a bare supplier), the lexemes' text forms are used.
struct CContentSource
{
    CPdfSyntaxParser* Lexer = nullptr;
    const unsigned char* Data = nullptr;
};

// What the content stream parser and the text-object parser share: the loop over lexemes, the operand
// stack, the rule that keeps an operator as text, and the items of the operators both levels model.
class CContentCommandParser
{
public:
    virtual ~CContentCommandParser();
    CContentCommandParser(const CContentCommandParser&) = delete;
    CContentCommandParser& operator=(const CContentCommandParser&) = delete;

    // Handles one operator with the operands on the stack; false ends the parse. A failure of the
    // operands keeps the operator as text, and parsing goes on.
    virtual bool ProcessCommand(PdfNames::TPdfCommandToken token);

    static void checkContentIntegrity(bool condition)
    {
        CPdfContentCommandSupport::checkContentIntegrity(condition);
    }

protected:
    CContentCommandParser(CPdfDocument* document, CPdfLexemesBufferedSupplier& supplier,
                          CContentSource source);

    // Reads lexemes until the supplier has none left (true) or an operator ends the parse (false).
    bool parseLexemes();
    // The dispatcher: a token of -1 is a word outside the command table.
    virtual bool dispatch(PdfNames::TPdfCommandToken token) = 0;
    virtual int itemCount() const = 0;
    virtual void insertUndefined(const Orv::CString& text, int index) = 0;
    // Called before an operator is stored as text.
    virtual void beforeUnparsed() {}

    // Stores the operator and its operands as text at the insertion point: as read, one item; from the
    // text forms, the operands' item and the operator's.
    void processStackAsUnparsed();
    // Operands that no operator takes, as text after the items.
    void storeOperands();
    // The items of the operators modelled inside and outside text objects alike; a failure of the
    // operands raises the bad-stream check.
    Orv::CPtr<Orv::IObject> stateItem(PdfNames::TPdfCommandToken token);
    // The dictionary of an inline image from the operands between BI and ID (taken off), telling the
    // lexer what it gives of the data's length; null when the operands make no dictionary.
    CPdfDictionary* imageDictionary();
    // Gives an item the texts its numbers were read with.
    static void keepNumbers(Orv::IObject* item, Orv::CString numbers);
    // The source's text from start to end, or the given text when the source is not known.
    Orv::CString asRead(int start, int end, const Orv::CString& otherwise) const;

    CPdfDocument* m_document;
    CPdfLexemesBufferedSupplier& m_supplier;
    CContentSource m_source;
    CPdfLexeme* m_current = nullptr;
    CLexemePlace m_currentPlace;
    CPdfContentCommandSupport m_operands;
    // The item count when the current operator's handling began; -1 before the first.
    int m_insertionPoint = -1;
    // Where the current operator's operands began, and their numbers as read.
    int m_operandsStart = 0;
    Orv::CString m_numbers;
};

} // namespace Pagewright
