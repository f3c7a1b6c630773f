// Attribute dictionaries of structure elements: chosen by their owner, named values, numbers, spans,
// revision numbers and checks.

#include "StructureTreeTesting.h"

#include "IStructureAttributesDict.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Pagewright;
using StructureTesting::CTree;

namespace
{

// An element (object 3) with the given /A.
CTree withAttributes(const std::string& attributes, const std::string& more = "", int version = PdfVersion17)
{
    // The element is the root's only child, so tests reach it as structure element 0. Objects that
    // the attributes refer to go into the last part, after the element's own object.
    return CTree("2 0 obj\n<< /Type /StructTreeRoot /K 3 0 R >>\nendobj\n3 0 obj\n<< /S /P /A " + attributes +
                     " >>\nendobj\n" + more,
                 version);
}

TEST(StructureAttributes, OwnersRevisionsAndReferencedDictionaries)
{
    // A number in the array belongs to the dictionary right before it and is no attribute of its
    // own. The first case has seven entries but five attributes: 3 goes with the Layout
    // dictionary, 1 with the referenced object 4, and the three dictionaries without a number read
    // as -1.
    const struct
    {
        const char* attributes;
        std::vector<std::pair<TStructureAttributesType, int>> read; // owner and revision of each
    } cases[] = {
        {"[<< /O /Layout >> 3 << /O /Table >> 4 0 R 1 << /O /List >> << /O /Foo >>]",
         {{StructureAttributesLayout, 3},
          {StructureAttributesTable, -1},
          {StructureAttributesTable, 1},
          {StructureAttributesList, -1},
          {StructureAttributesGeneral, -1}}},
        // One dictionary and its revision are one attribute object.
        {"[<< /O /Layout >> 3]", {{StructureAttributesLayout, 3}}},
        {"[<< /O /List >>]", {{StructureAttributesList, -1}}},
        {"<< /O /Table >>", {{StructureAttributesTable, -1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTree tree = withAttributes(c.attributes, "4 0 obj\n<< /O /Table /RowSpan 3 >>\nendobj\n");
        IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
        ASSERT_EQ(element.GetAttribsCount(), int(c.read.size()));
        for (int i = 0; i < int(c.read.size()); ++i)
        {
            // The start value is neither a revision used here nor -1, so a call that failed to
            // write the revision would be noticed.
            int revision = 99;
            IStructureAttributesDict* attributes = element.GetAttribs(i, &revision);
            ASSERT_NE(attributes, nullptr) << i;
            EXPECT_EQ(attributes->GetType(), c.read[i].first) << i;
            EXPECT_EQ(revision, c.read[i].second) << i;
        }
        EXPECT_EQ(element.GetAttribs(int(c.read.size()), nullptr), nullptr);
    }

    CTree tree = withAttributes(cases[0].attributes, "4 0 obj\n<< /O /Table /RowSpan 3 >>\nendobj\n");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    // The referenced dictionary's owner is its own /O.
    EXPECT_EQ(dynamic_cast<IStructureTableAttributesDict*>(element.GetAttribs(2, nullptr))->GetRowSpan(), 3);
    // An index outside the list, past the end or negative, gives null and leaves the caller's
    // revision as it was, unlike a dictionary without a number, which writes -1.
    int untouched = 99;
    EXPECT_EQ(element.GetAttribs(5, &untouched), nullptr);
    EXPECT_EQ(element.GetAttribs(-1, &untouched), nullptr);
    EXPECT_EQ(untouched, 99);

    element.RemoveAttribsItem(0);
    EXPECT_EQ(element.GetAttribsCount(), 5);
    element.RemoveAttribsItem(3);
    EXPECT_EQ(element.GetAttribsCount(), 4);
    // The refused call leaves the remaining four attributes in place.
    ORV_EXPECT_INTERNAL_ERROR(element.RemoveAllAttribsItems());
    EXPECT_EQ(element.GetAttribsCount(), 4);
}

// A lone dictionary under /A is read as a list of one. Adding to it turns the value into an array
// that keeps the old dictionary first.
TEST(StructureAttributes, SingleDictionariesAndNewOnes)
{
    CTree tree = withAttributes("<< /O /Layout /Placement /Inline >>");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    EXPECT_EQ(element.GetAttribsCount(), 1);
    int revision = 99;
    auto* layout = dynamic_cast<IStructureLayoutAttributesDict*>(element.GetAttribs(0, &revision));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetPlacement(), PlacementInline);
    EXPECT_EQ(revision, -1);
    EXPECT_EQ(element.GetAttribs(1, nullptr), nullptr);

    const int five = 5;
    // The revision is passed by pointer so that null can mean none: the table's dictionary is
    // followed by 5 in the array, the list's by nothing.
    IStructureAttributesDict& table = element.AddAttribs(AttributeOwnerTable, &five);
    IStructureAttributesDict& list = element.AddAttribs(AttributeOwnerList, nullptr);
    EXPECT_EQ(table.GetType(), StructureAttributesTable);
    EXPECT_EQ(list.GetType(), StructureAttributesList);
    // An owner outside the enumeration is refused before the array is touched, as the object's
    // text below shows.
    ORV_EXPECT_INTERNAL_ERROR(element.AddAttribs(static_cast<TStandardAttributeOwnerType>(3), nullptr));
    EXPECT_EQ(tree.Body(3), "<</S /P /A [<</O /Layout /Placement /Inline>> <</O /Table>> 5 <</O /List>>]>>");
    // Reading the attribute back gives the same wrapper that AddAttribs returned, not a second one
    // over the same dictionary.
    EXPECT_EQ(element.GetAttribs(1, &revision), &table);
    EXPECT_EQ(revision, 5);
}

TEST(StructureAttributes, NamedValuesNumbersAndSpans)
{
    CTree tree = withAttributes(
        "[<< /O /Layout /Placement /inline /WritingMode (LrTb) /TextAlign /Justify /BlockAlign /Middle "
        "/InlineAlign /End /SpaceBefore 3 /SpaceAfter 1.5 /StartIndent 4 0 R /LineHeight /Auto "
        "/BBox [0 0 10 20] >> << /O /List /ListNumbering /Disc >> << /O /List /ListNumbering /Disk >> "
        "<< /O /List /ListNumbering /None >> << /O /List /ListNumbering 1 >> << /O /Table /ColSpan 2.0 >>]",
        "4 0 obj\n2.5\nendobj\n");
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    auto& layout = dynamic_cast<IStructureLayoutAttributesDict&>(*element.GetAttribs(0, nullptr));
    // Names are matched by exact case, so /inline is not /Inline. A string such as (LrTb) does not
    // count as a name even when its text matches one.
    EXPECT_EQ(layout.GetPlacement(), -1);
    EXPECT_EQ(layout.GetWritingMode(), -1);
    EXPECT_EQ(layout.GetTextAlign(), TextAlignJustify);
    EXPECT_EQ(layout.GetBlockAlign(), BlockAlignMiddle);
    EXPECT_EQ(layout.GetInlineAlign(), InlineAlignEnd);
    EXPECT_EQ(layout.GetSpaceBefore(), 3.0);
    EXPECT_EQ(layout.GetSpaceAfter(), 1.5);
    // The value is a reference to object 4, which is followed to its number 2.5. The missing
    // /EndIndent on the next line reads as 0.
    EXPECT_EQ(layout.GetStartIndent(), 2.5);
    EXPECT_EQ(layout.GetEndIndent(), 0.0);
    // One key holds either a name or a number, and each getter understands one of them. With /Auto
    // the number reads as 0; once 12 is set the type reads as -1, and setting a type brings the
    // name back.
    EXPECT_EQ(layout.GetLineHeightType(), LineHeightAuto);
    EXPECT_EQ(layout.GetLineHeight(), 0.0);
    CFloatRect box;
    EXPECT_TRUE(layout.GetBBox(box));
    layout.SetLineHeight(12);
    EXPECT_EQ(layout.GetLineHeightType(), -1);
    EXPECT_EQ(layout.GetLineHeight(), 12.0);
    layout.SetLineHeightType(LineHeightNormal);
    EXPECT_EQ(layout.GetLineHeightType(), LineHeightNormal);
    layout.SetSpaceBefore(0.1);
    // The value is stored in single precision, so it comes back as 0.1f widened to double, which
    // is not equal to the double 0.1.
    EXPECT_EQ(layout.GetSpaceBefore(), double(0.1f));
    ORV_EXPECT_INTERNAL_ERROR(layout.SetPlacement(static_cast<TLayoutPlacementType>(5)));

    // PDF's names: Disc reads as the first value and None as the last; Disk is unknown.
    const int numbering[] = {ListNumberingDisc, -2, ListNumberingNone, -1};
    // Attribute 0 is the layout, so the lists start at 1. A name that is not known reads as -2,
    // while a value that is no name at all, here the number 1, reads as -1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dynamic_cast<IStructureListAttributesDict&>(*element.GetAttribs(1 + i, nullptr))
                      .GetListNumbering(),
                  numbering[i])
            << i;
    // This is the dictionary with the unknown /Disk. Setting a value replaces that name under the
    // same key.
    auto& list = dynamic_cast<IStructureListAttributesDict&>(*element.GetAttribs(2, nullptr));
    list.SetListNumbering(ListNumberingDisc);
    EXPECT_EQ(tree.Image().Describe(dynamic_cast<CPdfTypifiedItem&>(list).Dict()),
              "<</O /List /ListNumbering /Disc>>");
    list.SetListNumbering(ListNumberingNone);
    EXPECT_EQ(list.GetListNumbering(), ListNumberingNone);

    auto& table = dynamic_cast<IStructureTableAttributesDict&>(*element.GetAttribs(5, nullptr));
    // A missing span counts as 1, and so does the real number 2.0, which is not taken as a whole
    // number of columns.
    EXPECT_EQ(table.GetRowSpan(), 1);
    EXPECT_EQ(table.GetColSpan(), 1);
    table.SetRowSpan(3);
    EXPECT_EQ(table.GetRowSpan(), 3);
}

TEST(StructureAttributes, OwnerChecksAndKeyVersions)
{
    // The document is PDF 1.5, while the table dictionary with /Summary asks for 1.7, so that
    // dictionary alone fails its check. An owner that is not known, or none at all, is no error
    // for a general dictionary.
    CTree tree = withAttributes(
        "[<< /Placement /Block >> << /O /Foo /Anything 1 >> << /O /Table /Summary (s) >>]", "", PdfVersion15);
    IStructureElementDict& element = *tree.Root().GetStructureElementsItem(0);
    TypedTesting::CRecordingCallback callback(1);
    EXPECT_TRUE(element.GetAttribs(0, nullptr)->CheckIntegrity(callback));
    EXPECT_TRUE(element.GetAttribs(1, nullptr)->CheckIntegrity(callback));
    EXPECT_FALSE(element.GetAttribs(2, nullptr)->CheckIntegrity(callback));
    // Without /O a dictionary belongs to no standard owner.
    EXPECT_EQ(element.GetAttribs(0, nullptr)->GetType(), StructureAttributesGeneral);
    EXPECT_EQ(callback.Reports(), "1,1,Summary in StructureTableAttributes");
    auto& layout = dynamic_cast<CPdfTypifiedItem&>(element.AddAttribs(AttributeOwnerLayout, nullptr));
    // The wrapper was made as a layout one and stays so when /O goes away, so its check misses the
    // required key. A dictionary that had no /O when it was first read is a general one and
    // passes, as above.
    layout.DeleteValue(PdfNames::O);
    TypedTesting::CRecordingCallback owner(0);
    EXPECT_FALSE(dynamic_cast<IPdfTypifiedItem&>(layout).CheckIntegrity(owner));
    EXPECT_EQ(owner.Reports(), "0,4,O in StructureLayoutAttributes; 0,3,StructureLayoutAttributes");
    EXPECT_EQ(element.GetAttribs(2, nullptr)->GetMinVersion(), PdfVersion17);
}

} // namespace
