// Feeds arbitrary bytes to the Type 1 font-file parser as a font program: without lengths (PFB or the
// plain forms) and, when the input begins with a line of three lengths, as three sections; then its
// names, encoding, glyphs, a subset and the written program. An unsupported font (a check failure) is
// fine; an internal error, a crash or a sanitizer report is a fault.

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "PFBFileParser.h"

#include "Fonts/FontFile.h"
#include "Orv/Exceptions.h"

#include <cstdint>
#include <cstdio>

namespace
{

struct CSink final : Fonts::IWriteObject
{
    void Write(const void*, int) override {}
};

void exercise(Pagewright::CPFBFileParser& parser)
{
    const auto tolerant = [](auto step) { FuzzChecks::Tolerate(step); };
    tolerant([&] { parser.GetFontName(); });
    tolerant([&] { parser.GetFullFontName(); });
    tolerant([&] { parser.GetFontFamilyName(); });
    tolerant([&] { parser.GetEncodingList(); });
    tolerant(
        [&]
        {
            Orv::CUnicodeSet characters;
            Orv::CVector<Orv::CString, 256> names;
            parser.GetUnicodeSet(characters, names);
        });
    tolerant([&] { parser.ChangeFontName("Fuzzed-Name"); });
    tolerant(
        [&]
        {
            Orv::CArray<Orv::CString> names;
            parser.GetGlyphNames(names);
            Orv::CPagedBitSet used;
            for (int g = 1; g < names.GetSize(); g += 3)
                used.Add(unsigned(g));
            used.Add(0);
            parser.RestrictTo(used);
        });
    CSink sink;
    Orv::CArray<int> lengths;
    parser.PDFWrite(sink, lengths);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file) || size == 0)
        return 0;
    Orv::CFastArray<int, 3> lengths;
    const FuzzInput::CSplit split = FuzzInput::SplitLine(data, size);
    int a = 0, b = 0, c = 0;
    const bool sections = std::sscanf(split.Head.c_str(), "%d %d %d", &a, &b, &c) == 3;
    if (sections)
    {
        lengths.Add(a);
        lengths.Add(b);
        lengths.Add(c);
    }
    Orv::CArray<unsigned char> bytes;
    if (sections && split.BodySize > 0)
        bytes.Append(split.Body, int(split.BodySize));
    else
        bytes.Append(data, int(size));
    // A check failure: an unsupported font.
    FuzzChecks::Run(
        [&]
        {
            Pagewright::CPFBFileParser parser(bytes, L"fuzz.pfb");
            parser.Read(0, 0x7FFFFFFF, sections ? &lengths : nullptr);
            exercise(parser);
        });
    return 0;
}
