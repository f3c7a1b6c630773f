// The parsers of outside text among the text tools: the first byte picks one. Range texts must read back
// to the same set from what GetString wrote; URI text decodes or fails as a check; byte data decodes in
// every encoding or fails as a check. An internal error, a crash or a sanitizer report is a fault.

#include "RangeParser.h"
#include "StringTools.h"
#include "TextTools.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cstdint>

namespace
{

void rangeTexts(const Orv::CUnicodeString& text, int firstNumber)
{
    const CRangeParser parser(firstNumber);
    Orv::CDynamicBitSet<1> set;
    int start = -1, end = -1;
    if (!parser.Parse(text, set, start, end) && (start < 0 || end < start || end >= text.GetLength()))
        FuzzChecks::Fault("a range text fails without the place of its fault");
    Orv::CDynamicBitSet<1> again;
    if (!parser.Parse(parser.GetString(set), again) || !(again == set))
        FuzzChecks::Fault("a written range text reads back otherwise");
}

void uriTexts(const Orv::CString& bytes)
{
    const bool correct = OrvExt::IsCorrectUriEncodedString(bytes);
    try
    {
        const Orv::CUnicodeString text = OrvExt::DecodeStringAsUri(bytes);
        OrvExt::DecodeStringAsUri(OrvExt::EncodeStringAsUri(text));
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete();
        if (correct)
            FuzzChecks::Fault("a correctly encoded URI text does not decode");
    }
}

void byteTexts(const std::uint8_t* data, int size)
{
    for (unsigned codePage : {1200u, 1201u, 65001u, 1252u})
    {
        // A check failure: UTF-16 that does not decode.
        FuzzChecks::Tolerate(
            [&]
            {
                const Orv::CUnicodeString text = SharedToolset::ReadText(data, size, codePage);
                Orv::CArray<Orv::CUnicodeString> parts;
                SharedToolset::Split(text.c_str(), L",", parts, SharedToolset::SplitTrim);
                SharedToolset::SplitIntoLines(text.c_str(), parts);
                SharedToolset::Wrap(text.c_str(), L"\n", 1 + size % 17);
                SharedToolset::UncoverSpecialCharacters(
                    SharedToolset::CoverSpecialCharacters(text, L",", L'%'), L'%');
            });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (size < 1 || !FuzzInput::Load(data, size, file) || size > 65536)
        return 0;
    const Orv::CString bytes(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    FuzzChecks::RunStrictly(
        [&]
        {
            switch (data[0] % 3)
            {
            case 0:
                rangeTexts(Orv::MultiByteToUnicode(bytes, 65001), static_cast<signed char>(data[0]) / 3);
                break;
            case 1:
                uriTexts(bytes);
                break;
            default:
                byteTexts(data + 1, static_cast<int>(size - 1));
            }
        });
    return 0;
}
