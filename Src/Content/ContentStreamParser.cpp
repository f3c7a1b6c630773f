/*
 * Turns the operators of a content stream into items of a content list, in the order of the
 * stream. The base class collects operands and passes operators to dispatch(), which first serves
 * an open inline image, then tries the path operators and then the rest. A path is built aside in
 * m_path and joins the list only when it is painted or when something else interrupts it. An
 * inline image moves through m_imageState from BI over ID to EI, and is kept as text if that order
 * breaks. Parse() finally stores whatever is still open.
 */
#include "ContentStreamParser.h"

#include "ContentItems.h"
#include "InlineImageContentItem.h"
#include "PdfSyntaxParser.h"
#include "TextContentParser.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

// The operators whose painting type is their position here.
constexpr PdfNames::TPdfCommandToken PaintingCommands[] = {
    PdfNames::PdfCommand_S,     PdfNames::PdfCommand_s, PdfNames::PdfCommand_f,     PdfNames::PdfCommand_F,
    PdfNames::PdfCommand_fStar, PdfNames::PdfCommand_B, PdfNames::PdfCommand_BStar, PdfNames::PdfCommand_b,
    PdfNames::PdfCommand_bStar, PdfNames::PdfCommand_n,
};

} // namespace

CContentStreamParser::CContentStreamParser(CPdfDocument* document, Orv::CPtr<IContent> content,
                                           CPdfLexemesBufferedSupplier& supplier, CContentSource source)
    : CContentCommandParser(document, supplier, source), m_content(std::move(content))
{
    // Tests the member, since the parameter has been moved from. The other methods use m_content
    // without a test.
    if (m_content == nullptr)
        ORV_INTERNAL_ERROR();
}

CContentStreamParser::~CContentStreamParser() = default;

void CContentStreamParser::ParseData(CPdfDocument* document, Orv::CPtr<IContent> content,
                                     const unsigned char* data, int size)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(data, size));
    // Set before the supplier is built, so that no lexeme is taken in another mode.
    lexer->SetContentMode();
    CPdfLexemesBufferedSupplier supplier(lexer);
    // The source pairs the lexer with the bytes, so that text can be kept as read; the bytes must
    // outlive this call.
    CContentStreamParser(document, std::move(content), supplier, {lexer.Get(), data}).Parse();
}

void CContentStreamParser::Parse()
{
    parseLexemes();
    // What the end of the data cut off is kept as well: an inline image, operands that no operator
    // took, and a path that no painting operator ended.
    if (m_imageState == 2)
    {
        // An empty place at the end of the data stands in for the missing EI, so the image is
        // finished with all that was read.
        m_currentPlace = {m_currentPlace.End, m_currentPlace.End};
        process_InlineImageEnd();
    }
    else if (m_imageState == 1)
        abandonImage(m_currentPlace.End);
    storeOperands();
    endPath();
}

void CContentStreamParser::beforeUnparsed()
{
    if (m_path == nullptr)
        return;
    // The path came before the text about to be stored, so it has to enter the list first.
    endPath();
    // The path has just added an item, so the old insertion point would put the text in front of
    // it.
    m_insertionPoint = itemCount();
}

bool CContentStreamParser::dispatch(PdfNames::TPdfCommandToken token)
{
    // No path is open in here: BI went through endPath() below before the state left 0.
    if (m_imageState != 0)
    {
        // Only ID, then EI, continue an inline image; another BI starts a new one.
        if (token == (m_imageState == 1 ? PdfNames::PdfCommand_ID : PdfNames::PdfCommand_EI))
        {
            if (m_imageState == 1)
                process_InlineImageStartBody();
            else
                process_InlineImageEnd();
            return true;
        }
        if (token != PdfNames::PdfCommand_BI)
        {
            // The kept text reaches to the end of this operator, so the operator is used up and
            // not handled again.
            abandonImage(m_currentPlace.End);
            return true;
        }
        // Stops short of the new BI. In BI /W 8 BI the kept text ends after 8, or after the first
        // BI if nothing follows it; the second BI then goes on below as a fresh start.
        abandonImage(m_operands.IsEmpty() ? m_imageBegin.End
                                          : m_operands.GetPlace(m_operands.GetCount() - 1).End);
    }
    if (processPath(token))
        return true;
    // Any other operator ends a path still being built where it stands, so that nothing moves.
    endPath();
    switch (token)
    {
    case PdfNames::PdfCommand_BT:
        processText();
        return true;
    case PdfNames::PdfCommand_ET:
        // A stray ET adds nothing; with operands it is kept as text.
        checkContentIntegrity(m_operands.IsEmpty());
        return true;
    case PdfNames::PdfCommand_q:
    case PdfNames::PdfCommand_Q:
        checkContentIntegrity(m_operands.IsEmpty());
        m_content->AddContentItem(token == PdfNames::PdfCommand_q
                                      ? static_cast<IContentItem*>(new CPushGraphicsState)
                                      : static_cast<IContentItem*>(new CPopGraphicsState));
        return true;
    case PdfNames::PdfCommand_cm:
    {
        CTransformationMatrix m;
        m_operands.GetMatrix(m);
        // Checked before the list is touched, here as in the other cases, so that leftover
        // operands are noticed while no item has been added.
        checkContentIntegrity(m_operands.IsEmpty());
        m_content->ConcatenateMatrixes(m);
        // ConcatenateMatrixes() does not hand back its item, so it is fetched as the last one in
        // the list.
        keepNumbers(m_content->Item(m_content->Count() - 1), std::move(m_numbers));
        return true;
    }
    case PdfNames::PdfCommand_Do:
    {
        const Orv::CString name = m_operands.GetName();
        checkContentIntegrity(m_operands.IsEmpty());
        m_content->DrawExternalObject(name);
        return true;
    }
    case PdfNames::PdfCommand_BI:
        process_InlineImageBegin();
        return true;
    default:
        break;
    }
    // The remaining operators are left to stateItem(). Null means that it has no item for this
    // one, and operands and operator are kept as text.
    Orv::CPtr<IContentItem> item = Orv::DynamicPtrCast<IContentItem>(stateItem(token));
    if (item == nullptr)
        processStackAsUnparsed();
    else
        m_content->AddContentItem(item);
    return true;
}

void CContentStreamParser::processText()
{
    // Operands before BT are kept before the text object.
    storeOperands();
    Orv::CPtr<ITextContent> text = m_content->AddTextContent();
    // Works on the same supplier, so the lexemes it takes are gone from this parser, which goes on
    // after the text object.
    CTextContentParser(m_document, text, m_supplier, m_source).Parse();
}

bool CContentStreamParser::processPath(PdfNames::TPdfCommandToken token)
{
    CPdfContentCommandSupport& in = m_operands;
    const auto* painting = std::find(std::begin(PaintingCommands), std::end(PaintingCommands), token);
    if (painting != std::end(PaintingCommands))
    {
        checkContentIntegrity(in.IsEmpty());
        // The index becomes the type: f is at position 2, B at 5 and n at 9. Table and enumeration
        // must keep the same order. Without an open path this makes an empty one.
        getCurrentPath().SetPathPaintingType(TPathPaintingType(painting - std::begin(PaintingCommands)));
        closePath();
        return true;
    }
    float x1, y1, x2, y2, x3, y3;
    switch (token)
    {
    case PdfNames::PdfCommand_m:
    case PdfNames::PdfCommand_l:
        // Operands come off the stack last first: for 10 20 m the first call gives y = 20, the
        // second x = 10.
        y1 = in.GetNumber();
        x1 = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        if (token == PdfNames::PdfCommand_m)
            getCurrentPath().SetStartPathPoint(x1, y1);
        else
            getCurrentPath().AddLineToPathToPoint(x1, y1);
        break;
    case PdfNames::PdfCommand_c:
        y3 = in.GetNumber();
        x3 = in.GetNumber();
        y2 = in.GetNumber();
        x2 = in.GetNumber();
        y1 = in.GetNumber();
        x1 = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        getCurrentPath().AddCubicBezierCPath({x1, y1}, {x2, y2}, {x3, y3});
        break;
    case PdfNames::PdfCommand_v:
    case PdfNames::PdfCommand_y:
        y3 = in.GetNumber();
        x3 = in.GetNumber();
        // For v this pair is the second control point and for y the first, in spite of the
        // variable names.
        y1 = in.GetNumber();
        x1 = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        if (token == PdfNames::PdfCommand_v)
            getCurrentPath().AddCubicBezierVPath({x1, y1}, {x3, y3});
        else
            getCurrentPath().AddCubicBezierYPath({x1, y1}, {x3, y3});
        break;
    case PdfNames::PdfCommand_re:
        // Here x2 and y2 hold the width and height, not a corner.
        y2 = in.GetNumber();
        x2 = in.GetNumber();
        y1 = in.GetNumber();
        x1 = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        getCurrentPath().AddRectPath(x1, y1, x2, y2);
        break;
    case PdfNames::PdfCommand_h:
    case PdfNames::PdfCommand_W:
    case PdfNames::PdfCommand_WStar:
        checkContentIntegrity(in.IsEmpty());
        if (token == PdfNames::PdfCommand_h)
            getCurrentPath().CloseSubpath();
        else if (token == PdfNames::PdfCommand_W)
            getCurrentPath().AddClippingNonzeroWindingNumberRule();
        else
            getCurrentPath().AddClippingEvenOddRule();
        break;
    default:
        // Reached before any operand is taken, so dispatch() can go on with the stack intact.
        return false;
    }
    // Each case that gets here has just appended one item to the path, and the numbers belong to
    // that item.
    keepNumbers(m_path->Item(m_path->Count() - 1), std::move(m_numbers));
    return true;
}

IPathConstruction& CContentStreamParser::getCurrentPath()
{
    // Made on first use. Until closePath() the path is not in the content, so itemCount() does not
    // include it.
    if (m_path == nullptr)
    {
        m_path = Orv::DynamicPtrCast<IPathConstruction>(Orv::DoCreateObject(PathConstructionClassName));
        if (m_path == nullptr)
            ORV_INTERNAL_ERROR();
    }
    return *m_path;
}

void CContentStreamParser::closePath()
{
    if (m_path == nullptr)
        return;
    m_content->AddContentItem(m_path.Get());
    // The list holds the path from now on; keeping it here would let the next path operator extend
    // a finished path.
    m_path = nullptr;
}

void CContentStreamParser::endPath()
{
    if (m_path == nullptr)
        return;
    // Overrides any type the new path object started with, so that it is not painted by accident.
    m_path->SetPathPaintingType(ppNone);
    closePath();
}

void CContentStreamParser::process_InlineImageBegin()
{
    // Operands before BI are kept before the image.
    storeOperands();
    // The place of BI is the start of the text kept for the image, whether it is completed or
    // abandoned.
    m_imageBegin = m_currentPlace;
    m_imageState = 1;
}

void CContentStreamParser::process_InlineImageStartBody()
{
    const Orv::CString dictionary =
        asRead(m_imageBegin.End, m_currentPlace.Start, " " + m_operands.GetTextForms());
    // Operands that do not form a dictionary end the image here, and the text up to and including
    // ID is kept.
    if (imageDictionary() == nullptr)
    {
        abandonImage(m_currentPlace.End);
        return;
    }
    // Stored only after the dictionary was accepted, together with the step to state 2, so that
    // state 2 implies a dictionary.
    m_imageDictionary = dictionary;
    m_imageState = 2;
}

void CContentStreamParser::process_InlineImageEnd()
{
    Orv::CArray<unsigned char> data;
    // A single operand is taken as the image data. Otherwise data stays empty, and the image is
    // still added with its text and dictionary.
    if (!m_operands.IsEmpty() && m_operands.GetCount() == 1)
        m_operands.GetByteStream(data);
    storeOperands();
    const Orv::CString read = asRead(m_imageBegin.Start, m_currentPlace.End, {});
    m_content->AddContentItem(
        Orv::CPtr<IContentItem>(new CInlineImageContentItem(read, m_imageDictionary, std::move(data))));
    // Resets the image state, so that the next operator is handled as an ordinary one.
    m_imageDictionary.Empty();
    m_imageState = 0;
}

void CContentStreamParser::abandonImage(int end)
{
    const Orv::CString text = asRead(m_imageBegin.Start, end, "BI " + m_operands.GetStackAsString());
    // Their text is already part of the kept text; left on the stack they would be stored a second
    // time.
    m_operands.Empty();
    // Inserting at the count appends the text, which is its place in the stream because nothing is
    // added while an image is open.
    m_content->InsertUndefinedContentItem(text, itemCount());
    m_imageDictionary.Empty();
    m_imageState = 0;
}

} // namespace Pagewright
