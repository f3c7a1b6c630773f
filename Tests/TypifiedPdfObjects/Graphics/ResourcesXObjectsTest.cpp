/*
 * Checks how XObjects are fetched from a resources dictionary by name or position, and how a page
 * reaches its thumbnail and transparency group. The wrapper is chosen by the target's /Subtype,
 * and a target of unknown subtype, or one that cannot be resolved, reads as null.
 */
#include "../Document/DictionariesTesting.h"

#include "IXObjectObject.h"
#include "PageObjectImpl.h"
#include "PdfObject.h"
#include "ResourcesDictImpl.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using DictionariesTesting::CWrapped;

namespace
{

TEST(ResourcesXObjects, TypedBySubtype)
{
    // /Direct has a dictionary in place of a reference and object 9 does not exist, so neither
    // yields an XObject.
    CWrapped<CResourcesDictImpl> f(
        "<</XObject <</Im1 2 0 R /Fm1 3 0 R /Ps 4 0 R /Foo 5 0 R /Direct <<>> /Gone 9 0 "
        "R>>>>",
        "2 0 obj <</Subtype /Image>> endobj\n3 0 obj <</Subtype /Form>> endobj\n"
        "4 0 obj <</Subtype /PS>> endobj\n5 0 obj <</Subtype /Foo>> endobj\n");
    struct
    {
        const char* name;
        int type;
    } const cases[] = {{"Im1", 0},     {"Fm1", 1},   {"Ps", 2},   {"Foo", -1},
                       {"Direct", -1}, {"Gone", -1}, {"None", -1}};
    for (const auto& c : cases)
    {
        IXObjectObject* xobject = f.Item().GetXObject(c.name);
        EXPECT_EQ(xobject == nullptr ? -1 : int(xobject->GetType()), c.type) << c.name;
    }
    int typed = 0;
    // The overload taking a position must agree with the one by name: only Im1, Fm1 and Ps count,
    // which makes 3.
    for (int p = f.Item().GetXObjectFirstPosition(); p != -1; p = f.Item().GetXObjectNextPosition(p))
        typed += f.Item().GetXObject(p) != nullptr;
    EXPECT_EQ(typed, 3);
}

TEST(ResourcesXObjects, GetOrCreateAndSet)
{
    CWrapped<CResourcesDictImpl> f("<<>>");
    IXObjectObject* form = f.Item().GetOrCreateXObject("Fm0", static_cast<TXObjectType>(1));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetType(), 1);
    // The same name and type give back the same wrapper; another type under that name replaces the
    // entry with a new XObject.
    EXPECT_EQ(f.Item().GetOrCreateXObject("Fm0", static_cast<TXObjectType>(1)), form);
    IXObjectObject* image = f.Item().GetOrCreateXObject("Fm0", static_cast<TXObjectType>(0));
    EXPECT_EQ(image->GetType(), 0);
    EXPECT_NE(image, form);
    // An unknown type gives null, and the body below shows that the image entered under Fm0 is
    // gone as well.
    EXPECT_EQ(f.Item().GetOrCreateXObject("Fm0", static_cast<TXObjectType>(7)), nullptr);
    EXPECT_EQ(f.Body(), "<</XObject <<>>>>");
    // The image wrapper outlives the removal of its entry and can be entered again under another
    // name.
    f.Item().SetXObject("X", image);
    EXPECT_EQ(f.Item().GetXObject("X"), image);
    // Null removes the entry here, but the emptied /XObject dictionary stays.
    f.Item().SetXObject("X", nullptr);
    EXPECT_EQ(f.Body(), "<</XObject <<>>>>");
}

TEST(ResourcesXObjects, PageThumbAndGroup)
{
    CWrapped<CPageObjectImpl> f("<</Type /Page /Thumb 2 0 R /Group <</S /Transparency /CS /DeviceCMYK>>>>",
                                "2 0 obj <</Type /XObject /Subtype /Image /Width 8>> endobj\n"
                                "3 0 obj <</Type /Page /Group <</S (Transparency)>>>> endobj\n");
    CPageObjectImpl& page = *f.Object<CPageObjectImpl>(1);
    ASSERT_NE(page.GetThumb(), nullptr);
    EXPECT_EQ(page.GetThumb()->GetWidth(), 8);
    ASSERT_NE(page.GetGroup(), nullptr);
    EXPECT_EQ(page.GetGroup()->GetCS(), csDeviceCMYK);
    CPageObjectImpl& other = *f.Object<CPageObjectImpl>(3);
    // /S is given as a string, not a name, so this is not taken for a transparency group.
    EXPECT_EQ(other.GetGroup(), nullptr);
    EXPECT_EQ(other.GetThumb(), nullptr);
    other.GetOrCreateThumb();
    EXPECT_NE(other.GetThumb(), nullptr);
}

} // namespace
