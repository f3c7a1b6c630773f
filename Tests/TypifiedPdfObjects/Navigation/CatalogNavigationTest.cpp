// The catalog's outline root, names dictionary, open action and associated files, and the page's
// associated files.

#include "NavigationTesting.h"

#include "CatalogObjectImpl.h"
#include "ICatalogObject.h"
#include "PageObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;

namespace
{

// A catalog (1) over the given entries, the page-tree root (2), one page (3) and more objects.
struct CCatalog
{
    // The entries follow /Pages in the catalog's dictionary. Objects 1 to 3 are taken, so those in
    // "more" start at 4, as in CCatalog("/Names 4 0 R", "4 0 obj ...").
    explicit CCatalog(const std::string& entries, const std::string& more = "")
        : image("1 0 obj <</Type/Catalog/Pages 2 0 R" + entries +
                ">> endobj\n"
                "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
                "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources<<>>>> endobj\n" +
                more)
    {
        // Catalog() takes its object from the cache's root, so the root has to be set before any
        // test calls it.
        image.Cache().SetRoot(image.Object(1));
    }
    ICatalogObject& Catalog() { return *image.Cache().GetRoot(); }
    IPageObject& Page() { return *image.Document().GetPage(0); }
    // The object the catalog entry references, as "n" (or the entry itself when it is no reference).
    std::string Entry(const char* key)
    {
        // The value is described without following a reference: "/Names 4 0 R" gives "4,0R", while
        // a direct array gives its own text.
        const CPdfValue* value = image.Object(1)->GetObjectBody()->AsDict()->GetValue(key);
        return image.Describe(value);
    }
    std::string BodyOfEntry(const char* key)
    {
        // Follows the reference to the object's body. A direct or absent entry gives "<no
        // reference>", so a test that compares the body also proves that the entry is a reference.
        CPdfValue* value = image.Object(1)->GetObjectBody()->AsDict()->GetValue(key);
        CPdfObject* object = value != nullptr && value->GetValueType() == pdfRef
                                 ? value->AsRef()->GetObjectW(&image.Document())
                                 : nullptr;
        return object != nullptr ? image.Describe(object->GetObjectBody()) : "<no reference>";
    }

    TypedTesting::CDocumentImage image;
};

} // namespace

TEST(CatalogNavigation, OutlineRoot)
{
    CCatalog absent("");
    EXPECT_EQ(absent.Catalog().GetOutlineRoot(), nullptr);
    // Creating adds a new object with just /Type and points the catalog at it. Later calls of
    // either getter must return that same root and not make another.
    IOutlineRootObject& made = absent.Catalog().GetOrCreateOutlineRoot();
    EXPECT_EQ(absent.BodyOfEntry("Outlines"), "<</Type /Outlines>>");
    EXPECT_EQ(absent.Catalog().GetOutlineRoot(), &made);
    EXPECT_EQ(&absent.Catalog().GetOrCreateOutlineRoot(), &made);

    CCatalog direct("/Outlines<</Count 0/Foo 1>>");
    EXPECT_EQ(direct.Catalog().GetOutlineRoot(), nullptr) << "only a reference counts";
    // The direct dictionary becomes the body of an object of its own. Its entries are kept as they
    // are: no /Type is added, unlike in the newly made root above.
    direct.Catalog().GetOrCreateOutlineRoot();
    EXPECT_EQ(direct.BodyOfEntry("Outlines"), "<</Count 0 /Foo 1>>") << "the entries move along";

    // The document check reaches the outline root from the catalog.
    CCatalog checked("/Outlines 4 0 R", "4 0 obj <</Type/Outlines/Foo 1>> endobj\n");
    // /Foo is no outline entry and stands in object 4, so its report shows that the check followed
    // the reference. The text is searched for and not compared whole, which leaves room for other
    // reports.
    TypedTesting::CRecordingCallback callback(2);
    checked.image.Cache().CheckStructureIntegrity(callback);
    EXPECT_NE(callback.Reports().find("2,0,Foo in Object: 4 0 obj"), std::string::npos) << callback.Reports();
}

TEST(CatalogNavigation, NamesDictionary)
{
    CCatalog absent("");
    EXPECT_EQ(absent.Catalog().GetNames(), nullptr);
    INamesObject& made = absent.Catalog().GetOrCreateNames();
    // A newly made names dictionary is empty, without a /Type.
    EXPECT_EQ(absent.BodyOfEntry("Names"), "<<>>");
    EXPECT_EQ(absent.Catalog().GetNames(), &made);

    // Unlike the outline root, a direct names dictionary can be read in place. GetOrCreateNames
    // still moves it into an object of its own, and from then on the test works with "moved" and
    // leaves "before" alone.
    CCatalog direct("/Names<</Dests<</Names[(a)[3 0 R/Fit]]>>>>");
    INamesObject* before = direct.Catalog().GetNames();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before->GetDests(), nullptr);
    EXPECT_EQ(before->GetDests()->GetNamesCount(), 1);
    INamesObject& moved = direct.Catalog().GetOrCreateNames();
    EXPECT_EQ(direct.BodyOfEntry("Names"), "<</Dests <</Names [(a) [3,0R /Fit]]>>>>");
    EXPECT_EQ(direct.Catalog().GetNames(), &moved);
    EXPECT_EQ(&direct.Catalog().GetOrCreateNames(), &moved);

    CCatalog referenced("/Names 4 0 R", "4 0 obj <</EmbeddedFiles<</Names[]>>>> endobj\n");
    ASSERT_NE(referenced.Catalog().GetNames(), nullptr);
    EXPECT_NE(referenced.Catalog().GetNames()->GetEmbeddedFiles(), nullptr);
    // An entry that is already a reference stays as it is: the same names object comes back and
    // the catalog still says 4,0R.
    EXPECT_EQ(&referenced.Catalog().GetOrCreateNames(), referenced.Catalog().GetNames());
    EXPECT_EQ(referenced.Entry("Names"), "4,0R");
    // Another tree's root becomes the embedded files.
    IPdfNameTreeNode& dests = moved.GetOrCreateDests();
    // The pairs then appear under both keys, so /Dests does not lose its tree.
    moved.SetEmbeddedFiles(&dests);
    EXPECT_EQ(direct.BodyOfEntry("Names"),
              "<</Dests <</Names [(a) [3,0R /Fit]]>> /EmbeddedFiles <</Names [(a) [3,0R /Fit]]>>>>");
    ORV_EXPECT_INTERNAL_ERROR(moved.SetEmbeddedFiles(nullptr));
    // This node belongs to the document of "referenced", and a node of another document is refused
    // just as null is.
    ORV_EXPECT_INTERNAL_ERROR(moved.SetEmbeddedFiles(&referenced.Catalog().GetNames()->GetOrCreateDests()));
}

TEST(CatalogNavigation, OpenActionAsDestination)
{
    // The catalog starts with a JavaScript action, to show that setting a destination replaces the
    // whole entry.
    CCatalog f("/OpenAction<</S/JavaScript/JS(x)>>");
    CPageDest dest;
    dest.type = PageDestXYZ;
    dest.left = 10;
    dest.top = 700;
    // A field named in nullFields is written as null: left 10 and top 700 appear as numbers, the
    // zoom as null.
    dest.nullFields = PageDestZoom;
    f.Catalog().SetOpenActionAsDest(f.Page(), dest);
    EXPECT_EQ(f.Entry("OpenAction"), "[3,0R /XYZ 10 700 null]");
}

TEST(CatalogNavigation, AssociatedFilesOfCatalogAndPage)
{
    CCatalog f("/AF[4 0 R]", "4 0 obj <</Type/Filespec/F(data.xml)/AFRelationship/Data>> endobj\n");
    ICatalogObject& catalog = f.Catalog();
    EXPECT_EQ(catalog.GetAFCount(), 1);
    IFileSpecification* data = catalog.GetAF(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(int(data->GetAFRelationship()), 1);
    IPageObject& page = f.Page();
    EXPECT_EQ(page.GetAFCount(), 0);
    // An index past the end gives null and no error, here on a page that has no /AF at all.
    EXPECT_EQ(page.GetAF(0), nullptr);
    // The page had no /AF, so adding creates the array. It stores a reference to object 4 and no
    // copy, which is why GetAF(0) below returns the very pointer the catalog gave.
    page.AddAF(data);
    EXPECT_EQ(page.GetAFCount(), 1);
    EXPECT_EQ(page.GetAF(0), data) << "the same file specification, through its object";
    // The text from /AF to the end of the body is compared, so the new key has to be the page's
    // last entry.
    EXPECT_EQ(f.image.Body(3).substr(f.image.Body(3).find("/AF")), "/AF [4,0R]>>");
    ORV_EXPECT_INTERNAL_ERROR(catalog.AddAF(nullptr));
}
