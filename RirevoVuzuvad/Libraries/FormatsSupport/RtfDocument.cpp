/*
 * Turns commands, groups, properties and text into RTF and decides where lines break. Command and
 * property objects check names and ranges and yield finished text; the document writes it and
 * notes the kind of item written last, from which the next write chooses a break, a delimiting
 * space or nothing. Open groups form a stack that also saves the text and command styles, so
 * closing a group brings the outer styles back. Breaks can be placed this freely because RTF
 * readers ignore a bare CR or LF, except that it ends a control word.
 */
#include "RtfDocument.h"

#include "Glossan/Languages.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Format.h"

#include <cstring>

namespace RtfDocument
{

namespace
{

// From the soft column a line breaks where a space or a command's delimiter falls; from the hard
// column it may break within a word.
const int softWrapColumn = 120;
const int hardWrapColumn = 135;

const int latinCodePage = CodePages::GetId("Latin");
const CCommand group_vandrelComment("\\orvikcomment");
const CCommand group_sp("\\sp");
const CCommand group_sv("\\sv");

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool allLetters(const Orv::CString& s, int from)
{
    for (int i = from; i < s.GetLength(); ++i)
        if (!isLetter(s[i]))
            return false;
    return true;
}

Orv::CString propertyText(const Orv::CString& name, const Orv::CString& value)
{
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

const char hexDigits[] = "0123456789ABCDEF";

} // namespace

CCommandName::CCommandName(const Orv::CString& name) : m_name(name)
{
    // The length includes the backslash, so 33 allows 32 letters. A parameter is not part of the
    // name: "\b0" is refused here, and the Text methods append the number.
    if (name.GetLength() < 2 || name.GetLength() > 33 || name[0] != '\\')
        ORV_INTERNAL_ERROR();
    if (isLetter(name[1]))
    {
        if (!allLetters(name, 1))
            ORV_INTERNAL_ERROR();
        // A reader takes all following letters as part of a control word: "\b" and the text "old"
        // would become "\bold" without a delimiter. A control symbol is a single character and
        // needs none.
        m_needsDelimiter = true;
        return;
    }
    // The zero test is separate because strchr also finds the terminating zero of its string.
    if (name.GetLength() != 2 || name[1] == 0 || std::strchr("~|-_:*", name[1]) == nullptr)
        ORV_INTERNAL_ERROR();
}

CTextOfCommand CCommandBool::Text(bool value) const
{
    return text(value ? m_name : m_name + "0");
}

CTextOfCommand CCommandInt::Text(int value) const
{
    if (value < m_minimum || value > m_maximum)
        ORV_INTERNAL_ERROR();
    return text(m_name + Orv::Str(value));
}

void CTextOfCommand::Write(CRtfDocument& document) const
{
    document.Write(*this, CFS_Default);
}

CPropertyName::CPropertyName(const Orv::CString& name) : m_name(name)
{
    if (name.GetLength() < 1 || name.GetLength() > 32 || !allLetters(name, 0))
        ORV_INTERNAL_ERROR();
}

void CTextOfProperty::Write(CRtfDocument& document) const
{
    document.WriteProperty(*this, GFS_NewLineInlineContent);
}

CTextOfProperty CPropertyBase::text(const Orv::CString& value) const
{
    return CTextOfProperty(propertyText(m_name, value));
}

CTextOfProperty CPropertyBool::Text(bool value) const
{
    return text(value ? "1" : "0");
}

CTextOfProperty CPropertyInt::Text(int value) const
{
    if (value < m_minimum || value > m_maximum)
        ORV_INTERNAL_ERROR();
    return text(Orv::Str(value));
}

CRtfDocument::CRtfDocument(const Orv::CUnicodeString& fileName)
    : CTextDocument(fileName, ExportUtils::CTextEncoding{ExportUtils::EncodingCodePage, latinCodePage},
                    ExportUtils::LineBreakCrLf, false)
{
}

void CRtfDocument::writeRaw(const Orv::CString& text)
{
    writeBytes(text.c_str(), text.GetLength());
}

void CRtfDocument::breakLine()
{
    // After a break the line is already empty, so repeated requests leave one break and no blank
    // lines.
    if (m_lastItem != lastNothing)
        lineBreak();
}

void CRtfDocument::lineBreak()
{
    WriteLineBreak();
    // The break itself ends a pending control word, so no delimiting space is due after it.
    m_lastItem = lastNothing;
}

void CRtfDocument::hardWrap()
{
    if (GetColumn() >= hardWrapColumn)
        breakLine();
}

void CRtfDocument::NewLine()
{
    breakLine();
}

TTextFormattingStyle CRtfDocument::getActualTextStyle(TTextFormattingStyle style) const
{
    // m_textStyle starts as an explicit style and beginGroup assigns only explicit ones, so the
    // default does not resolve to itself.
    const TTextFormattingStyle actual = style == TFS_Default ? m_textStyle : style;
    if (actual == TFS_Default)
        ORV_INTERNAL_ERROR();
    return actual;
}

TCommandFormattingStyle CRtfDocument::getActualCommandStyle(TCommandFormattingStyle style) const
{
    const TCommandFormattingStyle actual = style == CFS_Default ? m_commandStyle : style;
    if (actual == CFS_Default)
        ORV_INTERNAL_ERROR();
    return actual;
}

TGroupFormattingStyle CRtfDocument::getActualGroupFormattingStyle(TGroupFormattingStyle style) const
{
    if (style != GFS_Default)
        return style;
    // A group without a style of its own takes the style of the group around it; the document's
    // default counts only at the outermost level.
    return m_groups.IsEmpty() ? m_defaultGroupStyle : m_groups[m_groups.GetSize() - 1].Style;
}

void CRtfDocument::writeSpaceAfterCommand()
{
    if (m_lastItem != lastCommand)
        ORV_INTERNAL_ERROR();
    // Past the soft column a line break takes the place of the delimiting space.
    if (GetColumn() < softWrapColumn)
    {
        if (m_spaceNeeded)
            writeRaw(" ");
    }
    else
        lineBreak();
    // m_lastItem is still lastCommand here. If an empty text is written and then another, the
    // cleared flag prevents a second space, which a reader would show as text.
    m_spaceNeeded = false;
}

void CRtfDocument::beginWritingText(TTextFormattingStyle style)
{
    switch (getActualTextStyle(style))
    {
    case TFS_OwnLines:
        breakLine();
        break;
    case TFS_NewLineAfterMarkup:
        // Text that follows text stays on its line, so consecutive writes are not torn apart.
        if (m_lastItem == lastCommand || m_lastItem == lastBrace)
            breakLine();
        break;
    case TFS_Inline:
        if (m_lastItem == lastCommand)
            writeSpaceAfterCommand();
        break;
    default:
        break;
    }
}

void CRtfDocument::endWritingText(TTextFormattingStyle style)
{
    if (getActualTextStyle(style) == TFS_OwnLines)
        breakLine();
}

void CRtfDocument::makeNewLineIfNeeded(char symbol)
{
    // At columns 120 to 134 only a space permits a break. The break goes before the space, which
    // then starts the new line and is kept.
    if (GetColumn() >= softWrapColumn && (symbol == ' ' || GetColumn() >= hardWrapColumn))
        breakLine();
}

void CRtfDocument::writeAscii7Symbol(char symbol)
{
    if (symbol == '\\' || symbol == '{' || symbol == '}')
    {
        const char escaped[2] = {'\\', symbol};
        writeBytes(escaped, 2);
    }
    else
        writeBytes(&symbol, 1);
    m_lastItem = lastText;
}

void CRtfDocument::writeAsciiSymbol(char symbol)
{
    // As unsigned char, byte 0xE9 stays 233 instead of turning negative, so the digit indexes
    // below are 14 and 9 and the output is \'E9.
    const unsigned char byte = static_cast<unsigned char>(symbol);
    if (byte >= 0x20 && byte <= 0x7E)
    {
        writeAscii7Symbol(symbol);
        return;
    }
    const char escaped[4] = {'\\', '\'', hexDigits[byte >> 4], hexDigits[byte & 15]};
    writeBytes(escaped, 4);
    m_lastItem = lastText;
}

void CRtfDocument::writeUnicodeUnit(unsigned unit)
{
    // Wrapping comes before the escape, never inside it.
    hardWrap();
    writeRaw("\\u" + Orv::Str(static_cast<int>(static_cast<short>(unit & 0xFFFF))) + " ?");
    m_lastItem = lastText;
}

void CRtfDocument::writeHexByte(unsigned char byte)
{
    const char digits[2] = {hexDigits[byte >> 4], hexDigits[byte & 15]};
    writeBytes(digits, 2);
    m_lastItem = lastText;
}

void CRtfDocument::WriteAsciiText(const Orv::CString& text, TTextFormattingStyle style)
{
    beginWritingText(style);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        makeNewLineIfNeeded(text[i]);
        writeAsciiSymbol(text[i]);
    }
    endWritingText(style);
}

void CRtfDocument::WriteAsciiSymbol(char symbol, TTextFormattingStyle style)
{
    WriteAsciiText(Orv::CString(symbol, 1), style);
}

void CRtfDocument::WriteAscii7Symbol(char symbol, TTextFormattingStyle style)
{
    // Checked before beginWritingText, so a refused symbol leaves the output and the line state as
    // they were.
    if (static_cast<unsigned char>(symbol) < 0x20 || static_cast<unsigned char>(symbol) > 0x7E)
        ORV_INTERNAL_ERROR();
    beginWritingText(style);
    makeNewLineIfNeeded(symbol);
    writeAscii7Symbol(symbol);
    endWritingText(style);
}

void CRtfDocument::WriteUnicodeSymbol(wchar_t symbol, TTextFormattingStyle style)
{
    beginWritingText(style);
    const unsigned code = static_cast<unsigned>(symbol);
    if (code >= 0x10000 && code <= 0x10FFFF)
    {
        // For U+1F600 the units are 0xD83D and 0xDE00, written as -10179 and -8704. The low ten
        // bits can come from code directly, as subtracting 0x10000 does not change them.
        writeUnicodeUnit(0xD800 + ((code - 0x10000) >> 10));
        writeUnicodeUnit(0xDC00 + (code & 0x3FF));
    }
    else
        writeUnicodeUnit(code);
    endWritingText(style);
}

void CRtfDocument::WriteFileHexDump(const Orv::CUnicodeString& fileName, TTextFormattingStyle style)
{
    beginWritingText(style);
    Orv::CFile file(fileName, Orv::CFile::modeRead | Orv::CFile::shareDenyWrite);
    unsigned char buffer[4096];
    // The wrap check runs once per byte, so the two digits of a byte stay together. A line begun
    // at column 0 takes 68 bytes: the last starts at column 134 and ends at 136.
    for (int read; (read = file.Read(buffer, sizeof buffer)) > 0;)
        for (int i = 0; i < read; ++i)
        {
            hardWrap();
            writeHexByte(buffer[i]);
        }
    file.Close();
    endWritingText(style);
}

void CRtfDocument::Write(const CTextOfCommand& command, TCommandFormattingStyle style)
{
    const TCommandFormattingStyle actual = getActualCommandStyle(style);
    // With CFS_NewLineAfterBraceOrText a command that follows another command stays on the same
    // line, so runs of commands are joined.
    if (actual == CFS_OwnLine)
        breakLine();
    else if (actual == CFS_NewLineAfterBraceOrText && (m_lastItem == lastBrace || m_lastItem == lastText))
        breakLine();
    hardWrap();
    writeRaw(command.GetText());
    m_lastItem = lastCommand;
    m_spaceNeeded = command.NeedsDelimiter();
    // Comes after m_lastItem is set, because lineBreak resets it and thereby makes the space
    // request void.
    if (actual == CFS_OwnLine || GetColumn() >= hardWrapColumn)
        lineBreak();
}

void CRtfDocument::Write(const CCommand& command, TCommandFormattingStyle style)
{
    Write(command.Text(), style);
}

void CRtfDocument::Write(const CCommandBool& command, bool value, TCommandFormattingStyle style)
{
    Write(command.Text(value), style);
}

void CRtfDocument::Write(const CCommandInt& command, int value, TCommandFormattingStyle style)
{
    Write(command.Text(value), style);
}

void CRtfDocument::SetDefaultGroupFormattingStyle(TGroupFormattingStyle style)
{
    if (!m_groups.IsEmpty() || style == GFS_Default)
        ORV_INTERNAL_ERROR();
    m_defaultGroupStyle = style;
}

void CRtfDocument::BeginGroup(const CTextOfCommand& command, Orv::CString& id, TGroupFormattingStyle style)
{
    beginGroup("{", command, id, style);
}

void CRtfDocument::BeginIgnorableGroup(const CTextOfCommand& command, Orv::CString& id,
                                       TGroupFormattingStyle style)
{
    if (command.IsEmpty())
        ORV_INTERNAL_ERROR();
    beginGroup("{\\*", command, id, style);
}

void CRtfDocument::beginGroup(const Orv::CString& prefix, const CTextOfCommand& command, Orv::CString& id,
                              TGroupFormattingStyle style)
{
    const TGroupFormattingStyle actual = getActualGroupFormattingStyle(style);
    if (actual < GFS_Inline || actual > GFS_OwnLinesCommandsJoined)
        ORV_INTERNAL_ERROR();
    // Saved before the styles change below. GFS_Inline, GFS_NewLine and GFS_OwnLines change
    // neither, so content of such a group follows the outer styles.
    const COpenGroup saved{Orv::CString(), actual, m_textStyle, m_commandStyle};
    if (actual == GFS_NewLineInlineContent)
    {
        m_textStyle = TFS_Inline;
        m_commandStyle = CFS_Inline;
    }
    else if (actual == GFS_OwnLinesCommandPerLine || actual == GFS_OwnLinesCommandsJoined)
    {
        m_textStyle = TFS_NewLineAfterMarkup;
        m_commandStyle = actual == GFS_OwnLinesCommandPerLine ? CFS_OwnLine : CFS_NewLineAfterBraceOrText;
    }
    hardWrap();
    // If hardWrap has just broken the line, this adds no second break.
    if (actual >= GFS_NewLine)
        breakLine();
    writeRaw(prefix + command.GetText());
    if (!command.IsEmpty())
    {
        m_lastItem = lastCommand;
        m_spaceNeeded = true;
        // Nested groups with the same command share an identifier; that is enough, as EndGroup
        // compares it with the innermost group only.
        id = command.GetText();
    }
    else
    {
        m_lastItem = lastBrace;
        m_spaceNeeded = false;
        // Groups without a command get "0", "1" and so on; the counter does not go back when a
        // group closes.
        id = Orv::Str(m_anonymousGroups++);
    }
    COpenGroup group = saved;
    group.Id = id;
    m_groups.Add(group);
    if (actual >= GFS_OwnLines)
        breakLine();
}

void CRtfDocument::EndGroup(const Orv::CString& id)
{
    if (m_groups.IsEmpty() || m_groups[m_groups.GetSize() - 1].Id != id)
        ORV_INTERNAL_ERROR();
    // A copy, because the entry is removed below while its style still decides on the last break.
    const COpenGroup group = m_groups[m_groups.GetSize() - 1];
    m_textStyle = group.SavedTextStyle;
    m_commandStyle = group.SavedCommandStyle;
    // From GFS_OwnLines up the closing brace gets its own line. GFS_NewLine and
    // GFS_NewLineInlineContent leave it directly after the content and only end the line behind
    // it.
    if (group.Style >= GFS_OwnLines)
        breakLine();
    writeRaw("}");
    m_groups.RemoveAt(m_groups.GetSize() - 1);
    m_lastItem = lastBrace;
    if (group.Style >= GFS_NewLine)
        lineBreak();
    hardWrap();
}

void CRtfDocument::WriteComment(const Orv::CString& text)
{
    // The text "abc" gives "{\*\orvikcomment abc}", and a reader that does not know the command
    // skips the group. The group's style makes the default text style below inline.
    CGroupWriter group(*this, group_vandrelComment.Text(), true, GFS_NewLineInlineContent);
    WriteAsciiText(text, TFS_Default);
}

void CRtfDocument::WriteProperty(const CTextOfProperty& property, TGroupFormattingStyle style)
{
    // GFS_Default is refused because this method, unlike beginGroup, does not look up the
    // innermost group's style.
    if (style < GFS_Inline || style > GFS_OwnLinesCommandsJoined)
        ORV_INTERNAL_ERROR();
    hardWrap();
    if (style >= GFS_NewLine)
        breakLine();
    // A property is written in one piece, so a long one runs past the hard column.
    writeRaw(property);
    m_lastItem = lastBrace;
    if (style >= GFS_NewLine)
        lineBreak();
    hardWrap();
}

void CRtfDocument::WriteProperty(const CPropertyBool& property, bool value, TGroupFormattingStyle style)
{
    WriteProperty(property.Text(value), style);
}

void CRtfDocument::WriteProperty(const CPropertyInt& property, int value, TGroupFormattingStyle style)
{
    WriteProperty(property.Text(value), style);
}

CGroupWriter::CGroupWriter(CRtfDocument& document, TGroupFormattingStyle style) : m_document(document)
{
    document.BeginGroup(CTextOfCommand(Orv::CString(), false), m_id, style);
}

CGroupWriter::CGroupWriter(CRtfDocument& document, const CTextOfCommand& command, bool ignorable,
                           TGroupFormattingStyle style)
    : m_document(document)
{
    if (ignorable)
        document.BeginIgnorableGroup(command, m_id, style);
    else
        document.BeginGroup(command, m_id, style);
}

CGroupWriter::~CGroupWriter()
{
    try
    {
        // Writers on one document must end in reverse order of construction, since EndGroup
        // accepts only the innermost group.
        m_document.EndGroup(m_id);
    }
    catch (Orv::CException* e)
    {
        e->Delete();
    }
}

CPropertyGroupWriter::CPropertyGroupWriter(CRtfDocument& document, const CPropertyGroup& property,
                                           TGroupFormattingStyle style)
    : m_document(document)
{
    document.BeginGroup(group_sp.Text(), m_spId, style);
    document.WriteProperty(CTextOfProperty("{\\sn " + property.GetName() + "}"), GFS_NewLineInlineContent);
    // This group stays open, so what the caller writes next becomes the value.
    document.BeginGroup(group_sv.Text(), m_svId, style);
}

CPropertyGroupWriter::~CPropertyGroupWriter() noexcept(false)
{
    // The value group lies inside the other and closes first. The noexcept(false) lets an error of
    // EndGroup reach the caller, where CGroupWriter drops it.
    m_document.EndGroup(m_svId);
    m_document.EndGroup(m_spId);
}

} // namespace RtfDocument
