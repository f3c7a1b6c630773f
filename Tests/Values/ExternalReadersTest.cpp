// Our text forms read back by readers nobody here wrote: qpdf for names, strings and numbers, poppler's
// pdfinfo for the PDFDocEncoding of text strings.

#include "PdfValueCreator.h"
#include "PdfValueToStringConverter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

using namespace Pagewright;

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns what the command writes to standard output; error output is included only if the command
// redirects it. A pipe that cannot be opened gives an empty string, and the exit status is
// dropped, so callers judge by the text.
std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// A one-page file whose object 3 (also the information dictionary) is the given text.
std::filesystem::path WriteFile(const std::string& info, const char* tag)
{
    // The entry at index i becomes object i + 1, so the given text at index 2 is object 3, the
    // number the trailer's /Info and the qpdf test rely on.
    const std::string objects[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                   "<< /Type /Pages /Kids [4 0 R] /Count 1 >>", info,
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"};
    std::string out = "%PDF-1.4\n";
    std::string xref = "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < 4; ++i)
    {
        // A cross-reference entry is exactly 20 bytes: ten digits, the generation, the n and a
        // two-byte line end. The offset has to be taken before the object is appended; the first
        // object starts after the nine bytes of the header, giving 0000000009 00000 n.
        char row[32];
        std::snprintf(row, sizeof(row), "%010zu 00000 n \n", out.size());
        xref += row;
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t start = out.size();
    out += xref + "trailer\n<< /Size 5 /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(start) +
           "\n%%EOF\n";
    // The process id keeps runs side by side from sharing a file. One process reuses the name for
    // the same tag, so the caller removes the file before writing the next.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("pw-values-" + std::to_string(getpid()) + "-" + tag + ".pdf");
    // Binary mode keeps line ends as counted in the offsets; the temporary stream closes, and so
    // flushes, at the end of this statement.
    std::ofstream(path, std::ios::binary) << out;
    return path;
}

std::string Decode(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The length of the valid UTF-8 sequence at text[i], 0 when there is none.
size_t Utf8Length(const std::string& text, size_t i)
{
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: 0xE4 >> 4 is 14, so three bytes, while 0x80
    // and 0xFF match no pattern and give 0.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// qpdf's JSON carries the raw bytes of names (control bytes, bytes that are not UTF-8); this turns each
// such byte inside a JSON string into a \u00XX escape, so that the JSON parses and equal bytes stay equal.
std::string Sanitize(const std::string& json)
{
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i)
    {
        const unsigned char b = static_cast<unsigned char>(json[i]);
        if (!inString)
        {
            inString = b == '"';
            out += char(b);
            continue;
        }
        // An escape is copied as a pair, so that the quote in \" does not end the string.
        if (b == '\\' && i + 1 < json.size())
        {
            out += json.substr(i, 2);
            ++i;
            continue;
        }
        if (b == '"')
            inString = false;
        const size_t n = Utf8Length(json, i);
        if (b < 0x20 || n == 0)
        {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", b);
            out += escape;
            continue;
        }
        out += json.substr(i, n);
        i += n - 1;
    }
    return out;
}

// A name as qpdf's JSON shows it, after Sanitize: its bytes after the slash, or "b:" and hexadecimal
// digits when they are not UTF-8.
std::string ExpectedName(const std::string& bytes)
{
    // Going through Sanitize gives both sides of the comparison the same escapes. The bytes must
    // hold no quote or backslash, which would break the JSON; the slash stays in the result, Plain
    // giving /Plain.
    const std::string json = Sanitize("\"/" + bytes + "\"");
    return nlohmann::json::parse(json).get<std::string>();
}

TEST(ExternalReadersTest, QpdfReadsOurNamesStringsAndNumbers)
{
    if (!HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";

    // The last name is three literal characters: written without escaping its #, #23 would be read
    // back as the single character #.
    std::vector<std::string> names = {"Plain",        "A B#(", "\t\n\f\r %()/<>[]{}", "\x01\x0B\x7F\x80\xFF",
                                      "\xE4\xB8\xAD", "#23"};
    // A leading zero byte keeps qpdf from taking the strings as text, so that it shows their bytes.
    std::vector<std::string> strings = {std::string("\0(\n)\\", 5),
                                        std::string("\0\x01"
                                                    "5\x01",
                                                    4),
                                        std::string("\0\r\b\t\f\x7F\xC8"
                                                    "8",
                                                    8),
                                        std::string(1, '\0')};
    std::string all(1, '\0');
    for (int b = 0; b < 256; ++b)
        all += char(b);
    strings.push_back(all);
    // Reals that read back as the same 32-bit value.
    const float reals[] = {0.7f, 612.3f, -0.00001f, 0.00049f, 1e9f, -0.0f, 2.5f, 0.1f, 12345.67f};

    CPdfValueCreator c;
    CPdfDictionary* info = c.CreateDictionary();
    CPdfArray* nameArray = c.CreateArray();
    for (const std::string& n : names)
        nameArray->Add(c.CreateName(Orv::CString(n.data(), int(n.size()))));
    CPdfArray* stringArray = c.CreateArray();
    for (const std::string& s : strings)
        stringArray->Add(c.CreateString(reinterpret_cast<const unsigned char*>(s.data()), int(s.size())));
    CPdfArray* realArray = c.CreateArray();
    for (float r : reals)
        realArray->Add(c.CreateFloat(r));
    info->SetValue(Orv::CString("Names"), nameArray);
    info->SetValue(Orv::CString("Strings"), stringArray);
    info->SetValue(Orv::CString("Reals"), realArray);
    info->SetValue(Orv::CString("Key With Space"), c.CreateBool(true));

    for (const bool hex : {false, true})
    {
        SCOPED_TRACE(hex ? "hexadecimal strings" : "literal strings");
        for (const TStringWritingStyle style : {stringStyleCompact, stringStyleIndented, stringStyleLines})
        {
            CPdfValueToStringConverter printer(style, nullptr, hex, endOfLineLf);
            const Orv::CString text = printer.Convert(*info);
            const std::filesystem::path path =
                WriteFile(std::string(text.c_str(), size_t(text.GetLength())), hex ? "hex" : "literal");
            const std::string json = RunCommand("qpdf --json=2 --json-key=qpdf '" + path.string() + "'");
            // Removed before the first assertion on the output, so that a failing one leaves no
            // file behind.
            std::filesystem::remove(path);
            // Exceptions are off: bad or empty output gives a discarded value, and the assertion
            // then shows the raw text.
            const nlohmann::json parsed = nlohmann::json::parse(Sanitize(json), nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << json;
            const nlohmann::json& value = parsed["qpdf"][1]["obj:3 0 R"]["value"];
            ASSERT_TRUE(value.is_object()) << json;

            ASSERT_EQ(value["/Names"].size(), names.size());
            for (size_t i = 0; i < names.size(); ++i)
            {
                const std::string name = value["/Names"][i].get<std::string>();
                if (name.substr(0, 2) == "b:")
                    EXPECT_EQ(Decode(name.substr(2)), names[i]) << i;
                else
                    EXPECT_EQ(name, ExpectedName(names[i])) << i;
            }
            ASSERT_EQ(value["/Strings"].size(), strings.size());
            for (size_t i = 0; i < strings.size(); ++i)
            {
                const std::string s = value["/Strings"][i].get<std::string>();
                ASSERT_EQ(s.substr(0, 2), "b:") << s;
                // In the second string a byte of value 1 stands before the digit 5; a short octal
                // escape \1 would merge with it into \15 and fail here.
                EXPECT_EQ(Decode(s.substr(2)), strings[i]) << i;
            }
            ASSERT_EQ(value["/Reals"].size(), std::size(reals));
            // The decimal is narrowed to float first, since 0.7f and the double 0.7 differ. -0.0f
            // equals 0.0, so the sign of zero is not compared.
            for (size_t i = 0; i < std::size(reals); ++i)
                EXPECT_EQ(static_cast<float>(value["/Reals"][i].get<double>()), reals[i]) << i;
            EXPECT_TRUE(value["/Key With Space"].get<bool>());
        }
    }
}

// Every byte PDFDocEncoding defines decodes to the character poppler gives it.
TEST(ExternalReadersTest, PdfDocEncodingAgreesWithPoppler)
{
    if (!HaveTool("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is not installed";
    std::string bytes;
    // The 232 values from 0x18 to 0xFF less the three left out make 229 bytes, with no line feed
    // among them, which the search for the title's end below needs.
    for (int b = 0x18; b < 0x100; ++b)
        if (b != 0x7F && b != 0x9F && b != 0xAD)
            bytes += char(b);
    CPdfValueCreator c;
    CPdfString* title =
        c.CreateString(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    const std::filesystem::path path =
        WriteFile("<< /Title " + std::string(title->GetWriteableString(true).c_str()) + " >>", "title");
    const std::string out = RunCommand("pdfinfo -enc UTF-8 '" + path.string() + "' 2>&1");
    std::filesystem::remove(path);
    const size_t at = out.find("Title:");
    ASSERT_NE(at, std::string::npos) << out;
    // 6 is the length of "Title:". Skipping the padding takes nothing from the title, which starts
    // with byte 0x18 and not a space.
    const size_t start = out.find_first_not_of(' ', at + 6);
    const std::string popplerTitle = out.substr(start, out.find('\n', start) - start);

    std::string ours;
    const Orv::CUnicodeString text = title->GetTextString();
    for (int i = 0; i < text.GetLength(); ++i)
    {
        // The text is turned into UTF-8 by hand, three bytes at most, enough for PDFDocEncoding,
        // whose characters all lie below U+10000. The euro sign U+20AC becomes E2 82 AC.
        const unsigned u = static_cast<unsigned>(text[i]);
        if (u < 0x80)
            ours += char(u);
        else if (u < 0x800)
            ours += {char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))};
        else
            ours += {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
    }
    EXPECT_EQ(ours, popplerTitle);

    // And what we write for that text, poppler reads back as the same text.
    CPdfString* written = c.CreateString(text);
    // The text fits PDFDocEncoding, so it is written one byte per character; getting the same
    // bytes back also needs that no two of them decode to one character.
    EXPECT_FALSE(written->IsUnicode());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written->GetBytes().GetData()),
                          size_t(written->GetBytes().GetSize())),
              bytes);
}

} // namespace
