#pragma once

// The XML writer of the export library, over its text writer. Also used by the XMP metadata writer.

#include "TextDocument.h"

#include "Orv/Array.h"

#include <optional>
#include <vector>

namespace ExportUtils
{

// A character that XML cannot hold was written as U+FFFD (%0: its code in hexadecimal).
extern const Orv::CError ERR_EXP_XML_CHARACTER_REPLACED;

// A text value held as 8-bit or as wide text.
class CStringValue
{
public:
    CStringValue() = default;
    CStringValue(const Orv::CUnicodeString& text) : m_wide(text) {}
    CStringValue(const wchar_t* text) : m_wide(text) {}
    CStringValue(const char* text) : m_narrow(text) {}
    CStringValue(const Orv::CString& text) : m_narrow(text) {}
    virtual ~CStringValue() = default;
    CStringValue(const CStringValue&) = default;
    CStringValue& operator=(const CStringValue&) = default;

    bool IsEmpty() const { return m_narrow.IsEmpty() && m_wide.IsEmpty(); }
    bool IsWide() const { return !m_wide.IsEmpty(); }
    const Orv::CString& GetNarrow() const { return m_narrow; }
    const Orv::CUnicodeString& GetWide() const { return m_wide; }
    // The value as wide text (8-bit text through the default code page).
    Orv::CUnicodeString GetUnicode() const;

    // Stays 8-bit while both sides are; becomes wide as soon as one is.
    void Append(const CStringValue& other);
    // Empty values first, then by text.
    static int Cmp(const CStringValue& a, const CStringValue& b);
    bool operator==(const CStringValue& other) const { return Cmp(*this, other) == 0; }

    static const CStringValue True;
    static const CStringValue False;
    static const CStringValue TrueString;
    static const CStringValue FalseString;
    static const CStringValue One;
    static const CStringValue Null;
    static const CStringValue Empty;

private:
    Orv::CString m_narrow;
    Orv::CUnicodeString m_wide;
};

// An XML name (XML 1.0, fifth edition, within the Basic Multilingual Plane) or the empty name; an
// invalid name is an internal error.
class CXmlName : public CStringValue
{
public:
    CXmlName() = default;
    CXmlName(const wchar_t* name);
    CXmlName(const Orv::CUnicodeString& name);
    CXmlName(const char* name);

    // The part before the first ":" (empty without one).
    Orv::CUnicodeString GetNamespace() const;

    static bool IsXmlNameValid(const Orv::CUnicodeString& name);
    static bool IsXmlNameValid(const Orv::CString& name);

    static const CXmlName Empty;
    static const CXmlName id;
    static const CXmlName name;
};

class CMarkupedTextDocument;

// An element as its start tag needs it: name, attributes in order, and an optional text.
class CXmlElement
{
public:
    struct CAttribute
    {
        enum TKind : int
        {
            String = 0,
            Integer = 1,
            Unsigned = 2,
            Float = 3,
        };
        CXmlName Name;
        int Kind = String;
        CStringValue StringValue;
        int IntegerValue = 0;
        unsigned UnsignedValue = 0;
        float FloatValue = 0;
    };

    explicit CXmlElement(const CXmlName& name);
    CXmlElement(const CXmlName& name, const CXmlName& attribute, const CStringValue& value);
    CXmlElement(const CXmlName& name, const CXmlName& attribute, int value);
    virtual ~CXmlElement() = default;

    void AddAttribute(const CXmlName& name, const CStringValue& value);
    void AddAttribute(const CXmlName& name, int value);
    void AddAttribute(const CXmlName& name, unsigned value);
    void AddAttribute(const CXmlName& name, float value);
    // The values joined with single spaces.
    void AddAttribute(const CXmlName& name, const std::vector<CStringValue>& values);
    // "l", "t", "r" and "b".
    void AddRectAttributes(int left, int top, int right, int bottom);
    void DeleteAttribute(const CXmlName& name);

    // The text goes right after the start tag (atOpen) or right before the end tag.
    void AddTextRun(const CStringValue& text, bool atOpen);
    CStringValue GetPendingTextRun() const;

    virtual void Complete(CMarkupedTextDocument& document);
    virtual bool IsRootElement() const { return false; }

    const CXmlName& GetName() const { return m_name; }
    const std::vector<CAttribute>& GetAttributes() const { return m_attributes; }
    bool IsCompleted() const { return m_completed; }
    bool checkAttributesNamesUniqueness() const;

protected:
    void add(CAttribute attribute);

    std::vector<CAttribute> m_attributes;
    bool m_completed = false;

private:
    friend class CXmlDocument;

    CXmlName m_name;
    std::optional<CStringValue> m_text;
    bool m_closed = false;
    bool m_textAtOpen = true;
};

// A namespace declaration of a root element.
struct CSchemeUsage
{
    Orv::CUnicodeString Prefix; // empty for the default namespace
    CStringValue Namespace;
    CStringValue SchemaLocation;
};

// An element that declares namespaces; with schema locations it declares xsi and writes
// xsi:schemaLocation when completed.
class CRootXmlElement : public CXmlElement
{
public:
    CRootXmlElement(const CXmlName& name, const CStringValue& nameSpace, const CStringValue& prefix,
                    const CStringValue& schemaLocation);

    void AddScheme(const CStringValue& nameSpace, const CStringValue& prefix,
                   const CStringValue& schemaLocation);
    bool HasNamespace(const Orv::CUnicodeString& prefix) const;
    bool hasLocatedNamespaces() const;
    const std::vector<CSchemeUsage>& GetSchemes() const { return m_schemes; }

    void Complete(CMarkupedTextDocument& document) override;
    bool IsRootElement() const override { return true; }

private:
    std::vector<CSchemeUsage> m_schemes;
};

// A text document that writes markup.
class CMarkupedTextDocument : protected CTextDocument
{
public:
    using CTextDocument::AttachFile;
    using CTextDocument::Close;
    using CTextDocument::Flush;
    using CTextDocument::GetName;

    // Closes what is open, then gives the file back.
    Orv::CBaseFile* DetachFile() override;

    virtual void OpenElement(CXmlElement& element, bool lineBreak) = 0;
    virtual void CloseElement(CXmlElement& element, bool lineBreak) = 0;
    virtual bool IsNameValid(const CXmlName&) const { return true; }
    virtual void WriteLineBreakInTextRun() { WriteLineBreak(); }

protected:
    using CTextDocument::CTextDocument;

    virtual void finalize() = 0;
    virtual void writeEscapedSymbol(wchar_t symbol, bool escapeInvisible) = 0;
    virtual void writeEscapedSymbol(char symbol, bool escapeInvisible) = 0;
};

// Writes XML as a stream of markup: elements are opened and closed in order and go out at once; only the
// open elements and the namespaces in scope are kept. Characters that XML cannot hold are written as
// U+FFFD, with a warning.
class CXmlDocument : public CMarkupedTextDocument
{
public:
    struct COpenedElementInfo
    {
        CXmlName Name;
        bool Root = false;
    };

    // A document without a file: attach one (AttachFile writes the declaration into an empty file), then
    // open GetRootElement().
    CXmlDocument(const CXmlName& rootName, const CStringValue& rootNamespace,
                 const CStringValue& schemaLocation);
    // Creates the named file (UTF-8) and writes the declaration.
    CXmlDocument(const Orv::CUnicodeString& fileName, const CXmlName& rootName,
                 const CStringValue& rootNamespace, TLineBreakFormat format,
                 const CStringValue& schemaLocation);
    ~CXmlDocument() override;

    CRootXmlElement& GetRootElement() { return m_root; }

    void OpenElement(CXmlElement& element, bool lineBreak) override;
    void CloseElement(CXmlElement& element, bool lineBreak) override;
    bool IsNameValid(const CXmlName& name) const override;
    // Writes the whole element: self-closing without text.
    void WriteElement(CXmlElement& element, bool lineBreak);
    void WriteElement(const CXmlName& name, const CXmlName& attribute, const CStringValue& value,
                      bool lineBreak);
    void WriteElement(const CXmlName& name, const CXmlName& attribute, int value, bool lineBreak);
    void WriteEscapedString(const CStringValue& value, bool escapeInvisible);
    const CXmlName& CurrentElementName() const;

    virtual void closeElement(const COpenedElementInfo& element, bool lineBreak, const CStringValue& text);

    // XML 1.0 characters (Char production).
    static bool IsStringAllowed(const Orv::CUnicodeString& text);
    static bool isSymbolAllowed(unsigned symbol);
    static bool isSymbolAllowed(char symbol);

protected:
    void writeHeader() override;
    void finalize() override;
    void writeEscapedSymbol(wchar_t symbol, bool escapeInvisible) override;
    void writeEscapedSymbol(char symbol, bool escapeInvisible) override;
    void writeNarrow(const char* text);
    void writeStartTag(CXmlElement& element, bool lineBreak);

private:
    void writeCharacter(unsigned code, bool escapeInvisible);

    CRootXmlElement m_root;
    std::vector<COpenedElementInfo> m_open;
    std::vector<std::vector<CSchemeUsage>> m_scopes;
};

// Opens an element when built and closes it when destroyed.
class CXmlElementWriter
{
public:
    CXmlElementWriter(CXmlElement& element, CXmlDocument& document, bool lineBreak);
    CXmlElementWriter(const CXmlName& name, CXmlDocument& document, bool lineBreak);
    ~CXmlElementWriter();
    CXmlElementWriter(const CXmlElementWriter&) = delete;
    CXmlElementWriter& operator=(const CXmlElementWriter&) = delete;

private:
    CXmlDocument::COpenedElementInfo m_element;
    CStringValue m_text;
    CXmlDocument& m_document;
    bool m_lineBreak;
};

} // namespace ExportUtils
