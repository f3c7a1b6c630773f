#pragma once

// PDFDocEncoding, the single-byte text encoding of PDF strings. Used by the values and the security handler.

namespace Pagewright
{

// The character of a PDFDocEncoding byte. Bytes the encoding leaves undefined stand for the character
// of their own value.
wchar_t PdfDocEncodingToUnicode(unsigned char byte);
// The PDFDocEncoding byte of a character; -1 when the encoding has none for it.
int UnicodeToPdfDocEncoding(wchar_t c);

} // namespace Pagewright
