/*
 * Turns content items back into the text of PDF content streams. Every Process overload runs
 * processContent, which empties one shared buffer, m_output, and lets the page, text and path
 * handlers append operands and operators in turn. Stream breaks cut the buffer into pieces when
 * the target is a page; a stream object or byte array gets one run of bytes. Numbers go through
 * the cursor m_asRead, which startNumbers sets for an item and outNumber advances, so operands
 * must be written in the order they were read.
 */
#include "ContentWriterImpl.h"

#include "ClassRegistration.h"
#include "IInlineImage.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfSyntax.h"
#include "PdfSyntaxFormatting.h"
#include "StringToEnumFastConverter.h"
#include "StructureTypes.h"

#include "Orv/Exceptions.h"

#include <cmath>

namespace Pagewright
{

namespace
{

// Kinds written without a separator in front: their text begins with a delimiter.
bool pageItemNeedsSeparator(TContentItemType type)
{
    // Matters in compact mode alone: q followed by an object named Im1 gives q/Im1 Do, while q
    // followed by a text object needs the space in q BT.
    return type != ctStreamBreak && type != ctColorSpace && type != ctFont && type != ctOpenMarkedCommand &&
           type != ctOpenMarkedArtefact && type != ctDrawExternalObject;
}

// The same rule inside a text object, where strings join the list because they start with ( or [,
// so that BT(abc)Tj needs no space.
bool textItemNeedsSeparator(TTextContentItemType type)
{
    return type != tctStreamBreak && type != tctColorSpace && type != tctFont && type != tctString &&
           type != tctOpenMarkedCommand && type != tctOpenMarkedArtefact;
}

// Control bytes below 0x20 count as not ASCII too, so a tab or line feed sends a string to hex
// form in line mode; 0x7F still passes as ASCII. An empty array gives false.
bool hasNotAsciiChar(const Orv::CArray<unsigned char>& bytes)
{
    for (unsigned char byte : bytes)
        if (byte < 0x20 || byte >= 0x80)
            return true;
    return false;
}

template <class I, class Item>
const I& as(const Item& item)
{
    const I* typed = dynamic_cast<const I*>(&item);
    if (typed == nullptr)
        ORV_INTERNAL_ERROR();
    return *typed;
}

// The length is passed explicitly, so zero bytes, which inline image data may hold, do not end the
// write.
void writeBytes(IPdfObjectStream& stream, const Orv::CString& bytes)
{
    stream.Write(reinterpret_cast<const unsigned char*>(bytes.c_str()), bytes.GetLength());
}

void writeNewStream(IStreamObject& stream, const Orv::CString& bytes)
{
    IPdfObjectStream* data = stream.CreateStream();
    if (data == nullptr)
        ORV_INTERNAL_ERROR();
    writeBytes(*data, bytes);
}

// outPathConstruction indexes this table with the painting type itself, so the order must follow
// that enumeration up to ppEndPath.
const char* const PaintingOperators[] = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"};

} // namespace

// The process-wide table of the artefact type names, indexed by TMarkedArtefactType.
class CArtefactTypeMapperHolder
{
public:
    // Built on the first call and shared from then on; the language runs the initialisation of a
    // local static once even when threads race for it.
    static const CEnumToStringMaper<TMarkedArtefactType>& GetMapper()
    {
        static const CEnumToStringMaper<TMarkedArtefactType> names = initialize();
        return names;
    }

private:
    static CEnumToStringMaper<TMarkedArtefactType> initialize()
    {
        // On the heap whatever manager the first caller has made current.
        Orv::CMemoryManagerSwitcher heap(nullptr);
        CEnumToStringMaper<TMarkedArtefactType> names;
        // The order gives the index: Pagination is 0, Layout 1 and Page 2. outOpenMarkedArtefact
        // takes a value past the end of the table as no type.
        for (const char* name : {"Pagination", "Layout", "Page"})
            names.Add(name);
        return names;
    }
};

CContentWriterImpl::CContentWriterImpl()
{
    // The precision rule is process-wide; its registered singleton must be the class this writer knows.
    if (dynamic_cast<CPdfOutputPrecisionParams*>(Orv::DoCreateObject(PdfOutputPrecisionParamsClass).Get()) ==
        nullptr)
        ORV_INTERNAL_ERROR();
}

// The document serves outInlineImage alone. A writer that was given none still works but never
// re-encodes image data; passing null is an error, so a document once set can be replaced but not
// cleared.
void CContentWriterImpl::SetDocument(IPdfDocument* document)
{
    if (document == nullptr)
        ORV_INTERNAL_ERROR();
    m_document = document;
}

// Starts from an empty buffer, so one writer can serve several contents in turn.
// CheckMatchingEntities has to accept the content before anything is written. With breaks given,
// finished streams are moved there and m_output keeps what follows the last break.
void CContentWriterImpl::processContent(std::vector<Orv::CString>* breaks)
{
    if (m_content == nullptr || !m_content->CheckMatchingEntities())
        ORV_INTERNAL_ERROR();
    m_output.Empty();
    m_breaks = breaks;
    if (m_content->Count() == 0)
        return;
    for (int i = 0; i < m_content->Count(); ++i)
    {
        const IContentItem* item = m_content->Item(i);
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        processContentItem(*item);
    }
    // Items that wrote nothing (empty text objects) leave nothing, not a lone separator.
    if (!m_output.IsEmpty())
        addCommandsDelimiter(true);
}

// A first of -1 replaces the page's contents; a value from 0 up inserts the new streams from that
// index on, so first 2 with three pieces fills places 2, 3 and 4. Empty output adds no stream,
// which means that -1 with empty content leaves the page without any.
void CContentWriterImpl::Process(IPageObject& page, int first)
{
    if (first < -1)
        ORV_INTERNAL_ERROR();
    std::vector<Orv::CString> streams;
    processContent(&streams);
    // The list is local to this call, so the member must not go on pointing at it.
    m_breaks = nullptr;
    if (!m_output.IsEmpty())
        streams.push_back(std::move(m_output));
    m_output.Empty();
    // The page changes only once every stream is written.
    if (first == -1)
        page.RemoveAllContentsItems();
    int index = first == -1 ? 0 : first;
    for (const Orv::CString& bytes : streams)
        writeNewStream(page.AddContentsItemAt(index++), bytes);
}

// Without a list, stream breaks have no effect and the content becomes one stream. Empty content
// still creates a stream, with no bytes in it.
void CContentWriterImpl::Process(IStreamObject& stream)
{
    processContent(nullptr);
    writeNewStream(stream, m_output);
}

// The former bytes of the array go only after processContent has returned, so an error on the way
// leaves them as they were.
void CContentWriterImpl::Process(Orv::CArray<unsigned char>& data)
{
    processContent(nullptr);
    data.SetSize(0);
    data.Append(reinterpret_cast<const unsigned char*>(m_output.c_str()), m_output.GetLength());
}

// Line mode puts every command on its own line whatever needed says; compact mode writes a space
// just where two tokens would otherwise run together.
void CContentWriterImpl::addCommandsDelimiter(bool needed)
{
    if (m_mode == ContentModeLines)
        m_output += '\n';
    else if (m_mode != ContentModeCompact)
        ORV_INTERNAL_ERROR();
    else if (needed)
        m_output += ' ';
}

// Ends the current stream, which must hold something already: a break before any output is an
// error. A break may also fall inside a text object, in which case BT ends up in one stream and ET
// in a later one.
void CContentWriterImpl::streamBreak()
{
    if (m_output.IsEmpty())
        ORV_INTERNAL_ERROR();
    if (m_breaks == nullptr)
        return;
    m_breaks->push_back(std::move(m_output));
    // The new buffer starts with a separator. It keeps the tokens of the two streams apart, and it
    // lets a second break follow at once without failing the check for empty output.
    m_output.Empty();
    addCommandsDelimiter(true);
}

// Has to run before the first outNumber of an item. An item that does not carry its numbers as
// read sets an empty view, which also drops what the previous item left unused.
template <class Item>
void CContentWriterImpl::startNumbers(const Item& item)
{
    const auto* read = dynamic_cast<const CNumbersAsRead*>(&item);
    m_asRead.Reset(read != nullptr ? read->GetNumbersAsRead().GetView() : std::string_view());
}

bool CContentWriterImpl::outNumberAsRead()
{
    const std::string_view read = m_asRead.Next();
    if (read.empty())
        return false;
    m_output.Append(read.data(), int(read.size()));
    return true;
}

// The text as read wins over the value, so an unchanged number keeps its exact spelling. Infinity
// and NaN have no PDF notation and are refused when a value has to be formatted.
void CContentWriterImpl::outNumber(TPdfOuputType kind, float value)
{
    if (outNumberAsRead())
        return;
    if (!std::isfinite(value))
        Orv::GenerateCheck(ERR_PAGEWRIGHT_BAD_STREAM);
    AppendNumber(m_output, value, CPdfOutputPrecisionParams::GetPrecision(kind, value), numberPadded);
}

// Callers write no slash in front, so the writable form has to bring its own.
void CContentWriterImpl::outName(const Orv::CString& name)
{
    m_output += PdfNameToWritableName(name);
}

// Leaves no space after the last number; the callers add it with the operator, as in " cm" and "
// Tm".
void CContentWriterImpl::outMatrix(const CTransformationMatrix& m)
{
    const float values[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (int i = 0; i < 6; ++i)
    {
        if (i > 0)
            m_output += ' ';
        outNumber(OutputMatrix, values[i]);
    }
}

void CContentWriterImpl::outColorSpace(const IColorSpaceCommand& item)
{
    outName(item.GetSpaceName());
    append(item.IsForStroking() ? " CS" : " cs");
}

void CContentWriterImpl::outColor(const IColor& item)
{
    float rgb[3];
    item.GetComponents(rgb[0], rgb[1], rgb[2]);
    // A grey is written with one operand when the colour was not given as RGB: three components of
    // 0.5 become a single 0.5 with g or G. A colour marked as RGB keeps its three operands even
    // when they are equal. The comparison is exact, with no tolerance.
    if (!item.IsRGB() && rgb[0] == rgb[1] && rgb[1] == rgb[2])
    {
        outNumber(OutputColor, rgb[0]);
        append(item.IsForStroking() ? " G" : " g");
        return;
    }
    for (float component : rgb)
    {
        outNumber(OutputColor, component);
        m_output += ' ';
    }
    append(item.IsForStroking() ? "RG" : "rg");
}

// Every component is followed by a space, so the caller appends the operator without one.
void CContentWriterImpl::outComponents(const Orv::CArray<float>& components)
{
    for (float component : components)
    {
        outNumber(OutputColor, component);
        m_output += ' ';
    }
}

void CContentWriterImpl::outCmykColor(const ICmykColor& item)
{
    for (float component : {item.GetCyan(), item.GetMagneta(), item.GetYellow(), item.GetBlack()})
    {
        outNumber(OutputColor, component);
        m_output += ' ';
    }
    append(item.IsForStroking() ? "K" : "k");
}

void CContentWriterImpl::outColorSC(const IColorSC& item)
{
    Orv::CArray<float> components;
    item.GetColorComponents(components);
    outComponents(components);
    append(item.IsForStroking() ? "SC" : "sc");
}

// The pattern name comes after the components, the order in which SCN and scn take their operands.
// An empty name means a plain colour, and just the components are written.
void CContentWriterImpl::outColorSCN(const IColorSCN& item)
{
    Orv::CArray<float> components;
    item.GetColorComponents(components);
    outComponents(components);
    const Orv::CString pattern = item.GetPatternColorSpaceKeyName();
    if (!pattern.IsEmpty())
    {
        m_output += ' ';
        outName(pattern);
        m_output += ' ';
    }
    append(item.IsForStroking() ? "SCN" : "scn");
}

// Type P with MCID 3 gives /P<</MCID 3>>BDC; the brackets are delimiters, so no more spaces are
// needed.
void CContentWriterImpl::outOpenMarkedCommand(const IOpenMarkedCommand& item)
{
    const CEnumToStringMaper<TStructureElementType>& names = CStructureElementTypeMapperHolder::GetMapper();
    const int type = item.GetType();
    // A value outside the standard types is written as content that is no structure.
    outName(type >= 0 && type < names.GetSize() ? names[type] : names[steNonStruct]);
    append("<</MCID ");
    m_output += Orv::CString(std::to_string(item.GetMCID()).c_str());
    append(">>BDC");
}

// Layout gives /Artifact<</Type/Layout>>BDC. Only pagination artefacts get a subtype. BMC is the
// operator without a property list, and EMC closes either form.
void CContentWriterImpl::outOpenMarkedArtefact(const IOpenMarkedArtefact& item)
{
    const CEnumToStringMaper<TMarkedArtefactType>& names = CArtefactTypeMapperHolder::GetMapper();
    const int type = item.GetArtefactType();
    if (type < 0 || type >= names.GetSize())
    {
        // No /Type to give: an artifact of no particular kind.
        append("/Artifact BMC");
        return;
    }
    append("/Artifact<</Type/");
    append(names[type]);
    if (type == ArtefactPagination)
    {
        append("/Subtype");
        outName(CStringToEnumFastConverter<TMarkedArtefaceSubtype>::GetInstance(
                    PdfNames::MarkedArtifactSubtypeTable)
                    ->GetStringByEnumItem(item.GetSubtype()));
    }
    append(">>BDC");
}

namespace
{
// Whether a reader that looks for EI between white space and a delimiter would end the data early.
bool holdsEndMark(const Orv::CArray<unsigned char>& data)
{
    // The end of the data counts like a delimiter, because white space follows there in the
    // output. A space, EI and ( is a match; a space, EI and x is not, since x would continue the
    // token.
    for (int i = 1; i + 1 < data.GetSize(); ++i)
        if (data[i] == 'E' && data[i + 1] == 'I' && PdfSyntax::IsWhiteSpace(data[i - 1]) &&
            (i + 2 == data.GetSize() || !PdfSyntax::IsRegular(data[i + 2])))
            return true;
    return false;
}

// The cast keeps bytes from 0x80 up from turning negative where char is signed.
bool startsWithSpace(const Orv::CString& text)
{
    return !text.IsEmpty() && PdfSyntax::IsWhiteSpace(static_cast<unsigned char>(text[0]));
}
} // namespace

// Writes BI, the dictionary, ID, the data and EI. The re-encoding has to come first because it
// changes both the dictionary and the data, which are fetched after it. It also changes the item
// itself, so writing can alter the content.
void CContentWriterImpl::outInlineImage(IInlineImageContentItem& item)
{
    // Data that readers could cut short go out ASCII85-encoded, when the document can type the image.
    IPdfTypifiedTrailer* trailer = m_document != nullptr ? m_document->GetTypifiedTrailer() : nullptr;
    if (trailer != nullptr && holdsEndMark(item.GetImageData()))
        item.GetInlineImage(trailer)->AddAsciiFilterIfNeeded();
    // An image as read goes out as it was read.
    const Orv::CString read = item.GetReadText();
    if (!read.IsEmpty())
    {
        append(read);
        return;
    }
    const Orv::CString dictionary = item.GetDictionaryText();
    append(startsWithSpace(dictionary) ? "BI" : "BI ");
    append(dictionary);
    // ID must stand apart from the dictionary, and one white-space byte must part it from the
    // data. A dictionary that already ends in white space gets no second space.
    append(dictionary.IsEmpty() || !PdfSyntax::IsWhiteSpace(
                                       static_cast<unsigned char>(dictionary[dictionary.GetLength() - 1]))
               ? " ID "
               : "ID ");
    const Orv::CArray<unsigned char>& data = item.GetImageData();
    // Built from pointer and size, since the data may contain zero bytes.
    m_output += Orv::CString(reinterpret_cast<const char*>(data.GetData()), data.GetSize());
    append("\nEI");
}

void CContentWriterImpl::outLineWidth(const ILineWidth& item)
{
    outNumber(OutputLineWidth, item.GetLineWidth());
    append(" w");
}

// The bracket is a delimiter, so the phase follows it directly. An empty pattern gives [] and
// means a solid line. The phase is the last number read and has to be taken last.
void CContentWriterImpl::outLineDashPattern(const ILineDashPattern& item)
{
    Orv::CArray<float> pattern;
    item.GetDashPattern(pattern);
    m_output += '[';
    for (int i = 0; i < pattern.GetSize(); ++i)
    {
        if (i > 0)
            m_output += ' ';
        outNumber(OutputDashPattern, pattern[i]);
    }
    m_output += ']';
    outNumber(OutputDashPattern, item.GetPhase());
    append(" d");
}

// Bit 1 of the attributes marks a deleted item. It is tested before the kind, so a deleted stream
// break does not split the output either.
void CContentWriterImpl::processContentItem(const IContentItem& item)
{
    if ((item.GetAllAttributes() & 1) != 0)
        return;
    const TContentItemType type = item.GetContentItemType();
    if (type == ctStreamBreak)
    {
        streamBreak();
        return;
    }
    // An empty text object is nothing to write, not even a separator: written content parses back to
    // what writes the same bytes.
    if (type == ctTextContent && as<ITextContent>(item).Count() == 0)
        return;
    // The first item gets no separator, so the output starts with its operator or operand.
    if (!m_output.IsEmpty())
        addCommandsDelimiter(pageItemNeedsSeparator(type));
    switch (type)
    {
    case ctPushGraphicsState:
        append("q");
        break;
    case ctPopGraphicsState:
        append("Q");
        break;
    case ctTextContent:
        outTextContent(as<ITextContent>(item));
        break;
    case ctDrawExternalObject:
        outName(as<IDrawExternalObject>(item).GetObjectName());
        append(" Do");
        break;
    case ctExtGState:
        outName(as<IExtGStateCommand>(item).GetObjectName());
        append(" gs");
        break;
    case ctPathConstruction:
        outPathConstruction(as<IPathConstruction>(item));
        break;
    case ctInlineImage:
        // The constness is cast away because outInlineImage may re-encode the image in place.
        outInlineImage(const_cast<IInlineImageContentItem&>(as<IInlineImageContentItem>(item)));
        break;
    default:
        // Every other page-level kind is an operator that text objects hold as well.
        if (type < ctUndefined || type > ctLineDashPattern)
            ORV_INTERNAL_ERROR();
        // Such an item must implement ITextContentItem as well; its kind is then read again
        // through that interface.
        outItem(as<ITextContentItem>(item));
    }
}

// Unlike at page level, the buffer is not tested for being empty, because BT or a separator is
// already in it.
void CContentWriterImpl::processTextContentItem(const ITextContentItem& item)
{
    if ((item.GetAllAttributes() & 1) != 0)
        return;
    const TTextContentItemType type = item.GetTextContentItemType();
    if (type == tctStreamBreak)
    {
        streamBreak();
        return;
    }
    addCommandsDelimiter(textItemNeedsSeparator(type));
    outItem(item);
}

// Shared by page and text level. The cursor is set here once for all kinds, so the cases need only
// ask for their numbers in operand order.
void CContentWriterImpl::outItem(const ITextContentItem& item)
{
    startNumbers(item);
    switch (item.GetTextContentItemType())
    {
    case tctColorSpace:
        outColorSpace(as<IColorSpaceCommand>(item));
        break;
    case tctColor:
        outColor(as<IColor>(item));
        break;
    case tctColorSC:
        outColorSC(as<IColorSC>(item));
        break;
    case tctColorSCN:
        outColorSCN(as<IColorSCN>(item));
        break;
    case tctCmykColor:
        outCmykColor(as<ICmykColor>(item));
        break;
    case tctCharSpacing:
        outNumber(OutputCharSpacing, as<ICharSpacing>(item).GetCharSpacing());
        append(" Tc");
        break;
    case tctWordSpacing:
        outNumber(OutputWordSpacing, as<IWordSpacing>(item).GetWordSpacing());
        append(" Tw");
        break;
    case tctHorzScaling:
        outNumber(OutputHorizontalScaling, as<IHorzScaling>(item).GetScale());
        append(" Tz");
        break;
    case tctLeading:
        outNumber(OutputLeading, as<ILeading>(item).GetLeading());
        append(" TL");
        break;
    case tctFont:
    {
        const IFont& font = as<IFont>(item);
        outName(font.GetFontObjectName());
        m_output += ' ';
        outNumber(OutputFontSize, font.GetSize());
        append(" Tf");
        break;
    }
    case tctRenderMode:
        m_output += Orv::CString(std::to_string(int(as<IRenderMode>(item).GetMode())).c_str());
        append(" Tr");
        break;
    case tctTextRise:
        outNumber(OutputTextRise, as<ITextRise>(item).GetRise());
        append(" Ts");
        break;
    case tctString:
        outTextString(as<ITextContentString>(item));
        break;
    case tctSetTextMatrix:
    {
        CTransformationMatrix matrix;
        as<ISetTextMatrix>(item).GetTransformationMatrix(matrix);
        outMatrix(matrix);
        append(" Tm");
        break;
    }
    case tctChangeTextMatrix:
    {
        const IChangeTextMatrix& move = as<IChangeTextMatrix>(item);
        float dx = 0, dy = 0;
        move.GetTransformDirection(dx, dy);
        outNumber(OutputMatrix, dx);
        m_output += ' ';
        outNumber(OutputMatrix, dy);
        // TD moves like Td and also sets the leading to minus dy, so the two are not
        // interchangeable.
        append(move.ShouldSetLeadingToDy() ? " TD" : " Td");
        break;
    }
    case tctChangeTextMatrixByLeading:
        append("T*");
        break;
    case tctOpenMarkedCommand:
        outOpenMarkedCommand(as<IOpenMarkedCommand>(item));
        break;
    case tctOpenMarkedArtefact:
        outOpenMarkedArtefact(as<IOpenMarkedArtefact>(item));
        break;
    case tctCloseMarkedCommand:
        append("EMC");
        break;
    case tctLineWidth:
        outLineWidth(as<ILineWidth>(item));
        break;
    case tctLineDashPattern:
        outLineDashPattern(as<ILineDashPattern>(item));
        break;
    case tctConcatenateMatrixes:
    {
        CTransformationMatrix matrix;
        as<IConcatenateMatrixes>(item).GetAdditionalMatrix(matrix);
        outMatrix(matrix);
        append(" cm");
        break;
    }
    case tctUndefined:
        // Content that was not understood goes out word for word, without any escaping.
        append(as<IUndefinedContentItem>(item).GetString());
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
}

void CContentWriterImpl::outTextContent(const ITextContent& text)
{
    if (!text.CheckMatchingEntities())
        ORV_INTERNAL_ERROR();
    append("BT");
    for (int i = 0; i < text.Count(); ++i)
    {
        const ITextContentItem* item = text.Item(i);
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        processTextContentItem(*item);
    }
    addCommandsDelimiter(true);
    append("ET");
}

// Borrows the precision rule of character spacing. Called directly, it writes a zero as well.
void CContentWriterImpl::outAdjustment(float adjustment)
{
    if (outNumberAsRead())
        return;
    if (!std::isfinite(adjustment))
        Orv::GenerateCheck(ERR_PAGEWRIGHT_BAD_STREAM);
    // Adjustments keep their fraction; their text needs no padding.
    AppendNumber(m_output, adjustment, CPdfOutputPrecisionParams::GetPrecision(OutputCharSpacing, adjustment),
                 numberRounded);
}

void CContentWriterImpl::outEdgeAdjustment(float adjustment)
{
    if (adjustment == 0)
    {
        // Numbers as read are taken by position, so an adjustment left out still has to use up its
        // place.
        m_asRead.Next();
        return;
    }
    const int length = m_output.GetLength();
    outAdjustment(adjustment);
    // A tiny adjustment can round to a lone 0; it is cut off again by going back to the length
    // noted before.
    if (m_output.GetLength() == length + 1 && m_output[length] == '0')
        m_output = m_output.Left(length);
}

void CContentWriterImpl::outTextString(const ITextContentString& string)
{
    const int parts = string.GetPartsCount();
    const float first = string.GetFirstAdditionalSpace();
    if (parts == 0)
    {
        // An adjustment alone still moves the text: [-4190]TJ.
        if (first != 0)
        {
            m_output += '[';
            outAdjustment(first);
            append("]TJ");
        }
        return;
    }
    // One part without adjustments takes the short form (abc)Tj. Parts A and B with -50 between
    // them need the array [(A)-50(B)]TJ. An edge adjustment that rounds away still leaves the
    // array form.
    const bool array = parts > 1 || first != 0 || string.GetPartAditionalSpace(0) != 0;
    if (array)
        m_output += '[';
    outEdgeAdjustment(first);
    Orv::CArray<unsigned char> bytes;
    for (int i = 0; i < parts; ++i)
    {
        string.GetPartText(i, bytes);
        // Compact mode uses literal strings whatever the bytes are. Line mode aims at readable
        // text: hex for strings with bytes outside 0x20 to 0x7F, fully escaped literals for the
        // rest.
        const TPdfStringConverterMode mode = m_mode == ContentModeCompact ? pdfStringLiteral
                                             : hasNotAsciiChar(bytes)     ? pdfStringHex
                                                                          : pdfStringLiteralAllEscapes;
        ConvertStringToPdfString(bytes, m_output, mode);
        if (i == parts - 1)
            outEdgeAdjustment(string.GetPartAditionalSpace(i));
        else
            outAdjustment(string.GetPartAditionalSpace(i));
    }
    append(array ? "]TJ" : "Tj");
}

// Segments are each followed by a separator, so the painting operator can be appended directly
// after the last one.
void CContentWriterImpl::outPathConstruction(const IPathConstruction& path)
{
    for (int i = 0; i < path.Count(); ++i)
    {
        const IPathConstructionItem* item = path.Item(i);
        if (item == nullptr)
            ORV_INTERNAL_ERROR();
        // Deleted path items are left out like all others.
        if ((item->GetAllAttributes() & 1) != 0)
            continue;
        processPathConstructionItem(*item);
        addCommandsDelimiter(true);
    }
    // The range is checked before the value is used as an index. With ppNone no painting operator
    // is written.
    const int painting = path.GetPathPaintingType();
    if (painting < ppNone || painting > ppEndPath)
        ORV_INTERNAL_ERROR();
    if (painting != ppNone)
        append(PaintingOperators[painting]);
}

void CContentWriterImpl::outCoordinates(std::initializer_list<float> values, const char* op)
{
    for (float value : values)
    {
        outNumber(OutputPathCoordinate, value);
        m_output += ' ';
    }
    append(op);
}

// Each path item has its own numbers as read, so the cursor is set here per segment and not once
// for the path.
void CContentWriterImpl::processPathConstructionItem(const IPathConstructionItem& item)
{
    startNumbers(item);
    float x = 0, y = 0, w = 0, h = 0;
    switch (item.GetPathConstructionType())
    {
    case pctRectangle:
        as<IRectanglePath>(item).GetRect(x, y, w, h);
        outCoordinates({x, y, w, h}, "re");
        break;
    case pctMoveTo:
        as<IPathCurrentPoint>(item).GetCurrentPoint(x, y);
        outCoordinates({x, y}, "m");
        break;
    case pctLineTo:
        as<IPathLineTo>(item).GetFinishPoint(x, y);
        outCoordinates({x, y}, "l");
        break;
    case pctCurveC:
    {
        const IPathCubicBezierC& c = as<IPathCubicBezierC>(item);
        const CFloatPoint p1 = c.GetPoint1(), p2 = c.GetPoint2(), p3 = c.GetPoint3();
        outCoordinates({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y}, "c");
        break;
    }
    case pctCurveV:
    {
        // The first control point of v is the current point, so it is not among the operands.
        const IPathCubicBezierV& v = as<IPathCubicBezierV>(item);
        const CFloatPoint p2 = v.GetPoint2(), p3 = v.GetPoint3();
        outCoordinates({p2.x, p2.y, p3.x, p3.y}, "v");
        break;
    }
    case pctCurveY:
    {
        // For y the second control point coincides with the end point, so p1 and p3 are enough.
        const IPathCubicBezierY& v = as<IPathCubicBezierY>(item);
        const CFloatPoint p1 = v.GetPoint1(), p3 = v.GetPoint3();
        outCoordinates({p1.x, p1.y, p3.x, p3.y}, "y");
        break;
    }
    case pctClose:
        append("h");
        break;
    case pctClipNonZero:
        append("W");
        break;
    case pctClipEvenOdd:
        append("W*");
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CContentWriterImpl, L"RirevoVuzuvad.Pagewright.ContentCreator");
