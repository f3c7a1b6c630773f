#pragma once

// The parser of the inside of a text object. Used by the content stream parser at each BT.

#include "ContentCommandParser.h"
#include "IContent.h"

namespace Pagewright
{

// Parses the inside of one text object, from the operator after BT up to the ET that ends it, into the
// text object, over the supplier of the content stream parser that met the BT.
class CTextContentParser : public CContentCommandParser
{
public:
    CTextContentParser(CPdfDocument* document, Orv::CPtr<ITextContent> text,
                       CPdfLexemesBufferedSupplier& supplier, CContentSource source = {});
    ~CTextContentParser() override;

    // Up to the ET, which is consumed, or the end of the data.
    void Parse();
    virtual int GetCurrentInsertionPoint() const { return m_text->Count(); }

private:
    bool dispatch(PdfNames::TPdfCommandToken token) override;
    int itemCount() const override { return m_text->Count(); }
    void insertUndefined(const Orv::CString& text, int index) override
    {
        m_text->InsertUndefinedContentItem(text, index);
    }

    // Tj, ' and ".
    void process_Tj(PdfNames::TPdfCommandToken token);
    void process_TJ();

    Orv::CPtr<ITextContent> m_text;
};

} // namespace Pagewright
