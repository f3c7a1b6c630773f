// The Type 1 font-file parser: the forms a program comes in, damaged programs, names and encodings,
// subsetting with accented glyphs, writing, and the URW fonts against FreeType and t1disasm.

#include "PFBFileParser.h"
#include "PdfErrors.h"

#include "AdobeSupport/PostscriptNames.h"
#include "FontSupport/FontFiles.h"
#include "Fonts/FontFile.h"
#include "Orv/Registry.h"
#include "OrvTesting/FontOutlines.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace Pagewright;

namespace
{

using TBytes = std::vector<unsigned char>;

const char* const UrwFolder = "/usr/share/fonts/type1/urw-base35";
const char* const UrwPfbFolder = "/usr/share/fonts/X11/Type1"; // the same fonts as PFB files

// The cipher of Type 1 programs, applied in place. The key for the next byte is made from the
// encrypted byte, so the two statements can't change places. With key 55665 (0xD971) a first byte
// 0x01 becomes 0x01 ^ 0xD9 = 0xD8. The key is passed by value, so each call starts its own
// sequence.
void encrypt(TBytes& bytes, uint16_t key)
{
    for (unsigned char& b : bytes)
    {
        b ^= key >> 8;
        key = uint16_t((b + key) * 52845u + 22719u);
    }
}

TBytes bytesOf(const std::string& text)
{
    return TBytes(text.begin(), text.end());
}

// A charstring: hsbw with the width, then endchar, or seac of two standard codes.
TBytes simpleGlyph(int width)
{
    // A single byte v + 139 stands for the numbers -107 to 107, so 139 is a side bearing of 0 and
    // a width of 60 becomes 199. Widths above 107 don't fit this form.
    return {139, static_cast<unsigned char>(139 + width), 13, 14};
}
TBytes accented(int base, int accent)
{
    auto number = [](int v, TBytes& out)
    {
        // Numbers up to 107 take one byte and larger ones, up to 1131, take two. The base 65
        // becomes 204; the accent 194 leaves 86 after subtracting 108 and becomes 247, 86.
        if (v <= 107)
            out.push_back(static_cast<unsigned char>(v + 139));
        else
        {
            out.push_back(static_cast<unsigned char>(247 + (v - 108) / 256));
            out.push_back(static_cast<unsigned char>((v - 108) % 256));
        }
    };
    // Side bearing 0 and width 60 for hsbw, then three zeros for the accent's side bearing and its
    // offset. The two codes and 12 6 (seac) follow; seac ends the glyph, so there is no endchar.
    TBytes code = {139, 139 + 60, 13, 139, 139, 139};
    number(base, code);
    number(accent, code);
    code.push_back(12);
    code.push_back(6);
    return code;
}

// A small Type 1 program in the usual layout.
struct CProgram
{
    // Pasted as it stands after "/Encoding ", so a replacement has to bring its own closing "def".
    std::string Encoding = "StandardEncoding def";
    std::string FullName = "(Test Font) readonly def";
    // The order fixes the glyph numbers the tests use: .notdef 0, space 1, A 2, B 3, acute 4,
    // Aacute 5, C 6. Aacute names its parts by their standard codes, 65 for A and 194 for acute,
    // so both must stay in the list for it to be complete.
    std::vector<std::pair<std::string, TBytes>> Glyphs = {
        {".notdef", simpleGlyph(0)}, {"space", simpleGlyph(25)}, {"A", simpleGlyph(60)},
        {"B", simpleGlyph(55)},      {"acute", simpleGlyph(30)}, {"Aacute", accented(65, 194)},
        {"C", simpleGlyph(58)},
    };
    // Used in the Subrs and CharStrings entries only. The definitions that Private writes keep the
    // names /RD and /ND whatever is set here.
    std::string Rd = "RD", Nd = "ND";
    // Changes the number written, not the bytes that follow it, so a value other than 0 makes the
    // two disagree.
    int LengthBias = 0; // added to the charstring lengths written

    // The text ends with "eexec" and a CR LF. The damage tests cut a fixed number of bytes off
    // this end, so a change to it must be carried over to them.
    std::string Clear() const
    {
        return "%!PS-AdobeFont-1.0: Test-Font 001.000\n10 dict begin\n/FontInfo 3 dict dup begin\n"
               "/FullName " +
               FullName +
               "\n/FamilyName (Test) readonly def\nend readonly def\n"
               "/FontName /Test-Font def\n/PaintType 0 def\n/FontType 1 def\n"
               "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/FontBBox {0 0 100 100} readonly def\n"
               "/Encoding " +
               Encoding + "\ncurrentdict end\ncurrentfile eexec\r\n";
    }
    void entry(std::string& out, const std::string& head, TBytes code, const std::string& tail) const
    {
        // Four bytes go in front before encryption, matching the /lenIV 4 in the private part, and
        // they count in the length written: a simple glyph of 4 bytes is announced as 8. The code
        // is taken by value, so Glyphs stays as it was.
        code.insert(code.begin(), 4, 0);
        encrypt(code, 4330);
        out += head + std::to_string(int(code.size()) + LengthBias) + " " + Rd + " ";
        out.append(code.begin(), code.end());
        out += tail + "\n";
    }
    TBytes Private() const
    {
        std::string text = "\x01\x02\x03\x04dup /Private 8 dict dup begin\n"
                           "/RD{string currentfile exch readstring pop}executeonly def\n"
                           "/ND{noaccess def}executeonly def\n/NP{noaccess put}executeonly def\n"
                           "/lenIV 4 def\n/password 5839 def\n/MinFeature{16 16}def\n/Subrs 1 array\n";
        // Subroutine 0 holds the single byte 11, which is "return".
        entry(text, "dup 0 ", {11}, " NP");
        text += "ND\n2 index /CharStrings " + std::to_string(Glyphs.size()) + " dict dup begin\n";
        for (const auto& [name, code] : Glyphs)
            entry(text, "/" + name + " ", code, Nd);
        text += "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\n"
                "mark currentfile closefile\n";
        // The whole text is encrypted last, with the eexec key, so the charstrings are encrypted
        // twice: first each with its own start at key 4330, then together with everything around
        // them.
        TBytes bytes = bytesOf(text);
        encrypt(bytes, 55665);
        return bytes;
    }
    // The 512 zeros and cleartomark that close a Type 1 program, 533 bytes with the line ends.
    static std::string Trailer()
    {
        std::string text = "\n";
        for (int i = 0; i < 8; ++i)
            text += std::string(64, '0') + "\n";
        return text + "cleartomark\n";
    }
    static void segment(TBytes& out, unsigned char type, const TBytes& bytes)
    {
        const uint32_t n = uint32_t(bytes.size());
        // A segment header is 0x80, the type (1 for text, 2 for binary) and the length in four
        // bytes, lowest first: 300 bytes give 2C 01 00 00.
        out.insert(out.end(), {0x80, type, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                               static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)});
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    TBytes Pfb() const
    {
        TBytes out;
        segment(out, 1, bytesOf(Clear()));
        segment(out, 2, Private());
        segment(out, 1, bytesOf(Trailer()));
        // The end marker has a type but no length, so it takes two bytes. Tests that add segments
        // remove these two first.
        out.insert(out.end(), {0x80, 3});
        return out;
    }
    // No markers between the parts: where the private part begins can only be told from the eexec
    // before it or from lengths given to Read.
    TBytes Binary() const
    {
        TBytes out = bytesOf(Clear()), priv = Private(), trailer = bytesOf(Trailer());
        out.insert(out.end(), priv.begin(), priv.end());
        out.insert(out.end(), trailer.begin(), trailer.end());
        return out;
    }
    TBytes Hex() const
    {
        std::string text = Clear();
        const TBytes priv = Private();
        char digits[3];
        for (size_t i = 0; i < priv.size(); ++i)
        {
            std::snprintf(digits, sizeof digits, "%02x", priv[i]);
            text += digits;
            // A line break after 32 bytes, or 64 digits. The breaks fall between bytes, never
            // between the two digits of one.
            if (i % 32 == 31)
                text += "\n";
        }
        return bytesOf(text + Trailer());
    }
};

Orv::CArray<unsigned char> array(const TBytes& bytes)
{
    Orv::CArray<unsigned char> out;
    out.Append(bytes.data(), int(bytes.size()));
    return out;
}

// The program comes from memory; the path serves as the font's name in errors. Without lengths the
// parser has to find the sections by itself. An exception from Read leaves through this function,
// so a parser returned has been read.
std::unique_ptr<CPFBFileParser> parse(const TBytes& bytes, const Orv::CFastArray<int, 3>* lengths = nullptr)
{
    auto parser = std::make_unique<CPFBFileParser>(array(bytes), L"test.pfb");
    parser->Read(0, 0x7FFFFFFF, lengths);
    return parser;
}

std::vector<std::string> glyphList(const CPFBFileParser& parser)
{
    Orv::CArray<Orv::CString> names;
    parser.GetGlyphList(names);
    std::vector<std::string> out;
    for (const Orv::CString& name : names)
        out.emplace_back(name.GetView());
    return out;
}

struct CSink final : Fonts::IWriteObject
{
    TBytes Bytes;
    void Write(const void* data, int count) override
    {
        Bytes.insert(Bytes.end(), static_cast<const unsigned char*>(data),
                     static_cast<const unsigned char*>(data) + count);
    }
};

// A parser can be written once only, so a test calls this last on a parser or takes a new one for
// each result.
TBytes pdfWrite(CPFBFileParser& parser, Orv::CArray<int>* lengths = nullptr)
{
    CSink sink;
    Orv::CArray<int> l;
    parser.PDFWrite(sink, lengths != nullptr ? *lengths : l);
    return sink.Bytes;
}

// The process id keeps test runs that go on side by side apart. The folder is emptied first, so
// files left by an aborted run can't leak into a new one; the caller removes it at the end.
std::string temporaryFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pw-type1-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void writeFile(const std::string& path, const TBytes& bytes)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the caller goes on to read it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The names of CProgram's glyphs in their order, each with the slash that GetGlyphList gives.
const std::vector<std::string> TestGlyphs = {"/.notdef", "/space", "/A", "/B", "/acute", "/Aacute", "/C"};

TEST(PFBFileParser, ReadsEveryForm)
{
    const CProgram program;
    TBytes split; // the private part over two binary segments
    {
        const TBytes priv = program.Private();
        // The cut falls without regard to the text, so the parser has to join the two binary
        // segments before it can decrypt the rest: the key at the start of the second half depends
        // on the first.
        const size_t half = priv.size() / 2;
        CProgram::segment(split, 1, bytesOf(program.Clear()));
        CProgram::segment(split, 2, TBytes(priv.begin(), priv.begin() + long(half)));
        CProgram::segment(split, 2, TBytes(priv.begin() + long(half), priv.end()));
        CProgram::segment(split, 1, bytesOf(CProgram::Trailer()));
        split.insert(split.end(), {0x80, 3});
    }
    const struct
    {
        const char* Form;
        TBytes Bytes;
    } cases[] = {
        {"pfb", program.Pfb()}, {"binary", program.Binary()}, {"hex", program.Hex()}, {"split", split}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Form);
        const auto parser = parse(c.Bytes);
        EXPECT_EQ(glyphList(*parser), TestGlyphs);
        EXPECT_EQ(parser->GetFontName(), "Test-Font");
        EXPECT_EQ(parser->GetFullFontName(), "Test Font");
        EXPECT_EQ(parser->GetFontDescription(), "Test Font");
        EXPECT_EQ(parser->GetFontFamilyName(), "Test"); // from memory: no metrics file is sought
        EXPECT_EQ(parser->CalcCheckSum(), 0);
        // Every form writes the same program.
        EXPECT_EQ(pdfWrite(*parser), pdfWrite(*parse(program.Pfb())));
    }
}

TEST(PFBFileParser, ReadsThreeSectionsOfKnownLengths)
{
    const CProgram program;
    const TBytes clear = bytesOf(program.Clear()), priv = program.Private(),
                 trailer = bytesOf(CProgram::Trailer());
    // The lengths describe the three parts without the extra bytes added below, so the parser has
    // to notice the difference itself.
    Orv::CFastArray<int, 3> lengths;
    lengths.Add(int(clear.size()));
    lengths.Add(int(priv.size()));
    lengths.Add(int(trailer.size()));
    // The data may end after the trailer or two bytes later, nowhere else.
    for (int extra : {0, 1, 2, 3})
    {
        SCOPED_TRACE(extra);
        TBytes bytes = program.Binary();
        bytes.insert(bytes.end(), size_t(extra), '\n');
        if (extra == 0 || extra == 2)
            EXPECT_EQ(glyphList(*parse(bytes, &lengths)), TestGlyphs);
        else
            ORV_EXPECT_CHECK(parse(bytes, &lengths), ERR_PAGEWRIGHT_UNSUPPORTED_FONT);
    }
}

// A damaged program is an unsupported font named by its path, whatever is wrong with it.
TEST(PFBFileParser, DamagedProgramsAreUnsupportedFonts)
{
    const CProgram program;
    const TBytes pfb = program.Pfb();
    // The program is taken by value, so each change starts from the undamaged one.
    auto edited = [](CProgram p, auto change)
    {
        change(p);
        return p.Pfb();
    };
    TBytes fourth = pfb; // a data segment after the trailer
    // Takes off the end marker so that the new segment continues the chain; a marker is put back
    // after it, leaving the extra segment as the damage.
    fourth.resize(fourth.size() - 2);
    CProgram::segment(fourth, 2, {1, 2, 3});
    fourth.insert(fourth.end(), {0x80, 3});
    TBytes longSegment = pfb; // a length beyond the data
    // Byte 2 is the lowest and byte 5 the highest of the first segment's length. The 0x7F alone
    // makes it more than two thousand million, yet it remains positive as a signed 32-bit number.
    longSegment[2] = 0xFF;
    longSegment[5] = 0x7F;
    TBytes noEexec = bytesOf(program.Clear());
    // Removes the space, "eexec" and the CR LF, 1 + 5 + 2 bytes, so the cleartext ends with
    // "currentfile".
    noEexec.resize(noEexec.size() - 8);
    TBytes eexecAndThree;
    CProgram::segment(eexecAndThree, 1, bytesOf(program.Clear() + "\n "));
    CProgram::segment(eexecAndThree, 2, program.Private());
    eexecAndThree.insert(eexecAndThree.end(), {0x80, 3});
    TBytes bareEexec;
    // Only the CR LF goes, so the segment ends right at the "c" of "eexec".
    CProgram::segment(bareEexec, 1, bytesOf(program.Clear().substr(0, program.Clear().size() - 2)));
    CProgram::segment(bareEexec, 2, program.Private());
    bareEexec.insert(bareEexec.end(), {0x80, 3});
    TBytes cut = program.Binary(); // cut inside the private part: no closefile
    // The trailer is 533 bytes long, so 700 takes all of it and the last 167 bytes of the private
    // part.
    cut.resize(cut.size() - 700);

    const struct
    {
        const char* Damage;
        TBytes Bytes;
    } cases[] = {
        {"not a font", bytesOf("hello, world")},
        {"fourth data segment", fourth},
        {"segment longer than the file", longSegment},
        {"no end marker", TBytes(pfb.begin(), pfb.end() - 2)},
        {"no eexec", noEexec},
        {"three bytes after eexec", eexecAndThree},
        {"nothing after eexec", bareEexec},
        {"private part cut", cut},
        {"unclosed full name", edited(program, [](CProgram& p) { p.FullName = "(Test Font readonly def"; })},
        {"charstring longer than the data", edited(program, [](CProgram& p) { p.LengthBias = 100000; })},
        {"other charstring keywords", edited(program, [](CProgram& p) { p.Rd = "XX"; })},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Damage);
        OrvTesting::CExceptionHolder caught;
        // Reading alone need not reveal the damage, so the name, the glyph list and a restriction
        // are asked for as well. Whichever step throws first ends the block.
        try
        {
            const auto parser = parse(c.Bytes);
            parser->GetFullFontName();
            glyphList(*parser);
            Orv::CPagedBitSet glyphs;
            glyphs.Add(2);
            parser->RestrictTo(glyphs);
        }
        catch (Orv::CException* e)
        {
            // Exceptions are thrown as pointers; the holder keeps this one for the checks after
            // the block.
            caught.Reset(e);
        }
        // An ASSERT, because the cast in the next check is valid only for a check exception.
        ASSERT_TRUE(OrvTesting::IsCheck(c.Damage, caught.Get(), ERR_PAGEWRIGHT_UNSUPPORTED_FONT));
        EXPECT_EQ(static_cast<Orv::CCheckException*>(caught.Get())->GetParam(0), L"test.pfb");
    }
}

TEST(PFBFileParser, AcceptsTheOtherCharstringKeywordsAndLineEnds)
{
    CProgram program;
    program.Rd = "-|";
    program.Nd = "|-";
    program.Encoding = "256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 65 /A put\nreadonly def";
    EXPECT_EQ(glyphList(*parse(program.Pfb())), TestGlyphs);
    // "/Encoding" and its value on two lines.
    TBytes bytes = program.Binary();
    const std::string text(bytes.begin(), bytes.end());
    // "/Encoding" has 9 characters, so the byte at +9 is the space before "256". Replacing it in
    // place leaves all lengths as they were.
    bytes[text.find("/Encoding 256") + 9] = '\n';
    EXPECT_EQ(parse(bytes)->GetEncodingList(), "65 /A ");
}

TEST(PFBFileParser, UnicodeSetOfEncodings)
{
    const struct
    {
        const char* Encoding;
        bool Result;
        int Names;
        int Code;
        const char* Name;
    } cases[] = {
        {"StandardEncoding def", true, 149, 0xC2, "acute"},
        {"ISOLatin1Encoding def", true, 200, 45, "minus"},
        {"CustomEncoding def", false, 149, 0x27, "quoteright"},
        {"256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 65 /A put\ndup 66 /B put\nreadonly def",
         true, 2, 65, "/A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Encoding);
        CProgram program;
        program.Encoding = c.Encoding;
        Orv::CUnicodeSet characters;
        Orv::CVector<Orv::CString, 256> names;
        EXPECT_EQ(parse(program.Pfb())->GetUnicodeSet(characters, names), c.Result);
        int count = 0;
        for (const Orv::CString& name : names)
            count += name.IsEmpty() ? 0 : 1;
        EXPECT_EQ(count, c.Names);
        EXPECT_EQ(names[c.Code], c.Name);
        EXPECT_TRUE(characters.Contains('A'));
    }
}

TEST(PFBFileParser, EncodingList)
{
    CProgram program;
    // An encoding given by name has no entries of its own to list.
    EXPECT_EQ(parse(program.Pfb())->GetEncodingList(), "");
    program.Encoding = "256 array\ndup 32 /space put\ndup 65 /A put\nreadonly def";
    EXPECT_EQ(parse(program.Pfb())->GetEncodingList(), "32 /space 65 /A ");
}

TEST(PFBFileParser, BuiltInEncodings)
{
    for (const auto& [type, count] :
         {std::pair{PFBEncodingStandard, 149}, {PFBEncodingExpert, 165}, {PFBEncodingISOLatin1, 200}})
    {
        Orv::CVector<Orv::CString, 256> names;
        // Shows that the whole vector is set: none of the three encodings has a name at code 0, so
        // the old text must be gone afterwards.
        names[0] = "left over";
        FillPFBEncoding(type, names);
        int n = 0;
        for (const Orv::CString& name : names)
            n += name.IsEmpty() ? 0 : 1;
        EXPECT_EQ(n, count);
        EXPECT_TRUE(names[0].IsEmpty());
    }
    Orv::CVector<Orv::CString, 256> names;
    FillPFBEncoding(PFBEncodingISOLatin1, names);
    EXPECT_EQ(names[173], "hyphen");
    FillPFBEncoding(PFBEncodingExpert, names);
    EXPECT_EQ(names[0x41], "asuperior");
    // A value beyond the three encodings is a programming error, not a damaged font.
    ORV_EXPECT_INTERNAL_ERROR(FillPFBEncoding(TPFBEncodingType(3), names));
}

// The codes of the built-in encodings against FreeType's own tables of them: a program with a glyph of
// every name (the Adobe Glyph List's, where it is installed, and the tables' own) whose /Encoding names
// the encoding, read through FreeType's charmap of it.
TEST(PFBFileParser, BuiltInEncodingsGiveTheCodesOfFreeTypesTables)
{
    std::set<std::string> listed;
    std::ifstream list("/usr/share/aglfn/glyphlist.txt");
    // Each entry is a name, a semicolon and the code points; only the name is used. If the file
    // can't be opened the loop does nothing and the test goes on with fewer names.
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#')
            listed.insert(line.substr(0, line.find(';')));
    if (listed.empty())
        std::fprintf(stderr, "aglfn missing (scripts/bootstrap): the program has the tables' names only\n");
    for (const auto& [type, encoding, freetype] :
         {std::tuple{PFBEncodingStandard, "StandardEncoding", OrvTesting::AdobeStandardEncoding},
          {PFBEncodingExpert, "ExpertEncoding", OrvTesting::AdobeExpertEncoding}})
    {
        SCOPED_TRACE(encoding);
        Orv::CVector<Orv::CString, 256> ours;
        FillPFBEncoding(type, ours);
        // A set, so a name found in both the list and the encoding gives one glyph. The encoding's
        // own names are needed because a code whose glyph is not in the program would have nothing
        // for FreeType to report.
        std::set<std::string> names = listed;
        for (const Orv::CString& name : ours)
            if (!name.IsEmpty())
                names.insert(name.c_str());
        CProgram program;
        program.Encoding = std::string(encoding) + " def";
        program.Glyphs = {{".notdef", simpleGlyph(0)}};
        for (const std::string& name : names)
            program.Glyphs.emplace_back(name, simpleGlyph(50));
        const std::vector<std::string> theirs = OrvTesting::EncodedGlyphNames(program.Pfb(), 0, freetype);
        // The skip leaves the whole test, so an encoding still to come in the loop is not compared
        // either.
        if (theirs.empty())
            GTEST_SKIP() << "FreeType gives no charmap of " << encoding
                         << " (built without PostScript names)";
        // All 256 codes are compared, including those without a name, so a name too many in our
        // table fails as well as a wrong one.
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(std::string(ours[code].c_str()), theirs[size_t(code)]) << "code " << code;
    }
}

// Glyph 5 is Aacute, built from A and acute; B and C go. The encoding keeps the entries of kept glyphs.
TEST(PFBFileParser, RestrictToKeepsUsedGlyphsAndTheirComponents)
{
    CProgram program;
    program.Encoding = "256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 65 /A put\ndup 66 /B put\n"
                       "dup 193 /Aacute put\nreadonly def";
    const auto parser = parse(program.Pfb());
    Orv::CPagedBitSet glyphs;
    // Only Aacute is asked for. A and acute must come along because its seac draws them; .notdef
    // and space are kept as well. In the encoding 65 stays, since A is kept, and 66 goes with B.
    glyphs.Add(5);
    parser->RestrictTo(glyphs);
    EXPECT_EQ(glyphList(*parser),
              (std::vector<std::string>{"/.notdef", "/space", "/A", "/acute", "/Aacute"}));
    EXPECT_EQ(parser->GetEncodingList(), "65 /A 193 /Aacute ");
    // An empty set is refused and must leave the parser usable, since the same one is written
    // below.
    ORV_EXPECT_INTERNAL_ERROR(parser->RestrictTo(Orv::CPagedBitSet()));

    // The stored segment lengths follow: the PFB written reads back the same.
    const std::string folder = temporaryFolder("restrict");
    const Orv::CUnicodeString path = Orv::CString((folder + "/subset.pfb").c_str()).CreateUnicodeString();
    {
        // The block ends the file object's life before the bytes are read back.
        Orv::CFile file(path, Orv::CFile::modeCreate | Orv::CFile::modeWrite);
        // The argument 1 selects the PFB form, as the end marker checked below shows.
        parser->Write(file, 1);
    }
    const std::string written = OrvTesting::ReadFileBytes(folder + "/subset.pfb");
    EXPECT_EQ(written.substr(written.size() - 2), "\x80\x03");
    CPFBFileParser again(path);
    again.Read(0, 0x7FFFFFFF, nullptr);
    EXPECT_EQ(glyphList(again), glyphList(*parser));
    EXPECT_EQ(again.GetEncodingList(), "65 /A 193 /Aacute ");
    // A second Write on the same parser is an internal error, as a second PDFWrite is.
    ORV_EXPECT_INTERNAL_ERROR(parser->Write(*std::make_unique<Orv::CFile>(path, Orv::CFile::modeWrite), 1));
    std::filesystem::remove_all(folder);
}

// The standard encoding stays; the CharStrings lose what is not used all the same.
TEST(PFBFileParser, RestrictToWithANamedEncoding)
{
    const auto parser = parse(CProgram().Pfb());
    Orv::CPagedBitSet glyphs;
    // Glyph 3 is B. Aacute is not used, so its parts A and acute go too.
    glyphs.Add(3);
    parser->RestrictTo(glyphs);
    EXPECT_EQ(glyphList(*parser), (std::vector<std::string>{"/.notdef", "/space", "/B"}));
    EXPECT_EQ(parser->GetEncodingList(), "");
}

TEST(PFBFileParser, PDFWriteGivesTheCleartextAndThePrivatePart)
{
    const CProgram program;
    const auto parser = parse(program.Pfb());
    Orv::CArray<int> lengths;
    // The old entry shows that PDFWrite replaces what the array held: the size afterwards is 3,
    // not 4.
    lengths.Add(99);
    const TBytes written = pdfWrite(*parser, &lengths);
    const TBytes clear = bytesOf(program.Clear()), priv = program.Private();
    ASSERT_EQ(lengths.GetSize(), 3);
    EXPECT_EQ(lengths[0], int(clear.size()));
    EXPECT_EQ(lengths[1], int(priv.size()));
    // The third section, the zeros and cleartomark, is not written for a PDF and its length is
    // given as 0.
    EXPECT_EQ(lengths[2], 0);
    TBytes expected = clear;
    expected.insert(expected.end(), priv.begin(), priv.end());
    EXPECT_EQ(written, expected);
    ORV_EXPECT_INTERNAL_ERROR(pdfWrite(*parser));
    EXPECT_EQ(OrvTesting::CountGlyphs(written, 0), int(TestGlyphs.size()));
}

TEST(PFBFileParser, ChangeFontNameAndRemoveGlyph)
{
    CProgram program;
    program.Encoding = "256 array\ndup 65 /A put\ndup 66 /B put\nreadonly def";
    const auto parser = parse(program.Pfb());
    // Measured on a parser of its own, because writing would use up the one to be changed.
    const size_t size = pdfWrite(*parse(program.Pfb())).size();
    // Changing to the name the font already has is allowed and must not disturb the change that
    // follows.
    parser->ChangeFontName("Test-Font");
    parser->ChangeFontName("Test-Font-Longer");
    EXPECT_EQ(parser->GetFontName(), "Test-Font-Longer");
    parser->RemoveGlyph("/B");
    EXPECT_EQ(parser->GetEncodingList(), "65 /A ");
    EXPECT_EQ(glyphList(*parser),
              (std::vector<std::string>{"/.notdef", "/space", "/A", "/acute", "/Aacute", "/C"}));
    // Refused in turn: .notdef, which a font must have; a name without its slash; a glyph already
    // removed; and a font name with a space, which would end a PostScript name. None of them may
    // spoil the program written next.
    ORV_EXPECT_INTERNAL_ERROR(parser->RemoveGlyph("/.notdef"));
    ORV_EXPECT_INTERNAL_ERROR(parser->RemoveGlyph("B"));
    ORV_EXPECT_INTERNAL_ERROR(parser->RemoveGlyph("/B"));
    ORV_EXPECT_INTERNAL_ERROR(parser->ChangeFontName("Two words"));
    const TBytes written = pdfWrite(*parser);
    EXPECT_EQ(OrvTesting::CountGlyphs(written, 0), int(TestGlyphs.size()) - 1);
    EXPECT_GT(written.size() + 100, size); // grew by 7 bytes of name, lost B's entry
}

// The glyph numbers are those of the font services: /.notdef first, in its place the glyph it displaced.
TEST(PFBFileParser, GlyphNumbering)
{
    CProgram program;
    // The file order is now B, space, A, .notdef, acute, Aacute, C. The numbering moves .notdef to
    // 0 and puts B in its old place, 3.
    std::swap(program.Glyphs[0], program.Glyphs[3]); // B first, .notdef fourth
    Orv::CArray<Orv::CString> names;
    parse(program.Pfb())->GetGlyphNames(names);
    ASSERT_EQ(names.GetSize(), 7);
    EXPECT_EQ(names[0], "/.notdef");
    EXPECT_EQ(names[3], "/B");
    // Six glyphs are left, with B first. The numbering adds a .notdef at 0 and B goes to the end,
    // 6, which again makes seven; FreeType counts the same.
    program.Glyphs.erase(program.Glyphs.begin() + 3); // no .notdef at all
    parse(program.Pfb())->GetGlyphNames(names);
    ASSERT_EQ(names.GetSize(), 7);
    EXPECT_EQ(names[0], "/.notdef");
    EXPECT_EQ(names[6], "/B");
    EXPECT_EQ(OrvTesting::CountGlyphs(program.Pfb(), 0), 7);
}

TEST(PFBFileParser, FamilyNameFromTheMetricsFileBesideTheFont)
{
    const std::string folder = temporaryFolder("pfm");
    std::filesystem::create_directories(folder + "/pfm");
    writeFile(folder + "/test.pfb", CProgram().Pfb());
    TBytes metrics(140, 0);
    // The offset of the face name stands at byte 105, lowest byte first. The name fills 120 to 131
    // and the zeros after it, up to 140, end the string.
    metrics[105] = 120;
    const std::string face = "Metrics Face";
    std::copy(face.begin(), face.end(), metrics.begin() + 120);
    writeFile(folder + "/pfm/test.pfm", metrics);
    const Orv::CUnicodeString path = Orv::CString((folder + "/test.pfb").c_str()).CreateUnicodeString();
    CPFBFileParser parser(path);
    parser.Read(0, 0x7FFFFFFF, nullptr);
    EXPECT_EQ(parser.GetFontFamilyName(), "Metrics Face");
    // Beside the font it comes first; an offset past the file is a file error.
    metrics[105] = 200;
    // The metrics in the pfm folder are still good, so the error proves that the file beside the
    // font is tried first and is not passed over when damaged: its offset 200 lies beyond the 140
    // bytes.
    writeFile(folder + "/test.pfm", metrics);
    ORV_EXPECT_FILE_EXCEPTION(parser.GetFontFamilyName(), Orv::CFileException::endOfFile);
    std::filesystem::remove(folder + "/test.pfm");
    std::filesystem::remove(folder + "/pfm/test.pfm");
    // The same parser has now given two names and an error, so the metrics files are sought anew
    // at each call. With none left, the name comes from /FamilyName in the program.
    EXPECT_EQ(parser.GetFontFamilyName(), "Test");
    std::filesystem::remove_all(folder);
}

TEST(PFBFileParser, RegisteredParserIsNewOnEveryRequest)
{
    const auto a = Orv::DynamicPtrCast<IPFBFileParser>(Orv::DoCreateObject(L"Pagewright.IPFBFileParser"));
    const auto b = Orv::DynamicPtrCast<IPFBFileParser>(Orv::DoCreateObject(L"Pagewright.IPFBFileParser"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    // An object from the registry has no data yet: Init has to come before Read. The failed Read
    // doesn't spoil the object, which is then used normally.
    ORV_EXPECT_INTERNAL_ERROR(a->Read(0, 0x7FFFFFFF, nullptr));
    a->Init(array(CProgram().Pfb()), L"a.pfb");
    a->Read(0, 0x7FFFFFFF, nullptr);
    Orv::CUnicodeSet characters;
    Orv::CVector<Orv::CString, 256> names;
    EXPECT_TRUE(a->GetUnicodeSet(characters, names));
}

// The URW fonts, against FreeType (glyph numbers, outlines of a subset) and t1disasm (glyph names).
class UrwFonts : public testing::Test
{
protected:
    // A skip here keeps the test body from running. The first folder is required, the second only
    // adds files when it exists.
    void SetUp() override
    {
        if (!std::filesystem::exists(UrwFolder))
            GTEST_SKIP() << "URW fonts missing; install fonts-urw-base35 (scripts/bootstrap)";
        for (const char* folder : {UrwFolder, UrwPfbFolder})
            if (std::filesystem::exists(folder))
                for (const auto& entry : std::filesystem::directory_iterator(folder))
                    if (entry.path().extension() == ".t1" || entry.path().extension() == ".pfb")
                        Files.push_back(entry.path().string());
        // The order of a directory listing is not defined; sorting makes the runs alike.
        std::sort(Files.begin(), Files.end());
    }
    static std::unique_ptr<CPFBFileParser> open(const std::string& file)
    {
        auto parser = std::make_unique<CPFBFileParser>(Orv::CString(file.c_str()).CreateUnicodeString());
        parser->Read(0, 0x7FFFFFFF, nullptr);
        return parser;
    }
    static std::vector<std::string> names(const CPFBFileParser& parser)
    {
        Orv::CArray<Orv::CString> list;
        parser.GetGlyphNames(list);
        std::vector<std::string> out;
        // Drops the slash, so the names can be compared with those FreeType gives.
        for (const Orv::CString& name : list)
            out.emplace_back(name.GetView().substr(1));
        return out;
    }
    std::vector<std::string> Files;
};

TEST_F(UrwFonts, NamesAndGlyphsAgreeWithFreeTypeAndT1disasm)
{
    const bool disasm = std::system("t1disasm --version >/dev/null 2>&1") == 0;
    if (!disasm)
        std::fprintf(stderr, "t1disasm missing (t1utils, scripts/bootstrap): glyph names are not compared\n");
    const std::string folder = temporaryFolder("disasm");
    for (const std::string& file : Files)
    {
        SCOPED_TRACE(file);
        const auto parser = open(file);
        // The metrics are sought in the first folder by the file's base name, for the PFB copies
        // too. "FontName " is 9 characters long, so the rest of that line is the name. Without an
        // AFM file the expected name stays empty and the check fails.
        std::ifstream afm(std::string(UrwFolder) + "/" + std::filesystem::path(file).stem().string() +
                          ".afm");
        std::string line, fontName;
        while (std::getline(afm, line))
            if (line.rfind("FontName ", 0) == 0)
                fontName = line.substr(9);
        EXPECT_EQ(parser->GetFontName(), fontName.c_str());

        const std::vector<std::string> glyphs = names(*parser);
        const TBytes bytes = bytesOf(OrvTesting::ReadFileBytes(file));
        EXPECT_EQ(OrvTesting::CountGlyphs(bytes, 0), int(glyphs.size()));
        EXPECT_EQ(OrvTesting::GlyphNames(bytes, 0), glyphs);

        if (disasm)
        {
            // t1disasm reads PFB files surely (a private part in raw binary may end it early): the
            // program written again as PFB.
            const std::string pfb = folder + "/font.pfb";
            {
                Orv::CFile out(Orv::CString(pfb.c_str()).CreateUnicodeString(),
                               Orv::CFile::modeCreate | Orv::CFile::modeWrite);
                // Written from a second parser, since the first is still needed for its glyph list
                // below.
                open(file)->Write(out, 1);
            }
            const std::string command = "t1disasm '" + pfb + "' 2>/dev/null";
            // The deleter is pclose, so the process is waited for and its pipe closed at the end
            // of each round.
            std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
            std::vector<std::string> listed;
            bool inCharStrings = false;
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
            {
                const std::string text(buffer);
                // Lines before /CharStrings may also begin with a slash, so they are passed over.
                // After it, a glyph's entry has its name, a space and a brace: "/A {" gives "/A".
                if (text.find("/CharStrings") != std::string::npos)
                    inCharStrings = true;
                else if (inCharStrings && text[0] == '/' && text.find(" {") != std::string::npos)
                    listed.push_back(text.substr(0, text.find(' ')));
            }
            EXPECT_EQ(glyphList(*parser), listed);
        }
    }
    std::filesystem::remove_all(folder);
}

// A subset of each font keeps the outlines of its glyphs, as FreeType reads them.
TEST_F(UrwFonts, SubsetKeepsTheOutlinesOfItsGlyphs)
{
    for (const std::string& file : Files)
    {
        SCOPED_TRACE(file);
        const TBytes original = bytesOf(OrvTesting::ReadFileBytes(file));
        const auto parser = open(file);
        const std::vector<std::string> before = names(*parser);
        Orv::CPagedBitSet used;
        // One glyph in 37, from 1 on: 1, 38, 75 and so on. So few are kept that the subset must
        // come out below half the size of the original.
        for (unsigned g = 1; g < before.size(); g += 37)
            used.Add(g);
        parser->RestrictTo(used);
        const std::vector<std::string> after = names(*parser);
        Orv::CArray<int> lengths;
        const TBytes subset = pdfWrite(*parser, &lengths);
        // The cleartext and the private part make up everything written, so their lengths must add
        // up to it.
        EXPECT_EQ(size_t(lengths[0] + lengths[1]), subset.size());
        ASSERT_EQ(OrvTesting::CountGlyphs(subset, 0), int(after.size()));
        EXPECT_LT(subset.size(), original.size() / 2);
        for (size_t g = 0; g < before.size(); ++g)
        {
            const auto place = std::find(after.begin(), after.end(), before[g]);
            // Exactly the used glyphs, .notdef and space may remain. A part brought in by an
            // accented glyph would fail this check, so it holds only as long as the chosen glyphs
            // need no others.
            const bool kept = used.Contains(unsigned(g)) || before[g] == ".notdef" || before[g] == "space";
            EXPECT_EQ(place != after.end(), kept) << before[g];
            if (place == after.end())
                continue;
            std::vector<OrvTesting::COutlinePoint> a, b;
            ASSERT_TRUE(OrvTesting::LoadGlyphOutline(original, 0, unsigned(g), a));
            // The names are in glyph order, so the position found is the glyph's number in the
            // subset, which differs from g once glyphs before it are gone.
            ASSERT_TRUE(OrvTesting::LoadGlyphOutline(subset, 0, unsigned(place - after.begin()), b));
            EXPECT_EQ(a, b) << before[g];
        }
    }
}

} // namespace
