/*
 * Checks how typed wrappers compare a dictionary with their table of known keys: unknown, too new
 * or missing keys, a wrong class name, and stream data that is missing or unwanted. CheckIntegrity
 * passes each finding to a callback, whose answer decides whether the check goes on and what it
 * returns. The recording callback gives scripted answers and keeps the findings as text, so the
 * tests can compare their order as well as the result. Most cases sit in one table run by a
 * parameterized test; the tests after it cover minimum versions, a version-dependent value check
 * and streams.
 */
#include "TestWrappers.h"
#include "TypedTesting.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace TypedTesting;

namespace
{

enum TKind
{
    Catalog,
    UriAction,
    FileSpec,
    Plain
};

struct CCheckCase
{
    const char* name;
    TKind kind;
    const char* dict;
    // The minor number of the document's PDF version, so 6 means 1.6. A key is reported when its
    // own number is larger: Version, a key of 1.4, is reported at 3 but not at 4.
    int version;
    // For a key finding, 0 goes on and 1 stops with false. For the closing finding about the
    // wrapper as a whole it is the reverse: 0 fails and 1 passes. The case with answer 2 needs
    // both to go through, since 2 neither stops at the key nor fails at the end.
    int answer;
    // Findings in the order they were made, joined by semicolons. Keys present come first in
    // dictionary order, then missing required keys, then the finding about the wrapper itself.
    const char* reports;
    bool result;
    // Counted from zero, so 1 means the second finding; -1 matches none and leaves the general
    // answer in force.
    int answerAtIndex = -1; // this report gets answer 1
};

// Changing the order of the checks breaks these cases even if the same findings are made. In
// "answer 0 reports everything", Foo and Bar come first as they stand in the dictionary, and the
// missing Pages follows.
const CCheckCase CheckCases[] = {
    {"valid catalog", Catalog, "<</Type/Catalog/Pages 2 0 R>>", 7, 0, "", true},
    {"unknown key", Catalog, "<</Type/Catalog/Pages 2 0 R/Foo 1>>", 7, 0, "2,0,Foo in Object: 1 0 obj", true},
    {"key newer than the document", Catalog, "<</Type/Catalog/Pages 2 0 R/Version/1.4>>", 3, 0,
     "1,1,Version in Object: 1 0 obj", true},
    {"key as old as the document", Catalog, "<</Type/Catalog/Pages 2 0 R/Version/1.4>>", 4, 0, "", true},
    {"key of no 1.x version", Catalog, "<</Type/Catalog/Pages 2 0 R/AF[]>>", 7, 0,
     "1,1,AF in Object: 1 0 obj", true},
    {"missing required key", Catalog, "<</Type/Catalog>>", 7, 0, "0,4,Pages in Object: 1 0 obj", true},
    {"missing required key stops on 1", Catalog, "<</Type/Catalog>>", 7, 1, "0,4,Pages in Object: 1 0 obj",
     false},
    {"dangling reference counts as present", Catalog, "<</Type/Catalog/Pages 99 0 R>>", 7, 0, "", true},
    {"wrong class fails on 0", Catalog, "<</Type/Page/Pages 2 0 R>>", 7, 0, "0,3,Object: 1 0 obj", false},
    {"wrong class passes on 1", Catalog, "<</Type/Page/Pages 2 0 R>>", 7, 1, "0,3,Object: 1 0 obj", true},
    {"answer 0 reports everything", Catalog, "<</Foo 1/Bar 2/Type/Catalog>>", 7, 0,
     "2,0,Foo in Object: 1 0 obj; 2,0,Bar in Object: 1 0 obj; 0,4,Pages in Object: 1 0 obj", true},
    {"answer 1 stops at the first finding", Catalog, "<</Foo 1/Bar 2/Type/Catalog>>", 7, 1,
     "2,0,Foo in Object: 1 0 obj", false},
    {"answer 1 to the second finding stops there", Catalog, "<</Foo 1/Bar 2/Type/Catalog/Pages 2 0 R>>", 7, 0,
     "2,0,Foo in Object: 1 0 obj; 2,0,Bar in Object: 1 0 obj", false, 1},
    {"shared action row newer than the document", UriAction, "<</S/URI/URI(http://a)/Next 3 0 R>>", 1, 0,
     "1,1,Next in Action", true},
    {"own minimum above the document fails on 0", UriAction, "<</S/URI/URI(http://a)>>", 0, 0,
     "1,1,URI in Action; 1,2,Action", false},
    {"own minimum above the document passes on 1", UriAction, "<</S/URI/URI(http://a)>>", 0, 2,
     "1,1,URI in Action; 1,2,Action", true},
    {"required keys of both row lists", UriAction, "<</Type/Action>>", 7, 0,
     "0,4,S in Action; 0,4,URI in Action; 0,3,Action", false},
    {"optional class name absent", FileSpec, "<</F(a.txt)>>", 7, 0, "", true},
    {"optional class name wrong", FileSpec, "<</Type/Other/F(a.txt)>>", 7, 0, "0,3,FileSpec", false},
    {"file spec key of 1.7 in 1.6", FileSpec, "<</Type/Filespec/UF(a)/Desc(d)>>", 6, 0, "1,1,UF in FileSpec",
     true},
    {"empty table accepts anything, any version", Plain, "<</Anything 1/Else 2>>", 9, 0, "", true},
};

class KeyTableCheck : public testing::TestWithParam<CCheckCase>
{
};

// Runs a case on a fresh image, so no cached wrapper carries over to the next one.
TEST_P(KeyTableCheck, ReportsAndAnswer)
{
    const CCheckCase& c = GetParam();
    // Object 2 exists so that Pages 2 0 R leads somewhere; the dangling case uses 99 instead.
    CDocumentImage image(std::string("1 0 obj ") + c.dict + " endobj\n2 0 obj <<>> endobj\n", c.version);
    // The owner wraps an empty dictionary and serves only as the way to the typed getters.
    CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
    CRecordingCallback callback(c.answer, c.answerAtIndex, 1);
    CPdfDictionary* dict = image.Object(1)->GetObjectBody()->AsDict();
    bool result = false;
    switch (c.kind)
    {
    case Catalog:
        // The catalog is wrapped through its object, so its reports name the object number. The
        // other kinds are wrapped as bare dictionaries, and their reports give a class name such
        // as Action.
        result = owner.GetTypifiedObject<CTestCatalog>(image.Object(1))->CheckIntegrity(callback);
        break;
    case UriAction:
        result = owner.GetTypifiedDict<CTestUriAction>(dict, false).CheckIntegrity(callback);
        break;
    case FileSpec:
        result = owner.GetTypifiedDict<CTestFileSpec>(dict, false).CheckIntegrity(callback);
        break;
    case Plain:
        result = owner.GetTypifiedDict<CTestPlain>(dict, false).CheckIntegrity(callback);
        break;
    }
    EXPECT_EQ(callback.Reports(), c.reports);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTableCheck, testing::ValuesIn(CheckCases),
                         [](const testing::TestParamInfo<CCheckCase>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs names to be unique, so two case names must not differ in
                             // punctuation alone.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Looks at which keys are present, not at what they lead to: object 2 is not in these images. For
// the action with Next, the wrapper's own minimum is 1 and Next needs 2, so the answer is 2. Keys
// outside the table, such as Foo and X, add nothing.
TEST(KeyTable, MinimumVersionIsTheLargestOfKeysPresentAndOwnMinimum)
{
    struct
    {
        TKind kind;
        const char* dict;
        int expected;
    } cases[] = {
        {Catalog, "<</Type/Catalog/Pages 2 0 R/Foo 1>>", 0},
        {Catalog, "<</Type/Catalog/Version/1.4/Foo 1>>", 4},
        {UriAction, "<</S/URI>>", 1},                // own minimum
        {UriAction, "<</S/URI/Next 2 0 R/X 1>>", 2}, // a shared row
        {Plain, "<</AF 1>>", 0},                     // no table, no keys counted
    };
    for (const auto& c : cases)
    {
        CDocumentImage image(std::string("1 0 obj ") + c.dict + " endobj\n");
        CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
        CPdfDictionary* dict = image.Object(1)->GetObjectBody()->AsDict();
        // -1 is no valid answer, so it cannot pass for an expected result.
        int version = -1;
        if (c.kind == Catalog)
            version = owner.GetTypifiedObject<CTestCatalog>(image.Object(1))->GetMinVersion();
        else if (c.kind == UriAction)
            version = owner.GetTypifiedDict<CTestUriAction>(dict, false).GetMinVersion();
        else
            version = owner.GetTypifiedDict<CTestPlain>(dict, false).GetMinVersion();
        EXPECT_EQ(version, c.expected) << c.dict;
    }
}

// Version 9 raises here because the catalog has table rows to compare with it. A wrapper with an
// empty table passes at the same version, as the last case of the table shows.
TEST(KeyTable, DocumentVersionOutsideTheCodesIsOurFault)
{
    CDocumentImage image("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n", 9);
    CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
    CRecordingCallback callback(0);
    CTestCatalog* catalog = owner.GetTypifiedObject<CTestCatalog>(image.Object(1));
    ORV_EXPECT_INTERNAL_ERROR(catalog->CheckIntegrity(callback));
}

TEST(KeyTable, VersionDependentValueCheck)
{
    CDocumentImage image("1 0 obj <</S/URI/URI(a)>> endobj\n", 3);
    CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
    CTestUriAction& action =
        owner.GetTypifiedDict<CTestUriAction>(image.Object(1)->GetObjectBody()->AsDict(), false);
    CRecordingCallback goOn(0);
    // The document is 1.3, so a false value checked against 1.4 is reported, and the answer 0
    // still lets it pass. A true value, or a minimum of 1.3, makes no report, which is why the
    // text below holds a single finding.
    EXPECT_TRUE(action.CheckBoolForVersion(false, PdfVersion14, goOn, PdfNames::URI));
    EXPECT_TRUE(action.CheckBoolForVersion(true, PdfVersion14, goOn, PdfNames::URI));
    EXPECT_TRUE(action.CheckBoolForVersion(false, PdfVersion13, goOn, PdfNames::URI));
    EXPECT_EQ(goOn.Reports(), "1,1,URI in Action");
    CRecordingCallback stop(1);
    // The same finding with answer 1 makes the check fail.
    EXPECT_FALSE(action.CheckBoolForVersion(false, PdfVersion14, stop, PdfNames::URI));
}

TEST(KeyTable, StreamPresence)
{
    CDocumentImage image("3 0 obj <<>> endobj\n");
    CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
    CTestNode* node = owner.GetTypifiedObject<CTestNode>(image.Object(3));
    CRecordingCallback stop(1);
    // Object 3 has no stream. Not expecting one is fine and makes no report, so the one recorded
    // finding comes from the next call, which demands a stream.
    EXPECT_TRUE(node->CheckStreamPresence(false, stop));
    EXPECT_FALSE(node->CheckStreamPresence(true, stop));
    EXPECT_EQ(stop.Reports(), "2,7,Object: 3 0 obj");
    CRecordingCallback goOn(0);
    EXPECT_TRUE(node->CheckStreamPresence(true, goOn));
}

} // namespace

namespace
{

// A stream-like wrapper: its object must have stream data.
class CTestStream : public TPdfTypifiedObjectImpl<CTestStream, ITestObject>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    // CheckIntegrity has to consult this, so a wrapper class states its need once and callers do
    // not check streams themselves.
    TStreamNeed StreamNeed() const override { return StreamRequired; }
};

// Crosses both wrapper classes with an object that has a stream and one that has none. A missing
// stream and an unwanted one give the same kind of report, and with answer 1 both fail.
TEST(KeyTable, StreamPresenceOfRealObjects)
{
    CDocumentImage image("3 0 obj <</Length 2>> stream\nab\nendstream endobj\n4 0 obj <<>> endobj\n");
    CTestPlain owner(image.Document().GetValueCreator().CreateDictionary(), image.Cache());
    struct
    {
        // Chooses the wrapper class: true takes the one that requires a stream, false takes
        // CTestNode, which must not have one.
        bool stream;
        int number;
        const char* reports;
        bool result;
    } cases[] = {
        {true, 3, "", true},
        {true, 4, "2,7,Object: 4 0 obj", false},
        {false, 3, "2,7,Object: 3 0 obj", false},
        {false, 4, "", true},
    };
    for (const auto& c : cases)
    {
        // A new callback for each case keeps earlier reports out of the comparison, while the
        // image and its wrapper cache are shared.
        CRecordingCallback stop(1);
        const bool result =
            c.stream ? owner.GetTypifiedObject<CTestStream>(image.Object(c.number))->CheckIntegrity(stop)
                     : owner.GetTypifiedObject<CTestNode>(image.Object(c.number))->CheckIntegrity(stop);
        EXPECT_EQ(stop.Reports(), c.reports) << c.number;
        EXPECT_EQ(result, c.result) << c.number;
    }
}

} // namespace
