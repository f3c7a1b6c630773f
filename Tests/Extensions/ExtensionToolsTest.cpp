// Bitmap headers and the small extension utilities.

#include "ExtensionTools.h"
#include "BitmapInfoHeader.h"
#include "SharedFiles.h"

#include "Orv/FileSystem.h"
#include "Orv/Files.h"
#include "Orv/IniFile.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

TEST(BitmapInfoHeader, SizesPalettesAndMasks)
{
    const struct
    {
        int Bits, Size;
    } sizes[] = {{1, 48}, {4, 104}, {8, 1064}, {16, 52}, {24, 40}, {32, 40}};
    for (auto c : sizes)
    {
        CBitmapInfoHeader header(Orv::CSize{10, 20}, c.Bits, 3780, 3779, false, false);
        EXPECT_EQ(header.GetBitmapInfoSize(), c.Size) << c.Bits;
        EXPECT_EQ(header.BitmapInfoHeader()->biHeight, -20);
        EXPECT_EQ(header.BitmapInfoHeader()->biCompression, 0u);
    }
    CBitmapInfoHeader normal(Orv::CSize{1, 1}, 1, 0, 0, true, false);
    EXPECT_EQ(normal.BitmapInfo()->bmiColors[0].rgbRed, 255);
    EXPECT_EQ(normal.BitmapInfo()->bmiColors[1].rgbBlue, 0);
    CBitmapInfoHeader inverted(Orv::CSize{1, 1}, 1, 0, 0, true, true);
    EXPECT_EQ(inverted.BitmapInfo()->bmiColors[0].rgbGreen, 0);
    CBitmapInfoHeader grey(Orv::CSize{1, 1}, 4, 0, 0, true, false);
    EXPECT_EQ(grey.BitmapInfo()->bmiColors[1].rgbRed, 238);
    CBitmapInfoHeader masks(Orv::CSize{1, 1}, 16, 0, 0, true, false);
    DWORD m[3];
    std::memcpy(m, reinterpret_cast<unsigned char*>(masks.BitmapInfo()) + 40, sizeof m);
    EXPECT_EQ(m[0], 0x7C00u);
    EXPECT_EQ(m[1], 0x03E0u);
    EXPECT_EQ(m[2], 0x001Fu);
    ORV_EXPECT_INTERNAL_ERROR(CBitmapInfoHeader(Orv::CSize{0, 10}, 8, 0, 0, true, false));
    ORV_EXPECT_INTERNAL_ERROR(CBitmapInfoHeader(Orv::CSize{1, 1}, 2, 0, 0, true, false));

    BITMAPINFOHEADER h =
        *CBitmapInfoHeader(Orv::CSize{5, 20}, 24, 3780, 3779, false, false).BitmapInfoHeader();
    EXPECT_EQ(BitmapTools::GetSize(h).cy, 20);
    EXPECT_EQ(BitmapTools::GetXResolution(h), 97);
    EXPECT_EQ(BitmapTools::GetYResolution(&h), 96);
    h.biXPelsPerMeter = 0;
    EXPECT_EQ(BitmapTools::GetXResolution(h), 0);
    ORV_EXPECT_CHECK(BitmapTools::GetSize(static_cast<void*>(nullptr)), BitmapTools::ERR_NO_GDI_RESOURCE);
}

TEST(ExtensionTools, SmallFunctions)
{
    Orv::CArray<Orv::CRect> rects;
    EXPECT_TRUE(GetBoundingRect(rects) == Orv::CRect{});
    rects.Add(Orv::CRect{3, 3, 3, 9});
    EXPECT_TRUE(GetBoundingRect(rects) == Orv::CRect{});
    rects.Add(Orv::CRect{0, 0, 10, 10});
    rects.Add(Orv::CRect{5, 5, 20, 8});
    EXPECT_TRUE((GetBoundingRect(rects) == Orv::CRect{0, 0, 20, 10}));

    EXPECT_EQ(CharacterToString(0x1F600), Orv::CUnicodeString(L"\xD83D\xDE00"));
    EXPECT_EQ(CharacterToString(0xFFFF).GetLength(), 1);
    ORV_EXPECT_INTERNAL_ERROR(CharacterToString(0x110000));
    EXPECT_EQ(EscapeString("\tA\x01\"\x7F"), "\\tA\\001\\\"\x7F");
    ORV_EXPECT_INTERNAL_ERROR(EscapeString(nullptr));

    const Orv::CEnumItem items[] = {{1, L"one"}, {2, L"two"}, {0, nullptr}};
    EXPECT_STREQ(EnumStr(2, items), L"two");
    EXPECT_EQ(EnumStr(3, items), nullptr);
    EXPECT_EQ(EnumStr(1, items + 2), nullptr);

    Orv::CVersion v{{9, 9, 9, 9}};
    EXPECT_FALSE(Orv::Value(L"1.2.3", v));
    EXPECT_FALSE(Orv::Value(L"1.2.x.4", v));
    EXPECT_TRUE((v == Orv::CVersion{{9, 9, 9, 9}}));
    EXPECT_TRUE(Orv::Value(L"1.2.3.4", v));
    EXPECT_EQ(Orv::UnicodeStr(v), L"1.2.3.4");
    ORV_EXPECT_INTERNAL_ERROR(Orv::UnicodeStr(Orv::CVersion{}));
    EXPECT_FALSE(GetCurrentProductName().IsEmpty());
    EXPECT_TRUE(GetCurrentProductVersion().IsValid());
    ORV_EXPECT_INTERNAL_ERROR(GetPrivateBuildDescription());

    LOGFONTW font;
    GetGUILogFont(font);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(GetWheelScrollLines(), 3);
}

TEST(ExtensionTools, SortKeysFollowCollation)
{
    const CStringSortKey a(L"apple", 0x0409, 0), b(L"Banana", 0x0409, 0), c(L"cherry", 0x0409, 0);
    EXPECT_TRUE(a < b); // by letters, not by code (B is below a in code)
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(CStringSortKey(L"\u00e9t\u00e9", 0x0409, 0) < CStringSortKey(L"f", 0x0409, 0));
    EXPECT_FALSE(a.GetKey().IsEmpty());
    EXPECT_EQ(a.GetKey().Find('\0'), -1);
}

} // namespace

namespace
{

TEST(SharedFiles, FoldersComeFromTheSettingsFile)
{
    const Orv::CUnicodeString marker = Orv::TempFile::New(L"resources", L"dir");
    Orv::FileSystem::Remove(marker);
    Orv::FileSystem::MakeDir(marker, false);
    const Orv::CUnicodeString ini = Orv::FileSystem::Merge(marker, L"SharedFiles.ini");
    Orv::CFile::WriteText(ini, L"; shared folders\r\n[folders]\r\nFonts = fonts/sub\r\nEmpty=\r\n");
    const Orv::CUnicodeString previous = Orv::FileSystem::GetResourcesDir();
    Orv::FileSystem::SetResourcesDir(marker);
    EXPECT_TRUE(HasSharedFilesFolder(L"fonts"));
    EXPECT_EQ(GetSharedFilesFolder(L"Fonts", L"x"), Orv::FileSystem::MergePath(marker, L"fonts/sub"));
    EXPECT_FALSE(HasSharedFilesFolder(L"Missing"));
    EXPECT_EQ(GetSharedFilesFolder(L"Missing", L"dflt"), Orv::FileSystem::MergePath(marker, L"dflt"));
    EXPECT_TRUE(GetSharedFilesFolder(L"Missing", L"").IsEmpty());
    Orv::FileSystem::SetResourcesDir(previous);
    Orv::FileSystem::Remove(ini);
    Orv::FileSystem::DelDir(marker);
}

} // namespace
