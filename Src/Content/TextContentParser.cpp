#include "TextContentParser.h"

#include "ContentItems.h"
#include "TextContentString.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CTextContentParser::CTextContentParser(CPdfDocument* document, Orv::CPtr<ITextContent> text,
                                       CPdfLexemesBufferedSupplier& supplier, CContentSource source)
    : CContentCommandParser(document, supplier, source), m_text(std::move(text))
{
    if (m_text == nullptr)
        ORV_INTERNAL_ERROR();
}

CTextContentParser::~CTextContentParser() = default;

void CTextContentParser::Parse()
{
    // The end of the data closes the text object; operands no operator took stay in it.
    if (parseLexemes())
        storeOperands();
}

bool CTextContentParser::dispatch(PdfNames::TPdfCommandToken token)
{
    CPdfContentCommandSupport& in = m_operands;
    switch (token)
    {
    case PdfNames::PdfCommand_ET:
        storeOperands();
        return false;
    case PdfNames::PdfCommand_BT:
        // A BT inside a text object only starts the text and line matrices again: ending the object
        // there would leave the operators up to its ET outside any text object.
        checkContentIntegrity(in.IsEmpty());
        m_text->SetMatrix({});
        return true;
    case PdfNames::PdfCommand_Td:
    case PdfNames::PdfCommand_TD:
    {
        const float ty = in.GetNumber();
        const float tx = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        m_text->ChangeMatrix(tx, ty, token == PdfNames::PdfCommand_TD);
        keepNumbers(m_text->Item(m_text->Count() - 1), std::move(m_numbers));
        return true;
    }
    case PdfNames::PdfCommand_Tm:
    case PdfNames::PdfCommand_cm:
    {
        CTransformationMatrix m;
        in.GetMatrix(m);
        checkContentIntegrity(in.IsEmpty());
        if (token == PdfNames::PdfCommand_Tm)
            m_text->SetMatrix(m);
        else
            m_text->AddContentItem(new CConcatenateMatrixes(m));
        keepNumbers(m_text->Item(m_text->Count() - 1), std::move(m_numbers));
        return true;
    }
    case PdfNames::PdfCommand_TStar:
        checkContentIntegrity(in.IsEmpty());
        m_text->ChangeMatrixByLeading();
        return true;
    case PdfNames::PdfCommand_Tj:
    case PdfNames::PdfCommand_Quote:
    case PdfNames::PdfCommand_DoubleQuote:
        process_Tj(token);
        return true;
    case PdfNames::PdfCommand_TJ:
        process_TJ();
        return true;
    case PdfNames::PdfCommand_ID:
        // The dictionary tells the lexer where the data end; the image is kept as text here.
        if (m_source.Lexer != nullptr)
            imageDictionary();
        processStackAsUnparsed();
        return true;
    default:
        break;
    }
    Orv::CPtr<ITextContentItem> item = Orv::DynamicPtrCast<ITextContentItem>(stateItem(token));
    if (item == nullptr)
        processStackAsUnparsed();
    else
        m_text->AddContentItem(item);
    return true;
}

void CTextContentParser::process_Tj(PdfNames::TPdfCommandToken token)
{
    CPdfContentCommandSupport& in = m_operands;
    Orv::CArray<unsigned char> bytes;
    in.GetString(bytes);
    float wordSpacing = 0, charSpacing = 0;
    if (token == PdfNames::PdfCommand_DoubleQuote)
    {
        charSpacing = in.GetNumber();
        wordSpacing = in.GetNumber();
    }
    checkContentIntegrity(in.IsEmpty());
    // ' and " are T* and Tj, with Tw and Tc first for ": the same effect.
    if (token == PdfNames::PdfCommand_DoubleQuote)
    {
        const int space = m_numbers.Find(' ');
        m_text->SetWordSpacing(wordSpacing);
        keepNumbers(m_text->Item(m_text->Count() - 1), m_numbers.Left(space));
        m_text->SetCharacterSpacing(charSpacing);
        keepNumbers(m_text->Item(m_text->Count() - 1), m_numbers.Mid(space + 1));
    }
    if (token != PdfNames::PdfCommand_Tj)
        m_text->ChangeMatrixByLeading();
    ITextContentString* string = m_text->AddString();
    if (string == nullptr)
        ORV_INTERNAL_ERROR();
    string->AddStringPart(bytes, true);
}

void CTextContentParser::process_TJ()
{
    Orv::CPtr<CTextContentString> string(new CTextContentString);
    m_operands.GetTextArray(*string);
    string->SetTextContent(m_text.Get());
    m_text->AddContentItem(string.Get());
}

} // namespace Pagewright
