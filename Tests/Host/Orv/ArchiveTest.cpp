/*
 * Exercises the binary archive, which passes values through a buffer to a file when storing and
 * reads them back when loading. Some tests compare against spelled-out bytes, so a change of
 * format fails even if writer and reader still agree; others check round trips, damaged data,
 * failing devices and wrong use. The usual order is to write, close the archive, seek the file to
 * its start and load. Without that seek, loading would begin where writing ended. Disk files and
 * /dev/full are used where a file name or a real write error matters.
 */
#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Registrars.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Copies the bytes, because stored returns them after its own memory file is gone.
Bytes bytesOf(const Orv::CMemoryFile& file)
{
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// A memory file holding the given bytes, positioned at its start.
void fill(Orv::CMemoryFile& file, const Bytes& bytes)
{
    file.Write(bytes.data(), static_cast<int>(bytes.size()));
    file.Seek(0, Orv::CBaseFile::begin);
}

// Runs the callback on a storing archive over an empty memory file and returns the bytes it
// produced. The explicit Close makes a failed write raise an exception here, while the destructor
// would only report a warning. The file is read after the archive has gone, when nothing can be
// left in its buffer.
template <class Store>
Bytes stored(Store store, int bufferSize = Orv::CArchive::DefaultBufferSize)
{
    Orv::CMemoryFile file;
    {
        Orv::CArchive archive(&file, Orv::CArchive::store, bufferSize);
        store(archive);
        archive.Close();
    }
    return bytesOf(file);
}

TEST(Archive, SimpleTypesRoundTripAtTheirLimits)
{
    // The explicit length of 4 keeps the zero byte and the FF in the string, so a reader or writer
    // that stops at a zero is caught.
    const Orv::CString bytesWithZero("a\0b\xff", 4);
    const Orv::CUnicodeString text(L"caf\u00e9 \u20ac \U0001F600");
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        out << true << false << char(-128) << static_cast<signed char>(127)
            << static_cast<unsigned char>(255);
        out << static_cast<short>(SHRT_MIN) << static_cast<unsigned short>(USHRT_MAX);
        out << INT_MIN << INT_MAX << UINT_MAX << LLONG_MIN << LLONG_MAX << ULLONG_MAX;
        out << FLT_MIN << -FLT_MAX << DBL_MIN << -DBL_MAX << std::nan("") << -0.0;
        out << bytesWithZero << text << Orv::CString() << Orv::CUnicodeString();
        out.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    bool t = false, f = true;
    char c = 0;
    signed char sc = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i0 = 0, i1 = 0;
    unsigned u = 0;
    long long l0 = 0, l1 = 0;
    unsigned long long ul = 0;
    float f0 = 0, f1 = 0;
    double d0 = 0, d1 = 0, nan = 0, negZero = 0;
    // The strings that will receive empty values start out as "x", so reading an empty string has
    // to clear the target and not just leave it alone.
    Orv::CString b, emptyBytes("x");
    Orv::CUnicodeString w, emptyText(L"x");
    in >> t >> f >> c >> sc >> uc >> s >> us >> i0 >> i1 >> u >> l0 >> l1 >> ul;
    in >> f0 >> f1 >> d0 >> d1 >> nan >> negZero >> b >> w >> emptyBytes >> emptyText;
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(c, char(-128));
    EXPECT_EQ(sc, 127);
    EXPECT_EQ(uc, 255);
    EXPECT_EQ(s, SHRT_MIN);
    EXPECT_EQ(us, USHRT_MAX);
    EXPECT_EQ(i0, INT_MIN);
    EXPECT_EQ(i1, INT_MAX);
    EXPECT_EQ(u, UINT_MAX);
    EXPECT_EQ(l0, LLONG_MIN);
    EXPECT_EQ(l1, LLONG_MAX);
    EXPECT_EQ(ul, ULLONG_MAX);
    EXPECT_EQ(f0, FLT_MIN);
    EXPECT_EQ(f1, -FLT_MAX);
    EXPECT_EQ(d0, DBL_MIN);
    EXPECT_EQ(d1, -DBL_MAX);
    // NaN is unequal even to itself, and -0.0 compares equal to 0.0, so these two need isnan and
    // signbit instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(negZero == 0.0 && std::signbit(negZero));
    EXPECT_EQ(b, bytesWithZero);
    EXPECT_EQ(w, text);
    EXPECT_TRUE(emptyBytes.IsEmpty());
    EXPECT_TRUE(emptyText.IsEmpty());
    // The reader must have consumed exactly what was written, no byte more or less.
    EXPECT_EQ(in.GetPosition(), file.GetLength());
}

// Values from 0 to 254 take one byte. Anything else takes the marker FF and then four bytes,
// lowest first, so 255 itself needs the long form, FF FF 00 00 00, because its single byte would
// read as the marker. Negative values are long too: -1 is five times FF.
TEST(Archive, SmallValuesAtTheBoundariesHaveTheirBytes)
{
    const struct
    {
        int Value;
        Bytes Encoding;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00, 0x00, 0x00}},
        {256, {0xFF, 0x00, 0x01, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {INT_MIN, {0xFF, 0x00, 0x00, 0x00, 0x80}},
        {INT_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        // Flag-ORed values, as object records carry them.
        {static_cast<int>(0x80000000u | 3u), {0xFF, 0x03, 0x00, 0x00, 0x80}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(stored([&](Orv::CArchive& a) { a.WriteSmallValue(c.Value); }), c.Encoding);
        Orv::CMemoryFile file;
        // The reader is fed the bytes from the table and not the writer's output, so an error
        // shared by both directions can't cancel itself out.
        fill(file, c.Encoding);
        Orv::CArchive in(&file, Orv::CArchive::load);
        EXPECT_EQ(in.ReadSmallValue(), c.Value);
    }
}

TEST(Archive, FixedEncodingsAreLittleEndian)
{
    // IEEE 754 images of 1.0 and -2.5 are the published ones; strings carry a small-value length.
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << 0x01020304; }), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << static_cast<short>(-2); }), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << 0x0102030405060708LL; }),
              (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    // 1.0f has the image 3F800000 and -2.5 the image C004000000000000; both are written from the
    // lowest byte up.
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << 1.0f; }), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << -2.5; }), (Bytes{0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << true; }), (Bytes{0x01}));
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << Orv::CString("ab"); }), (Bytes{0x02, 'a', 'b'}));
    // The length counts UTF-8 bytes and not characters: two for the e acute and three for the euro
    // sign make 5.
    EXPECT_EQ(stored([](Orv::CArchive& a) { a << Orv::CUnicodeString(L"\u00e9\u20ac"); }),
              (Bytes{0x05, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    const unsigned char raw[] = {9, 8};
    // Unlike a string, a byte array carries a count of fixed width: 2 is written as 02 00 00 00
    // and not as a single byte.
    EXPECT_EQ(stored([&](Orv::CArchive& a) { a.WriteByteArray(raw, 2); }), (Bytes{0x02, 0, 0, 0, 9, 8}));
    // Raw bytes pass without framing.
    EXPECT_EQ(stored([&](Orv::CArchive& a) { a.Write("%PDF", 4); }), (Bytes{'%', 'P', 'D', 'F'}));
}

// Each row breaks one rule of the format, and every break must end in the same check exception,
// carrying the file's name as its first parameter. A length of five times FF decodes to -1, a lone
// FF marker lacks its four bytes, and a boolean of 2 is refused instead of being taken as true.
TEST(Archive, DamagedDataRaisesBadArchiveWithTheArchiveName)
{
    const struct
    {
        const char* What;
        Bytes Data;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*Read)(Orv::CArchive&);
    } cases[] = {
        {"int cut short",
         {1, 2, 3},
         [](Orv::CArchive& a)
         {
             int v;
             a >> v;
         }},
        {"empty data",
         {},
         [](Orv::CArchive& a)
         {
             unsigned char v;
             a >> v;
         }},
        {"long small value cut short", {0xFF, 1, 0}, [](Orv::CArchive& a) { a.ReadSmallValue(); }},
        {"string shorter than its length",
         {5, 'a', 'b'},
         [](Orv::CArchive& a)
         {
             Orv::CString v;
             a >> v;
         }},
        {"negative string length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](Orv::CArchive& a)
         {
             Orv::CString v;
             a >> v;
         }},
        {"boolean byte 2",
         {2},
         [](Orv::CArchive& a)
         {
             bool v;
             a >> v;
         }},
        {"negative byte-array count",
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](Orv::CArchive& a)
         {
             Orv::CArray<unsigned char> v;
             a.ReadByteArray(v);
         }},
        // A damaged count must not be trusted for an allocation of 2 GB.
        {"huge byte-array count",
         {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},
         [](Orv::CArchive& a)
         {
             Orv::CArray<unsigned char> v;
             a.ReadByteArray(v);
         }},
        {"object record of -1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, [](Orv::CArchive& a) { a.ReadObject(); }},
        {"object record without its flag", {0x01, 'X'}, [](Orv::CArchive& a) { a.ReadObject(); }},
    };
    // A disk file is used because the exception has to name a path, which is compared below.
    const Orv::CUnicodeString path = Orv::TempFile::New(L"archiveTest", L"bin");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // All rows share one path, so each has to start from an empty file; bytes left by the row
        // before would make the "empty data" row readable.
        Orv::CFile file(path, Orv::CFile::modeReadWrite | Orv::CFile::modeCreate);
        if (!c.Data.empty())
            file.Write(c.Data.data(), static_cast<int>(c.Data.size()));
        file.Seek(0, Orv::CBaseFile::begin);
        Orv::CArchive in(&file, Orv::CArchive::load);
        OrvTesting::CExceptionHolder caught;
        ORV_CATCH_INTO_(caught, c.Read(in))
        ASSERT_TRUE(OrvTesting::IsCheck(c.What, caught.Get(), Orv::ERR_BAD_ARCHIVE));
        // The cast relies on the ASSERT above, which has stopped the test if the exception is of
        // another kind.
        EXPECT_EQ(static_cast<Orv::CCheckException*>(caught.Get())->GetParam(0), path);
    }
    Orv::TempFile::Delete(path);
}

TEST(Archive, LongByteArraysAndStringsRoundTrip)
{
    // Longer than the step in which counted data is read back.
    Orv::CArray<unsigned char> bytes;
    // The term i / 256 shifts the pattern by one from each block of 256 bytes to the next: index 0
    // gives 0 and index 256 gives 1. Without it every block would be alike, and a block read twice
    // or skipped would go unnoticed.
    for (int i = 0; i < 200001; ++i)
        bytes.Add(static_cast<unsigned char>(i * 7 + i / 256));
    const Orv::CString text('q', 70000);
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        out.WriteByteArray(bytes.GetData(), bytes.GetSize());
        out << text;
        // A null pointer is accepted when the count is 0.
        out.WriteByteArray(nullptr, 0);
        out.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    Orv::CArray<unsigned char> back, empty;
    // Gives the array an element that reading the empty byte array must remove.
    empty.Add(1);
    Orv::CString textBack;
    in.ReadByteArray(back);
    in >> textBack;
    in.ReadByteArray(empty);
    ASSERT_EQ(back.GetSize(), bytes.GetSize());
    EXPECT_EQ(std::memcmp(back.GetData(), bytes.GetData(), static_cast<size_t>(bytes.GetSize())), 0);
    EXPECT_EQ(textBack, text);
    EXPECT_TRUE(empty.IsEmpty());
}

// On Linux, /dev/full fails each write as if the disk were full, which gives a real write error
// without filling one. Tests that need it are skipped where it is missing.
bool haveDevFull()
{
    return ::access("/dev/full", W_OK) == 0;
}

TEST(Archive, WriteErrorIsRaisedByFlushAndNotByTheDestructor)
{
    if (!haveDevFull())
        GTEST_SKIP() << "no /dev/full on this system";
    // Declared outside the blocks below, so that it's still capturing when the archives and files
    // inside them are destroyed.
    OrvTesting::CWarningCapture warnings;
    {
        Orv::CFile full(L"/dev/full", Orv::CFile::modeWrite);
        Orv::CArchive out(&full, Orv::CArchive::store);
        // This is far less than the default buffer, so nothing reaches the device yet and the
        // error can't show before Flush.
        out << 42 << Orv::CString("buffered");
        ORV_EXPECT_FILE_EXCEPTION(out.Flush(), Orv::CFileException::diskFull);
    }
    {
        Orv::CFile full(L"/dev/full", Orv::CFile::modeWrite);
        Orv::CArchive out(&full, Orv::CArchive::store);
        out.Write("x", 1);
        ORV_EXPECT_FILE_EXCEPTION(out.Close(), Orv::CFileException::diskFull);
    }
    // The failures were raised where asked for; nothing more comes from the destructors.
    EXPECT_EQ(warnings.GetCount(), 0);
}

TEST(Archive, FileSizeLimitIsReportedByCloseAsADiskFull)
{
    const Orv::CUnicodeString path = Orv::TempFile::New(L"archiveLimit", L"bin");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it's ignored, a write past the limit fails with an
    // error code, which the file class must report as diskFull.
    void (*savedSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    OrvTesting::CWarningCapture warnings;
    {
        Orv::CFile file(path, Orv::CFile::modeWrite);
        Orv::CArchive out(&file, Orv::CArchive::store, 64);
        rlimit limited = saved;
        // The 30 integers make 120 bytes. The first 64 leave when the buffer is full, within the
        // limit of 100. Close then has 56 bytes left, of which 36 still fit and 20 don't.
        limited.rlim_cur = 100;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The first 100 bytes fit; the rest stays in the buffer until Close finds the limit.
        for (int i = 0; i < 30; ++i)
            out << i;
        // The exception is kept and examined later, so that the size limit is lifted before
        // anything else writes to a file, the test report included.
        OrvTesting::CExceptionHolder caught;
        ORV_CATCH_INTO_(caught, out.Close())
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(OrvTesting::IsFileException("Close", caught.Get(), Orv::CFileException::diskFull));
    }
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(warnings.GetCount(), 0);
    Orv::CFile written(path, Orv::CFile::modeRead);
    // The part that fitted stays in the file: the failed Close neither loses nor cuts it.
    EXPECT_EQ(written.GetLength(), 100);
    written.Close();
    Orv::TempFile::Delete(path);
}

TEST(Archive, WriteErrorOfMoreThanABufferIsRaisedByWrite)
{
    if (!haveDevFull())
        GTEST_SKIP() << "no /dev/full on this system";
    Orv::CFile full(L"/dev/full", Orv::CFile::modeWrite);
    Orv::CArchive out(&full, Orv::CArchive::store, 16);
    const std::vector<unsigned char> block(100, 7);
    // A block of 100 bytes can't wait in a buffer of 16, so the error must come from Write itself
    // and not from a later Flush or Close.
    ORV_EXPECT_FILE_EXCEPTION(out.Write(block.data(), 100), Orv::CFileException::diskFull);
}

TEST(Archive, DestructorReportsAFailedFinalWriteAsAWarning)
{
    if (!haveDevFull())
        GTEST_SKIP() << "no /dev/full on this system";
    OrvTesting::CWarningCapture warnings;
    {
        Orv::CFile full(L"/dev/full", Orv::CFile::modeWrite);
        Orv::CArchive out(&full, Orv::CArchive::store);
        // Neither Flush nor Close is called, so the first write to the device happens in the
        // destructor. An exception must not leave it, hence the single warning expected below.
        out << 1;
    }
    EXPECT_EQ(warnings.GetCount(), 1);
}

TEST(Archive, DestructorWritesTheBuffer)
{
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        out << 7;
    }
    EXPECT_EQ(bytesOf(file), (Bytes{7, 0, 0, 0}));
}

// Seeking while storing has to empty the buffer first, or the bytes would land at the new position
// and the end of the file would be measured too early. The steps are: J at 0; 5 back from the end
// of 11 is 6, where W goes; from 7 two onward is 9, where L replaces the l.
TEST(Archive, SeeksWriteTheBufferFirst)
{
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        out.Write("hello world", 11);
        EXPECT_EQ(out.GetPosition(), 11);
        EXPECT_EQ(out.Seek(0, Orv::CBaseFile::begin), 0);
        out.Write("J", 1);
        // From the end the offset counts backwards.
        EXPECT_EQ(out.Seek(5, Orv::CBaseFile::end), 6);
        out.Write("W", 1);
        EXPECT_EQ(out.Seek(2, Orv::CBaseFile::current), 9);
        out.Write("L", 1);
        out.Close();
    }
    EXPECT_EQ(bytesOf(file), (Bytes{'J', 'e', 'l', 'l', 'o', ' ', 'W', 'o', 'r', 'L', 'd'}));
}

TEST(Archive, LoadingSeeksCountFromTheLogicalPosition)
{
    Orv::CMemoryFile file;
    fill(file, Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    Orv::CArchive in(&file, Orv::CArchive::load);
    char c = 0;
    in >> c;
    // The archive has read ahead; positions must not show it.
    EXPECT_EQ(in.GetPosition(), 1);
    // The ten bytes fit in one buffer, so the file itself already stands at 10. The seek must
    // count from the logical position instead: 1 + 2 = 3.
    EXPECT_EQ(in.Seek(2, Orv::CBaseFile::current), 3);
    in >> c;
    EXPECT_EQ(c, '3');
    // Three back from the end of 10 is 7, so the next byte read is '7'.
    EXPECT_EQ(in.Seek(3, Orv::CBaseFile::end), 7);
    in >> c;
    EXPECT_EQ(c, '7');
}

TEST(Archive, MixedValuesSurviveEveryBufferSize)
{
    // Values straddle buffer boundaries differently for each size, in both directions.
    for (int storeSize : {1, 2, 3, 7, 4096})
        for (int loadSize : {1, 5, 4096})
        {
            SCOPED_TRACE(testing::Message() << storeSize << "/" << loadSize);
            Orv::CMemoryFile file;
            {
                Orv::CArchive out(&file, Orv::CArchive::store, storeSize);
                for (int i = 0; i < 300; ++i)
                {
                    // The values run from -2000 to 9063, so both forms of the small value occur: i
                    // = 55 gives 35 in one byte, i = 61 gives 257 in five. With the string lengths
                    // from 0 to 8, the records keep changing their size.
                    out.WriteSmallValue(i * 37 - 2000);
                    out << static_cast<long long>(i) * 1000003 << Orv::CString('z', i % 9);
                }
                out.Close();
            }
            file.Seek(0, Orv::CBaseFile::begin);
            Orv::CArchive in(&file, Orv::CArchive::load, loadSize);
            for (int i = 0; i < 300; ++i)
            {
                long long l = 0;
                Orv::CString s;
                ASSERT_EQ(in.ReadSmallValue(), i * 37 - 2000);
                in >> l >> s;
                ASSERT_EQ(l, static_cast<long long>(i) * 1000003);
                ASSERT_EQ(s, Orv::CString('z', i % 9));
            }
            unsigned char extra;
            // At the end of the data a raw Read returns 0 and raises nothing, unlike the typed
            // reads, which treat missing bytes as damage.
            EXPECT_EQ(in.Read(&extra, 1), 0);
        }
}

TEST(Archive, ReadStringSplitsAtEveryLineEnd)
{
    const char text[] = "one\ntwo\r\nthree\rfour\n\nlast";
    // With a buffer of one byte, the \r and \n of "two" arrive in different fills and must still
    // count as one line end, or an empty line would appear after it.
    for (int bufferSize : {1, 2, 4, 4096})
    {
        SCOPED_TRACE(bufferSize);
        Orv::CMemoryFile file;
        fill(file, Bytes(text, text + sizeof text - 1));
        Orv::CArchive in(&file, Orv::CArchive::load, bufferSize);
        std::vector<Orv::CString> lines;
        Orv::CString line;
        // The text after the final line end counts as a line even though nothing terminates it.
        // Only the call after that returns false.
        while (in.ReadString(line))
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<Orv::CString>{"one", "two", "three", "four", "", "last"}));
    }
}

class CArchivedPoint : public virtual Orv::IObject
{
public:
    int X = 0;
    Orv::CString Label;
    // One method serves both directions, so the fields must be read in the order in which they are
    // written; the archive stores no field names.
    void Serialize(Orv::CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << X << Label;
        else
            archive >> X >> Label;
    }
};

// Inherits Serialize from its base, so only the missing registration can make writing it fail.
class CUnregisteredPoint : public CArchivedPoint
{
};

TEST(Archive, ObjectsAreRecreatedByTheirRegisteredName)
{
    // The registration is needed for both directions: writing records the name, and reading uses
    // it to create a new object, which then loads its own fields.
    Orv::CClassRegistrar<CArchivedPoint> registrar(L"Test.ArchivedPoint");
    Orv::CPtr<CArchivedPoint> point(new CArchivedPoint);
    point->X = -5;
    point->Label = "p";
    Orv::CMemoryFile file;
    {
        Orv::CArchive out(&file, Orv::CArchive::store);
        out.WriteObject(point);
        // A null pointer gets a record of its own, so the reader can tell it from the end of the
        // data and gives null back below.
        out.WriteObject(nullptr);
        out.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    Orv::CPtr<CArchivedPoint> back = Orv::DynamicPtrCast<CArchivedPoint>(in.ReadObject());
    ASSERT_TRUE(back);
    EXPECT_NE(back.Get(), point.Get());
    EXPECT_EQ(back->X, -5);
    EXPECT_EQ(back->Label, "p");
    EXPECT_FALSE(in.ReadObject());
}

TEST(Archive, ObjectOfAnUnregisteredClassIsNeverWrittenAsNull)
{
    Orv::CMemoryFile file;
    Orv::CArchive out(&file, Orv::CArchive::store);
    Orv::CPtr<CUnregisteredPoint> point(new CUnregisteredPoint);
    // The error has to come while storing. Written as null, the object would be lost without a
    // sign until someone loaded the file.
    ORV_EXPECT_INTERNAL_ERROR(out.WriteObject(point));
}

TEST(Archive, RecordOfAnUnknownClassRaisesBadArchiveVersion)
{
    Orv::CMemoryFile file;
    {
        // The registrar lives only in this block, so the name is known while writing and unknown
        // while reading. The record itself is whole, which is why the error differs from the one
        // for damaged data.
        Orv::CClassRegistrar<CArchivedPoint> registrar(L"Test.VanishingPoint");
        Orv::CPtr<CArchivedPoint> point(new CArchivedPoint);
        Orv::CArchive out(&file, Orv::CArchive::store);
        out.WriteObject(point);
        out.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive in(&file, Orv::CArchive::load);
    ORV_EXPECT_CHECK(in.ReadObject(), Orv::ERR_BAD_ARCHIVE_VERSION);
}

TEST(Archive, WrongDirectionAndUseAfterCloseAreInternalErrors)
{
    Orv::CMemoryFile file;
    Orv::CArchive out(&file, Orv::CArchive::store);
    int v = 0;
    ORV_EXPECT_INTERNAL_ERROR(out >> v);
    out.Close();
    // Close ends the use of the archive, though the object still exists: a later store must raise
    // instead of filling a buffer that nobody would write out.
    ORV_EXPECT_INTERNAL_ERROR(out << v);
    Orv::CArchive in(&file, Orv::CArchive::load);
    ORV_EXPECT_INTERNAL_ERROR(in << v);
}

} // namespace
