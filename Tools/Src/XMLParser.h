#pragma once

// The XML parser into a node tree. Used by the XML archive.

#include "XMLNode.h"

#include "Orv/Object.h"

#include <memory>

namespace XML
{

extern const Orv::CError ERR_TOOLS_XML_PARSING_MISSING_SYMBOL;
extern const Orv::CError ERR_TOOLS_XML_PARSING_MISSING_ID;
extern const Orv::CError ERR_TOOLS_XML_PARSING_UNEXPECTED_SYMBOL;
extern const Orv::CError ERR_TOOLS_XML_PARSING_UNEXPECTED_EOF;
extern const Orv::CError ERR_TOOLS_XML_PARSING_TAGS_MISMATCH;
extern const Orv::CError ERR_TOOLS_XML_PARSING_DUPLICATE_ATTRIBUTE;
extern const Orv::CError ERR_TOOLS_XML_PARSING_BAD_HEADER;
// Elements nested deeper than the parser allows.
extern const Orv::CError ERR_TOOLS_XML_PARSING_TOO_DEEP;

// Told of each element once its end tag was read; it must not destroy the node.
class IXMLNodeContentHandler : public virtual Orv::IObject
{
public:
    virtual void HandleNode(CXMLNode* node) = 0;
};

// Reads XML text into a tree under a root named "XMLROOT": elements, attributes in double quotes,
// character data with the five entity references and numeric character references, CDATA sections,
// comments, processing instructions and one XML declaration. Document types are refused, so no
// entity is defined and nothing is loaded from outside. Every fault is a check error whose first
// parameter is the line.
class CXMLParser
{
public:
    static constexpr int MaxDepth = 1000;

    explicit CXMLParser(IXMLNodeContentHandler* handler = nullptr);
    ~CXMLParser();
    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;

    void ParseString(const Orv::CUnicodeString& text);
    void Empty();
    void Dump() const;
    CXMLNode& GetRoot() const;

private:
    [[noreturn]] void fail(const Orv::CError& error, const Orv::CUnicodeString& what = {}) const;
    bool atEnd() const { return m_position >= m_text.GetLength(); }
    wchar_t peek() const { return atEnd() ? L'\0' : m_text[m_position]; }
    void moveCurrentPositionOn(int n);
    void skipWhiteSpace();
    void checkNotEnd() const;
    void parseExpectedChar(wchar_t c);
    void parseExpectedText(const Orv::CUnicodeString& text);
    void parseToChar(wchar_t c, Orv::CUnicodeString& out);
    void parseToString(const wchar_t* s, Orv::CUnicodeString& out);
    bool parseToCharOrEOF(wchar_t c, Orv::CUnicodeString& out);
    void parseId(Orv::CUnicodeString& out);
    void parseOpeningTag();
    void parseAttributes(CXMLNode& node);
    void parseClosingTag();
    void parseSpecialTag();
    void parseCommentOrCDATA();
    void parseComment();
    void parseCDATA();

    std::unique_ptr<CXMLNode> m_root;
    int m_line = -1;
    int m_position = -1;
    Orv::CUnicodeString m_text;
    CXMLNode* m_current = nullptr;
    int m_depth = 0;
    Orv::CPtr<IXMLNodeContentHandler> m_handler;
};

} // namespace XML
