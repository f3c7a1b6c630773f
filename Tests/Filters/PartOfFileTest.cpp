#include "PartOfFile.h"
#include "FileMicrosoftAntivirusNoPanic.h"
#include "TempFilePlaceControlerImpl.h"

#include "Orv/Files.h"

#include <OrvTesting/OrvTesting.h>

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

using namespace Pagewright;

namespace
{

void writeText(CPartOfFile& window, const std::string& text)
{
    window.Write(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
}

std::string readAll(CPartOfFile& window)
{
    window.SetPosition(0);
    std::string out(size_t(window.GetSize()), '\0');
    const int n = window.Read(reinterpret_cast<unsigned char*>(out.data()), int(out.size()));
    out.resize(size_t(n));
    return out;
}

class TempFileWindows : public testing::Test
{
protected:
    Orv::CPtr<CTempFilePlaceControlerImpl> controler{new CTempFilePlaceControlerImpl};
};

} // namespace

TEST(TempFilePlaceControler, FileIsOwnerOnlyScrambledAndRemovedWithTheControler)
{
    std::string path;
    {
        Orv::CPtr<CTempFilePlaceControlerImpl> controler(new CTempFilePlaceControlerImpl);
        Orv::CBaseFile& file = controler->GetFile();
        path = OrvTesting::Utf8(file.GetFileName());
        struct stat info = {};
        EXPECT_NE(0, ::stat(path.c_str(), &info)) << "the name stays in the folder while the file is open";
        const std::string descriptor = OrvTesting::DescriptorPathOf(path);
        ASSERT_EQ(0, ::stat(descriptor.c_str(), &info));
        EXPECT_EQ(0600u, info.st_mode & 0777u);

        const std::string plain = "BT /F1 12 Tf (secret text) Tj ET";
        file.Write(plain.data(), int(plain.size()));
        const std::string raw = OrvTesting::ReadFileBytes(descriptor);
        ASSERT_EQ(plain.size(), raw.size());
        for (size_t i = 0; i < raw.size(); ++i)
            EXPECT_NE(plain[i], raw[i]) << "byte " << i << " is stored in plain form";

        // Any range reads back by itself.
        std::string middle(6, '\0');
        file.Seek(14, Orv::CBaseFile::begin);
        ASSERT_EQ(6, file.Read(middle.data(), 6));
        EXPECT_EQ("secret", middle);
    }
    struct stat info = {};
    EXPECT_NE(0, ::stat(path.c_str(), &info)) << path << " outlived its controler";
    EXPECT_TRUE(OrvTesting::DescriptorPathOf(path).empty()) << path << " is still open";
}

TEST(TempFilePlaceControler, ScrambleIsItsOwnInverseAndMovesEveryByte)
{
    for (int b = 0; b < 256; ++b)
    {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(byte,
                  CFileMicrosoftAntivirusNoPanic::Scramble(CFileMicrosoftAntivirusNoPanic::Scramble(byte)));
        EXPECT_NE(byte, CFileMicrosoftAntivirusNoPanic::Scramble(byte));
    }
}

TEST_F(TempFileWindows, RoomOfPlaces)
{
    controler->RegisterStreamBegin(30);
    EXPECT_EQ(NotDefinedStreamSize, controler->GetSizeOfStreamPlace(30));
    controler->RegisterStreamBegin(10);
    EXPECT_EQ(20, controler->GetSizeOfStreamPlace(10));
    EXPECT_EQ(NotDefinedStreamSize, controler->GetSizeOfStreamPlace(30));
    // Two windows at one start are both empty: neither may write in place.
    controler->RegisterStreamBegin(10);
    EXPECT_EQ(0, controler->GetSizeOfStreamPlace(10));
    controler->UnRegisterStreamBegin(10);
    EXPECT_EQ(20, controler->GetSizeOfStreamPlace(10));
    controler->UnRegisterStreamBegin(10);
    EXPECT_EQ(1, controler->GetRegisteredCount());
    ORV_EXPECT_INTERNAL_ERROR(controler->UnRegisterStreamBegin(10));
    ORV_EXPECT_INTERNAL_ERROR(controler->GetSizeOfStreamPlace(20));
    controler->UnRegisterStreamBegin(30);
}

TEST_F(TempFileWindows, UnplacedWindowReadsNothingAndTakesTheEndAtItsFirstWrite)
{
    Orv::CBaseFile& file = controler->GetFile();
    file.Write("0123456789", 10);
    CPartOfFile window(controler, -1, 0);
    unsigned char buffer[4];
    EXPECT_EQ(0, window.Read(buffer, 4));
    EXPECT_EQ(0, controler->GetRegisteredCount());
    writeText(window, "abc");
    EXPECT_EQ(10, window.GetStart());
    EXPECT_EQ(1, controler->GetRegisteredCount());
    EXPECT_EQ("abc", readAll(window));
}

TEST_F(TempFileWindows, GrowingWindowMovesBehindTheNextWithoutTouchingIt)
{
    CPartOfFile first(controler, -1, 0);
    writeText(first, "0123456789");
    CPartOfFile second(controler, -1, 0);
    writeText(second, "ABCDEFGHIJ");
    ASSERT_EQ(0, first.GetStart());
    ASSERT_EQ(10, second.GetStart());

    writeText(first, "!"); // the 11th byte does not fit before the second window
    EXPECT_EQ(20, first.GetStart());
    EXPECT_EQ(10, second.GetStart());
    EXPECT_EQ("0123456789!", readAll(first));
    EXPECT_EQ("ABCDEFGHIJ", readAll(second));

    // The second window is no longer the last; when it grows it moves behind the first.
    second.SetPosition(10);
    writeText(second, "KLMNO");
    EXPECT_EQ(31, second.GetStart());
    EXPECT_EQ("0123456789!", readAll(first));
    EXPECT_EQ("ABCDEFGHIJKLMNO", readAll(second));
}

TEST_F(TempFileWindows, WindowsThatShareAnEmptyStartDoNotWriteOverEachOther)
{
    CPartOfFile first(controler, -1, 0);
    writeText(first, "xy");
    first.SetSize(0);
    // An empty window grown by SetSize moves to the end and keeps its room covered.
    first.SetSize(4);
    CPartOfFile second(controler, -1, 0);
    writeText(second, "second");
    first.SetPosition(0);
    writeText(first, "1st!");
    EXPECT_EQ("second", readAll(second));
    EXPECT_EQ("1st!", readAll(first));
    EXPECT_GE(second.GetStart(), first.GetStart() + 4);

    // A window placed at the end before anything is written there shares its start with the next
    // window that takes the end.
    CPartOfFile third(controler, controler->GetFile().GetLength(), 0);
    CPartOfFile fourth(controler, -1, 0);
    writeText(fourth, "fourth");
    EXPECT_EQ(third.GetStart(), fourth.GetStart());
    writeText(third, "3rd");
    EXPECT_EQ("fourth", readAll(fourth));
    EXPECT_EQ("3rd", readAll(third));
    EXPECT_EQ("second", readAll(second));
    EXPECT_EQ("1st!", readAll(first));
}

TEST_F(TempFileWindows, WriteInTheMiddleEndsTheWindowThere)
{
    CPartOfFile window(controler, -1, 0);
    writeText(window, "0123456789");
    window.SetPosition(3);
    writeText(window, "ab");
    EXPECT_EQ(5, window.GetSize());
    EXPECT_EQ("012ab", readAll(window));
}

TEST_F(TempFileWindows, SizeChecks)
{
    CPartOfFile window(controler, -1, 0);
    ORV_EXPECT_INTERNAL_ERROR(window.SetSize(-1));
    writeText(window, "abc");
    window.SetSize(NotDefinedStreamSize);
    unsigned char buffer[4];
    window.SetPosition(0);
    ORV_EXPECT_INTERNAL_ERROR(window.Read(buffer, 4));
    ORV_EXPECT_INTERNAL_ERROR(CPartOfFile(Orv::CPtr<IFilePlaceControler>(), -1, 0));
}

TEST(PartOfFile, ReadsClipToTheWindowOfAnOrdinaryFile)
{
    Orv::CMemoryFile file;
    file.Write("header[window]trailer", 21);
    CPartOfFile window(file, 7, 6);
    unsigned char buffer[32] = {};
    EXPECT_EQ(4, window.Read(buffer, 4));
    EXPECT_EQ(2, window.Read(buffer + 4, 10));
    EXPECT_EQ("window", std::string(reinterpret_cast<char*>(buffer), 6));
    EXPECT_EQ(0, window.Read(buffer, 10));

    CPartOfFileReadStream stream(window);
    stream.Reset();
    EXPECT_EQ(2, stream.Skip(2));
    EXPECT_EQ(4, stream.Skip(100));
    EXPECT_EQ(0, stream.Skip(1));
    stream.Reset();
    EXPECT_EQ(0, stream.Skip(0));
    EXPECT_EQ(0, stream.Skip(-3));
    EXPECT_EQ(6, stream.Read(buffer, 32));
    EXPECT_EQ(0, stream.Read(buffer, 32));

    CPartOfFile unplaced(file, -5, 3);
    EXPECT_EQ(-1, unplaced.GetStart());
    EXPECT_EQ(0, unplaced.Read(buffer, 3));
}
