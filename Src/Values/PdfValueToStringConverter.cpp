#include "PdfValueToStringConverter.h"

#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfValueToStringConverter::CPdfValueToStringConverter(TStringWritingStyle style,
                                                       const IPdfReferenceResolver* document,
                                                       bool stringsAsHex, TEndOfLineSymbols endOfLine)
    : m_style(style), m_document(document), m_stringsAsHex(stringsAsHex)
{
    if (style < stringStyleCompact || style > stringStyleLines)
        ORV_INTERNAL_ERROR();
    if (endOfLine == endOfLineCrLf)
        m_lineEnd = "\r\n";
    else if (endOfLine == endOfLineLf)
        m_lineEnd = "\n";
    else
        ORV_INTERNAL_ERROR();
}

Orv::CString CPdfValueToStringConverter::Convert(const CPdfValue& value)
{
    m_text.Empty();
    m_depth = 0;
    print(value);
    return m_text;
}

void CPdfValueToStringConverter::writeIndent(bool afterItem)
{
    if (m_style == stringStyleCompact)
    {
        if (afterItem)
            m_text += ' ';
        return;
    }
    m_text += m_lineEnd;
    if (m_style == stringStyleIndented)
        m_text += Orv::CString('\t', m_depth);
}

void CPdfValueToStringConverter::writeValueSeparator(const CPdfValue& value)
{
    switch (value.GetValueType())
    {
    case pdfArray:
    case pdfDict:
        writeIndent(false);
        return;
    case pdfString:
    case pdfName:
        // The "(", "<" or "/" that opens the value separates it in the compact style.
        if (m_style == stringStyleCompact)
            return;
        break;
    default:
        break;
    }
    if (m_style == stringStyleLines)
        m_text += m_lineEnd;
    else
        m_text += ' ';
}

void CPdfValueToStringConverter::print(const CPdfValue& value)
{
    switch (value.GetValueType())
    {
    case pdfNull:
        m_text += value.AsNull()->GetWriteableString();
        return;
    case pdfBool:
        m_text += value.AsBool()->GetWriteableString();
        return;
    case pdfInt:
        m_text += value.AsInt()->GetWriteableString();
        return;
    case pdfFloat:
        m_text += value.AsFloat()->GetWriteableString();
        return;
    case pdfName:
        m_text += value.AsName()->GetWriteableString();
        return;
    case pdfString:
        m_text += value.AsString()->GetWriteableString(m_stringsAsHex);
        return;
    case pdfRef:
        if (m_document == nullptr)
            ORV_INTERNAL_ERROR();
        m_text += value.AsRef()->GetWriteableString(m_document, -1);
        return;
    case pdfArray:
    {
        const CPdfArray& array = *value.AsArray();
        m_text += '[';
        ++m_depth;
        for (int i = 0; i < array.GetSize(); ++i)
        {
            writeIndent(i > 0);
            print(*array.GetItem(i));
        }
        --m_depth;
        writeIndent(false);
        m_text += ']';
        return;
    }
    case pdfDict:
    {
        const CPdfDictionary& dict = *value.AsDict();
        if (dict.IsActiveSignature())
            ORV_INTERNAL_ERROR();
        m_text += "<<";
        ++m_depth;
        for (int p = dict.GetFirstPosition(); p != -1; p = dict.GetNextPosition(p))
        {
            const CPdfValue& entry = *dict.GetValue(p);
            writeIndent(false);
            m_text += PdfNameToWritableName(dict.GetKey(p));
            writeValueSeparator(entry);
            print(entry);
        }
        --m_depth;
        writeIndent(false);
        m_text += ">>";
        return;
    }
    }
    ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
