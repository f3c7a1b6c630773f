/*
 * Turns a run of PDF lexemes into content items, one operator at a time. parseLexemes gathers
 * operands on m_operands until an operator arrives, notes where its text and its items begin, and
 * hands it to ProcessCommand, which calls the derived class's dispatch. When the operands do not
 * fit, the exception ends in ProcessCommand and the operator is stored as text, so that malformed
 * or unknown content is kept. stateItem and imageDictionary serve the derived dispatchers; both
 * take their operands off the same stack, and stateItem also uses up m_numbers, so they rely on
 * what parseLexemes set for the current operator.
 */
#include "ContentCommandParser.h"

#include "ContentItems.h"
#include "GeneralObjectsParser.h"
#include "NumbersAsRead.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

#include <climits>

namespace Pagewright
{

namespace
{

// The abbreviated key is tried first and wins when the dictionary holds both. The out parameter is
// written in every case, so callers may pass it uninitialised; it is null exactly when the result
// is false.
bool isKey(const CPdfDictionary& dictionary, const char* abbreviation, const char* full,
           const CPdfValue*& value)
{
    value = dictionary.GetValue(abbreviation);
    if (value == nullptr)
        value = dictionary.GetValue(full);
    return value != nullptr;
}

// -1 stands alike for a missing key, a value that is not a pdfInt and a negative number, so
// callers need only one test.
long long integerOf(const CPdfDictionary& dictionary, const char* abbreviation, const char* full)
{
    const CPdfValue* value;
    if (!isKey(dictionary, abbreviation, full, value))
        return -1;
    if (value->GetValueType() != pdfInt)
        return -1;
    const long long number = static_cast<const CPdfInt*>(value)->GetValue();
    return number >= 0 ? number : -1;
}

// Gives an empty string when there is no name to be had. From an array only the first item counts:
// [/A85 /DCT] gives A85, the encoding that lies outermost in the data, and [/Indexed /DeviceRGB
// ...] gives Indexed.
Orv::CString nameOf(const CPdfDictionary& dictionary, const char* abbreviation, const char* full)
{
    const CPdfValue* value;
    if (!isKey(dictionary, abbreviation, full, value))
        return {};
    if (value->GetValueType() == pdfArray)
    {
        const auto* array = static_cast<const CPdfArray*>(value);
        value = array->GetSize() > 0 ? array->GetItem(0) : nullptr;
    }
    if (value == nullptr || value->GetValueType() != pdfName)
        return {};
    return static_cast<const CPdfName*>(value)->GetName();
}

// The number of components of an inline colour space by its name; -1 for a resource name.
int componentsOf(const Orv::CString& name)
{
    // An indexed sample is a single palette index, however many components the base colour space
    // has.
    if (name == "G" || name == "DeviceGray" || name == "I" || name == "Indexed")
        return 1;
    if (name == "RGB" || name == "DeviceRGB")
        return 3;
    return name == "CMYK" || name == "DeviceCMYK" ? 4 : -1;
}

// The data's length as the dictionary gives it or as the samples take it; -1 when it cannot be known.
long long dataLength(const CPdfDictionary& dictionary, const Orv::CString& filter)
{
    // A length stated in the dictionary is taken as it is, with or without a filter; the
    // computation below is only for unfiltered samples.
    const long long length = integerOf(dictionary, "L", "Length");
    if (length >= 0)
        return length;
    const CPdfValue* value;
    // A mask has one bit for each sample and no colour space, so for it CS and BPC are not looked
    // at.
    const bool mask = isKey(dictionary, "IM", "ImageMask", value) && value->GetValueType() == pdfBool &&
                      static_cast<const CPdfBool*>(value)->GetValue();
    const long long width = integerOf(dictionary, "W", "Width");
    const long long height = integerOf(dictionary, "H", "Height");
    const long long components = mask ? 1 : componentsOf(nameOf(dictionary, "CS", "ColorSpace"));
    const long long bits = mask ? 1 : integerOf(dictionary, "BPC", "BitsPerComponent");
    // Filtered data has no length that follows from the image's size. The upper limits also keep
    // the product below from overflowing: a width under 2^31, 4 components and 32 bits stay within
    // 2^38.
    if (!filter.IsEmpty() || width <= 0 || height <= 0 || components <= 0 || bits <= 0 || width > INT_MAX ||
        height > INT_MAX || bits > 32)
        return -1;
    // Each row is padded to whole bytes. 10 RGB pixels at 1 bit take 30 bits, (30 + 7) / 8 = 4
    // bytes, so 5 such rows give 20.
    const long long row = (width * components * bits + 7) / 8;
    // Samples beyond what a length can count are no length at all.
    if (row > LLONG_MAX / height)
        return -1;
    return row * height;
}

// The bytes a filter ends its data with, when it has such.
std::string_view endMarkerOf(const Orv::CString& filter)
{
    // The views point at string literals, so they stay valid after the return. An empty view means
    // that the filter has no marker to search for.
    if (filter == "A85" || filter == "ASCII85Decode")
        return "~>";
    if (filter == "AHx" || filter == "ASCIIHexDecode")
        return ">";
    if (filter == "DCT" || filter == "DCTDecode")
        return "\xFF\xD9";
    return {};
}

} // namespace

// The supplier is held by reference and must outlive the parser. The operand stack gets the same
// data pointer as m_source, since it cuts the texts of operands out of that data.
CContentCommandParser::CContentCommandParser(CPdfDocument* document, CPdfLexemesBufferedSupplier& supplier,
                                             CContentSource source)
    : m_document(document), m_supplier(supplier), m_source(source), m_operands(document, source.Data)
{
}

CContentCommandParser::~CContentCommandParser() = default;

bool CContentCommandParser::parseLexemes()
{
    // Operands that follow the last operator are still on the stack when the loop ends;
    // storeOperands is there to turn them into text.
    while (CPdfLexeme* lexeme = m_supplier.NextLexeme())
    {
        m_current = lexeme;
        // Without a lexer the place keeps its initial value, and the text forms of the lexemes are
        // used instead of places.
        if (m_source.Lexer != nullptr)
            m_currentPlace = {int(m_source.Lexer->GetLexemeStart()), int(m_source.Lexer->GetPosition())};
        const TPdfLexemeType type = lexeme->GetType();
        // Whatever is neither a command nor an undefined word is an operand and waits for its
        // operator.
        if (type != PdfLexemeCommand && type != PdfLexemeUndefined)
        {
            m_operands.Push(lexeme, m_currentPlace);
            continue;
        }
        // A word outside the command table (d0, d1, MP, DP and any other) is handled as an operator, so
        // that what it stands with is kept.
        const auto token = type == PdfLexemeCommand ? lexeme->GetCommand() : PdfNames::TPdfCommandToken(-1);
        // These three are taken before the operator is handled, because handling pops the operands
        // and may add items. For "10 20 Td" the start is that of "10"; an operator without
        // operands starts at itself.
        m_insertionPoint = itemCount();
        m_operandsStart = m_operands.IsEmpty() ? m_currentPlace.Start : m_operands.GetPlace(0).Start;
        m_numbers = m_operands.NumbersAsRead();
        if (!ProcessCommand(token))
            return false;
        // Operands the handler left behind must not reach the next operator.
        m_operands.Empty();
    }
    return true;
}

// Only Orv exceptions are turned into text here; anything else that is thrown passes through and
// ends the parse.
bool CContentCommandParser::ProcessCommand(PdfNames::TPdfCommandToken token)
{
    try
    {
        return dispatch(token);
    }
    catch (Orv::CException* e)
    {
        if (Orv::IsWarningRouteStopped())
            throw; // a refused repair fails the parse
        // The exception is caught by pointer, so it has to be released here once it is not thrown
        // on.
        e->Delete();
        processStackAsUnparsed();
        return true;
    }
}

Orv::CString CContentCommandParser::asRead(int start, int end, const Orv::CString& otherwise) const
{
    return m_operands.KnowsText() ? m_operands.TextAsRead(start, end) : otherwise;
}

void CContentCommandParser::processStackAsUnparsed()
{
    beforeUnparsed();
    if (m_operands.KnowsText())
    {
        // The text is cut from the source, so operands that the failed handler had already popped
        // are still in it. It goes in at the index noted before handling began.
        insertUndefined(m_operands.TextAsRead(m_operandsStart, m_currentPlace.End), m_insertionPoint++);
        m_operands.Empty();
        return;
    }
    // The index moves on after each insertion, which keeps the operands before their operator:
    // with 5 items in place they go to index 5 and the operator to 6.
    insertUndefined(m_operands.GetStackAsString(), m_insertionPoint++);
    insertUndefined(m_current->GetLexemeString(), m_insertionPoint++);
}

void CContentCommandParser::storeOperands()
{
    if (m_operands.IsEmpty())
        return;
    // One span runs from the start of the first operand to the end of the last, so the spacing
    // between them is kept too. It must be taken before the stack is emptied.
    const Orv::CString text = m_operands.KnowsText()
                                  ? m_operands.TextAsRead(m_operands.GetPlace(0).Start,
                                                          m_operands.GetPlace(m_operands.GetCount() - 1).End)
                                  : m_operands.GetStackAsString();
    m_operands.Empty();
    insertUndefined(text, itemCount());
}

void CContentCommandParser::keepNumbers(Orv::IObject* item, Orv::CString numbers)
{
    // The cast gives null for an item that carries no numbers, and for a null item, so both are
    // passed over.
    if (auto* read = dynamic_cast<CNumbersAsRead*>(item))
        read->SetNumbersAsRead(std::move(numbers));
}

CPdfDictionary* CContentCommandParser::imageDictionary()
{
    // The two brackets are static because the stack is given pointers to them. Operands such as /W
    // 10 /H 5 become << /W 10 /H 5 >>, which the second stack then reads as one dictionary value.
    static CPdfLexeme begin(PdfLexemeDictBegin), end(PdfLexemeDictEnd);
    CPdfContentCommandSupport entries(&m_operands.GetDocument(), nullptr);
    entries.Push(&begin);
    while (!m_operands.IsEmpty())
    {
        // Bottom first: the stack gives its lexemes up in stream order.
        entries.Push(m_operands.TakeBottom());
    }
    entries.Push(&end);
    CPdfValue* value = entries.GetValue();
    auto* dictionary =
        value != nullptr && value->GetValueType() == pdfDict ? static_cast<CPdfDictionary*>(value) : nullptr;
    // The lexer has to be told before it goes on past ID, where raw image bytes follow that are
    // not lexemes. A length of -1 with an empty marker tells it that neither is known.
    if (dictionary != nullptr && m_source.Lexer != nullptr)
    {
        const Orv::CString filter = nameOf(*dictionary, "F", "Filter");
        m_source.Lexer->ExpectInlineImageData(dataLength(*dictionary, filter), endMarkerOf(filter));
    }
    return dictionary;
}

// Operands come off the stack last first. Each case checks that nothing is left over before it
// creates its item, so a failed check leaves no item behind; for "1 2 w" the 2 is read, the 1
// remains and the check fails.
Orv::CPtr<Orv::IObject> CContentCommandParser::stateItem(PdfNames::TPdfCommandToken token)
{
    CPdfContentCommandSupport& in = m_operands;
    Orv::CPtr<Orv::IObject> item;
    // Items with numbers keep their digits as read.
    CNumbersAsRead* numbers = nullptr;
    // Generic because both assignments need the concrete class: it converts to the item pointer
    // and to the CNumbersAsRead base. Cases whose items carry no numbers set the item directly.
    const auto keep = [&](auto* made)
    {
        item = made;
        numbers = made;
    };
    switch (token)
    {
    case PdfNames::PdfCommand_Tc:
    case PdfNames::PdfCommand_Tw:
    case PdfNames::PdfCommand_Tz:
    case PdfNames::PdfCommand_TL:
    case PdfNames::PdfCommand_Ts:
    case PdfNames::PdfCommand_w:
    {
        const float value = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        if (token == PdfNames::PdfCommand_Tc)
            keep(new CCharSpacing(value));
        else if (token == PdfNames::PdfCommand_Tw)
            keep(new CWordSpacing(value));
        else if (token == PdfNames::PdfCommand_Tz)
            keep(new CHorzScaling(value));
        else if (token == PdfNames::PdfCommand_TL)
            keep(new CLeading(value));
        else if (token == PdfNames::PdfCommand_Ts)
            keep(new CTextRise(value));
        else
            keep(new CLineWidthImpl(value));
        break;
    }
    case PdfNames::PdfCommand_Tf:
    {
        // For "/F1 12 Tf" the size is on top of the stack, so it is read before the name.
        const float size = in.GetNumber();
        const Orv::CString name = in.GetName();
        checkContentIntegrity(in.IsEmpty());
        keep(new CFont(name, size));
        break;
    }
    case PdfNames::PdfCommand_Tr:
    {
        const TTextRenderingMode mode = in.GetRenderMode();
        checkContentIntegrity(in.IsEmpty());
        item = new CRenderMode(mode);
        break;
    }
    case PdfNames::PdfCommand_CS:
    case PdfNames::PdfCommand_cs:
    {
        const Orv::CString name = in.GetName();
        checkContentIntegrity(in.IsEmpty());
        item = new CColorSpaceCommand(name, token == PdfNames::PdfCommand_CS);
        break;
    }
    case PdfNames::PdfCommand_SC:
    case PdfNames::PdfCommand_sc:
    {
        Orv::CArray<float> components;
        in.GetArrayOfNumbers(components);
        checkContentIntegrity(!components.IsEmpty() && in.IsEmpty());
        keep(new CColorSC(components, token == PdfNames::PdfCommand_SC));
        break;
    }
    case PdfNames::PdfCommand_SCN:
    case PdfNames::PdfCommand_scn:
    {
        Orv::CString pattern;
        Orv::CArray<float> components;
        in.GetSCN(pattern, components);
        // A pattern name alone is enough, as are components alone; only an operator with neither
        // fails.
        checkContentIntegrity((!components.IsEmpty() || !pattern.IsEmpty()) && in.IsEmpty());
        keep(new CColorSCN(components, pattern, token == PdfNames::PdfCommand_SCN));
        break;
    }
    case PdfNames::PdfCommand_G:
    case PdfNames::PdfCommand_g:
    case PdfNames::PdfCommand_RG:
    case PdfNames::PdfCommand_rg:
    {
        const bool rgb = token == PdfNames::PdfCommand_RG || token == PdfNames::PdfCommand_rg;
        // For gray only v[0] is read afterwards; it serves as all three components, so "0.5 g"
        // becomes 0.5, 0.5, 0.5.
        float v[3];
        const unsigned value = rgb ? in.GetColorRGB(v) : in.GetColorGray(v);
        checkContentIntegrity(in.IsEmpty());
        auto* color =
            new CColor(value, token == PdfNames::PdfCommand_G || token == PdfNames::PdfCommand_RG, rgb);
        // The components at their full precision; the value holds them in 8 bits.
        color->SetComponents(v[0], rgb ? v[1] : v[0], rgb ? v[2] : v[0]);
        keep(color);
        break;
    }
    case PdfNames::PdfCommand_K:
    case PdfNames::PdfCommand_k:
    {
        float v[4];
        // Filled from the back, since the black component is on top of the stack.
        for (int i = 3; i >= 0; --i)
            v[i] = in.GetNumber();
        checkContentIntegrity(in.IsEmpty());
        keep(new CCmykColor(v[0], v[1], v[2], v[3], token == PdfNames::PdfCommand_K));
        break;
    }
    default:
        // Not one of the operators handled here. The operands are still untouched, so the caller
        // can go on to handle the token itself.
        return nullptr;
    }
    // This has to come last: CColor::SetComponents forgets the numbers as read, so texts given
    // earlier would be lost. m_numbers is moved from, and parseLexemes fills it again for the next
    // operator.
    if (numbers != nullptr)
        numbers->SetNumbersAsRead(std::move(m_numbers));
    return item;
}

} // namespace Pagewright
