/*
 * Keeps XML elements as a tree of heap nodes in which each parent owns its children, and writes
 * such a tree back as markup. The parent link and the child list change together: AppendChild sets
 * both and the destructor undoes both. Plain lookups answer null or -1, while the required ones
 * raise a check error that carries address(). Text is held as given and escaped when toString
 * writes it; the two restoring functions do the reverse through one shared scan. Walks over a
 * whole subtree use an explicit stack instead of recursion.
 */
#include "XMLNode.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <utility>

namespace XML
{

const Orv::CError ERR_TOOLS_XML_TREE_NODE_NOT_FOUND("ERR_TOOLS_XML_TREE_NODE_NOT_FOUND");
const Orv::CError ERR_TOOLS_XML_TREE_INVALID_NODE_VALUE("ERR_TOOLS_XML_TREE_INVALID_NODE_VALUE");
const Orv::CError ERR_TOOLS_XML_TREE_INVALID_ATTRIBUTE_VALUE("ERR_TOOLS_XML_TREE_INVALID_ATTRIBUTE_VALUE");
const Orv::CError ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND("ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND");

const wchar_t SpecialSymbols[5] = {L'<', L'>', L'&', L'\'', L'"'};
// Entry k replaces SpecialSymbols[k], so a change to one array needs the same change in the other.
// The loops here stop after five entries and do not read the closing null.
const wchar_t* const EscapeSequences[6] = {L"&lt;", L"&gt;", L"&amp;", L"&apos;", L"&quot;", nullptr};

namespace
{

const wchar_t newLine[] = L"\r\n";

// The index also selects the entry in EscapeSequences; -1 marks a character that is written
// unchanged.
int specialIndex(wchar_t c)
{
    for (int i = 0; i < 5; ++i)
        if (SpecialSymbols[i] == c)
            return i;
    return -1;
}

// Serves node names only; attribute names are compared exactly in FindAttributeIndex.
bool namesMatch(const Orv::CUnicodeString& a, const Orv::CUnicodeString& b, bool caseSensitive)
{
    return caseSensitive ? a == b : a.CompareNoCase(b) == 0;
}

// An empty name counts as a programming error of the caller, so it raises an internal error
// instead of a check error.
void checkName(const Orv::CUnicodeString& name)
{
    if (name.IsEmpty())
        ORV_INTERNAL_ERROR();
}

Orv::CUnicodeString formatText(const Orv::CUnicodeString& text, bool cdata)
{
    if (!cdata)
        return ReplaceXMLSpecialSymbols(text);
    Orv::CUnicodeString inner = text;
    // A CDATA section ends at its first "]]>", so one inside the text is split over two sections.
    // "a]]>b" becomes <![CDATA[a]]]]><![CDATA[>b]]>, whose contents "a]]" and ">b" join to the
    // same text when parsed.
    inner.Replace(Orv::CUnicodeString(L"]]>"), Orv::CUnicodeString(L"]]]]><![CDATA[>"));
    return L"<![CDATA[" + inner + L"]]>";
}

void appendIndent(Orv::CUnicodeString& out, int depth)
{
    for (int i = 0; i < depth; ++i)
        out += L'\t';
}

// Characters XML 1.0 allows.
bool isXmlChar(unsigned long c)
{
    // Zero, the surrogates D800 to DFFF, FFFE and FFFF fall outside these ranges, so a reference
    // such as "&#0;" is left as text.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference at i (on "&"): its character and length; false for anything else.
bool referenceAt(const Orv::CUnicodeString& text, int i, bool numeric, wchar_t& c, int& length)
{
    for (int k = 0; k < 5; ++k)
    {
        const Orv::CUnicodeString sequence(EscapeSequences[k]);
        if (text.Mid(i, sequence.GetLength()) == sequence)
        {
            c = SpecialSymbols[k];
            length = sequence.GetLength();
            return true;
        }
    }
    // The length test guards the read of text[i + 2] below.
    if (!numeric || i + 2 >= text.GetLength() || text[i + 1] != L'#')
        return false;
    const bool hex = text[i + 2] == L'x';
    const int start = i + (hex ? 3 : 2);
    const int end = text.Find(L';', start);
    // This covers a missing semicolon, where end is -1, as well as "&#;", where end equals start.
    // At most 8 characters may stand between.
    if (end <= start || end - start > 8)
        return false;
    unsigned long long value = 0;
    // The sign test refuses "&#+65;" and "&#-65;" however Value treats a sign.
    if (!text.Mid(start, end - start).Value(value, hex ? 16 : 10) || !isXmlChar(value) ||
        text[start] == L'+' || text[start] == L'-')
        return false;
    c = static_cast<wchar_t>(value);
    // For "&#x41;" at i = 0, start is 3 and end is 5, so the length is 6 and c is "A".
    length = end + 1 - i;
    return true;
}

// Makes a single pass and does not scan its own output again: "&amp;lt;" gives "&lt;" and not "<".
// Text before copied is already in the result; the rest is still owed.
Orv::CUnicodeString restore(const Orv::CUnicodeString& text, bool numeric)
{
    int at = text.Find(L'&');
    if (at < 0)
        return text;
    Orv::CUnicodeString result;
    int copied = 0;
    for (; at >= 0; at = text.Find(L'&', at + 1))
    {
        wchar_t c;
        int length;
        // An ampersand that starts no known reference is not copied here; it goes out with the run
        // before the next reference or with the final remainder.
        if (!referenceAt(text, at, numeric, c, length))
            continue;
        result += text.Mid(copied, at - copied);
        result += c;
        copied = at + length;
        // The loop step adds 1, so the next search starts right behind the reference just
        // replaced.
        at = copied - 1;
    }
    if (copied == 0)
        return text;
    result += text.Mid(copied);
    return result;
}

} // namespace

const wchar_t* getPlatformSpecificNewLine()
{
    return newLine;
}

// The parser's parseId stops at these characters. The line feed must stay among them, because
// parseId advances without counting lines.
bool IsIdPostfix(wchar_t c)
{
    switch (c)
    {
    case L' ':
    case L'\r':
    case L'\n':
    case L'\t':
    case L'>':
    case L'/':
    case L'<':
    case L'=':
        return true;
    default:
        return false;
    }
}

// Escapes every ampersand, even one that already starts a reference: "&lt;" becomes "&amp;lt;".
// Text must therefore be escaped exactly once. Text without special characters is returned as it
// is.
Orv::CUnicodeString ReplaceXMLSpecialSymbols(const Orv::CUnicodeString& text)
{
    int i = 0;
    while (i < text.GetLength() && specialIndex(text[i]) < 0)
        ++i;
    if (i == text.GetLength())
        return text;
    Orv::CUnicodeString result = text.Left(i);
    for (; i < text.GetLength(); ++i)
    {
        const int k = specialIndex(text[i]);
        if (k >= 0)
            result += EscapeSequences[k];
        else
            result += text[i];
    }
    return result;
}

Orv::CUnicodeString RestoreXMLSpecialSymbols(const Orv::CUnicodeString& text)
{
    return restore(text, false);
}

Orv::CUnicodeString ResolveXMLReferences(const Orv::CUnicodeString& text)
{
    return restore(text, true);
}

CXMLNode::CXMLNode(const Orv::CUnicodeString& name, int line) : m_name(name), m_line(line)
{
    checkName(name);
}

CXMLNode::~CXMLNode()
{
    // Children first, depth first, each emptied before it goes, so that no destructor recurses.
    Orv::CArray<CXMLNode*> pending;
    pending.Append(m_children.GetData(), m_children.GetSize());
    // The list is emptied once its pointers are in pending, so each child has just one place from
    // which it is deleted.
    m_children.SetSize(0);
    while (!pending.IsEmpty())
    {
        CXMLNode* node = pending[pending.GetSize() - 1];
        pending.RemoveAt(pending.GetSize() - 1);
        pending.Append(node->m_children.GetData(), node->m_children.GetSize());
        node->m_children.SetSize(0);
        // The parent is by now being destroyed or already deleted, and its child list is empty.
        // With the link still set, the child's destructor would search that list for itself.
        node->m_parent = nullptr;
        delete node;
    }
    // Reached only by a node deleted on its own or as the top of a subtree. Later siblings move
    // down one index, which matters to a caller deleting children in an index loop.
    if (m_parent != nullptr)
        m_parent->m_children.RemoveAt(indexInParent());
}

// Needs a parent; callers test for one first. A node missing from its parent's list means the two
// links disagree, which is an internal error.
int CXMLNode::indexInParent() const
{
    for (int i = 0; i < m_parent->m_children.GetSize(); ++i)
        if (m_parent->m_children[i] == this)
            return i;
    ORV_INTERNAL_ERROR();
}

CXMLNode* CXMLNode::AppendChild(CXMLNode* child)
{
    // A node that already has a parent is refused, since two owners would both delete it. On this
    // error the caller still owns the child.
    if (child == nullptr || child->m_parent != nullptr)
        ORV_INTERNAL_ERROR();
    child->m_parent = this;
    m_children.Add(child);
    return child;
}

CXMLNode* CXMLNode::AddChildNode(const Orv::CUnicodeString& name, const Orv::CUnicodeString& text)
{
    CXMLNode* child = AppendChild(new CXMLNode(name));
    child->Text = text;
    return child;
}

// The copy has no parent, so the caller owns it until it is passed to AppendChild.
CXMLNode* CXMLNode::CreateCopy() const
{
    auto* copy = new CXMLNode(m_name, m_line);
    copy->Text = Text;
    copy->TextIsCData = TextIsCData;
    copy->TailText = TailText;
    copy->TailIsCData = TailIsCData;
    copy->m_attributes = m_attributes;
    return copy;
}

void CXMLNode::addText(const Orv::CUnicodeString& text, bool cdata)
{
    if (m_children.IsEmpty())
    {
        Text += text;
        // One CDATA piece marks the whole joined text: "a" followed by a CDATA "b" is later
        // written as a single section holding "ab".
        TextIsCData = TextIsCData || cdata;
    }
    else
    {
        CXMLNode* last = m_children[m_children.GetSize() - 1];
        last->TailText += text;
        last->TailIsCData = last->TailIsCData || cdata;
    }
}

// Looks at direct children only and returns the first match in document order.
CXMLNode* CXMLNode::FindChild(const Orv::CUnicodeString& name, bool caseSensitive) const
{
    checkName(name);
    for (CXMLNode* child : m_children)
        if (namesMatch(child->m_name, name, caseSensitive))
            return child;
    return nullptr;
}

// Continues from this node among its siblings, so FindChild followed by repeated calls visits all
// matches. Each call first searches for its own index, which makes long sibling lists slow to walk
// this way.
CXMLNode* CXMLNode::FindNextNode(const Orv::CUnicodeString& name, bool caseSensitive) const
{
    checkName(name);
    if (m_parent == nullptr)
        return nullptr;
    for (int i = indexInParent() + 1; i < m_parent->m_children.GetSize(); ++i)
        if (namesMatch(m_parent->m_children[i]->m_name, name, caseSensitive))
            return m_parent->m_children[i];
    return nullptr;
}

CXMLNode* CXMLNode::GetRequiredChild(const Orv::CUnicodeString& name, bool caseSensitive) const
{
    CXMLNode* child = FindChild(name, caseSensitive);
    if (child == nullptr)
        Orv::GenerateCheck(ERR_TOOLS_XML_TREE_NODE_NOT_FOUND, address(), name);
    return child;
}

CXMLNode* CXMLNode::FindDescendant(const Orv::CUnicodeString& path, bool caseSensitive) const
{
    const CXMLNode* node = this;
    int start = 0;
    // For "a\b" the steps are 0 to 1 and 2 to 3; start then becomes 4, past the length 3, and the
    // loop ends.
    while (node != nullptr && start <= path.GetLength())
    {
        int end = path.Find(L'\\', start);
        if (end < 0)
            end = path.GetLength();
        Orv::CUnicodeString step = path.Mid(start, end - start);
        step.Trim();
        // Blank steps are skipped, so leading or doubled backslashes do no harm and an empty path
        // returns this node itself.
        if (!step.IsEmpty())
            node = node->FindChild(step, caseSensitive);
        start = end + 1;
    }
    return const_cast<CXMLNode*>(node);
}

int CXMLNode::FindAttributeIndex(const Orv::CUnicodeString& name) const
{
    checkName(name);
    for (int i = 0; i < m_attributes.GetSize(); ++i)
        if (m_attributes[i].Name == name)
            return i;
    return -1;
}

// Does not look for an existing attribute of that name; the parser checks for duplicates before
// calling. SetAttribute is the one that replaces, and it keeps the attribute's place in the order.
void CXMLNode::addNewAttribute(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value)
{
    checkName(name);
    m_attributes.Add(CAttribute{name, value});
}

void CXMLNode::SetAttribute(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value)
{
    const int i = FindAttributeIndex(name);
    if (i >= 0)
        m_attributes[i].Value = value;
    else
        m_attributes.Add(CAttribute{name, value});
}

// The reference points into the attribute list, so do not hold it while attributes are added or
// removed.
const Orv::CUnicodeString& CXMLNode::GetAttribute(const Orv::CUnicodeString& name) const
{
    const int i = FindAttributeIndex(name);
    if (i < 0)
        Orv::GenerateCheck(ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND, address(), name);
    return m_attributes[i].Value;
}

void CXMLNode::DeleteAtribute(const Orv::CUnicodeString& name)
{
    const int i = FindAttributeIndex(name);
    if (i < 0)
        Orv::GenerateCheck(ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND, address(), name);
    m_attributes.RemoveAt(i);
}

Orv::CUnicodeString CXMLNode::toString(int depth) const
{
    Orv::CUnicodeString out;
    // Each entry is a node to open, or (closing) one whose children were written.
    struct CStep
    {
        const CXMLNode* Node;
        int Depth;
        bool Closing;
    };
    Orv::CArray<CStep> steps;
    steps.Add(CStep{this, depth, false});
    while (!steps.IsEmpty())
    {
        // Copied out because the stack is changed by the removal and by the pushes below.
        const CStep step = steps[steps.GetSize() - 1];
        steps.RemoveAt(steps.GetSize() - 1);
        const CXMLNode& node = *step.Node;
        if (step.Closing)
        {
            appendIndent(out, step.Depth);
            out += L"</" + ReplaceXMLSpecialSymbols(node.m_name) + L">" + newLine;
        }
        else
        {
            appendIndent(out, step.Depth);
            out += L"<" + ReplaceXMLSpecialSymbols(node.m_name);
            for (const CAttribute& a : node.m_attributes)
                out += L" " + ReplaceXMLSpecialSymbols(a.Name) + L"=\"" + ReplaceXMLSpecialSymbols(a.Value) +
                       L"\"";
            if (node.m_children.IsEmpty() && node.Text.IsEmpty())
                out += L"/>" + Orv::CUnicodeString(newLine);
            else
            {
                out += L">" + formatText(node.Text, node.TextIsCData);
                if (node.m_children.IsEmpty())
                    out += L"</" + ReplaceXMLSpecialSymbols(node.m_name) + L">" + newLine;
                else
                {
                    out += newLine;
                    // The closing step goes on the stack first and the children in reverse, so the
                    // children come off in document order and the end tag after all of them.
                    steps.Add(CStep{&node, step.Depth, true});
                    for (int i = node.m_children.GetSize() - 1; i >= 0; --i)
                        steps.Add(CStep{node.m_children[i], step.Depth + 1, false});
                }
            }
        }
        // A node's tail follows once it is written whole, at its parent's indent.
        const bool whole = step.Closing || node.m_children.IsEmpty();
        // The tail of the starting node belongs to its parent's content, so it is left out. The
        // line breaks and tabs added around text are trimmed again by CXMLParser.
        if (whole && step.Node != this && !node.TailText.IsEmpty())
        {
            out += newLine;
            appendIndent(out, step.Depth - 1);
            out += formatText(node.TailText, node.TailIsCData) + newLine;
        }
    }
    return out;
}

// The node's own tag and text are not written, which suits the document root: its name is only a
// holder and must not appear in the output.
Orv::CUnicodeString CXMLNode::ChildrenToString() const
{
    Orv::CUnicodeString out;
    if (!DeclarationText.IsEmpty())
        out += L"<?xml " + DeclarationText + L"?>" + newLine;
    for (CXMLNode* child : m_children)
        out += child->toString(0);
    return out;
}

Orv::CUnicodeString CXMLNode::CalculateInnerText() const
{
    Orv::CUnicodeString out;
    struct CStep
    {
        const CXMLNode* Node;
        bool Tail;
    };
    Orv::CArray<CStep> steps;
    steps.Add(CStep{this, false});
    while (!steps.IsEmpty())
    {
        const CStep step = steps[steps.GetSize() - 1];
        steps.RemoveAt(steps.GetSize() - 1);
        if (step.Tail)
        {
            out += step.Node->TailText;
            continue;
        }
        out += step.Node->Text;
        for (int i = step.Node->m_children.GetSize() - 1; i >= 0; --i)
        {
            // The tail is pushed before its node so that it comes off after the node's whole
            // subtree: <a>x<b>y</b>z</a> gives "xyz". The starting node's own tail is not
            // included.
            steps.Add(CStep{step.Node->m_children[i], true});
            steps.Add(CStep{step.Node->m_children[i], false});
        }
    }
    return out;
}

Orv::CUnicodeString CXMLNode::address() const
{
    Orv::CUnicodeString text;
    if (m_line != -1)
        text = L"Line " + Orv::UnicodeStr(m_line) + L" ";
    return text + L"Node '" + m_name + L"'";
}

} // namespace XML
