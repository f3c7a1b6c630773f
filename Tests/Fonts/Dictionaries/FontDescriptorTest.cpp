/*
 * Runs a font descriptor wrapper over small PDF dictionaries given as text, and checks both what
 * its getters return and what its setters leave behind. Each test builds a wrapped descriptor,
 * with further indirect objects in an optional second string, calls it through Item() and reads
 * keys back as compact text through At. The descriptor is object 1, which is At's default number,
 * so the extra objects start at 2.
 */
#include "FontsTesting.h"

#include "FontDescriptorDictImpl.h"
#include "FontFileObjectImpl.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;
using FontsTesting::At;

namespace
{

using CDescriptor = CWrapped<CFontDescriptorDictImpl>;

TEST(FontDescriptor, WeightsFlagsAndMetricsRead)
{
    // Integer and real numbers are accepted alike. A missing key, a name and a reference to the
    // undefined object 9 all fall back to 400.
    const std::pair<const char*, int> weights[] = {
        {"<<>>", 400},
        {"<</FontWeight 700>>", 700},
        {"<</FontWeight 700.0>>", 700},
        {"<</FontWeight /Bold>>", 400},
        {"<</FontWeight 9 0 R>>", 400},
    };
    for (const auto& [dict, weight] : weights)
    {
        CDescriptor f(dict);
        EXPECT_EQ(f.Item().GetFontWeight(), weight) << dict;
    }
    // StemV is followed through its reference to the number 80. CapHeight holds a name and XHeight
    // is absent, and both read as 0.
    CDescriptor f("<</Flags 32 /Ascent 718 /Descent -207.5 /CapHeight /Foo /StemV 2 0 R>>",
                  "2 0 obj 80 endobj\n");
    EXPECT_EQ(f.Item().GetFlags(), 32u);
    EXPECT_EQ(f.Item().GetAscent(), 718.0);
    EXPECT_EQ(f.Item().GetDescent(), -207.5);
    EXPECT_EQ(f.Item().GetCapHeight(), 0.0);
    EXPECT_EQ(f.Item().GetStemV(), 80.0);
    EXPECT_EQ(f.Item().GetXHeight(), 0.0);
    f.Item().SetAscent(718.25);
    EXPECT_EQ(At(f, "Ascent"), "718.25");
    EXPECT_EQ(CDescriptor("<<>>").Item().GetFlags(), 0u);
}

TEST(FontDescriptor, FontFilesAreReferencedStreams)
{
    // FontFile and FontFile3 refer to streams, while FontFile2 is a direct dictionary. Object 2
    // has no /Length3, which reads as -1 rather than 0.
    CDescriptor f("<</FontFile 2 0 R /FontFile2 <</Length1 5>> /FontFile3 3 0 R>>",
                  "2 0 obj <</Length1 10 /Length2 20>> stream\nabc\nendstream endobj\n"
                  "3 0 obj <</Subtype /Type1C>> stream\nabc\nendstream endobj\n");
    CFontDescriptorDictImpl& descriptor = f.Item();
    ASSERT_NE(descriptor.GetFontFile(), nullptr);
    EXPECT_EQ(descriptor.GetFontFile()->GetLength1(), 10);
    EXPECT_EQ(descriptor.GetFontFile()->GetLength2(), 20);
    EXPECT_EQ(descriptor.GetFontFile()->GetLength3(), -1);
    EXPECT_EQ(descriptor.GetFontFile2(), nullptr); // a direct value holds no program
    // FontFile was read before this call and FontFile3 is first read after it, so both orders are
    // covered.
    descriptor.BuildTypifiedChildren();
    ASSERT_NE(descriptor.GetFontFile3(), nullptr);
    EXPECT_EQ(descriptor.GetFontFile3()->GetType(), FontFile3Type1C);

    // The second call has to find the object made by the first and return the same wrapper, not
    // make another.
    IFontFile2Object* created = descriptor.GetOrCreateFontFile2();
    EXPECT_EQ(descriptor.GetOrCreateFontFile2(), created);
    // The direct dictionary becomes the new object's value.
    EXPECT_EQ(f.image.Describe(dynamic_cast<CFontFileObjectImpl*>(created)->Dict()), "<</Length1 5>>");
    EXPECT_NE(At(f, "FontFile2").find("R"), std::string::npos);
    // Null removes the key, which At shows as "". The neighbouring FontFile3 entry has to stay as
    // it was.
    descriptor.SetFontFile(nullptr);
    EXPECT_EQ(At(f, "FontFile"), "");
    EXPECT_EQ(At(f, "FontFile3"), "3,0R");
    EXPECT_EQ(descriptor.SetFontFile3(descriptor.GetFontFile3()), descriptor.GetFontFile3());
}

TEST(FontDescriptor, FontFile3SubtypesAndCharSet)
{
    // Subtype names are compared with case, so /type1c gives -1 just as a missing subtype does.
    const std::pair<const char*, int> types[] = {{"<</Subtype /Type1C>>", 0},
                                                 {"<</Subtype /OpenType>>", 2},
                                                 {"<</Subtype /type1c>>", -1},
                                                 {"<<>>", -1}};
    for (const auto& [dict, type] : types)
    {
        CDescriptor f("<</FontFile3 2 0 R>>",
                      std::string("2 0 obj ") + dict + " stream\nx\nendstream endobj\n");
        EXPECT_EQ(f.Item().GetFontFile3()->GetType(), type) << dict;
    }
    CDescriptor f("<</FontFile3 2 0 R /CharSet (/a/b)>>", "2 0 obj <<>> stream\nx\nendstream endobj\n");
    // The subtype is written to the stream's own dictionary, hence the object number 2 passed to
    // At.
    f.Item().GetFontFile3()->SetType(FontFile3CIDFontType0C);
    EXPECT_EQ(At(f, "Subtype", 2), "/CIDFontType0C");
    EXPECT_EQ(f.Item().GetCharSet(), Orv::CString("/a/b"));
    // An empty string removes the key instead of storing an empty value.
    f.Item().SetCharSet(Orv::CString());
    EXPECT_EQ(At(f, "CharSet"), "");
}

TEST(FontDescriptor, CIDSetAndChecks)
{
    CDescriptor f(
        "<</Type /Font /FontName /A /Flags 4 /ItalicAngle 0 /Style <</Panose <00>>> /Lang /ja /FD <<>>>>");
    // The CID font keys are known; the wrong /Type is a class failure.
    EXPECT_EQ(f.Reports(f.Item()), "0,3,FontDescriptor");
    // After the deletion the plain getter must return null, not the wrapper it gave before.
    IStreamObject* cidSet = f.Item().GetOrCreateCIDSet();
    EXPECT_EQ(f.Item().GetCIDSet(), cidSet);
    f.Item().DeleteCIDSet();
    EXPECT_EQ(f.Item().GetCIDSet(), nullptr);
}

} // namespace
