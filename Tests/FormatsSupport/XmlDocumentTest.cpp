/*
 * Writes small XML documents into memory and compares the text after the declaration, then checks
 * names and elements on their own. A test builds elements, opens and closes them on the document
 * or through scoped writers, and calls Text(), which detaches the file and so closes what is still
 * open. The document keeps the open elements as a stack, and that order governs which close is
 * accepted and how the end tags come out.
 */
#include "XmlDocument.h"

#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ExportUtils;

namespace
{

const std::string Declaration = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// A document over a memory file (UTF-8, line feeds) whose root the test opens; Text() detaches and
// answers what follows the declaration.
class CMemoryXml
{
public:
    // The root is only described here. Its tag and namespace appear in the output when a test
    // opens the root element; tests that open another element first get neither.
    explicit CMemoryXml(const CStringValue& location = CStringValue())
        : Document(CXmlName("r"), CStringValue("urn:r"), location)
    {
        Document.AttachFile(new Orv::CMemoryFile, CTextEncoding{EncodingUtf8, 0}, LineBreakLf);
    }
    // Can be called once per object, since it takes the file away from the document. The
    // declaration is checked with EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value.
    std::string Text()
    {
        std::unique_ptr<Orv::CBaseFile> file(Document.DetachFile());
        auto& memory = static_cast<Orv::CMemoryFile&>(*file);
        const std::string bytes(reinterpret_cast<const char*>(memory.GetBuffer()),
                                size_t(memory.GetLength()));
        EXPECT_EQ(bytes.substr(0, Declaration.size()), Declaration);
        return bytes.substr(Declaration.size());
    }

    CXmlDocument Document;
};

} // namespace

TEST(XmlDocument, ElementsOpenCloseAndWriteWhole)
{
    CMemoryXml xml;
    xml.Document.OpenElement(xml.Document.GetRootElement(), false);
    CXmlElement empty(CXmlName("e"));
    xml.Document.OpenElement(empty, false);
    xml.Document.CloseElement(empty, false);
    CXmlElement whole(CXmlName("w"));
    xml.Document.WriteElement(whole, false);
    // The flag on opening and closing asks for a line break: the two calls with true account for
    // the line feeds before <t and before </t>. An element opened and closed separately gets two
    // tags even when empty, while WriteElement gives the short form <w/>.
    CXmlElement texts(CXmlName("t"), CXmlName("n"), 5);
    texts.AddTextRun(CStringValue(L"in"), false);
    xml.Document.OpenElement(texts, true);
    xml.Document.CloseElement(texts, true);
    EXPECT_EQ(xml.Text(), "<r xmlns=\"urn:r\"><e></e><w/>\n<t n=\"5\">in\n</t></r>");
}

TEST(XmlDocument, ValuesAreEscaped)
{
    CMemoryXml xml;
    // The tab is written as a character reference because an XML parser turns a literal tab in an
    // attribute value into a blank.
    CXmlElement element(CXmlName("e"), CXmlName("a"), CStringValue(L"\"'\t<&>"));
    element.AddTextRun(CStringValue("x\"y\xE9"), true);
    xml.Document.OpenElement(element, false);
    xml.Document.CloseElement(element, false);
    EXPECT_EQ(xml.Text(), "<e a=\"&quot;&apos;&#x9;&lt;&amp;&gt;\">x&quot;y\xC3\xA9</e>");
}

// Characters no XML document can hold (not even as a reference) become U+FFFD with a warning; a
// character above U+FFFF, one unit or a surrogate pair, is written whole.
TEST(XmlDocument, CharactersOutsideXmlAreReplacedAndReported)
{
    OrvTesting::CWarningCapture warnings;
    CMemoryXml xml;
    // Five of the ten units are replaced: 0, 0xFFFE, the surrogate 0xD800 with no partner,
    // 0x110000 beyond the last Unicode character, and 1. 0x1F600 and the pair 0xD83D 0xDE00 are
    // the same character and give the same four bytes. The length 10 is passed below because the
    // second unit is a zero.
    const wchar_t text[] = {L'a', 0, 0xFFFE, 0xD800, L'b', 0x1F600, 0xD83D, 0xDE00, 0x110000, 1};
    CXmlElement element(CXmlName("e"));
    element.AddTextRun(CStringValue(Orv::CUnicodeString(text, 10)), true);
    xml.Document.OpenElement(element, false);
    xml.Document.CloseElement(element, false);
    EXPECT_EQ(xml.Text(), "<e>a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                          "b\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xEF\xBF\xBD"
                          "\xEF\xBF\xBD</e>");
    ASSERT_EQ(warnings.GetErrors().size(), 5u);
    EXPECT_EQ(warnings.GetErrors()[0], ERR_EXP_XML_CHARACTER_REPLACED);
}

TEST(XmlDocument, SchemaLocationsDeclareTheSchemaInstanceNamespace)
{
    CMemoryXml located(CStringValue("urn:r.xsd"));
    located.Document.OpenElement(located.Document.GetRootElement(), false);
    // The attribute holds a pair, the namespace and the place of its schema, and its prefix xsi
    // has to be declared on the same element.
    EXPECT_EQ(located.Text(), "<r xmlns=\"urn:r\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:schemaLocation=\"urn:r urn:r.xsd\"></r>");
}

TEST(XmlDocument, ClosingOutOfOrderIsAnInternalErrorAndDetachingClosesWhatIsOpen)
{
    CMemoryXml xml;
    xml.Document.OpenElement(xml.Document.GetRootElement(), false);
    CXmlElement a(CXmlName("a"));
    CXmlElement b(CXmlName("b"));
    xml.Document.OpenElement(a, false);
    xml.Document.OpenElement(b, false);
    // The innermost open element is b, so closing a is refused, and the refusal leaves the stack
    // as it was: b is still current afterwards.
    ORV_EXPECT_INTERNAL_ERROR(xml.Document.CloseElement(a, false));
    EXPECT_EQ(xml.Document.CurrentElementName(), CXmlName("b"));
    // The prefix xml is bound by the XML standard itself; q has not been declared by an open
    // element.
    EXPECT_TRUE(xml.Document.IsNameValid(CXmlName("xml:lang")));
    EXPECT_FALSE(xml.Document.IsNameValid(CXmlName("q:x")));
    EXPECT_EQ(xml.Text(), "<r xmlns=\"urn:r\"><a><b></b></a></r>");
}

TEST(XmlDocument, ElementWritersNest)
{
    CMemoryXml xml;
    {
        CXmlElementWriter root(xml.Document.GetRootElement(), xml.Document, false);
        CXmlElement item(CXmlName("i"), CXmlName("k"), CStringValue("v"));
        item.AddTextRun(CStringValue("t"), false);
        CXmlElementWriter outer(CXmlName("o"), xml.Document, false);
        // The constructors open and the destructors close. C++ destroys locals in reverse order,
        // so inner, outer and root close in that order; item is declared before its writer and
        // therefore outlives it.
        CXmlElementWriter inner(item, xml.Document, false);
    }
    EXPECT_EQ(xml.Text(), "<r xmlns=\"urn:r\"><o><i k=\"v\">t</i></o></r>");
}

TEST(XmlName, Validation)
{
    for (const wchar_t* valid : {L"_x", L":x", L"x.1-2", L"\u00C0b"})
        EXPECT_TRUE(CXmlName::IsXmlNameValid(Orv::CUnicodeString(valid))) << OrvTesting::Utf8(valid);
    // U+00D7, the multiplication sign, is a gap among the accented letters that XML allows in
    // names. A second colon and a character above U+FFFF are refused as well.
    for (const wchar_t* invalid : {L"a::b", L"1x", L"-x", L"\u00D7b", L"a\U00010000"})
        EXPECT_FALSE(CXmlName::IsXmlNameValid(Orv::CUnicodeString(invalid))) << OrvTesting::Utf8(invalid);
    EXPECT_TRUE(CXmlName::IsXmlNameValid(Orv::CString("a-b.c_d:e")));
    // An 8-bit name with an accented letter is refused, although a wide name may contain one such
    // as U+00C0.
    EXPECT_FALSE(CXmlName::IsXmlNameValid(Orv::CString("caf\xE9")));
    ORV_EXPECT_INTERNAL_ERROR(CXmlName("1x"));
    EXPECT_EQ(CXmlName("dc:title").GetNamespace(), Orv::CUnicodeString(L"dc"));
}

TEST(XmlElement, AttributesAndTextRuns)
{
    CXmlElement element(CXmlName("e"));
    element.AddAttribute(CXmlName("a"), CStringValue("1"));
    element.AddAttribute(CXmlName("b"), std::vector<CStringValue>{CStringValue("x"), CStringValue(L"y")});
    EXPECT_TRUE(element.checkAttributesNamesUniqueness());
    // Adding does not look for duplicates; that is a separate check. Names made from 8-bit and
    // wide text compare equal.
    element.AddAttribute(CXmlName(L"a"), 2);
    EXPECT_FALSE(element.checkAttributesNamesUniqueness());
    // Takes away the first attribute of that name: of a=1, b and a=2 there remain b, now at index
    // 0, and the second a.
    element.DeleteAttribute(CXmlName("a"));
    ASSERT_EQ(element.GetAttributes().size(), 2u);
    EXPECT_EQ(element.GetAttributes()[0].StringValue, CStringValue(L"x y"));
    element.AddTextRun(CStringValue("t"), true);
    // An element holds one pending text run. The second is refused and the first stays in place.
    ORV_EXPECT_INTERNAL_ERROR(element.AddTextRun(CStringValue("u"), true));
    ORV_EXPECT_INTERNAL_ERROR(element.AddAttribute(CXmlName(), 1));
    EXPECT_EQ(element.GetPendingTextRun(), CStringValue("t"));
}
