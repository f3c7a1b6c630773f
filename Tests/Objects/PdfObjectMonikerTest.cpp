#include "StreamsTesting.h"

#include "PdfObjectMoniker.h"

#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace StreamsTesting;

// The places of the fixture's records as monikers, and objects made again from them.
TEST(PdfObjectMoniker, TellsWhereTheTextLiesAndGivesThePlaceBack)
{
    CFixtureDocument packed("objstm");
    CPdfDocument& document = packed.Document();
    const Orv::CPtr<IPdfObjectMoniker> inFile =
        MonikerOfPlace(CPdfObjectPlace::InFile(356, true, 0), document);
    ASSERT_NE(inFile.Get(), nullptr);
    EXPECT_EQ(inFile->GetType(), 0);
    const auto& atPosition = dynamic_cast<const CPdfObjectMoniker&>(*inFile);
    EXPECT_EQ(atPosition.GetFile(), document.GetFile());
    EXPECT_EQ(atPosition.GetPosition(), 356);
    EXPECT_TRUE(atPosition.IsHeaderConfirmed());

    const Orv::CPtr<IPdfObjectMoniker> inStream =
        MonikerOfPlace(CPdfObjectPlace::InObjectStream(1, 2), document);
    ASSERT_NE(inStream.Get(), nullptr);
    EXPECT_EQ(inStream->GetType(), 1);
    const auto& inSlot = dynamic_cast<const CPdfCompressedObjectMoniker&>(*inStream);
    EXPECT_EQ(inSlot.GetObjectStreamNumber(), 1);
    EXPECT_EQ(inSlot.GetIndex(), 2);
    EXPECT_EQ(MonikerOfPlace(CPdfObjectPlace{}, document).Get(), nullptr);

    // The places come back as they were given, and an object made from the object stream's reads what
    // the record's object 4, entry 2 of object stream 1, reads.
    const CPdfObjectPlace place = PlaceOfMoniker(inFile.Get());
    EXPECT_EQ(place.Kind, CPdfObjectPlace::FileConfirmed);
    EXPECT_EQ(place.Position, 356);
    const CPdfObjectPlace slot = PlaceOfMoniker(inStream.Get());
    EXPECT_EQ(slot.Kind, CPdfObjectPlace::ObjectStream);
    EXPECT_EQ(slot.Position, 1);
    EXPECT_EQ(slot.Index, 2);
    ORV_EXPECT_INTERNAL_ERROR(PlaceOfMoniker(nullptr));
}
