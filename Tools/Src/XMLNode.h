#pragma once

// A tree of XML nodes with typed access to values and attributes. Used by the XML parser and the XML archive.

#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

namespace XML
{

extern const Orv::CError ERR_TOOLS_XML_TREE_NODE_NOT_FOUND;
extern const Orv::CError ERR_TOOLS_XML_TREE_INVALID_NODE_VALUE;
extern const Orv::CError ERR_TOOLS_XML_TREE_INVALID_ATTRIBUTE_VALUE;
extern const Orv::CError ERR_TOOLS_XML_TREE_ATTRIBUTE_NOT_FOUND;

// The five special characters and their entity references, in the same order.
extern const wchar_t SpecialSymbols[5];
extern const wchar_t* const EscapeSequences[6];
// CR LF.
const wchar_t* getPlatformSpecificNewLine();
// The characters that end a name.
bool IsIdPostfix(wchar_t c);

// An XML element: name, attributes in insertion order, its character data (the text before its first
// child, and each child's tail text after it) and its children, which it owns. A document is held under
// a root named "XMLROOT" whose declaration text is the XML declaration's content.
class CXMLNode
{
public:
    struct CAttribute
    {
        Orv::CUnicodeString Name;
        Orv::CUnicodeString Value;
    };

    explicit CXMLNode(const Orv::CUnicodeString& name, int line = -1);
    // Destroys the subtree (without recursion, so deep trees go too) and leaves the parent.
    virtual ~CXMLNode();
    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;

    const Orv::CUnicodeString& GetName() const { return m_name; }
    int GetLine() const { return m_line; }
    CXMLNode* GetParent() const { return m_parent; }
    int GetChildCount() const { return m_children.GetSize(); }
    CXMLNode* GetChild(int i) const { return m_children[i]; }
    const Orv::CArray<CAttribute>& GetAttributes() const { return m_attributes; }

    Orv::CUnicodeString Text;
    Orv::CUnicodeString TailText;
    Orv::CUnicodeString DeclarationText;
    bool TextIsCData = false;
    bool TailIsCData = false;

    CXMLNode* AddChildNode(const Orv::CUnicodeString& name, const Orv::CUnicodeString& text);
    // Takes ownership and appends.
    CXMLNode* AppendChild(CXMLNode* child);
    // Name, line, texts, flags and attributes; no children, no declaration.
    CXMLNode* CreateCopy() const;
    // Character data of a parse: the own text while there is no child, else the last child's tail.
    void addText(const Orv::CUnicodeString& text, bool cdata);

    CXMLNode* FindChild(const Orv::CUnicodeString& name, bool caseSensitive) const;
    CXMLNode* FindNextNode(const Orv::CUnicodeString& name, bool caseSensitive) const;
    CXMLNode* GetRequiredChild(const Orv::CUnicodeString& name, bool caseSensitive) const;
    // Child names separated by backslashes; null when a step finds nothing.
    CXMLNode* FindDescendant(const Orv::CUnicodeString& path, bool caseSensitive) const;
    int FindAttributeIndex(const Orv::CUnicodeString& name) const;

    void addNewAttribute(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value);
    void SetAttribute(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value);
    const Orv::CUnicodeString& GetAttribute(const Orv::CUnicodeString& name) const;
    void DeleteAtribute(const Orv::CUnicodeString& name);

    Orv::CUnicodeString ToString() const { return toString(0); }
    // Written without recursion, so a deep tree cannot exhaust the stack.
    Orv::CUnicodeString toString(int depth) const;
    Orv::CUnicodeString ChildrenToString() const;
    Orv::CUnicodeString CalculateInnerText() const;
    Orv::CUnicodeString address() const;

private:
    int indexInParent() const;

    Orv::CUnicodeString m_name;
    int m_line;
    CXMLNode* m_parent = nullptr;
    Orv::CArray<CXMLNode*> m_children;
    Orv::CArray<CAttribute> m_attributes;
};

Orv::CUnicodeString ReplaceXMLSpecialSymbols(const Orv::CUnicodeString& text);
// Only the five entity references; everything else stays.
Orv::CUnicodeString RestoreXMLSpecialSymbols(const Orv::CUnicodeString& text);
// The five entity references and numeric character references (decimal and hexadecimal, of characters
// XML allows); any other reference stays as it is: no other entity is expanded.
Orv::CUnicodeString ResolveXMLReferences(const Orv::CUnicodeString& text);

} // namespace XML
