/*
 * Checks that optional-content dictionaries parsed from short PDF text read and write the entries
 * expected of them. Most tests wrap one dictionary, call the wrapper through Item() and compare
 * its answers or the text from Body(). The test of new groups needs a whole catalog instead,
 * because adding a group to a configuration's order also changes the /OCGs array of the properties
 * around it.
 */
#include "../../Document/DictionariesTesting.h"

#include "CatalogObjectImpl.h"
#include "OptionalContentImpl.h"
#include "PdfObject.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Pagewright;
using DictionariesTesting::CWrapped;

namespace
{

using CConfiguration = CWrapped<COptionalContentConfigurationDictionariesImpl>;
using CProperties = CWrapped<COptionalContentPropertiesImpl>;

TEST(OptionalContent, BaseStates)
{
    struct
    {
        const char* dict;
        int state;
    } const cases[] = {{"<</BaseState /Unchanged>>", -1}, {"<</BaseState /OFF>>", 1}, {"<<>>", -1}};
    // Reading gives -1 both for /Unchanged and for a missing key, so this value does not tell the
    // two apart.
    for (const auto& c : cases)
    {
        CConfiguration f(c.dict);
        EXPECT_EQ(int(f.Item().GetBaseState()), c.state) << c.dict;
    }
    CConfiguration f("<<>>");
    // Value 0 is written as /ON, the counterpart of the 1 read from /OFF; -1 has no name to write,
    // so the setter must refuse it.
    f.Item().SetBaseState(static_cast<TPdfDict_OptionalContentConfigurationDictionaries>(0));
    EXPECT_EQ(f.Body(), "<</BaseState /ON>>");
    ORV_EXPECT_INTERNAL_ERROR(
        f.Item().SetBaseState(static_cast<TPdfDict_OptionalContentConfigurationDictionaries>(-1)));
}

TEST(OptionalContent, Order)
{
    CConfiguration f("<</Order [2 0 R [2 0 R] (Label)] /Name (Default)>>", "2 0 obj <</Type /OCG>> endobj\n");
    // The count takes in all three entries, but only the reference to a group yields one: the
    // nested array at 1 and the label at 2 answer null, so a loop over the count must test each
    // result.
    EXPECT_EQ(f.Item().GetOrderCount(), 3);
    EXPECT_NE(f.Item().GetOrder(0), nullptr);
    EXPECT_EQ(std::as_const(f.Item()).GetOrder(0), f.Item().GetOrder(0));
    EXPECT_EQ(f.Item().GetOrder(1), nullptr);
    EXPECT_EQ(f.Item().GetOrder(2), nullptr);
    EXPECT_EQ(f.Item().GetMinVersion(), PdfVersion15); // /Order is of PDF 1.5
    EXPECT_EQ(f.Reports(f.Item()), "");
    ORV_EXPECT_INTERNAL_ERROR(f.Item().AddOrder(nullptr));
}

TEST(OptionalContent, NewGroupsAreListedInTheProperties)
{
    TypedTesting::CDocumentImage image(
        "1 0 obj <</Type /Catalog /OCProperties <</OCGs [] /D <<>>>>>> endobj\n");
    image.Cache().SetRoot(image.Object(1));
    auto* catalog = dynamic_cast<ICatalogObject*>(image.Cache().GetRoot());
    IOptionalContentProperties* properties = catalog->GetOCProperties();
    ASSERT_NE(properties, nullptr);
    // Without an argument AddOrder makes the group itself and also lists it in /OCGs, which
    // started empty, hence the count of 1.
    IOptionalContentGroup* added = properties->GetD()->AddOrder();
    EXPECT_EQ(properties->GetOCGsCount(), 1);
    EXPECT_EQ(properties->GetOCGs(0), added);
    properties->GetD()->AddOrder(added); // listed once
    EXPECT_EQ(properties->GetOCGsCount(), 1);
    EXPECT_EQ(properties->GetD()->GetOrderCount(), 2);
    EXPECT_EQ(image.Describe(added->GetObjectW() != nullptr
                                 ? dynamic_cast<CPdfObject*>(added->GetObjectW())->GetObjectBody()
                                 : nullptr),
              "<</Type /OCG>>");
}

TEST(OptionalContent, Properties)
{
    CProperties f("<<>>");
    IOptionalContentGroup* group = f.Item().AddOCGs();
    EXPECT_EQ(f.Item().GetOCGsCount(), 1);
    EXPECT_EQ(f.Item().GetOCGs(0), group);
    EXPECT_EQ(std::as_const(f.Item()).GetOCGs(0), group);
    IOptionalContentConfigurationDictionaries* d = f.Item().GetOrCreateD();
    EXPECT_EQ(f.Item().GetOrCreateD(), d);
    EXPECT_EQ(std::as_const(f.Item()).GetD(), d);
    EXPECT_NE(f.Body().find("/D <<>>"), std::string::npos);
    group->SetName(L"Layer");
    EXPECT_EQ(std::string(Orv::Str(group->GetName()).c_str()), "Layer");
    EXPECT_EQ(group->GetMinVersion(), PdfVersion15);
    EXPECT_EQ(f.Reports(*group), "");
    TypedTesting::CRecordingCallback callback(2);
    // A group in a PDF 1.4 document is reported, since groups need PdfVersion15.
    CProperties old("<<>>", "", PdfVersion14);
    old.Item().AddOCGs()->CheckIntegrity(callback);
    EXPECT_NE(callback.Reports().find("1,2,OptionalContentGroup"), std::string::npos);
}

} // namespace
