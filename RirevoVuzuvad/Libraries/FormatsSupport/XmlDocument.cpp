/*
 * Streams XML to a text file: markup goes out as elements are opened and closed, and what stays in
 * memory is the stack of open elements and the namespaces declared by their root elements. A
 * caller gives a CXmlElement its attributes and text, then hands it to CXmlDocument, which
 * completes it, writes the start tag and later accepts end tags in the reverse order of opening.
 * Values stay 8-bit or wide until they are written, and are escaped character by character on the
 * way out. CXmlElementWriter ties a start tag and its end tag to a C++ scope.
 */
#include "XmlDocument.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace ExportUtils
{

// The extern declaration in the header gives this constant external linkage, and constinit makes
// it ready before any dynamic initialiser runs.
constinit const Orv::CError ERR_EXP_XML_CHARACTER_REPLACED("ERR_EXP_XML_CHARACTER_REPLACED");

const CStringValue CStringValue::True("1");
const CStringValue CStringValue::False("0");
const CStringValue CStringValue::TrueString("true");
const CStringValue CStringValue::FalseString("false");
const CStringValue CStringValue::One("1");
// Null holds the digit "0", so IsEmpty() is false for it; the value without text is Empty.
const CStringValue CStringValue::Null("0");
const CStringValue CStringValue::Empty;

const CXmlName CXmlName::Empty;
const CXmlName CXmlName::id("id");
const CXmlName CXmlName::name("name");

namespace
{

// Bound to the xsi prefix by CRootXmlElement::Complete. Parsers compare namespace names as plain
// text, so the spelling has to stay exactly as it is.
const wchar_t schemaInstanceURL[] = L"http://www.w3.org/2001/XMLSchema-instance";

// The name-start and name characters of XML 1.0 (fifth edition) in the Basic Multilingual Plane.
struct CNameCharacters
{
    // One bit per code from 0 to 0xFFFF. bitset::test throws on a larger index, so callers check
    // the range first.
    std::bitset<0x10000> Start;
    std::bitset<0x10000> Name;

    CNameCharacters()
    {
        const auto range = [](std::bitset<0x10000>& set, unsigned first, unsigned last)
        {
            for (unsigned c = first; c <= last; ++c)
                set.set(c);
        };
        // The first entry spells out std::pair because the element type of the list is deduced
        // from it. Both ends of a range are included. 0xD7 and 0xF7 lie between ranges, so the
        // multiplication and division signs are refused.
        for (auto [first, last] : {std::pair{0x41u, 0x5Au},
                                   {0x61u, 0x7Au},
                                   {0x3Au, 0x3Au},
                                   {0x5Fu, 0x5Fu},
                                   {0xC0u, 0xD6u},
                                   {0xD8u, 0xF6u},
                                   {0xF8u, 0x2FFu},
                                   {0x370u, 0x37Du},
                                   {0x37Fu, 0x1FFFu},
                                   {0x200Cu, 0x200Du},
                                   {0x2070u, 0x218Fu},
                                   {0x2C00u, 0x2FEFu},
                                   {0x3001u, 0xD7FFu},
                                   {0xF900u, 0xFDCFu},
                                   {0xFDF0u, 0xFFFDu}})
            range(Start, first, last);
        // Start has to be filled before this copy, since each start character may also stand later
        // in a name. The ranges below are allowed from the second character on: "a1" is a name,
        // "1a" is not.
        Name = Start;
        for (auto [first, last] : {std::pair{0x30u, 0x39u},
                                   {0x2Eu, 0x2Eu},
                                   {0x2Du, 0x2Du},
                                   {0xB7u, 0xB7u},
                                   {0x300u, 0x36Fu},
                                   {0x203Fu, 0x2040u}})
            range(Name, first, last);
    }
};

const CNameCharacters& nameCharacters()
{
    // Built on the first call, so wide names can be checked even while static objects of other
    // units are still being constructed.
    static const CNameCharacters characters;
    return characters;
}

// The ASCII part of the start set. Bytes from 0x80 up are refused, so a name with other letters
// has to be given as wide text.
bool narrowNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_';
}

bool narrowNameCharacter(unsigned char c)
{
    return narrowNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Compares the stored forms without converting: 8-bit "id" and wide "id" differ here, although
// CStringValue::Cmp calls them equal. DeleteAttribute and closeElement therefore need the name in
// the same width in which it was first given.
bool sameName(const CStringValue& a, const CStringValue& b)
{
    return a.GetNarrow() == b.GetNarrow() && a.GetWide() == b.GetWide();
}

} // namespace

Orv::CUnicodeString CStringValue::GetUnicode() const
{
    return IsWide() ? m_wide : m_narrow.CreateUnicodeString(0);
}

void CStringValue::Append(const CStringValue& other)
{
    if (!IsWide() && !other.IsWide())
    {
        m_narrow += other.m_narrow;
        return;
    }
    // The joined text is built before m_narrow is cleared, because GetUnicode may still read it.
    // Clearing keeps the value in one field: "a" plus wide "b" leaves m_wide "ab" and m_narrow
    // empty.
    m_wide = GetUnicode() + other.GetUnicode();
    m_narrow = Orv::CString();
}

int CStringValue::Cmp(const CStringValue& a, const CStringValue& b)
{
    // Two empty values give 0 - 0 = 0, and an empty one against "x" gives 0 - 1 = -1. Past this
    // test both sides have text, and they are compared as wide text as soon as one of them is
    // wide.
    if (a.IsEmpty() || b.IsEmpty())
        return int(!a.IsEmpty()) - int(!b.IsEmpty());
    if (!a.IsWide() && !b.IsWide())
        return a.m_narrow.GetView().compare(b.m_narrow.GetView());
    return a.GetUnicode().GetView().compare(b.GetUnicode().GetView());
}

CXmlName::CXmlName(const wchar_t* name) : CXmlName(Orv::CUnicodeString(name))
{
}

CXmlName::CXmlName(const Orv::CUnicodeString& name) : CStringValue(name)
{
    // The emptiness test has to come first: the empty name is permitted here, but IsXmlNameValid
    // treats empty input as an internal error.
    if (!name.IsEmpty() && !IsXmlNameValid(name))
        ORV_INTERNAL_ERROR();
}

CXmlName::CXmlName(const char* name) : CStringValue(name)
{
    if (!GetNarrow().IsEmpty() && !IsXmlNameValid(GetNarrow()))
        ORV_INTERNAL_ERROR();
}

Orv::CUnicodeString CXmlName::GetNamespace() const
{
    const Orv::CUnicodeString text = GetUnicode();
    // For "xsi:schemaLocation" the colon is at index 3, so the result is "xsi".
    const int colon = text.Find(L':');
    return colon < 0 ? Orv::CUnicodeString() : text.Left(colon);
}

bool CXmlName::IsXmlNameValid(const Orv::CUnicodeString& name)
{
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR();
    // The character table accepts ":" in any position, so a doubled colon needs its own test.
    // Single colons elsewhere pass.
    if (name.Find(L"::") >= 0)
        return false;
    const CNameCharacters& characters = nameCharacters();
    for (int i = 0; i < name.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned>(name[i]);
        // The range test guards the table lookup where wchar_t is wider than 16 bits. Names with
        // characters beyond 0xFFFF are refused.
        if (c > 0xFFFF || !(i == 0 ? characters.Start : characters.Name).test(c))
            return false;
    }
    return true;
}

bool CXmlName::IsXmlNameValid(const Orv::CString& name)
{
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR();
    if (name.Find("::") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!(i == 0 ? narrowNameStart(c) : narrowNameCharacter(c)))
            return false;
    }
    return true;
}

CXmlElement::CXmlElement(const CXmlName& name) : m_name(name)
{
}

CXmlElement::CXmlElement(const CXmlName& name, const CXmlName& attribute, const CStringValue& value)
    : m_name(name)
{
    if (name.IsEmpty() || attribute.IsEmpty())
        ORV_INTERNAL_ERROR();
    AddAttribute(attribute, value);
}

CXmlElement::CXmlElement(const CXmlName& name, const CXmlName& attribute, int value) : m_name(name)
{
    if (name.IsEmpty() || attribute.IsEmpty())
        ORV_INTERNAL_ERROR();
    AddAttribute(attribute, value);
}

void CXmlElement::add(CAttribute attribute)
{
    // Once completed, the start tag is on its way out and a further attribute could not reach it.
    // Repeated names are accepted here; checkAttributesNamesUniqueness is the separate test for
    // them.
    if (m_completed || attribute.Name.IsEmpty())
        ORV_INTERNAL_ERROR();
    m_attributes.push_back(std::move(attribute));
}

namespace
{

// An attribute of one kind, its value in the field of that kind.
template <class T>
CXmlElement::CAttribute typedAttribute(const CXmlName& name, int kind, T CXmlElement::CAttribute::*field,
                                       T value)
{
    CXmlElement::CAttribute attribute;
    attribute.Name = name;
    // Kind and field have to agree, because writeStartTag uses Kind to decide which field to read.
    // The other value fields keep their defaults.
    attribute.Kind = kind;
    attribute.*field = value;
    return attribute;
}

} // namespace

void CXmlElement::AddAttribute(const CXmlName& name, const CStringValue& value)
{
    add(typedAttribute(name, CAttribute::String, &CAttribute::StringValue, value));
}

void CXmlElement::AddAttribute(const CXmlName& name, int value)
{
    add(typedAttribute(name, CAttribute::Integer, &CAttribute::IntegerValue, value));
}

void CXmlElement::AddAttribute(const CXmlName& name, unsigned value)
{
    add(typedAttribute(name, CAttribute::Unsigned, &CAttribute::UnsignedValue, value));
}

void CXmlElement::AddAttribute(const CXmlName& name, float value)
{
    add(typedAttribute(name, CAttribute::Float, &CAttribute::FloatValue, value));
}

void CXmlElement::AddAttribute(const CXmlName& name, const std::vector<CStringValue>& values)
{
    // "a" and "b" become "a b". An empty list still adds the attribute, with an empty value, and
    // one wide item makes the whole result wide.
    CStringValue joined;
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            joined.Append(CStringValue(" "));
        joined.Append(values[i]);
    }
    AddAttribute(name, joined);
}

void CXmlElement::AddRectAttributes(int left, int top, int right, int bottom)
{
    AddAttribute(CXmlName("l"), left);
    AddAttribute(CXmlName("t"), top);
    AddAttribute(CXmlName("r"), right);
    AddAttribute(CXmlName("b"), bottom);
}

void CXmlElement::DeleteAttribute(const CXmlName& name)
{
    // Removes the first match and leaves any later attribute of the same name; a name that is not
    // present is ignored.
    const auto found = std::find_if(m_attributes.begin(), m_attributes.end(),
                                    [&](const CAttribute& a) { return sameName(a.Name, name); });
    if (found != m_attributes.end())
        m_attributes.erase(found);
}

void CXmlElement::AddTextRun(const CStringValue& text, bool atOpen)
{
    // An element holds one text. Text for the start has to be set before the start tag is written,
    // while text for the end may still be added until CloseElement has run.
    if (m_text.has_value() || m_closed || (atOpen && m_completed))
        ORV_INTERNAL_ERROR();
    m_text = text;
    m_textAtOpen = atOpen;
}

CStringValue CXmlElement::GetPendingTextRun() const
{
    // After OpenElement the text meant for the start is already in the file, and after
    // CloseElement so is the text meant for the end. Returning either again would write it twice.
    if (m_completed && (m_textAtOpen || m_closed))
        return CStringValue();
    return m_text.value_or(CStringValue());
}

bool CXmlElement::checkAttributesNamesUniqueness() const
{
    std::vector<CStringValue> names;
    for (const CAttribute& attribute : m_attributes)
        names.push_back(attribute.Name);
    // Sorting puts equal names side by side, so one pass over neighbours finds a repeat: "id",
    // "name", "id" sorts to "id", "id", "name". Cmp compares by text, so an 8-bit and a wide
    // spelling of one name count as equal.
    std::sort(names.begin(), names.end(),
              [](const CStringValue& a, const CStringValue& b) { return CStringValue::Cmp(a, b) < 0; });
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

void CXmlElement::Complete(CMarkupedTextDocument&)
{
    // A plain element can be completed once, so the same object cannot produce a second start tag.
    if (m_completed)
        ORV_INTERNAL_ERROR();
    m_completed = true;
}

CRootXmlElement::CRootXmlElement(const CXmlName& name, const CStringValue& nameSpace,
                                 const CStringValue& prefix, const CStringValue& schemaLocation)
    : CXmlElement(name)
{
    // Without an explicit prefix the one in the element name is used: "x:root" declares xmlns:x,
    // while "root" declares the default namespace.
    AddScheme(nameSpace, prefix.IsEmpty() ? CStringValue(name.GetNamespace()) : prefix, schemaLocation);
}

void CRootXmlElement::AddScheme(const CStringValue& nameSpace, const CStringValue& prefix,
                                const CStringValue& schemaLocation)
{
    const Orv::CUnicodeString text = prefix.GetUnicode();
    // The declaration is kept twice: as an attribute for the start tag and as a scheme for prefix
    // lookups and xsi:schemaLocation. Both have to be added together.
    AddAttribute(CXmlName(text.IsEmpty() ? Orv::CUnicodeString(L"xmlns") : L"xmlns:" + text), nameSpace);
    m_schemes.push_back({text, nameSpace, schemaLocation});
}

bool CRootXmlElement::HasNamespace(const Orv::CUnicodeString& prefix) const
{
    return prefix == L"xmlns" || std::any_of(m_schemes.begin(), m_schemes.end(),
                                             [&](const CSchemeUsage& s) { return s.Prefix == prefix; });
}

bool CRootXmlElement::hasLocatedNamespaces() const
{
    return std::any_of(m_schemes.begin(), m_schemes.end(),
                       [](const CSchemeUsage& s) { return !s.SchemaLocation.IsEmpty(); });
}

void CRootXmlElement::Complete(CMarkupedTextDocument&)
{
    if (hasLocatedNamespaces())
    {
        // This has to precede the loop, since AddScheme appends to the vector the loop walks, and
        // it has to precede m_completed, after which add refuses attributes. The empty location
        // keeps xsi itself out of the list.
        if (!HasNamespace(L"xsi"))
            AddScheme(CStringValue(schemaInstanceURL), CStringValue(L"xsi"), CStringValue());
        CStringValue locations;
        for (const CSchemeUsage& scheme : m_schemes)
            if (!scheme.SchemaLocation.IsEmpty())
            {
                if (!locations.IsEmpty())
                    locations.Append(CStringValue(" "));
                // Each located namespace contributes a pair: "urn:a" at "a.xsd" and "urn:b" at
                // "b.xsd" give "urn:a a.xsd urn:b b.xsd".
                locations.Append(scheme.Namespace);
                locations.Append(CStringValue(" "));
                locations.Append(scheme.SchemaLocation);
            }
        AddAttribute(CXmlName("xsi:schemaLocation"), locations);
    }
    m_completed = true;
}

Orv::CBaseFile* CMarkupedTextDocument::DetachFile()
{
    // End tags need the file, so they are written before it is given up.
    finalize();
    return CTextDocument::DetachFile();
}

CXmlDocument::CXmlDocument(const CXmlName& rootName, const CStringValue& rootNamespace,
                           const CStringValue& schemaLocation)
    : m_root(rootName, rootNamespace, CStringValue(), schemaLocation)
{
}

CXmlDocument::CXmlDocument(const Orv::CUnicodeString& fileName, const CXmlName& rootName,
                           const CStringValue& rootNamespace, TLineBreakFormat format,
                           const CStringValue& schemaLocation)
    : CMarkupedTextDocument(fileName, CTextEncoding{EncodingUtf8, 0}, format, false),
      m_root(rootName, rootNamespace, CStringValue(), schemaLocation)
{
    // The base wrote the mark before this class existed: the declaration follows now.
    writeHeader();
}

CXmlDocument::~CXmlDocument()
{
    // finalize has to run here, because in a base destructor the call would no longer reach this
    // class and m_open would be gone. An exception leaving a destructor ends the program, so
    // errors are turned into warnings.
    try
    {
        finalize();
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        e->Delete();
    }
}

void CXmlDocument::writeHeader()
{
    const char* name = "UTF-8";
    // A code page setting is resolved to its number first. For the other encodings the selector is
    // 0, and the type alone picks UTF-16 or UTF-8.
    switch (encoding().Type == EncodingCodePage ? Orv::ResolveCodePage(encoding().CodePage) : 0)
    {
    case 0:
        name = encoding().Type == EncodingWide ? "UTF-16" : "UTF-8";
        break;
    case 1252:
        name = "windows-1252";
        break;
    case 28591:
        name = "ISO-8859-1";
        break;
    case 20127:
        name = "US-ASCII";
        break;
    case 10000:
        name = "macintosh";
        break;
    }
    writeNarrow("<?xml version=\"1.0\" encoding=\"");
    writeNarrow(name);
    writeNarrow("\" standalone=\"yes\"?>");
}

void CXmlDocument::writeNarrow(const char* text)
{
    writeBytes(text, int(std::char_traits<char>::length(text)));
}

void CXmlDocument::writeStartTag(CXmlElement& element, bool lineBreak)
{
    // Completing comes first because a root element may still add xsi attributes at this point.
    // The tag is left without its closing bracket, so that OpenElement can end it with ">" and
    // WriteElement with "/>".
    element.Complete(*this);
    if (lineBreak)
        WriteLineBreak();
    writeNarrow("<");
    WriteEscapedString(element.GetName(), false);
    for (const CXmlElement::CAttribute& attribute : element.GetAttributes())
    {
        writeNarrow(" ");
        WriteEscapedString(attribute.Name, false);
        writeNarrow("=\"");
        switch (attribute.Kind)
        {
        case CXmlElement::CAttribute::String:
            WriteEscapedString(attribute.StringValue, true);
            break;
        case CXmlElement::CAttribute::Integer:
            WriteValue(attribute.IntegerValue);
            break;
        case CXmlElement::CAttribute::Unsigned:
            WriteValue(attribute.UnsignedValue);
            break;
        // Float is handled as the default, so a new kind needs its own case or its FloatValue
        // would be written.
        default:
            WriteValue(attribute.FloatValue);
            break;
        }
        writeNarrow("\"");
    }
}

void CXmlDocument::OpenElement(CXmlElement& element, bool lineBreak)
{
    // The cast holds because CRootXmlElement is the class that returns true from IsRootElement;
    // another class doing so would have to derive from it.
    if (element.IsRootElement())
        m_scopes.push_back(static_cast<CRootXmlElement&>(element).GetSchemes());
    writeStartTag(element, lineBreak);
    writeNarrow(">");
    if (element.m_text.has_value() && element.m_textAtOpen)
        WriteEscapedString(*element.m_text, true);
    m_open.push_back({element.GetName(), element.IsRootElement()});
}

void CXmlDocument::CloseElement(CXmlElement& element, bool lineBreak)
{
    // The pending text is fetched before m_closed is set, since GetPendingTextRun returns nothing
    // for a closed element.
    closeElement({element.GetName(), element.IsRootElement()}, lineBreak, element.GetPendingTextRun());
    element.m_closed = true;
}

void CXmlDocument::closeElement(const COpenedElementInfo& element, bool lineBreak, const CStringValue& text)
{
    // Checked before anything is written. With "a" and then "b" open, closing "a" is an internal
    // error until "b" has been closed.
    if (m_open.empty() || !sameName(m_open.back().Name, element.Name) || m_open.back().Root != element.Root)
        ORV_INTERNAL_ERROR();
    WriteEscapedString(text, true);
    if (lineBreak)
        WriteLineBreak();
    writeNarrow("</");
    WriteEscapedString(element.Name, false);
    writeNarrow(">");
    m_open.pop_back();
    if (element.Root)
        m_scopes.pop_back();
}

void CXmlDocument::WriteElement(CXmlElement& element, bool lineBreak)
{
    // The element begins and ends within this call, so it does not enter m_open and
    // CurrentElementName stays the same.
    writeStartTag(element, lineBreak);
    const CStringValue text = element.GetPendingTextRun();
    if (text.IsEmpty())
    {
        writeNarrow("/>");
        return;
    }
    writeNarrow(">");
    WriteEscapedString(text, true);
    writeNarrow("</");
    WriteEscapedString(element.GetName(), false);
    writeNarrow(">");
}

void CXmlDocument::WriteElement(const CXmlName& name, const CXmlName& attribute, const CStringValue& value,
                                bool lineBreak)
{
    CXmlElement element(name);
    // An empty attribute name gives an element without attributes.
    if (!attribute.IsEmpty())
        element.AddAttribute(attribute, value);
    WriteElement(element, lineBreak);
}

void CXmlDocument::WriteElement(const CXmlName& name, const CXmlName& attribute, int value, bool lineBreak)
{
    // Unlike in the text overload, an empty attribute name is an internal error here, raised by
    // the CXmlElement constructor.
    CXmlElement element(name, attribute, value);
    WriteElement(element, lineBreak);
}

const CXmlName& CXmlDocument::CurrentElementName() const
{
    if (m_open.empty())
        ORV_INTERNAL_ERROR();
    // The reference points into m_open, so it is good until the next element is opened or closed.
    return m_open.back().Name;
}

bool CXmlDocument::IsNameValid(const CXmlName& name) const
{
    const Orv::CUnicodeString prefix = name.GetNamespace();
    // Names without a prefix pass, and xml and xmlns need no declaration. Any other prefix has to
    // be declared by a root element that is still open, at whatever depth.
    if (prefix.IsEmpty() || prefix == L"xmlns" || prefix == L"xml")
        return true;
    return std::any_of(m_scopes.begin(), m_scopes.end(),
                       [&](const std::vector<CSchemeUsage>& scope)
                       {
                           return std::any_of(scope.begin(), scope.end(),
                                              [&](const CSchemeUsage& s) { return s.Prefix == prefix; });
                       });
}

void CXmlDocument::finalize()
{
    // With no file attached, as after DetachFile, there is nowhere to write end tags.
    if (!IsAttached())
        return;
    while (!m_open.empty())
        closeElement(m_open.back(), false, CStringValue());
}

bool CXmlDocument::isSymbolAllowed(unsigned c)
{
    // Surrogates, U+FFFE and U+FFFF lie outside these ranges, so a surrogate pair has to be
    // combined before it is tested here.
    return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool CXmlDocument::isSymbolAllowed(char symbol)
{
    const auto c = static_cast<unsigned char>(symbol);
    return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0x7F);
}

bool CXmlDocument::IsStringAllowed(const Orv::CUnicodeString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!isSymbolAllowed(static_cast<unsigned>(text[i])))
            return false;
    return true;
}

void CXmlDocument::WriteEscapedString(const CStringValue& value, bool escapeInvisible)
{
    if (!value.IsWide())
    {
        const Orv::CString& text = value.GetNarrow();
        for (int i = 0; i < text.GetLength(); ++i)
            writeEscapedSymbol(text[i], escapeInvisible);
        return;
    }
    const Orv::CUnicodeString& text = value.GetWide();
    for (int i = 0; i < text.GetLength(); ++i)
    {
        auto c = static_cast<unsigned>(text[i]);
        // A surrogate pair held as two units is one character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.GetLength())
        {
            const auto low = static_cast<unsigned>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                // For the units 0xD83D and 0xDE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
                // surrogate without its partner stays as it is and is replaced in writeCharacter.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        writeCharacter(c, escapeInvisible);
    }
}

// Takes one unit at a time and does not combine pairs, so half of a surrogate pair passed here
// becomes U+FFFD.
void CXmlDocument::writeEscapedSymbol(wchar_t symbol, bool escapeInvisible)
{
    writeCharacter(static_cast<unsigned>(symbol), escapeInvisible);
}

void CXmlDocument::writeEscapedSymbol(char symbol, bool escapeInvisible)
{
    // Where char is signed, a byte such as 0xE9 would be negative and pass the test below as ASCII
    // without this cast.
    const auto c = static_cast<unsigned char>(symbol);
    if (c < 0x80)
        writeCharacter(c, escapeInvisible);
    else
        WriteSymbol(symbol); // from the default code page, as any other character
}

void CXmlDocument::writeCharacter(unsigned c, bool escapeInvisible)
{
    // All five are escaped in every context, so the same routine serves attribute values and
    // element text.
    switch (c)
    {
    case '"':
        return writeNarrow("&quot;");
    case '&':
        return writeNarrow("&amp;");
    case '\'':
        return writeNarrow("&apos;");
    case '<':
        return writeNarrow("&lt;");
    case '>':
        return writeNarrow("&gt;");
    }
    if (!isSymbolAllowed(c))
    {
        // Not even a character reference can stand for it: the document would not be XML.
        std::unique_ptr<Orv::CCheckException> report(
            new Orv::CCheckException(ERR_EXP_XML_CHARACTER_REPLACED, Orv::UnicodeStr(c, 16),
                                     Orv::CUnicodeString(), Orv::CUnicodeString()));
        // The report is shown but not thrown, so the unique_ptr frees it and writing continues
        // with the replacement character.
        Orv::Warning(report.get());
        c = 0xFFFD;
    }
    // Tab, line feed and carriage return are the codes below 0x20 that get this far; a line feed
    // becomes "&#xA;". Written raw, a parser would turn them into spaces in attribute values, and
    // a carriage return in text into a line feed.
    if (c < 0x20 && escapeInvisible)
        return writeNarrow(Orv::Format("&#x%X;", c).c_str());
    if (c < 0x80)
    {
        const char ascii[2] = {static_cast<char>(c), 0};
        return writeNarrow(ascii);
    }
    WriteSymbol(static_cast<wchar_t>(c));
}

CXmlElementWriter::CXmlElementWriter(CXmlElement& element, CXmlDocument& document, bool lineBreak)
    : m_element{element.GetName(), element.IsRootElement()}, m_document(document), m_lineBreak(lineBreak)
{
    document.OpenElement(element, lineBreak);
    // Read after OpenElement, when text meant for the start no longer counts as pending; read
    // earlier, it would be written again at the end. It is a copy, so text added to the element
    // later is not picked up, and the element may be destroyed before this writer.
    m_text = element.GetPendingTextRun();
}

CXmlElementWriter::CXmlElementWriter(const CXmlName& name, CXmlDocument& document, bool lineBreak)
    : m_element{name, false}, m_document(document), m_lineBreak(lineBreak)
{
    // A temporary is enough, since the end tag needs just the name kept in m_element. The document
    // is held by reference and has to outlive the writer.
    CXmlElement element(name);
    document.OpenElement(element, lineBreak);
}

CXmlElementWriter::~CXmlElementWriter()
{
    try
    {
        // Nested writers are destroyed in reverse order of construction, which is the order
        // closeElement demands.
        m_document.closeElement(m_element, m_lineBreak, m_text);
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        e->Delete();
    }
}

} // namespace ExportUtils
