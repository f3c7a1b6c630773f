/*
 * Parses XML text into a node tree in one forward pass over m_text. ParseString collects the text
 * up to each "<" and lets the next character choose the routine for that tag. An opening tag makes
 * its node current, text is added to the current node, and a closing tag returns to the parent,
 * with m_depth kept in step. The small helpers move the position and count lines, so that fail can
 * report where parsing stopped. A fault leaves the partly built tree in place until the next
 * ParseString or Empty.
 */
#include "XMLParser.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Messages.h"

namespace XML
{

const Orv::CError ERR_TOOLS_XML_PARSING_MISSING_SYMBOL("ERR_TOOLS_XML_PARSING_MISSING_SYMBOL");
const Orv::CError ERR_TOOLS_XML_PARSING_MISSING_ID("ERR_TOOLS_XML_PARSING_MISSING_ID");
const Orv::CError ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL("ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL");
const Orv::CError ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF("ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF");
const Orv::CError ERR_TOOLS_XML_PARSING_TAGS_MISMATCH("ERR_TOOLS_XML_PARSING_TAGS_MISMATCH");
const Orv::CError ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE("ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE");
const Orv::CError ERR_TOOLS_XML_PARSING_BAD_HEADER("ERR_TOOLS_XML_PARSING_BAD_HEADER");
const Orv::CError ERR_TOOLS_XML_PARSING_TOO_DEEP("ERR_TOOLS_XML_PARSING_TOO_DEEP");

CXMLParser::CXMLParser(IXMLNodeContentHandler* handler) : m_handler(handler)
{
}

CXMLParser::~CXMLParser() = default;

void CXMLParser::fail(const Orv::CError& error, const Orv::CUnicodeString& what) const
{
    // The four errors the original raised through a check carry "0" beside the line.
    const bool checked =
        &error == &ERR_TOOLS_XML_PARSING_MISSING_ID || &error == &ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF ||
        &error == &ERR_TOOLS_XML_PARSING_TAGS_MISMATCH || &error == &ERR_TOOLS_XML_PARSING_BAD_HEADER;
    Orv::GenerateCheck(error, Orv::UnicodeStr(m_line), checked ? Orv::CUnicodeString(L"0") : what,
                       checked ? Orv::CUnicodeString(L"0") : Orv::CUnicodeString());
}

// Moves must go through here wherever a line feed may be passed, or later errors and nodes get a
// wrong line. CR LF counts once, by its line feed.
void CXMLParser::moveCurrentPositionOn(int n)
{
    for (int i = 0; i < n && !atEnd(); ++i)
        if (m_text[m_position++] == L'\n')
            ++m_line;
}

void CXMLParser::skipWhiteSpace()
{
    while (!atEnd() && Orv::IsSpace(m_text[m_position]))
        moveCurrentPositionOn(1);
}

void CXMLParser::checkNotEnd() const
{
    if (atEnd())
        fail(ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF);
}

void CXMLParser::parseExpectedChar(wchar_t c)
{
    // At the end peek gives a zero character, so atEnd is asked as well.
    if (peek() != c || atEnd())
        fail(ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, Orv::CUnicodeString(c, 1));
    moveCurrentPositionOn(1);
}

void CXMLParser::parseExpectedText(const Orv::CUnicodeString& text)
{
    if (m_text.Mid(m_position, text.GetLength()) != text)
        fail(ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, text);
    moveCurrentPositionOn(text.GetLength());
}

// Yields the text before c and moves past c. When c is missing the position has not moved yet, so
// the error names the line where the search began.
void CXMLParser::parseToChar(wchar_t c, Orv::CUnicodeString& out)
{
    const int at = m_text.Find(c, m_position);
    if (at < 0)
        fail(ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, Orv::CUnicodeString(c, 1));
    out = m_text.Mid(m_position, at - m_position);
    moveCurrentPositionOn(at + 1 - m_position);
}

void CXMLParser::parseToString(const wchar_t* s, Orv::CUnicodeString& out)
{
    const Orv::CUnicodeString sought(s);
    const int at = m_text.Find(sought, m_position);
    if (at < 0)
        fail(ERR_TOOLS_XML_PARSING_MISSING_SYMBOL, sought);
    out = m_text.Mid(m_position, at - m_position);
    moveCurrentPositionOn(at + sought.GetLength() - m_position);
}

bool CXMLParser::parseToCharOrEOF(wchar_t c, Orv::CUnicodeString& out)
{
    const int at = m_text.Find(c, m_position);
    if (at < 0)
    {
        // Without a match the whole remainder is handed out and the position is left at the end.
        out = m_text.Mid(m_position);
        moveCurrentPositionOn(m_text.GetLength() - m_position);
        return false;
    }
    out = m_text.Mid(m_position, at - m_position);
    moveCurrentPositionOn(at + 1 - m_position);
    return true;
}

void CXMLParser::parseId(Orv::CUnicodeString& out)
{
    const int start = m_position;
    while (!atEnd() && !IsIdPostfix(m_text[m_position]))
        ++m_position; // names hold no line feed
    if (m_position == start)
        fail(ERR_TOOLS_XML_PARSING_MISSING_ID);
    out = m_text.Mid(start, m_position - start);
    // No name may be the last thing in the text, so callers can rely on a further character.
    checkNotEnd();
}

void CXMLParser::ParseString(const Orv::CUnicodeString& text)
{
    // The former tree is destroyed before parsing starts, so nodes obtained from an earlier parse
    // are no longer valid, even if this parse fails.
    m_root.reset();
    m_root = std::make_unique<CXMLNode>(L"XMLROOT");
    m_current = m_root.get();
    m_depth = 0;
    m_text = text;
    m_line = 1;
    m_position = 0;
    skipWhiteSpace();
    while (!atEnd())
    {
        Orv::CUnicodeString run;
        const bool tag = parseToCharOrEOF(L'<', run);
        // Trimmed before references are resolved, so white space written as "&#32;" survives at
        // the edges.
        run.Trim();
        if (!run.IsEmpty())
            m_current->addText(ResolveXMLReferences(run), false);
        if (!tag)
            break;
        // The "<" is already consumed. If the text ends there, peek gives zero and parseOpeningTag
        // reports a missing name.
        switch (peek())
        {
        case L'!':
            parseCommentOrCDATA();
            break;
        case L'?':
            parseSpecialTag();
            break;
        case L'/':
            parseClosingTag();
            break;
        default:
            parseOpeningTag();
            break;
        }
        skipWhiteSpace();
    }
    // The text ended while an element was still open.
    if (m_current != m_root.get())
        fail(ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF);
    m_line = -1;
    m_position = -1;
    m_current = nullptr;
    m_text.Empty();
}

void CXMLParser::parseOpeningTag()
{
    Orv::CUnicodeString name;
    parseId(name);
    // With 1000 elements open, a further one is refused, even one that closes itself.
    if (m_depth >= MaxDepth)
        fail(ERR_TOOLS_XML_PARSING_TOO_DEEP);
    // Attached to the tree at once, so the node is owned if a fault in its attributes ends the
    // parse.
    CXMLNode* node = m_current->AppendChild(new CXMLNode(ResolveXMLReferences(name), m_line));
    parseAttributes(*node);
    // An element closed by "/>" never becomes current, so the depth stays as it is and the handler
    // is not called for it.
    if (peek() == L'/')
    {
        moveCurrentPositionOn(1);
        checkNotEnd();
    }
    else
    {
        m_current = node;
        ++m_depth;
    }
    parseExpectedChar(L'>');
}

void CXMLParser::parseAttributes(CXMLNode& node)
{
    skipWhiteSpace();
    checkNotEnd();
    // Each round consumes a name or fails in parseId, so the loop cannot stand still.
    while (peek() != L'/' && peek() != L'>')
    {
        Orv::CUnicodeString name;
        parseId(name);
        skipWhiteSpace();
        checkNotEnd();
        parseExpectedChar(L'=');
        skipWhiteSpace();
        checkNotEnd();
        parseExpectedChar(L'"');
        Orv::CUnicodeString value;
        parseToChar(L'"', value);
        value.Trim();
        name = ResolveXMLReferences(name);
        // Names are compared after resolving, so "a" and "&#97;" count as the same attribute.
        if (node.FindAttributeIndex(name) >= 0)
            fail(ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE, name);
        node.addNewAttribute(name, ResolveXMLReferences(value));
        skipWhiteSpace();
        checkNotEnd();
    }
}

void CXMLParser::parseClosingTag()
{
    // With the root current no element is open, so there is nothing to close.
    if (m_current == m_root.get())
        fail(ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL, L"/");
    parseExpectedChar(L'/');
    Orv::CUnicodeString name;
    parseId(name);
    if (ResolveXMLReferences(name) != m_current->GetName())
        fail(ERR_TOOLS_XML_PARSING_TAGS_MISMATCH);
    skipWhiteSpace();
    checkNotEnd();
    parseExpectedChar(L'>');
    // The node's text, attributes and children are complete here, but its tail text has not been
    // read yet. The node is used again right after the call.
    if (m_handler)
        m_handler->HandleNode(m_current);
    m_current = m_current->GetParent();
    --m_depth;
}

void CXMLParser::parseCommentOrCDATA()
{
    parseExpectedChar(L'!');
    checkNotEnd();
    if (peek() == L'-')
        parseComment();
    else if (peek() == L'[')
        parseCDATA();
    else
        fail(ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL, Orv::CUnicodeString(peek(), 1));
}

void CXMLParser::parseComment()
{
    parseExpectedText(L"--");
    Orv::CUnicodeString comment;
    parseToString(L"--", comment);
    parseExpectedChar(L'>');
}

void CXMLParser::parseCDATA()
{
    parseExpectedText(L"[CDATA[");
    Orv::CUnicodeString content;
    parseToString(L"]]>", content);
    m_current->addText(content, true);
}

void CXMLParser::parseSpecialTag()
{
    parseExpectedChar(L'?');
    Orv::CUnicodeString content;
    parseToChar(L'?', content);
    content.TrimRight();
    parseExpectedChar(L'>');
    if (content.Left(4) != L"xml ")
        return;
    if (m_root->GetChildCount() > 0 || !m_root->DeclarationText.IsEmpty())
        fail(ERR_TOOLS_XML_PARSING_BAD_HEADER);
    m_root->DeclarationText = content.Mid(4);
}

void CXMLParser::Empty()
{
    m_root.reset();
}

CXMLNode& CXMLParser::GetRoot() const
{
    if (!m_root)
        ORV_INTERNAL_ERROR();
    return *m_root;
}

void CXMLParser::Dump() const
{
    Orv::Trace(GetRoot().ChildrenToString());
}

} // namespace XML
