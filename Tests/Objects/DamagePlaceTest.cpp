/*
 * Checks that damage reports carry the place being read when they are raised. CDamagePlace objects
 * set that place for as long as they live, and errors and warnings raised meanwhile name it
 * without being handed it. The first test nests such scopes directly, while the second lets a
 * failing stream decode supply the object and offset.
 */
#include "StreamsTesting.h"

#include "DamagePlace.h"
#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"

#include "Orv/Format.h"
#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace StreamsTesting;

namespace
{

// The place a damage report names: its second parameter.
Orv::CUnicodeString placeOf(Orv::CException* e)
{
    auto* check = dynamic_cast<Orv::CCheckException*>(e);
    return check != nullptr ? check->GetParam(1) : Orv::CUnicodeString(L"(not a check failure)");
}

TEST(DamagePlace, ReportsNameTheInnermostPlaceAndNothingOutsideAScope)
{
    // Each call throws anew, so the result shows the place in force at that moment.
    const auto thrown = []
    {
        OrvTesting::CExceptionHolder holder;
        ORV_CATCH_INTO_(holder, ThrowInvalidFile())
        return placeOf(holder.Get());
    };
    EXPECT_TRUE(thrown().IsEmpty());
    {
        const CDamagePlace table(1234);
        EXPECT_EQ(MSG_PAGEWRIGHT_PLACE_OFFSET.UnicodeStr(L"1234"), thrown());
        {
            const CDamagePlace object(12, 3, 5678);
            EXPECT_EQ(MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(L"12", L"3", L"5678"), thrown());
            // This becomes the innermost place although object still lives; the offset -1 selects
            // the message without an offset.
            const CDamagePlace compressed(40, 0, -1);
            EXPECT_EQ(MSG_PAGEWRIGHT_PLACE_OBJECT.UnicodeStr(L"40", L"0"), thrown());
        }
        // Both inner places ended at the brace, so the outer one shows again.
        EXPECT_EQ(MSG_PAGEWRIGHT_PLACE_OFFSET.UnicodeStr(L"1234"), thrown());
    }
    EXPECT_TRUE(thrown().IsEmpty());

    OrvTesting::CWarningCapture warnings;
    const CDamagePlace object(7, 0, 99);
    WarnInvalidFile();
    WarnBadStream();
    ASSERT_EQ(2, warnings.GetCount());
    const std::wstring place = MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(L"7", L"0", L"99").c_str();
    for (const Orv::CUnicodeString& warning : warnings.GetTexts())
        EXPECT_NE(std::wstring::npos, std::wstring(warning.c_str()).find(place)) << warning.c_str();
}

TEST(DamagePlace, DataThatDoesNotDecodeIsReportedWithItsObjectAndOffset)
{
    const std::string text =
        "%PDF-1.5\n"
        "1 0 obj\n<</Length 3>>\nstream\nabc\nendstream\nendobj\n"
        "2 0 obj\n<</Filter /ASCIIHexDecode /Length 3>>\nstream\nzz>\nendstream\nendobj\n";
    CImageDocument image(text);
    auto& stream = *static_cast<CPdfObjectStream*>(image.Object(2).GetStream());
    OrvTesting::CExceptionHolder holder;
    ORV_CATCH_INTO_(holder, stream.ChangeState(StreamStateDecoded))
    const long long data = static_cast<long long>(text.find("zz>"));
    // The text zz> occurs once in the file, so its index is the offset of object 2's first data
    // byte.
    EXPECT_EQ(MSG_PAGEWRIGHT_PLACE_OBJECT_AT_OFFSET.UnicodeStr(L"2", L"0", Orv::UnicodeStr(data)),
              placeOf(holder.Get()));
}

} // namespace
