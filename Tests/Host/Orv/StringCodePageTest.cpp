#include "Orv/CodePage.h"
#include "Orv/Format.h"
#include "Orv/String.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Orv::CString;
using Orv::CUnicodeString;

// Runs a python3 script and returns what it prints; empty when python3 is not there.
std::string RunPython(const std::string& script)
{
    char path[] = "/tmp/orv-codepage-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    const bool written = write(fd, script.data(), script.size()) == ssize_t(script.size());
    close(fd);
    std::string out;
    if (written)
        if (FILE* p = popen(("python3 " + std::string(path) + " 2>/dev/null").c_str(), "r"))
        {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof(buffer), p)) > 0)
                out.append(buffer, n);
            pclose(p);
        }
    unlink(path);
    return out;
}

std::vector<std::vector<unsigned>> ParseLines(const std::string& text)
{
    std::vector<std::vector<unsigned>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream items(line);
        std::vector<unsigned> values;
        std::string item;
        while (items >> item)
            values.push_back(unsigned(std::stoul(item, nullptr, 16)));
        lines.push_back(values);
    }
    return lines;
}

std::vector<unsigned> Units(const CUnicodeString& s)
{
    std::vector<unsigned> r;
    for (int i = 0; i < s.GetLength(); ++i)
        r.push_back(unsigned(s[i]));
    return r;
}

std::vector<unsigned> Bytes(const CString& s)
{
    std::vector<unsigned> r;
    for (int i = 0; i < s.GetLength(); ++i)
        r.push_back(static_cast<unsigned char>(s[i]));
    return r;
}

CString BytesOf(const std::vector<unsigned>& v)
{
    CString s;
    for (unsigned b : v)
        s += char(b);
    return s;
}

TEST(StringCodePage, SingleBytePagesMatchPython)
{
    // cp1252 leaves 81, 8D, 8F, 90 and 9D undefined; like the platform we map them to the same code point.
    const std::string out = RunPython(R"(
for page in ['cp1252', 'mac_roman', 'latin-1', 'ascii']:
    row = []
    for b in range(256):
        try:
            row.append('%X' % ord(bytes([b]).decode(page)))
        except UnicodeDecodeError:
            row.append('%X' % (b if page == 'cp1252' else 0xFFFD))
    print(' '.join(row))
)");
    if (out.empty())
        GTEST_SKIP() << "python3 is not available";
    const auto lines = ParseLines(out);
    ASSERT_EQ(lines.size(), 4u);
    const int pages[] = {1252, 10000, 28591, 20127};
    CString all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (int i = 0; i < 4; ++i)
    {
        const CUnicodeString text = Orv::MultiByteToUnicode(all, pages[i]);
        EXPECT_EQ(Units(text), lines[size_t(i)]) << "code page " << pages[i];
        // Every character the page defines goes back to its byte.
        bool lossy = true;
        const CString back =
            Orv::UnicodeToMultiByte(pages[i] == 20127 ? text.Left(128) : text, pages[i], &lossy);
        EXPECT_EQ(back, pages[i] == 20127 ? all.Left(128) : all) << "code page " << pages[i];
        EXPECT_FALSE(lossy);
    }
    EXPECT_EQ(Orv::MultiByteToUnicode(all, 0), Orv::MultiByteToUnicode(all, 1252)); // 0 is the default page
}

TEST(StringCodePage, Utf8DecodingMatchesPythonOnInvalidInput)
{
    // Each case: bytes in hex. Surrogates encoded in three bytes are left out: we keep them (see below).
    const std::vector<std::vector<unsigned>> cases = {
        {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}, // A é € 😀
        {0x80},                                                       // lone continuation
        {0xC3},                                                       // cut short
        {0xE2, 0x82},                                                 // cut short
        {0xE2, 0x82, 0x41},                                           // interrupted
        {0xC0, 0xAF},                                                 // overlong
        {0xE0, 0x80, 0xAF},                                           // overlong
        {0xF0, 0x80, 0x80, 0xAF},                                     // overlong
        {0xF4, 0x90, 0x80, 0x80},                                     // above U+10FFFF
        {0xF5, 0x80, 0x80, 0x80},                                     // invalid lead
        {0xFE, 0xFF, 0x41},                                           // invalid bytes
        {0xF0, 0x9F, 0x98},                                           // cut-short four-byte form
        {0xEF, 0xBF, 0xBF, 0xF4, 0x8F, 0xBF, 0xBF},                   // U+FFFF, U+10FFFF
        {0x00, 0x7F, 0xC2, 0x80, 0xDF, 0xBF},
    };
    std::string script = "cases = [\n";
    for (const auto& c : cases)
    {
        script += "  bytes([";
        for (unsigned b : c)
            script += std::to_string(b) + ",";
        script += "]),\n";
    }
    script +=
        "]\nfor c in cases:\n    print(' '.join('%X' % ord(x) for x in c.decode('utf-8', 'replace')))\n";
    const std::string out = RunPython(script);
    if (out.empty())
        GTEST_SKIP() << "python3 is not available";
    const auto lines = ParseLines(out);
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Units(Orv::MultiByteToUnicode(BytesOf(cases[i]), 65001)), lines[i]) << "case " << i;
}

TEST(StringCodePage, Utf8EncodingMatchesPython)
{
    const CUnicodeString text(L"A\u00e9\u20ac\U0001F600\u07ff\u0800\uffff\U0010ffff");
    std::string script = "print(' '.join('%X' % b for b in '";
    for (int i = 0; i < text.GetLength(); ++i)
        script += "\\U" + std::string(Orv::Format("%08X", unsigned(text[i])).c_str());
    script += "'.encode('utf-8')))\n";
    const std::string out = RunPython(script);
    if (out.empty())
        GTEST_SKIP() << "python3 is not available";
    const auto lines = ParseLines(out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Bytes(Orv::UnicodeToMultiByte(text, 65001)), lines[0]);
}

TEST(StringCodePage, LoneSurrogatesSurviveUtf8)
{
    const wchar_t units[] = {0xD800, L'x', 0xDFFF, 0xDBFF};
    const CUnicodeString lone(units, 4);
    const CString bytes = Orv::UnicodeToMultiByte(lone, 65001);
    EXPECT_EQ(Bytes(bytes),
              (std::vector<unsigned>{0xED, 0xA0, 0x80, 0x78, 0xED, 0xBF, 0xBF, 0xED, 0xAF, 0xBF}));
    EXPECT_EQ(Orv::MultiByteToUnicode(bytes, 65001), lone);
    // A pair held as two units is one character.
    const wchar_t pair[] = {0xD83D, 0xDE00};
    EXPECT_EQ(Bytes(Orv::UnicodeToMultiByte(CUnicodeString(pair, 2), 65001)),
              (std::vector<unsigned>{0xF0, 0x9F, 0x98, 0x80}));
    // Not characters at all.
    bool lossy = false;
    const wchar_t bad[] = {wchar_t(0x110000), wchar_t(-1)};
    EXPECT_EQ(Orv::UnicodeToMultiByte(CUnicodeString(bad, 2), 65001, &lossy), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(lossy);
}

TEST(StringCodePage, Utf16BothByteOrders)
{
    const CUnicodeString text(L"A\u00e9\U0001F600");
    const CString le = Orv::UnicodeToMultiByte(text, 1200);
    const CString be = Orv::UnicodeToMultiByte(text, 1201);
    EXPECT_EQ(Bytes(le), (std::vector<unsigned>{0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(Bytes(be), (std::vector<unsigned>{0, 0x41, 0, 0xE9, 0xD8, 0x3D, 0xDE, 0x00}));
    EXPECT_EQ(Orv::MultiByteToUnicode(le, 1200), text);
    EXPECT_EQ(Orv::MultiByteToUnicode(be, 1201), text);
    // A lone surrogate stays; an odd last byte is a replacement character.
    const CString odd("\x00\xD8\x41\x00\x42", 5);
    EXPECT_EQ(Units(Orv::MultiByteToUnicode(odd, 1200)), (std::vector<unsigned>{0xD800, 0x41, 0xFFFD}));
}

TEST(StringCodePage, NarrowingMarksWhatThePageLacks)
{
    bool lossy = false;
    EXPECT_EQ(Orv::UnicodeToMultiByte(CUnicodeString(L"a\u4e2db"), 1252, &lossy), "a?b");
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Orv::UnicodeToMultiByte(CUnicodeString(L"\u00e9"), 20127, &lossy), "?");
    EXPECT_TRUE(lossy);
    EXPECT_EQ(Orv::UnicodeToMultiByte(CUnicodeString(L"\u0081"), 1252, &lossy), "\x81");
    EXPECT_FALSE(lossy);
    EXPECT_EQ(CString(CUnicodeString(L"\u20ac\u00e9"), 10000), "\xDB\x8E");
    EXPECT_EQ(CString(CUnicodeString(L"\u20ac\u0080")), "\x80?"); // U+0080 is not in 1252
    EXPECT_EQ(CString("\xDB\x8E").CreateUnicodeString(10000), L"\u20ac\u00e9");
    const char zero[] = {'a', '\0', '\xE9'};
    EXPECT_EQ(CString(zero, 3).CreateUnicodeString(), CUnicodeString(L"a\0\u00e9", 3));
}

TEST(StringCodePage, UnsupportedPagesAreInternalErrors)
{
    EXPECT_TRUE(Orv::IsSupportedCodePage(0));
    EXPECT_FALSE(Orv::IsSupportedCodePage(932));
    EXPECT_EQ(Orv::ResolveCodePage(0), 1252);
    ORV_EXPECT_INTERNAL_ERROR(Orv::MultiByteToUnicode("a", 1, 932));
    ORV_EXPECT_INTERNAL_ERROR(Orv::UnicodeToMultiByte(L"a", 1, -1));
}

} // namespace
