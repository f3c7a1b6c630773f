// The XML tree and parser: the worked examples, the faults with their lines, and agreement with
// independent parsers (xmllint and Python's xml.etree) in both directions.

#include "XMLParser.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Format.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string utf8(const Orv::CUnicodeString& s)
{
    return OrvTesting::Utf8(s);
}

TEST(XMLNode, WritesTheWorkedForms)
{
    XML::CXMLNode a(L"a");
    EXPECT_EQ(utf8(a.ToString()), "<a/>\r\n");
    EXPECT_EQ(utf8(a.toString(2)), "\t\t<a/>\r\n");
    a.addNewAttribute(L"v", L"\"'&");
    EXPECT_EQ(utf8(a.ToString()), "<a v=\"&quot;&apos;&amp;\"/>\r\n");

    XML::CXMLNode x(L"a");
    x.Text = L"x";
    EXPECT_EQ(utf8(x.ToString()), "<a>x</a>\r\n");
    XML::CXMLNode* b = x.AddChildNode(L"b", L"");
    EXPECT_EQ(utf8(x.ToString()), "<a>x\r\n\t<b/>\r\n</a>\r\n");
    b->TailText = L"y";
    EXPECT_EQ(utf8(x.ToString()), "<a>x\r\n\t<b/>\r\n\r\ny\r\n</a>\r\n");
    EXPECT_EQ(utf8(x.CalculateInnerText()), "xy");

    XML::CXMLNode c(L"c");
    c.Text = L"a]]>b";
    c.TextIsCData = true;
    EXPECT_EQ(utf8(c.ToString()), "<c><![CDATA[a]]]]><![CDATA[>b]]></c>\r\n");

    EXPECT_EQ(XML::RestoreXMLSpecialSymbols(L"&amp;lt;"), L"&lt;");
    EXPECT_EQ(XML::RestoreXMLSpecialSymbols(L"&#65;"), L"&#65;");
    EXPECT_EQ(XML::RestoreXMLSpecialSymbols(L"a & b"), L"a & b");
    EXPECT_EQ(XML::ResolveXMLReferences(L"&#65;&#x1F600;&#0;&foo;"), L"A\U0001F600&#0;&foo;");

    EXPECT_EQ(x.FindDescendant(L" \\ \\", true), &x);
    EXPECT_EQ(x.FindDescendant(L"b\\y", true), nullptr);
    EXPECT_EQ(x.FindDescendant(L" B \\\\", false), b);
    EXPECT_EQ(a.address(), L"Node 'a'");
    ORV_EXPECT_CHECK(x.GetRequiredChild(L"z", true), XML::ERR_TOOLS_XML_TREE_NODE_NOT_FOUND);
    ORV_EXPECT_CHECK(x.GetAttribute(L"z"), XML::ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND);
    ORV_EXPECT_INTERNAL_ERROR(XML::CXMLNode(L""));
    std::unique_ptr<XML::CXMLNode> copy(x.CreateCopy());
    EXPECT_EQ(copy->GetChildCount(), 0);
    XML::CXMLNode root(L"XMLROOT");
    EXPECT_TRUE(root.ChildrenToString().IsEmpty());
}

struct CParseCase
{
    const wchar_t* Text;
    const Orv::CError* Error;
    int Line;
};

TEST(XMLParser, FaultsAreChecksWithTheirLine)
{
    const CParseCase cases[] = {
        {L"<a><b></a>", &XML::ERR_TOOLS_XML_PARSING_TAGS_MISMATCH, 1},
        {L"<a>", &XML::ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF, 1},
        {L"<a x=\"1\" x=\"2\"/>", &XML::ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE, 1},
        {L"<a x='1'/>", &XML::ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, 1},
        {L"<a/><?xml version=\"1.0\"?>", &XML::ERR_TOOLS_XML_PARSING_BAD_HEADER, 1},
        {L"\n\n<a><!DOCTYPE x></a>", &XML::ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL, 3},
        {L"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
         &XML::ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL, 1},
        {L"</a>", &XML::ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL, 1},
        {L"< a/>", &XML::ERR_TOOLS_XML_PARSING_MISSING_ID, 1},
        {L"<a><!-- x -- y --></a>", &XML::ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, 1},
        {L"<a><![CDATA[x</a>", &XML::ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, 1},
    };
    for (const CParseCase& c : cases)
    {
        XML::CXMLParser parser;
        OrvTesting::CExceptionHolder caught;
        try
        {
            parser.ParseString(c.Text);
        }
        catch (Orv::CException* e)
        {
            caught.Reset(e);
        }
        auto* check = dynamic_cast<Orv::CCheckException*>(caught.Get());
        ASSERT_NE(check, nullptr) << utf8(c.Text);
        EXPECT_TRUE(check->GetError() == *c.Error) << utf8(c.Text) << " " << check->GetError().GetName();
        EXPECT_EQ(check->GetParam(0), Orv::UnicodeStr(c.Line)) << utf8(c.Text);
    }
}

TEST(XMLParser, BuildsTheTree)
{
    XML::CXMLParser parser;
    parser.ParseString(L"  \n ");
    EXPECT_EQ(parser.GetRoot().GetChildCount(), 0);
    parser.ParseString(L" a &amp; b ");
    EXPECT_EQ(parser.GetRoot().Text, L"a & b");
    parser.ParseString(L"a<b/>c");
    EXPECT_EQ(parser.GetRoot().Text, L"a");
    EXPECT_EQ(parser.GetRoot().GetChild(0)->TailText, L"c");
    parser.ParseString(L"<?xml version=\"1.0\"\n encoding=\"UTF-8\"?>\n<a x=\" 1 "
                       L"\"><b/>\n<c>&lt;&#65;&#x10348;</c><d><![CDATA[ <x> ]]></d></a>");
    const XML::CXMLNode& a = *parser.GetRoot().GetChild(0);
    EXPECT_EQ(parser.GetRoot().DeclarationText, L"version=\"1.0\"\n encoding=\"UTF-8\"");
    EXPECT_EQ(a.GetLine(), 3);
    EXPECT_EQ(a.GetAttribute(L"x"), L"1");
    EXPECT_EQ(a.GetChild(1)->Text, L"<A\U00010348");
    EXPECT_EQ(a.GetChild(2)->Text, L" <x> ");
    EXPECT_TRUE(a.GetChild(2)->TextIsCData);
    EXPECT_EQ(a.GetChild(1)->GetLine(), 4);
}

class CRecorder : public XML::IXMLNodeContentHandler
{
public:
    void HandleNode(XML::CXMLNode* node) override { Names += utf8(node->GetName()); }
    std::string Names;
};

TEST(XMLParser, HandlerSeesClosedElements)
{
    Orv::CPtr<CRecorder> recorder(new CRecorder);
    XML::CXMLParser parser(recorder);
    parser.ParseString(L"<a><b></b><c/></a>");
    EXPECT_EQ(recorder->Names, "ba");
}

// Deep nesting is refused by the parser; a deep tree built in memory is written and freed without
// recursion.
TEST(XMLParser, DeepNesting)
{
    std::wstring deep;
    for (int i = 0; i < XML::CXMLParser::MaxDepth + 1; ++i)
        deep += L"<a>";
    XML::CXMLParser parser;
    ORV_EXPECT_CHECK(parser.ParseString(deep.c_str()), XML::ERR_TOOLS_XML_PARSING_TOO_DEEP);

    auto* root = new XML::CXMLNode(L"r");
    XML::CXMLNode* node = root;
    for (int i = 0; i < 200000; ++i)
        node = node->AddChildNode(L"n", L"");
    node->Text = L"leaf";
    EXPECT_EQ(root->CalculateInnerText(), L"leaf");
    delete root;
    // Written text grows with the square of the depth (one tab a level), so a smaller one for that.
    XML::CXMLNode shallower(L"r");
    node = &shallower;
    for (int i = 0; i < 3000; ++i)
        node = node->AddChildNode(L"n", L"");
    EXPECT_GT(shallower.ToString().GetLength(), 3000 * 3000);
}

// Runs Python with a script on a file; its output.
std::string python(const std::string& script, const std::string& path)
{
    int status = 0;
    const std::string out = SecurityTest::RunTool({"python3", "-c", script, path}, status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// The tree as Python's xml.etree prints it: tag, sorted attributes, text, tail, children.
const char* const describeTree = R"(
import sys, xml.etree.ElementTree as E
q = lambda s: "'" + s + "'"
def d(e, n):
    a = ' '.join('%s=%s' % (k, q(v)) for k, v in sorted(e.attrib.items()))
    print('  ' * n + '%s [%s] %s %s' % (e.tag, a, q((e.text or '').strip()), q((e.tail or '').strip())))
    for c in e: d(c, n + 1)
d(E.parse(sys.argv[1]).getroot(), 0)
)";

std::string describe(const XML::CXMLNode& node, int depth)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& a : node.GetAttributes())
        attributes.emplace_back(utf8(a.Name), utf8(a.Value));
    std::sort(attributes.begin(), attributes.end());
    std::string line(2 * depth, ' ');
    const auto repr = [](const std::string& s) { return "'" + s + "'"; };
    line += utf8(node.GetName()) + " [";
    for (size_t i = 0; i < attributes.size(); ++i)
        line += (i > 0 ? " " : "") + attributes[i].first + "=" + repr(attributes[i].second);
    Orv::CUnicodeString text = node.Text, tail = node.TailText;
    text.Trim();
    tail.Trim();
    line += "] " + repr(utf8(text)) + " " + repr(utf8(tail)) + "\n";
    for (int i = 0; i < node.GetChildCount(); ++i)
        line += describe(*node.GetChild(i), depth + 1);
    return line;
}

TEST(XMLParser, AgreesWithIndependentParsers)
{
    if (!SecurityTest::HasTool("python3") || !SecurityTest::HasTool("xmllint"))
        GTEST_SKIP() << "python3 or xmllint is not installed";
    // Written here, read by xmllint and Python.
    XML::CXMLNode root(L"XMLROOT");
    root.DeclarationText = L"version=\"1.0\" encoding=\"UTF-8\"";
    XML::CXMLNode* doc = root.AddChildNode(L"doc", L"caf\u00e9 \U0001F600 & <tags>");
    doc->SetAttribute(L"title", L"a \"q\" & 'b' \u4e2d");
    XML::CXMLNode* item = doc->AddChildNode(L"item", L"]]> in text");
    item->TailText = L"after item";
    XML::CXMLNode* raw = doc->AddChildNode(L"raw", L"<x> ]]> y");
    raw->TextIsCData = true;
    const Orv::CUnicodeString path = Orv::TempFile::New(L"xml", L"xml");
    {
        Orv::CFile file(path, Orv::CFile::modeWrite | Orv::CFile::modeCreate);
        const Orv::CString bytes = Orv::UnicodeToMultiByte(root.ChildrenToString(), 65001);
        file.Write(bytes.c_str(), bytes.GetLength());
    }
    int status = 0;
    SecurityTest::RunTool({"xmllint", "--noout", utf8(path)}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(python(describeTree, utf8(path)), describe(*doc, 0));

    // Written by Python, read here.
    python("import sys, xml.etree.ElementTree as E\n"
           "r = E.Element('r', {'k': 'v & \"w\"', 'z': '\\U0001F600'}); r.text = 'one < two'\n"
           "c = E.SubElement(r, 'c'); c.text = 'caf\\u00e9'; c.tail = 'tail'\n"
           "E.SubElement(r, 'e')\n"
           "E.ElementTree(r).write(sys.argv[1], encoding='utf-8', xml_declaration=True)\n",
           utf8(path));
    const std::string bytes = OrvTesting::ReadFileBytes(utf8(path));
    XML::CXMLParser parser;
    parser.ParseString(Orv::CString(bytes.data(), static_cast<int>(bytes.size())).CreateUnicodeString(65001));
    EXPECT_EQ(python(describeTree, utf8(path)), describe(*parser.GetRoot().GetChild(0), 0));
    Orv::TempFile::Delete(path);
}

} // namespace
