// The base64 coder against RFC 4648 and Python's base64, and the memory buffer.

#include "Base64Coder.h"
#include "MemoryBuffer.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Checks the base64 coder in both directions, against fixed texts and against Python's output, and
// then a buffer that commits memory in steps inside a fixed reservation. Coder tests go through
// the string functions or through a coder object that reads and writes memory files. bytesOf turns
// a std::string into the library's string for data that may hold zero bytes.
Orv::CString bytesOf(const std::string& s)
{
    // The explicit length carries zero bytes across; a bare pointer would end the data at the
    // first one.
    return Orv::CString(s.data(), static_cast<int>(s.size()));
}

TEST(Base64, Rfc4648Vectors)
{
    // Lengths 0 to 6 meet each remainder modulo 3 twice: one byte left over gives two pad
    // characters, two give one, none gives no padding.
    const struct
    {
        const char* Data;
        const char* Text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (auto c : cases)
    {
        EXPECT_EQ(OrvExt::EncodeStringAsBase64(c.Data), c.Text);
        EXPECT_EQ(OrvExt::DecodeStringAsBase64(c.Text), c.Data);
        EXPECT_TRUE(OrvExt::IsCorrectBase64EncodedString(c.Text));
    }
}

TEST(Base64, Validity)
{
    const struct
    {
        const char* Text;
        bool Valid;
    } cases[] = {{"Zg==", true},  {"Zm8=", true},  {"Zm8", false},       {"Z===", false},
                 {"Zm=v", false}, {"Z!8=", false}, {"Zm9v Zg==", false}, {"====", false}};
    // The validity check and the decoder must give the same verdict on a text, so each case goes
    // through both.
    for (auto c : cases)
    {
        EXPECT_EQ(OrvExt::IsCorrectBase64EncodedString(c.Text), c.Valid) << c.Text;
        Orv::CMemoryFile sink;
        EXPECT_EQ(OrvExt::CBase64Coder(OrvExt::CBase64Coder::mimeBase64Alphabet, '=').Decode(c.Text, sink),
                  c.Valid)
            << c.Text;
    }
}

TEST(Base64, InvalidTextIsAReportedFailureAndZeroBytesStay)
{
    ORV_EXPECT_CHECK(OrvExt::DecodeStringAsBase64("Zm8"), OrvExt::ERR_TOOLS_BASE64_INVALID_TEXT);
    // The length 5 is needed because a plain literal would stop after "ab".
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(OrvExt::DecodeStringAsBase64(OrvExt::EncodeStringAsBase64(bytesOf(withZero))),
              bytesOf(withZero));

    // The groups before a bad one are written.
    Orv::CMemoryFile partial;
    EXPECT_FALSE(
        OrvExt::CBase64Coder(OrvExt::CBase64Coder::mimeBase64Alphabet, '=').Decode("Zm9v!!!!", partial));
    // "Zm9v" decodes to the three bytes of "foo" before "!!!!" fails, so a caller has to discard
    // the output when Decode answers false.
    EXPECT_EQ(partial.GetLength(), 3);
}

TEST(Base64, WithoutPadding)
{
    // A pad character of 0 means that no padding is written or expected.
    OrvExt::CBase64Coder coder(OrvExt::CBase64Coder::mimeBase64Alphabet, 0);
    for (const char* data : {"f", "fo", "foo"})
    {
        Orv::CMemoryFile in;
        in.Write(data, static_cast<int>(std::strlen(data)));
        // Writing leaves the position at the end, where Encode would find nothing to read.
        in.Seek(0, Orv::CBaseFile::begin);
        const Orv::CString text = coder.Encode(in);
        // For one to three bytes the unpadded text is one character longer: "f" gives 2, "fo" 3
        // and "foo" 4.
        EXPECT_EQ(text.GetLength(), static_cast<int>(std::strlen(data)) + 1);
        Orv::CMemoryFile out;
        EXPECT_TRUE(coder.Decode(text, out));
        EXPECT_EQ(
            Orv::CString(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<int>(out.GetLength())),
            data);
    }
    Orv::CMemoryFile out;
    // The fifth character carries only 6 bits, too few for a byte, so the text is refused even
    // without padding.
    EXPECT_FALSE(coder.Decode("Zm9vY", out));
    // An alphabet of three characters is refused, and so is a pad character that the alphabet
    // already contains.
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CBase64Coder("abc", '='));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CBase64Coder(OrvExt::CBase64Coder::mimeBase64Alphabet, 'A'));
}

TEST(Base64, AgreesWithPython)
{
    if (!SecurityTest::HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    std::string expected;
    std::string all;
    for (int n = 0; n < 40; ++n)
    {
        std::string data;
        // The same formula stands in the Python script and must change with it. For n = 2 it gives
        // the bytes 74 and 175.
        for (int i = 0; i < n; ++i)
            data += static_cast<char>((n * 37 + i * 101) & 0xFF);
        expected += std::string(OrvExt::EncodeStringAsBase64(bytesOf(data)).c_str()) + "\n";
    }
    int status = 0;
    const std::string out = SecurityTest::RunTool(
        {"python3", "-c",
         "import base64\nfor n in range(40):\n print(base64.b64encode(bytes((n*37+i*101)&255 for i in "
         "range(n))).decode())"},
        status);
    // Without a clean exit the output means nothing, so the comparison is not reached.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, expected);
}

TEST(MemoryBuffer, CommitsWithinItsReservation)
{
    OrvExt::CMemoryBuffer buffer(1, 100000);
    EXPECT_EQ(buffer.GetCommitted(), 4096);
    // 131072 is twice 65536, the first multiple of it that holds 100000 bytes.
    EXPECT_EQ(buffer.GetReserved(), 131072);
    unsigned char* data = buffer.GetData();
    // 5000 bytes need two steps of 4096, so the committed size, not the requested one, is
    // answered.
    EXPECT_EQ(buffer.SetSize(5000), 8192);
    EXPECT_EQ(buffer.GetData(), data); // never moves
    std::memset(data, 0x5A, 8192);
    EXPECT_EQ(buffer.SetBufferSize(0), 0);
    EXPECT_EQ(buffer.GetSize(), 0);

    OrvExt::CMemoryBuffer small(4096, 100000);
    const std::string source(10000, 'q');
    // Reading stops at the committed 4096 bytes and does not commit more; the appending read that
    // follows finds no room.
    EXPECT_EQ(small.ReadFromMemory(source.data(), 10000, false), 4096);
    EXPECT_EQ(small.ReadFromMemory(source.data(), 10000, true), 0);
    EXPECT_EQ(small.GetSize(), 4096);
    small.SetSize(5000);
    Orv::CMemoryFile file;
    file.Write(source.data(), 10000);
    file.Seek(0, Orv::CBaseFile::begin);
    // Appending starts at the size, 5000, and fills the commitment up to 8192, so 3192 of the
    // 10000 bytes are taken.
    EXPECT_EQ(small.ReadFromFile(file, 10000, true), 8192 - 5000);
    EXPECT_EQ(small.GetSize(), 8192);
    char out[100];
    EXPECT_EQ(small.WriteToMemory(out, 100), 100);
    Orv::CMemoryFile written;
    small.WriteToFile(written);
    EXPECT_EQ(written.GetLength(), 8192);
    // One byte beyond the reservation is an error, since the buffer cannot grow past it.
    ORV_EXPECT_INTERNAL_ERROR(small.SetSize(131073));
    ORV_EXPECT_INTERNAL_ERROR(small.ReadFromMemory(source.data(), -1, false));
}

} // namespace
