#pragma once

// The parser of content streams into content items. Used by the content lists.

#include "ContentCommandParser.h"
#include "IContent.h"

namespace Pagewright
{

// Fills a content list from the lexemes of a content stream. Operators the content model has no items
// for, and modelled operators whose operands do not fit, are kept as text in undefined items, in place,
// so that writing the content back keeps them. Nothing in the data makes it fail.
class CContentStreamParser : public CContentCommandParser
{
public:
    CContentStreamParser(CPdfDocument* document, Orv::CPtr<IContent> content,
                         CPdfLexemesBufferedSupplier& supplier, CContentSource source = {});
    ~CContentStreamParser() override;

    // Reads the decoded bytes of a content stream into the content, keeping what it does not model as
    // read. document: where values such as inline-image dictionaries are read into; may be null.
    static void ParseData(CPdfDocument* document, Orv::CPtr<IContent> content, const unsigned char* data,
                          int size);

    void Parse();

private:
    bool dispatch(PdfNames::TPdfCommandToken token) override;
    int itemCount() const override { return m_content->Count(); }
    void insertUndefined(const Orv::CString& text, int index) override
    {
        m_content->InsertUndefinedContentItem(text, index);
    }
    void beforeUnparsed() override;

    // BT up to the ET that ends the text object.
    void processText();
    // Whether the token builds or paints a path; if so, handles it.
    bool processPath(PdfNames::TPdfCommandToken token);
    IPathConstruction& getCurrentPath();
    // Appends the current path, as it is, to the content.
    void closePath();
    // A path that no painting operator ends stays where it stands, unpainted.
    void endPath();
    void process_InlineImageBegin();
    void process_InlineImageStartBody();
    void process_InlineImageEnd();
    // An inline image broken off (by the end of the data or an operator out of order) as read up to the
    // given place.
    void abandonImage(int end);

    Orv::CPtr<IContent> m_content;
    Orv::CPtr<IPathConstruction> m_path;
    // 0 no inline image, 1 after BI, 2 after ID.
    int m_imageState = 0;
    CLexemePlace m_imageBegin;
    Orv::CString m_imageDictionary;
};

} // namespace Pagewright
