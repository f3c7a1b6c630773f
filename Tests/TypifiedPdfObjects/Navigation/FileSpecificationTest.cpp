/*
 * Checks file specifications and what hangs off them: embedded file streams and their parameters,
 * related files, name trees and associated files. Each test parses a small document, wraps one of
 * its dictionaries in a typed object, calls getters and setters, and then compares the
 * dictionary's printed text. That text shows both what a call wrote and what it left alone.
 * Several checks compare pointers as well, because repeated lookups must hand out the same typed
 * object.
 */
#include "NavigationTesting.h"

#include "IDecodeParamsDict.h"
#include "NamesObjectImpl.h"
#include "PdfErrors.h"
#include "PdfFileSpecification.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace NavigationTesting;

namespace
{

// Streams and objects the file specifications below refer to.
const char* const Objects = "20 0 obj <</Type/EmbeddedFile/Length 3>> stream\nabc\nendstream endobj\n"
                            "21 0 obj [(a.txt) 20 0 R] endobj\n"
                            "22 0 obj <</F 20 0 R>> endobj\n";

// Treats the fixture's own dictionary, object 5, as the file specification, so text passed to
// CTwoPages becomes its entries.
CFileSpecificationImpl& spec(CTwoPages& f)
{
    return f.item.GetTypifiedDict<CFileSpecificationImpl>(f.item.Dict(), false);
}

// Turns a stream into its object number as text, with "none" for null, so that table rows can
// state either outcome in the same column.
std::string numberOf(IEmbeddedFileStream* stream)
{
    return stream == nullptr
               ? "none"
               : std::to_string(dynamic_cast<CPdfObject*>(stream->GetObjectW())->GetRefNumber());
}

} // namespace

// GetOrCreateEF replaces whatever is unusable: a direct dictionary, a dangling reference, or an
// /EF that is no dictionary. GetOrCreateRF is narrower. It makes a stream only in the row where
// /RF/F refers to the absent object 98; a missing /RF, a string and a related-files array are left
// as they are and answered with null.
TEST(FileSpecifications, EmbeddedFileEntries)
{
    // The file specification, then: GetEF(F), GetEF(UF), GetRF(F), /EF after GetOrCreateEF(F) ("n" is the
    // new object), /RF after GetOrCreateRF(F) and what that answered.
    struct
    {
        const char* dict;
        const char* ef;
        const char* efUF;
        const char* rf;
        const char* efAfter;
        const char* rfAfter;
        const char* rfCreated;
    } const cases[] = {
        {"/EF<</F 20 0 R>>", "20", "none", "none", "<</F 20,0R>>", "<none>", "none"},
        {"/EF 22 0 R", "20", "none", "none", "22,0R", "<none>", "none"},
        {"/EF<</F<</Length 0>>>>", "none", "none", "none", "<</F n,0R>>", "<none>", "none"},
        {"/EF<</F 99 0 R>>/RF<</F 98 0 R>>", "none", "none", "none", "<</F n,0R>>", "<</F n,0R>>", "n"},
        {"/EF<</UF 20 0 R>>/RF<</F 21 0 R>>", "none", "20", "none", "<</UF 20,0R /F n,0R>>", "<</F 21,0R>>",
         "none"},
        {"/EF 5", "none", "none", "none", "<</F n,0R>>", "<none>", "none"},
        {"", "none", "none", "none", "<</F n,0R>>", "<none>", "none"},
        {"/RF<</F(x)>>", "none", "none", "none", "<</F n,0R>>", "<</F (x)>>", "none"},
    };
    for (const auto& c : cases)
    {
        CTwoPages f(c.dict, Objects);
        CFileSpecificationImpl& fs = spec(f);
        EXPECT_EQ(numberOf(fs.GetEF(EmbeddedFileF)), c.ef) << c.dict;
        EXPECT_EQ(numberOf(fs.GetEF(EmbeddedFileUF)), c.efUF) << c.dict;
        EXPECT_EQ(numberOf(fs.GetRF(EmbeddedFileF)), c.rf) << c.dict;
        // Has to be read before the create call, since a new object takes the highest number plus
        // one.
        const int next = f.image.Document().GetMaxObjectNumber() + 1;
        const std::string n = std::to_string(next);
        IEmbeddedFileStream& created = fs.GetOrCreateEF(EmbeddedFileF);
        // The second call must find the stream the first one made or found, not add another.
        EXPECT_EQ(&fs.GetOrCreateEF(EmbeddedFileF), &created) << c.dict;
        EXPECT_EQ(fs.GetEF(EmbeddedFileF), &created) << c.dict;
        // Puts the real object number in place of the "n" marker: with 23 as the next number,
        // "<</F n,0R>>" becomes "<</F 23,0R>>". Searching for "n,0R" rather than "n" keeps other
        // text intact.
        auto expand = [&](std::string text)
        {
            for (size_t at; (at = text.find("n,0R")) != std::string::npos;)
                text.replace(at, 1, n);
            return text == "n" ? n : text;
        };
        EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("EF")), expand(c.efAfter)) << c.dict;
        // In the "/EF 22 0 R" row this is the dictionary GetOrCreateEF worked through; its /F was
        // already usable, so nothing may change.
        EXPECT_EQ(f.Body(22), "<</F 20,0R>>");
        // Read again because GetOrCreateEF may have added an object, which moves the number a new
        // related stream would get.
        const int before = f.image.Document().GetMaxObjectNumber();
        IEmbeddedFileStream* related = fs.GetOrCreateRF(EmbeddedFileF);
        const std::string relatedNumber = numberOf(related);
        // Maps the answer back to the table's notation: null is "none", a newly numbered object is
        // "n", and an existing object would show its own number.
        EXPECT_EQ(relatedNumber == "none"                       ? "none"
                  : relatedNumber == std::to_string(before + 1) ? "n"
                                                                : relatedNumber,
                  std::string(c.rfCreated))
            << c.dict;
        const std::string m = std::to_string(before + 1);
        std::string rfAfter = c.rfAfter;
        if (size_t at = rfAfter.find("n,0R"); at != std::string::npos)
            rfAfter.replace(at, 1, m);
        EXPECT_EQ(f.image.Describe(f.item.Dict()->GetValue("RF")), rfAfter) << c.dict;
        EXPECT_EQ(f.Body(21), "[(a.txt) 20,0R]") << "a related-files array stays what it is";
    }
    CTwoPages f("");
    // Keys 0 and 6 are both refused. The empty dictionary checked at the end shows that the
    // refused create call wrote nothing first.
    ORV_EXPECT_INTERNAL_ERROR(spec(f).GetEF(TEmbeddedFileKey(0)));
    ORV_EXPECT_INTERNAL_ERROR(spec(f).GetOrCreateEF(TEmbeddedFileKey(6)));
    EXPECT_EQ(f.Body(5), "<<>>");
}

// /Type may be absent, but if present it must be the name EmbeddedFile; another name and a string
// of the same letters give different reports. Both callback answers must lead to the same result
// here, so a wrong /Type cannot be waved through.
TEST(FileSpecifications, EmbeddedFileStreams)
{
    struct
    {
        const char* type;
        bool passes;
        const char* reports;
    } const cases[] = {
        {"", true, ""},
        {"/Type/EmbeddedFile", true, ""},
        {"/Type/Filespec", false, "2,8,"},
        {"/Type(EmbeddedFile)", false, "2,3,"},
    };
    for (const auto& c : cases)
        for (int answer : {0, 2})
        {
            CTwoPages f(
                "",
                "20 0 obj <<" + std::string(c.type) +
                    "/Length 3/Filter/FlateDecode/Subtype/text#2Fplain/Params<<>>>> stream\nabc\nendstream "
                    "endobj\n");
            auto& stream = f.item.GetOrCreateTypifiedObject<CEmbeddedFileStream>(f.image.Object(20));
            TypedTesting::CRecordingCallback callback(answer);
            EXPECT_EQ(stream.CheckIntegrity(callback), c.passes) << c.type << " answer " << answer;
            EXPECT_EQ(callback.Reports(), c.reports) << c.type;
            // In a PDF name #2F is the escaped slash, so the getter must return the decoded form.
            EXPECT_EQ(std::string(stream.GetSubtype().c_str()), "text/plain");
        }
    // No data: a stream is required; answer 1 ends the check there.
    TypedTesting::CDocumentImage image("20 0 obj <</Type/EmbeddedFile/Foo 1>> endobj\n", PdfVersion12);
    // The holder is there to create the typed stream over object 20, which has a dictionary but no
    // stream data. The document is PDF 1.2 so that the version finding for /Type appears as well.
    TypedTesting::CTestPlain holder(image.Object(20)->GetObjectBody()->AsDict(), image.Cache());
    auto& stream = holder.GetOrCreateTypifiedObject<CEmbeddedFileStream>(image.Object(20));
    TypedTesting::CRecordingCallback stop(1);
    EXPECT_FALSE(stream.CheckIntegrity(stop));
    EXPECT_EQ(stop.Reports(), "2,7,Object: 20 0 obj");
    // Answer 2 lets the check run on to collect all the findings, and it still passes, unlike the
    // wrong /Type cases above.
    TypedTesting::CRecordingCallback goOn(2);
    EXPECT_TRUE(stream.CheckIntegrity(goOn));
    // /Type came with PDF 1.3; the stream's own minimum is PDF 1.0, its version PDF 1.3 always.
    EXPECT_EQ(goOn.Reports(),
              "2,7,Object: 20 0 obj; 1,1,Type in Object: 20 0 obj; 2,0,Foo in Object: 20 0 obj; "
              "0,4,Length in Object: 20 0 obj");
    EXPECT_EQ(stream.GetMinVersion(), PdfVersion13);
}

// The stream's filter chain and data are those of any stream: /DecodeParms stays parallel to /Filter.
TEST(FileSpecifications, EmbeddedFileStreamsAreStreamObjects)
{
    CTwoPages f("/EF<</F 20 0 R>>",
                "20 0 obj <</Type/EmbeddedFile/Length 3/Filter[/ASCIIHexDecode/FlateDecode]"
                "/DecodeParms[null<</Predictor 12/Columns 3>>]>> stream\nabc\nendstream endobj\n");
    // A cross-cast: the embedded file interface and the general stream interface are two views of
    // one object.
    auto* stream = dynamic_cast<IStreamObject*>(spec(f).GetEF(EmbeddedFileF));
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->GetFiltersCount(), 2);
    EXPECT_EQ(stream->GetFilterItem(0), ftASCIIHex);
    EXPECT_EQ(stream->GetFilterItem(1), ftFlate);
    // The null at index 0 keeps the places aligned, so the predictor dictionary belongs to filter
    // 1.
    EXPECT_EQ(stream->GetDecodeParmsItem(0), nullptr);
    auto* flate = dynamic_cast<IFlateDecodeParamsDict*>(stream->GetDecodeParmsItem(1));
    ASSERT_NE(flate, nullptr);
    EXPECT_EQ(flate->GetColumns(), 3);
    EXPECT_NE(stream->AddFilterItem(ftLZW, true), nullptr);
    // Removing the first filter must also drop its null parameter entry. If only /Filter shrank,
    // Flate would be paired with null and LZW with the predictor dictionary.
    stream->RemoveFilterItem(0);
    EXPECT_EQ(f.Body(20), "<</Type /EmbeddedFile /Length 3 /Filter [/FlateDecode /LZWDecode] "
                          "/DecodeParms [<</Predictor 12 /Columns 3>> <<>>]>>");
    ASSERT_NE(stream->GetStream(), nullptr);
    EXPECT_EQ(stream->GetStream(),
              dynamic_cast<CPdfObject*>(spec(f).GetEF(EmbeddedFileF)->GetObjectW())->GetStream());
}

TEST(FileSpecifications, ParametersAndScalars)
{
    // The name's escaped parentheses must come back as plain ones. The /UF bytes are UTF-16 with a
    // byte order mark, FEFF, followed by 00E9.
    CTwoPages f(
        "/FS/URL/F(a\\(b\\).txt)/UF<FEFF00E9>/Unix(u)/V true/AFRelationship/Schema/Desc(d)"
        "/EF<</F 20 0 R>>",
        "20 0 obj <</Length 0/Params<</Size 2.5/CreationDate(D:20240102030405+01'00')/CheckSum<00FF>>>>> "
        "stream\n\nendstream endobj\n");
    CFileSpecificationImpl& fs = spec(f);
    EXPECT_EQ(std::string(fs.GetFS().c_str()), "URL");
    EXPECT_EQ(std::string(fs.GetF().c_str()), "a(b).txt");
    EXPECT_EQ(fs.GetUF(), Orv::CUnicodeString(L"\u00e9"));
    EXPECT_EQ(text(fs.GetUnix()), "u");
    EXPECT_EQ(text(fs.GetDOS()), "");
    EXPECT_TRUE(fs.GetV());
    EXPECT_EQ(int(fs.GetAFRelationship()), -1) << "a name outside the table";
    EXPECT_EQ(text(fs.GetDesc()), "d");
    fs.SetAFRelationship(TPdfDict_FileSpecificationAFRelationship(3));
    EXPECT_EQ(int(fs.GetAFRelationship()), 3);
    // The -1 read for an unlisted name is only an answer; it cannot be written back, and neither
    // can 5.
    ORV_EXPECT_INTERNAL_ERROR(fs.SetAFRelationship(TPdfDict_FileSpecificationAFRelationship(-1)));
    ORV_EXPECT_INTERNAL_ERROR(fs.SetAFRelationship(TPdfDict_FileSpecificationAFRelationship(5)));
    fs.SetV(false);
    EXPECT_FALSE(fs.GetV());
    fs.SetFS("URL");
    EXPECT_EQ(fs.GetMinVersion(), PdfVersion13);
    EXPECT_TRUE(fs.CheckIntegrity(TypedTesting::CRecordingCallback(1)));
    IEmbeddedFileParams* params = fs.GetEF(EmbeddedFileF)->GetParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetSize(), -1) << "a real is no size";
    // The value exceeds 4294967295, so storage cut to 32 bits would return 705032704 instead.
    params->SetSize(5000000000LL);
    EXPECT_EQ(params->GetSize(), 5000000000LL) << "sizes past 4 GiB";
    Orv::CTime created;
    ASSERT_TRUE(params->GetCreationDate(created));
    // The stored time is 03:04:05 at one hour ahead, which makes 02:04:05.
    EXPECT_EQ(created, Orv::CTime(2024, 1, 2, 2, 4, 5)) << "in universal time";
    Orv::CTime modified = created;
    EXPECT_FALSE(params->GetModDate(modified));
    // Two seconds before the year ends, so a zone shift of an hour ahead would change even the
    // year.
    params->SetModDate(Orv::CTime(2025, 12, 31, 23, 59, 58));
    ASSERT_TRUE(params->GetModDate(modified));
    EXPECT_EQ(modified, Orv::CTime(2025, 12, 31, 23, 59, 58));
    Orv::CArray<unsigned char> sum;
    ASSERT_TRUE(params->GetCheckSum(sum));
    // The first byte is zero, so the length has to come from the string itself and not from a
    // terminator.
    ASSERT_EQ(sum.GetSize(), 2);
    EXPECT_EQ(sum[1], 0xFF);
}

// /Names alternates keys and values, and an index counts pairs: index 0 is the key in object 30
// with the specification in object 20, and index 2 is the key c.txt with the number 5.
TEST(FileSpecifications, EmbeddedFilesTreeHandsOutSpecifications)
{
    // Some writers store keys as indirect strings.
    CTwoPages f("/Names[30 0 R 20 0 R (b.txt)<</Type/Filespec/F(b.txt)>> (c.txt) 5]",
                "20 0 obj <</Type/Filespec/UF(a.txt)>> endobj\n30 0 obj (a.txt) endobj\n");
    auto& tree = f.item.GetTypifiedDict<CPdfNameTreeNode>(f.item.Dict(), false);
    EXPECT_EQ(text(tree.GetKey(0)), "a.txt");
    IFileSpecification* a = tree.GetFileSpecification(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(dynamic_cast<CFileSpecificationImpl*>(a)->Object(), f.image.Object(20)) << "the object form";
    EXPECT_EQ(text(a->GetUF()), "a.txt");
    IFileSpecification* b = tree.GetFileSpecification(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dynamic_cast<CFileSpecificationImpl*>(b)->Object(), nullptr) << "the dictionary form";
    EXPECT_EQ(std::string(b->GetF().c_str()), "b.txt");
    // The value is a number, so there is no specification to hand out although the key exists.
    EXPECT_EQ(tree.GetFileSpecification(2), nullptr);
    // Insertion makes a new indirect object. The key belongs between a.txt and b.txt, because '.'
    // sorts before 'b', so it must land at index 1 and push b.txt on.
    IFileSpecification& added = tree.InsertFileSpecification(Orv::CUnicodeString(L"ab.txt"));
    CPdfObject* object = dynamic_cast<CFileSpecificationImpl&>(added).Object();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(f.image.Describe(object->GetObjectBody()), "<</Type /Filespec>>");
    EXPECT_EQ(text(tree.GetKey(1)), "ab.txt") << "in key order";
    EXPECT_EQ(tree.GetFileSpecification(1), &added);
    // A damaged tree takes nothing.
    CTwoPages g("/Kids[5 0 R]");
    // Object 5 lists itself as its own child, so the tree is a loop. The insertion must fail its
    // check and leave the dictionary unchanged.
    auto& loop = g.item.GetTypifiedDict<CPdfNameTreeNode>(g.item.Dict(), false);
    ORV_EXPECT_CHECK(loop.InsertFileSpecification(Orv::CUnicodeString(L"x")), ERR_PAGEWRIGHT_INVALID_FILE);
    EXPECT_EQ(g.Body(5), "<</Kids [5,0R]>>");
}

// /AF may hold one specification or an array of them. Adding to the single form must turn it into
// an array with the existing entry first.
TEST(FileSpecifications, AssociatedFiles)
{
    CTwoPages f("/AF 20 0 R", "20 0 obj <</Type/Filespec/F(a.xml)/AFRelationship/Source>> endobj\n"
                              "21 0 obj <</Names[(b)<</Type/Filespec/F(b.xml)>>]>> endobj\n");
    EXPECT_EQ(CAssociatedFiles::Count(f.item), 1) << "a single file specification";
    IFileSpecification* single = CAssociatedFiles::Get(f.item, 0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(int(single->GetAFRelationship()), 0);
    // The object form goes in as a reference, the dictionary form as its own dictionary.
    auto& tree =
        f.item.GetTypifiedDict<CPdfNameTreeNode>(f.image.Object(21)->GetObjectBody()->AsDict(), false);
    IFileSpecification* direct = tree.GetFileSpecification(0);
    IFileSpecification& indirect = tree.InsertFileSpecification(Orv::CUnicodeString(L"c"));
    // The specification comes from inside another dictionary and has no object number, so the
    // array has to carry its contents.
    CAssociatedFiles::Add(f.item, direct);
    CAssociatedFiles::Add(f.item, &indirect);
    // The number was assigned during insertion, so the expected text is built from it rather than
    // fixed.
    const std::string number =
        std::to_string(dynamic_cast<CFileSpecificationImpl&>(indirect).Object()->GetRefNumber());
    EXPECT_EQ(f.Body(5), "<</AF [20,0R <</Type /Filespec /F (b.xml)>> " + number + ",0R]>>");
    // Reading the array back gives the very objects that were added, whichever form they were
    // stored in.
    EXPECT_EQ(CAssociatedFiles::Get(f.item, 1), direct);
    EXPECT_EQ(CAssociatedFiles::Get(f.item, 2), &indirect);
    ORV_EXPECT_INTERNAL_ERROR(CAssociatedFiles::Add(f.item, nullptr));
    CTwoPages other("");
    IFileSpecification* foreign = CAssociatedFiles::Get(f.item, 0);
    // A specification from one document cannot be attached in another. The refusal must come
    // before any write, so the other dictionary stays empty and has nothing at index 0.
    ORV_EXPECT_INTERNAL_ERROR(CAssociatedFiles::Add(other.item, foreign));
    EXPECT_EQ(other.Body(5), "<<>>");
    EXPECT_EQ(CAssociatedFiles::Get(other.item, 0), nullptr);
}
