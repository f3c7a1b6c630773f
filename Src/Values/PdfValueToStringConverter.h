#pragma once

// Printing value trees back into PDF syntax. Used by the content writer for the dictionaries of inline
// images.

#include "PdfValues.h"

#include "Orv/String.h"

namespace Pagewright
{

// The layout of printed values.
enum TStringWritingStyle : int
{
    // Items separated by single spaces where needed, no line breaks.
    stringStyleCompact = 0,
    // One item per line, indented by tabs to its nesting depth.
    stringStyleIndented = 1,
    // One item per line without indentation.
    stringStyleLines = 2,
};

enum TEndOfLineSymbols : int
{
    endOfLineCrLf = 0,
    endOfLineLf = 1,
};

// Prints value trees back into PDF syntax (the dictionary of an inline image, for one). References need
// the document; a dictionary flagged as an active signature is never printed here.
class CPdfValueToStringConverter
{
public:
    CPdfValueToStringConverter(TStringWritingStyle style, const IPdfReferenceResolver* document,
                               bool stringsAsHex, TEndOfLineSymbols endOfLine);

    Orv::CString Convert(const CPdfValue& value);

private:
    void print(const CPdfValue& value);
    void writeIndent(bool afterItem);
    void writeValueSeparator(const CPdfValue& value);

    Orv::CString m_text;
    TStringWritingStyle m_style;
    const IPdfReferenceResolver* m_document;
    bool m_stringsAsHex;
    int m_depth = 0;
    Orv::CString m_lineEnd;
};

} // namespace Pagewright
