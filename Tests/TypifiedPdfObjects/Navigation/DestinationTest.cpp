/*
 * Checks how PDF destination values are read, written and classified, using small documents parsed
 * from text. One route decodes the value stored under a dictionary key straight into a CPageDest
 * and writes it back with SetUnder. The other builds a held destination from a value and asks it
 * for its kind, page index, name or view. The two routes treat a damaged view differently:
 * GetUnder fails a check, while the held object answers an unknown view. Comparisons mostly go
 * through text, so a failure shows the whole value.
 */
#include "NavigationTesting.h"

#include "PageObjectImpl.h"
#include "PdfDestination.h"
#include "PdfErrors.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace NavigationTesting;

namespace
{

const Orv::CString D("D");

// One destination value with the fields its decoding must give. Edges are listed as left, top,
// right, bottom, while a FitR array holds left, bottom, right, top: 10 20 300 400 must give left
// 10, top 400, right 300, bottom 20.
struct CViewCase
{
    const char* value;
    TPageDestType type;
    float left, top, right, bottom, zoom;
    // Flags for operands that are null or left out, so a missing zoom differs from a written 0. In
    // "/XYZ 100 200" the absent third operand sets PageDestZoom.
    unsigned nulls;
};

// Flattens every field into one string, so a single comparison covers the struct and a mismatch
// prints both sides in full.
std::string describe(const CPageDest& d)
{
    return std::to_string(d.type) + " l" + std::to_string(d.left) + " t" + std::to_string(d.top) + " r" +
           std::to_string(d.right) + " b" + std::to_string(d.bottom) + " z" + std::to_string(d.zoom) + " n" +
           std::to_string(d.nullFields);
}

const CViewCase ViewCases[] = {
    {"[3 0 R/XYZ 100 200]", PageDestXYZ, 100, 200, 0, 0, 0, PageDestZoom},
    {"[3 0 R/XYZ null null null]", PageDestXYZ, 0, 0, 0, 0, 0, PageDestLeft | PageDestTop | PageDestZoom},
    {"[3 0 R/XYZ 1.5 null 2]", PageDestXYZ, 1.5f, 0, 0, 0, 2, PageDestTop},
    {"[3 0 R/FitR 10 20 300 400]", PageDestFitR, 10, 400, 300, 20, 0, 0},
    {"[3 0 R/FitH]", PageDestFitH, 0, 0, 0, 0, 0, PageDestTop},
    {"[3 0 R/FitBH 7]", PageDestFitBH, 0, 7, 0, 0, 0, 0},
    {"[3 0 R/FitV 9 99]", PageDestFitV, 9, 0, 0, 0, 0, 0},
    {"[3 0 R/FitBV 6 0 R]", PageDestFitBV, 8, 0, 0, 0, 0, 0}, // a number by reference
    {"[3 0 R/Fit]", PageDestFit, 0, 0, 0, 0, 0, 0},
    {"[3 0 R/FitB 1 2]", PageDestFitB, 0, 0, 0, 0, 0, 0},
    {"[5/Fit]", PageDestFit, 0, 0, 0, 0, 0, 0}, // another document's page: same view
    {"[3 0 R]", PageDestUnknown, 0, 0, 0, 0, 0, 0},
    {"[3 0 R(Fit)]", PageDestUnknown, 0, 0, 0, 0, 0, 0},
    {"(Chapter1)", PageDestUnknown, 0, 0, 0, 0, 0, 0}, // named destinations have no view
    {"/Chapter1", PageDestUnknown, 0, 0, 0, 0, 0, 0},
    {"7 0 R", PageDestUnknown, 0, 0, 0, 0, 0, 0}, // a named destination by reference
    {"<</D[3 0 R/Fit]>>", PageDestUnknown, 0, 0, 0, 0, 0, 0},
};

TEST(Destinations, GetDestDecodesEveryView)
{
    for (const CViewCase& c : ViewCases)
    {
        // Objects 6 and 7 exist for the rows that refer to them: 6 supplies the number 8 for
        // FitBV, and 7 is a string reached by reference.
        CTwoPages f(std::string("/D ") + c.value, "6 0 obj 8 endobj\n7 0 obj (Named) endobj\n");
        const CPageDest expected{c.type, c.left, c.top, c.right, c.bottom, c.zoom, c.nulls};
        EXPECT_EQ(describe(CPdfDestination::GetUnder(f.item, D)), describe(expected)) << c.value;
    }
    CTwoPages absent("");
    EXPECT_EQ(CPdfDestination::GetUnder(absent.item, D).type, PageDestUnknown);
}

// A view name that is misspelled, even by case alone, or an operand that is neither number nor
// null is an error. An array with no view name, or a string in its place, merely decodes as
// unknown in the table above.
TEST(Destinations, DamagedViewsAreInvalidFiles)
{
    for (const char* value : {"[3 0 R/Fith 0]", "[3 0 R/XYZ (a) 1 1]", "[3 0 R/FitR 1 2 3 /x]"})
    {
        CTwoPages f(std::string("/D ") + value);
        ORV_EXPECT_CHECK(CPdfDestination::GetUnder(f.item, D), ERR_PAGEWRIGHT_INVALID_FILE);
    }
}

// What is read is written back as it was: nulls stay null, numbers keep their order.
TEST(Destinations, RoundTripKeepsTheArray)
{
    for (const char* value : {"[3,0R /XYZ null null null]", "[3,0R /XYZ 100 200 1.5]",
                              "[3,0R /XYZ 10 null null]", "[3,0R /FitR 10 20 300 400]", "[3,0R /FitH null]",
                              "[3,0R /FitBV 4]", "[3,0R /Fit]", "[3,0R /FitB]"})
    {
        std::string text(value);
        // The text is kept in the form Describe prints, so one string serves as input and as
        // expected output. Only the reference needs turning into PDF syntax before parsing.
        text.replace(text.find("3,0R"), 4, "3 0 R");
        CTwoPages f("/D " + text);
        auto& page = f.item.GetOrCreateTypifiedObject<CPageObjectImpl>(f.image.Object(3));
        const CPageDest dest = CPdfDestination::GetUnder(f.item, D);
        // Writing under a second key leaves the source under /D alone, so the comparison can only
        // pass on what SetUnder wrote.
        CPdfDestination::SetUnder(f.item, Orv::CString("E"), &page, dest);
        EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("E")), value);
    }
}

TEST(Destinations, SetDestWritesZoomZeroAsNullAndANullPage)
{
    CTwoPages f("");
    auto& page = f.item.GetOrCreateTypifiedObject<CPageObjectImpl>(f.image.Object(4));
    // No null flag is set here, so the null in the output comes from the zoom value itself:
    // 0.00005 counts as zero. The next case shows that a negative zoom such as -2 is still written
    // as a number.
    CPdfDestination::SetUnder(f.item, D, &page, CPageDest{PageDestXYZ, 1, 2, 0, 0, 0.00005f, 0});
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue(D)), "[4,0R /XYZ 1 2 null]");
    CPdfDestination::SetUnder(f.item, D, &page, CPageDest{PageDestXYZ, 1, 2, 0, 0, -2, 0});
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue(D)), "[4,0R /XYZ 1 2 -2]");
    CPdfDestination::SetUnder(f.item, D, nullptr, CPageDest{PageDestFitH, 0, 5, 0, 0, 0, 0});
    EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue(D)), "[null /FitH 5]");
    ORV_EXPECT_INTERNAL_ERROR(
        CPdfDestination::SetUnder(f.item, D, &page, CPageDest{static_cast<TPageDestType>(8)}));
    ORV_EXPECT_INTERNAL_ERROR(CPdfDestination::SetUnder(f.item, D, &page, CPageDest{}));
}

struct CKindCase
{
    const char* value;
    int kind;
};

// The kind depends on the first element and on a view name being there, not on whether the view
// decodes or the page exists. That is why /Fith and the absent object 99 still count as this
// document.
TEST(Destinations, KindsOfHeldValues)
{
    const CKindCase cases[] = {
        {"[3 0 R/Fit]", DestinationThisDocument},
        {"[3 0 R/Fith 0]", DestinationThisDocument},
        {"[99 0 R/Fit]", DestinationThisDocument},
        {"[5/Fit]", DestinationOtherDocument},
        {"(Chapter1)", DestinationNamed},
        {"/Chapter1", DestinationNamed},
        {"[3 0 R]", DestinationUnusable},
        {"6 0 R", DestinationUnusable},
        {"[null/Fit]", DestinationUnusable},
        {"<</D[3 0 R/Fit]>>", DestinationUnusable},
        {"12", DestinationUnusable},
    };
    for (const CKindCase& c : cases)
    {
        // Object 6 holds a good destination array, yet a value that is only a reference to it is
        // classed as unusable.
        CTwoPages f(std::string("/D ") + c.value, "6 0 obj [3 0 R/Fit] endobj\n");
        Orv::CPtr<IPdfDestination> dest =
            CPdfDestination::Create(f.item.Dict()->GetValue(D), *f.item.GetValueCreator());
        // Even an unusable value yields an object; a null result is reserved for a null value, as
        // checked after the loop.
        ASSERT_TRUE(dest != nullptr);
        EXPECT_EQ(dest->GetDestinationType(), c.kind) << c.value;
    }
    CTwoPages none("");
    EXPECT_TRUE(CPdfDestination::Create(nullptr, *none.item.GetValueCreator()) == nullptr);
}

TEST(Destinations, HeldDestinationsAnswerTheirKindsOperations)
{
    CTwoPages f("/A[4 0 R/FitR 1 2 3 4]/B[99 0 R/Fit]/C[5 0 R/Fit]/E[7/XYZ null 3 0]/N(Chapter1)/M/Old"
                "/U[3 0 R/Fith 2]");
    // Builds a fresh destination on each call. The temporary pointer lives until the end of the
    // full expression, which is long enough for the call chained onto it.
    auto held = [&f](const char* key)
    { return CPdfDestination::Create(f.item.Dict()->GetValue(key), *f.item.GetValueCreator()); };
    EXPECT_EQ(held("A")->GetInternalPageIndex(&f.image.Document()), 1);
    EXPECT_EQ(describe(held("A")->GetPageDestination()), describe(CPageDest{PageDestFitR, 1, 4, 3, 2, 0, 0}));
    EXPECT_EQ(held("B")->GetInternalPageIndex(&f.image.Document()), -1); // no such object
    EXPECT_EQ(held("C")->GetInternalPageIndex(&f.image.Document()), -1); // not a page
    EXPECT_EQ(held("E")->GetExternalPageIndex(), 7);
    // The zoom is a written 0 and the left edge a null, so only PageDestLeft is flagged.
    EXPECT_EQ(describe(held("E")->GetPageDestination()),
              describe(CPageDest{PageDestXYZ, 0, 3, 0, 0, 0, PageDestLeft}));
    EXPECT_EQ(held("U")->GetPageDestination().type, PageDestUnknown);
    EXPECT_TRUE(held("N")->GetName() == Orv::CUnicodeString(L"Chapter1"));
    EXPECT_TRUE(held("M")->GetName() == Orv::CUnicodeString(L"Old"));
    // Asking for something that does not belong to the kind is an internal error, not a -1 or an
    // empty answer. A null document is refused too, even for the right kind.
    ORV_EXPECT_INTERNAL_ERROR(held("E")->GetInternalPageIndex(&f.image.Document()));
    ORV_EXPECT_INTERNAL_ERROR(held("A")->GetInternalPageIndex(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(held("A")->GetExternalPageIndex());
    ORV_EXPECT_INTERNAL_ERROR(held("A")->GetName());
    ORV_EXPECT_INTERNAL_ERROR(held("N")->GetPageDestination());
}

// The held copy does not follow later edits of the stored value.
TEST(Destinations, HeldCopyIsIndependent)
{
    CTwoPages f("/D[4 0 R/Fit]");
    Orv::CPtr<IPdfDestination> dest =
        CPdfDestination::Create(f.item.Dict()->GetValue(D), *f.item.GetValueCreator());
    // Replaces /D with [null /FitH 5], which differs in both kind and view, so a destination still
    // tied to the stored value would fail the two checks below.
    CPdfDestination::SetUnder(f.item, D, nullptr, CPageDest{PageDestFitH, 0, 5, 0, 0, 0, 0});
    EXPECT_EQ(dest->GetDestinationType(), DestinationThisDocument);
    EXPECT_EQ(dest->GetPageDestination().type, PageDestFit);
}

} // namespace
