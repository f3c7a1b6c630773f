#pragma once

// The RTF writer of the export library.

#include "TextDocument.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace RtfDocument
{

// Placement of text; 0 is the writer's current style.
enum TTextFormattingStyle
{
    TFS_Default = 0,
    TFS_OwnLines = 1,
    TFS_NewLineAfterMarkup = 2,
    TFS_Inline = 3,
};

// Placement of a command; 0 is the writer's current style, values above 3 behave as 3.
enum TCommandFormattingStyle
{
    CFS_Default = 0,
    CFS_OwnLine = 1,
    CFS_NewLineAfterBraceOrText = 2,
    CFS_Inline = 3,
};

// Placement of a group and the styles inside it; 0 is the innermost group's style (or the default).
enum TGroupFormattingStyle
{
    GFS_Default = 0,
    GFS_Inline = 1,
    GFS_NewLine = 2,
    GFS_NewLineInlineContent = 3,
    GFS_OwnLines = 4,
    GFS_OwnLinesCommandPerLine = 5,
    GFS_OwnLinesCommandsJoined = 6,
};

class CRtfDocument;

// A command's text and whether text after it needs a delimiting space.
class CTextOfCommand
{
public:
    CTextOfCommand(const Orv::CString& text, bool needsDelimiter)
        : m_text(text), m_needsDelimiter(needsDelimiter)
    {
    }
    operator const Orv::CString&() const { return m_text; }
    const Orv::CString& GetText() const { return m_text; }
    bool NeedsDelimiter() const { return m_needsDelimiter; }
    bool IsEmpty() const { return m_text.IsEmpty(); }
    void Write(CRtfDocument& document) const;

private:
    Orv::CString m_text;
    bool m_needsDelimiter;
};

// A validated control word (a backslash and 1 to 32 letters) or control symbol ("\~", "\|", "\-", "\_",
// "\:", "\*"); anything else is an internal error.
class CCommandName
{
public:
    CCommandName(const char* name) : CCommandName(Orv::CString(name)) {}
    CCommandName(const Orv::CString& name);
    const Orv::CString& GetName() const { return m_name; }
    bool NeedsDelimiter() const { return m_needsDelimiter; }

private:
    Orv::CString m_name;
    bool m_needsDelimiter = false;
};

class CCommandBase
{
public:
    explicit CCommandBase(const CCommandName& name)
        : m_name(name.GetName()), m_needsDelimiter(name.NeedsDelimiter())
    {
    }
    virtual ~CCommandBase() = default;

protected:
    CTextOfCommand text(const Orv::CString& s) const { return CTextOfCommand(s, m_needsDelimiter); }

    Orv::CString m_name;
    bool m_needsDelimiter;
};

class CCommand : public CCommandBase
{
public:
    using CCommandBase::CCommandBase;
    CTextOfCommand Text() const { return text(m_name); }
};

// The name for true, the name and "0" for false.
class CCommandBool : public CCommandBase
{
public:
    using CCommandBase::CCommandBase;
    CTextOfCommand Text(bool value) const;
};

// The name and a decimal parameter within the command's bounds (else an internal error).
class CCommandInt : public CCommandBase
{
public:
    CCommandInt(const CCommandName& name, int minimum, int maximum)
        : CCommandBase(name), m_minimum(minimum), m_maximum(maximum)
    {
    }
    CTextOfCommand Text(int value) const;

private:
    int m_minimum, m_maximum;
};

// A shape-property name: 1 to 32 letters.
class CPropertyName
{
public:
    CPropertyName(const char* name) : CPropertyName(Orv::CString(name)) {}
    CPropertyName(const Orv::CString& name);
    const Orv::CString& GetName() const { return m_name; }

private:
    Orv::CString m_name;
};

// A whole property, "{\sp{\sn name}{\sv value}}".
class CTextOfProperty
{
public:
    explicit CTextOfProperty(const Orv::CString& text) : m_text(text) {}
    operator const Orv::CString&() const { return m_text; }
    void Write(CRtfDocument& document) const;

private:
    Orv::CString m_text;
};

class CPropertyBase
{
public:
    explicit CPropertyBase(const CPropertyName& name) : m_name(name.GetName()) {}
    virtual ~CPropertyBase() = default;
    const Orv::CString& GetName() const { return m_name; }

protected:
    CTextOfProperty text(const Orv::CString& value) const;

    Orv::CString m_name;
};

class CPropertyBool : public CPropertyBase
{
public:
    using CPropertyBase::CPropertyBase;
    CTextOfProperty Text(bool value) const;
};

class CPropertyInt : public CPropertyBase
{
public:
    CPropertyInt(const CPropertyName& name, int minimum, int maximum)
        : CPropertyBase(name), m_minimum(minimum), m_maximum(maximum)
    {
    }
    CTextOfProperty Text(int value) const;

private:
    int m_minimum, m_maximum;
};

// A property whose value is open content (see CPropertyGroupWriter).
class CPropertyGroup : public CPropertyBase
{
public:
    using CPropertyBase::CPropertyBase;
};

// Writes an RTF file as commands, groups, properties, comments and escaped text, choosing the line
// breaks (soft wrap from column 120, hard wrap at 135) and the spaces that delimit commands. The caller
// writes the whole document, header included; groups close in reverse order, each by its identifier.
class CRtfDocument : public ExportUtils::CTextDocument
{
public:
    // The output file; an existing one is replaced. Text is in the Latin code page, lines end in CR LF.
    explicit CRtfDocument(const Orv::CUnicodeString& fileName);

    // Every byte escaped: "\\", "\{", "\}", and "\'XX" for bytes outside 0x20-0x7E.
    void WriteAsciiText(const Orv::CString& text, TTextFormattingStyle style = TFS_Default);
    void WriteAsciiSymbol(char symbol, TTextFormattingStyle style = TFS_Default);
    // One printable 7-bit character (else an internal error); only the RTF specials are escaped.
    void WriteAscii7Symbol(char symbol, TTextFormattingStyle style = TFS_Default);
    // "\uN ?", N the UTF-16 unit as a signed 16-bit number; above U+FFFF a surrogate pair of them.
    void WriteUnicodeSymbol(wchar_t symbol, TTextFormattingStyle style = TFS_Default);
    // The file's bytes as hexadecimal digits.
    void WriteFileHexDump(const Orv::CUnicodeString& fileName, TTextFormattingStyle style = TFS_Default);
    void NewLine();

    void Write(const CTextOfCommand& command, TCommandFormattingStyle style = CFS_Default);
    void Write(const CCommand& command, TCommandFormattingStyle style = CFS_Default);
    void Write(const CCommandBool& command, bool value, TCommandFormattingStyle style = CFS_Default);
    void Write(const CCommandInt& command, int value, TCommandFormattingStyle style = CFS_Default);

    // Only while no group is open; 0 is refused.
    void SetDefaultGroupFormattingStyle(TGroupFormattingStyle style);
    // Opens a group with an optional first command; its identifier goes to id.
    void BeginGroup(const CTextOfCommand& command, Orv::CString& id,
                    TGroupFormattingStyle style = GFS_Default);
    // "{\*" and the command, which must not be empty.
    void BeginIgnorableGroup(const CTextOfCommand& command, Orv::CString& id,
                             TGroupFormattingStyle style = GFS_Default);
    // Closes the innermost group, which must carry the identifier.
    void EndGroup(const Orv::CString& id);
    void WriteComment(const Orv::CString& text);

    // The style must be 1 to 6.
    void WriteProperty(const CTextOfProperty& property, TGroupFormattingStyle style);
    void WriteProperty(const CPropertyBool& property, bool value, TGroupFormattingStyle style);
    void WriteProperty(const CPropertyInt& property, int value, TGroupFormattingStyle style);

private:
    enum TLastItem
    {
        lastNothing = 0,
        lastCommand = 1,
        lastBrace = 2,
        lastText = 3,
    };
    struct COpenGroup
    {
        Orv::CString Id;
        TGroupFormattingStyle Style;
        TTextFormattingStyle SavedTextStyle;
        TCommandFormattingStyle SavedCommandStyle;
    };

    void breakLine();
    void lineBreak();
    void hardWrap();
    void beginWritingText(TTextFormattingStyle style);
    void endWritingText(TTextFormattingStyle style);
    void makeNewLineIfNeeded(char symbol);
    void writeAsciiSymbol(char symbol);
    void writeAscii7Symbol(char symbol);
    void writeUnicodeUnit(unsigned unit);
    void writeHexByte(unsigned char byte);
    void writeSpaceAfterCommand();
    void writeRaw(const Orv::CString& text);
    TTextFormattingStyle getActualTextStyle(TTextFormattingStyle style) const;
    TCommandFormattingStyle getActualCommandStyle(TCommandFormattingStyle style) const;
    TGroupFormattingStyle getActualGroupFormattingStyle(TGroupFormattingStyle style) const;
    void beginGroup(const Orv::CString& prefix, const CTextOfCommand& command, Orv::CString& id,
                    TGroupFormattingStyle style);

    TLastItem m_lastItem = lastNothing;
    bool m_spaceNeeded = false;
    TTextFormattingStyle m_textStyle = TFS_Inline;
    TCommandFormattingStyle m_commandStyle = CFS_Inline;
    Orv::CArray<COpenGroup> m_groups;
    unsigned m_anonymousGroups = 0;
    TGroupFormattingStyle m_defaultGroupStyle = GFS_OwnLinesCommandPerLine;
};

// Opens a group (ignorable when asked) and closes it when it goes; a failure then is dropped.
class CGroupWriter
{
public:
    CGroupWriter(CRtfDocument& document, TGroupFormattingStyle style = GFS_Default);
    CGroupWriter(CRtfDocument& document, const CTextOfCommand& command, bool ignorable,
                 TGroupFormattingStyle style = GFS_Default);
    ~CGroupWriter();
    CGroupWriter(const CGroupWriter&) = delete;
    CGroupWriter& operator=(const CGroupWriter&) = delete;

private:
    CRtfDocument& m_document;
    Orv::CString m_id;
};

// "{\sp{\sn name}{\sv " ... "}}": the caller writes the value between construction and destruction.
class CPropertyGroupWriter
{
public:
    CPropertyGroupWriter(CRtfDocument& document, const CPropertyGroup& property, TGroupFormattingStyle style);
    ~CPropertyGroupWriter() noexcept(false);
    CPropertyGroupWriter(const CPropertyGroupWriter&) = delete;
    CPropertyGroupWriter& operator=(const CPropertyGroupWriter&) = delete;

private:
    CRtfDocument& m_document;
    Orv::CString m_spId;
    Orv::CString m_svId;
};

} // namespace RtfDocument
