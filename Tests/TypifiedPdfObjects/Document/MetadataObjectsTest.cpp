/*
 * Wraps PDF source text in typed objects for metadata streams, output intents and mark
 * information, then compares what they read, write and report. A CWrapped fixture parses the text
 * as object 1; its optional arguments add further objects and set the document version that the
 * version reports depend on. Bodies and reports are compared as whole strings, so the order in
 * which keys are set and findings are made is part of what is expected.
 */
#include "DictionariesTesting.h"

#include "MetadataObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;

namespace
{

const Orv::CString Key("K");

// A holder dictionary (object 1) whose key K the framework's templates fill.
class CHolder : public TPdfTypifiedDictImpl<IPdfTypifiedItem>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Holder"; }
};

TEST(MetadataObject, MadeWithItsTypeAndCheckedForItsStream)
{
    CWrapped<CHolder> f("<<>>");
    // The key is missing, so this call makes a new object, numbered 2 after the holder, and fills
    // in /Type and /Subtype.
    CMetadataObjectImpl& metadata = f.Item().GetOrCreateTypifiedObject<CMetadataObjectImpl>(Key);
    EXPECT_EQ(f.image.Describe(metadata.Dict()), "<</Type /Metadata /Subtype /XML>>");
    // The new object has a dictionary but neither stream data nor /Length yet, so the check
    // reports the object itself and then the missing key.
    EXPECT_EQ(f.Reports(metadata), "2,7,Object: 2 0 obj; 0,4,Length in Object: 2 0 obj");
    // Equal addresses show that a second call finds the stored object instead of putting another
    // in its place.
    EXPECT_EQ(&f.Item().GetOrCreateTypifiedObject<CMetadataObjectImpl>(Key), &metadata);
    EXPECT_EQ(metadata.GetAsStreamObject(), static_cast<IStreamObject*>(&metadata));
}

TEST(MetadataObject, ClassAndVersionChecks)
{
    // An indirect /Subtype fails the class check although object 2 holds the right name; it gets
    // the same report as a missing /Type. The short filter name /Fl draws no report, while the
    // unknown key /Foo does.
    const struct
    {
        const char* dict;
        int version;
        const char* reports;
    } cases[] = {
        {"<</Type/Metadata/Subtype/XML/Length 3>>", PdfVersion14, ""},
        {"<</Subtype/XML/Length 3>>", PdfVersion14, "0,3,Object: 1 0 obj"},
        {"<</Type/Metadata/Subtype 2 0 R/Length 3>>", PdfVersion14, "0,3,Object: 1 0 obj"},
        {"<</Type/Metadata/Subtype/XML/Length 3>>", PdfVersion13, "1,2,Object: 1 0 obj"},
        {"<</Type/Metadata/Subtype/XML/Length 3/Filter/Fl/Foo 1>>", PdfVersion17,
         "2,0,Foo in Object: 1 0 obj"},
    };
    for (const auto& c : cases)
    {
        // The data "abc" is three bytes long, in step with /Length 3, so the length adds nothing
        // to the expected reports.
        CWrapped<CMetadataObjectImpl> f(std::string(c.dict) + " stream\nabc\nendstream",
                                        "2 0 obj /XML endobj\n", c.version);
        CMetadataObjectImpl* metadata = f.Object<CMetadataObjectImpl>();
        ASSERT_NE(metadata, nullptr);
        EXPECT_EQ(f.Reports(*metadata), c.reports) << c.dict;
    }
    CWrapped<CMetadataObjectImpl> f(
        "<</Type/Metadata/Subtype/XML/Length 3/Filter/FlateDecode>> stream\nabc\nendstream");
    const IStreamObject* stream = f.Object<CMetadataObjectImpl>()->GetAsStreamObject();
    EXPECT_EQ(stream->GetFiltersCount(), 1);
    EXPECT_EQ(stream->GetFilterItem(0), ftFlate);
    // This minimum agrees with the row above that is reported under PdfVersion13 and passes under
    // PdfVersion14.
    EXPECT_EQ(f.Object<CMetadataObjectImpl>()->GetMinVersion(), PdfVersion14);
}

TEST(OutputIntents, SubtypesStringsAndChecks)
{
    // A name that is not known gives -2; a missing /S, or one that is a string and not a name,
    // gives -1.
    const std::pair<const char*, int> types[] = {
        {"<</S/GTS_PDFA1>>", 1},  {"<</S/GTS_PDFX>>", 0}, {"<</S/ISO_PDFE1>>", 2},
        {"<</S/GTS_PDFE1>>", -2}, {"<<>>", -1},           {"<</S(GTS_PDFA1)>>", -1},
    };
    for (const auto& [dict, type] : types)
    {
        CWrapped<COutputIntentsDictImpl> f(dict);
        EXPECT_EQ(f.Item().GetType(), type) << dict;
    }

    CWrapped<COutputIntentsDictImpl> f("<<>>");
    IOutputIntentsDict& intent = f.Item();
    intent.SetType(OutputIntentPDFA1);
    intent.SetOutputConditionIdentifier("sRGB IEC61966-2.1");
    intent.SetInfo("sRGB");
    EXPECT_EQ(f.Body(), "<</S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB)>>");
    EXPECT_EQ(intent.GetOutputConditionIdentifier(), "sRGB IEC61966-2.1");
    EXPECT_EQ(intent.GetInfo(), "sRGB");
    // The known types run from 0 to 2, so 3 is the first value the setter must refuse.
    ORV_EXPECT_INTERNAL_ERROR(intent.SetType(static_cast<TOutputIntentsType>(3)));
    // /S and the identifier are already set, so after the filling the check must find nothing.
    intent.FillRequiredFields();
    EXPECT_EQ(f.Reports(intent), "");

    // /Type may be absent, but when present it must be /OutputIntent: the plural form is reported.
    // With /Type alone, each of the two required keys is reported.
    const struct
    {
        const char* dict;
        int version;
        const char* reports;
    } checks[] = {
        {"<</Type/OutputIntents/S/GTS_PDFA1/OutputConditionIdentifier(x)>>", PdfVersion17,
         "0,3,OutputIntents"},
        {"<</S/GTS_PDFA1/OutputConditionIdentifier(x)>>", PdfVersion17, ""},
        {"<</Subtype/OutputIntent/S/GTS_PDFA1/OutputConditionIdentifier(x)>>", PdfVersion17,
         "2,0,Subtype in OutputIntents"},
        {"<</Type/OutputIntent>>", PdfVersion17,
         "0,4,S in OutputIntents; 0,4,OutputConditionIdentifier in OutputIntents"},
        {"<</S/GTS_PDFA1/OutputConditionIdentifier(x)>>", PdfVersion13, "1,2,OutputIntents"},
    };
    for (const auto& c : checks)
    {
        CWrapped<COutputIntentsDictImpl> g(c.dict, "", c.version);
        EXPECT_EQ(g.Reports(g.Item()), c.reports) << c.dict;
    }
    // Object 9 does not exist and 5 is not a string; both getters answer an empty string instead
    // of failing.
    CWrapped<COutputIntentsDictImpl> dangling("<</Info 9 0 R/OutputConditionIdentifier 5>>");
    EXPECT_EQ(dangling.Item().GetInfo(), "");
    EXPECT_EQ(dangling.Item().GetOutputConditionIdentifier(), "");
}

TEST(MarkInfo, MarkedAndVersions)
{
    // Only a boolean counts, given directly or through a reference; the string (true) reads as
    // false.
    const std::pair<const char*, bool> cases[] = {{"<</Marked true>>", true},
                                                  {"<</Marked(true)>>", false},
                                                  {"<<>>", false},
                                                  {"<</Marked 2 0 R>>", true}};
    for (const auto& [dict, marked] : cases)
    {
        CWrapped<CMarkInfoDictImpl> f(dict, "2 0 obj true endobj\n");
        EXPECT_EQ(f.Item().GetMarked(), marked) << dict;
    }
    CWrapped<CMarkInfoDictImpl> f("<</Marked(true)>>", "", PdfVersion13);
    // Setting replaces the value of the wrong kind under the same key, so no second /Marked
    // appears.
    f.Item().SetMarked(true);
    EXPECT_EQ(f.Body(), "<</Marked true>>");
    EXPECT_EQ(f.Reports(f.Item()), "1,1,Marked in MarkInfo; 1,2,MarkInfo");
    // At PdfVersion15 the dictionary itself passes and only /Suspects is too new. The key raises
    // the minimum version by being there, even with the value false.
    CWrapped<CMarkInfoDictImpl> later("<</Suspects false>>", "", PdfVersion15);
    EXPECT_EQ(later.Reports(later.Item()), "1,1,Suspects in MarkInfo");
    EXPECT_EQ(later.Item().GetMinVersion(), PdfVersion16);
}

} // namespace
