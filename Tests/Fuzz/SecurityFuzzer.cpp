// Feeds the security handler arbitrary encryption dictionaries, identifiers and passwords inside a small
// file that is built around them, then walks what opened, so that strings and streams are deciphered with
// the key found. The input is six parts, the first five one line each: the password (UTF-8), the /Encrypt
// dictionary, the /ID array, the information dictionary (its strings are deciphered), the entries of the page
// content stream's dictionary, and that stream's data. A wrong password, damaged or unsupported encryption
// must give a reported failure; an internal error, a crash or a sanitizer report is a fault.

#include "FuzzDocument.h"
#include "FuzzInput.h"
#include "FuzzPdf.h"

#include "Orv/CodePage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    std::string lines[5];
    const FuzzInput::CSplit rest = FuzzInput::SplitLines(data, size, lines);
    const Orv::CUnicodeString password =
        Orv::MultiByteToUnicode(lines[0].data(), static_cast<int>(lines[0].size()), 65001);
    const std::string content(reinterpret_cast<const char*>(rest.Body), rest.BodySize);
    FuzzPdf::CBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
    pdf.AddStream(lines[4], content);
    pdf.Add(lines[3]);
    pdf.Add(lines[1]);
    Orv::CMemoryFile file;
    if (FuzzInput::Load(pdf.Finish("/Root 1 0 R /Info 5 0 R /Encrypt 6 0 R /ID " + lines[2]), file))
        FuzzDocument::OpenAndWalk(file, password);
    return 0;
}
