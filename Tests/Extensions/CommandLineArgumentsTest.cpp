// Command-line words, options, abbreviations and response files.

#include "CommandLineArguments.h"

#include "TextTools.h"

#include "Orv/FileSystem.h"
#include "Orv/Files.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<Orv::CUnicodeString> texts(const CCommandLineArguments& arguments)
{
    std::vector<Orv::CUnicodeString> t;
    for (int i = 0; i < arguments.Count(); ++i)
        t.push_back(arguments.Item(i).GetText());
    return t;
}

using Words = std::vector<Orv::CUnicodeString>;

TEST(CommandLineArguments, SplitsWords)
{
    const struct
    {
        const wchar_t* Line;
        Words Expected;
    } cases[] = {
        {L"", {}},
        {L"  \t ", {}},
        {L"  a  b ", {L"a", L"b"}},
        {L"a\"b c\"d", {L"ab cd"}},
        {L"\"a\"\"b\"", {L"a\"b"}},
        {L"\"\" x", {L"", L"x"}},
        {L"\"\"\"\"", {L"\""}},
        {L"\"open  rest", {L"open  rest"}},
        {L"a\\\"b c", {L"a\\b c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(CCommandLineArguments(c.Line, 0)), c.Expected) << OrvTesting::Utf8(c.Line);
}

TEST(CommandLineArguments, SplitsOptions)
{
    const struct
    {
        const wchar_t* Text;
        const wchar_t* Name;
        const wchar_t* Value;
    } cases[] = {
        {L"-", L"", L"-"},
        {L"/", L"", L"/"},
        {L"-out:", L"out", L""},
        {L"/a:b:c", L"a", L"b:c"},
        {L"-:x", L":x", L""},
        {L"plain", L"", L"plain"},
        {L"/NoLogo", L"NoLogo", L""},
    };
    for (const auto& c : cases)
    {
        const CCommandLineArgument a(c.Text);
        EXPECT_EQ(a.GetName(), Orv::CUnicodeString(c.Name)) << OrvTesting::Utf8(c.Text);
        EXPECT_EQ(a.GetValue(), Orv::CUnicodeString(c.Value)) << OrvTesting::Utf8(c.Text);
    }
    EXPECT_FALSE(CCommandLineArgument(L"plain").NameIs(L"plain", L""));
}

TEST(CommandLineArguments, MatchesAbbreviations)
{
    for (const wchar_t* yes : {L"h", L"he", L"HEL", L"help"})
        EXPECT_TRUE(CCommandLineArgument::StringIs(yes, L"Help", L"H")) << OrvTesting::Utf8(yes);
    for (const wchar_t* no : {L"helpme", L"", L"x"})
        EXPECT_FALSE(CCommandLineArgument::StringIs(no, L"Help", L"H")) << OrvTesting::Utf8(no);
    EXPECT_TRUE(CCommandLineArgument::StringIs(L"nologo", L"NoLogo", L""));
    EXPECT_FALSE(CCommandLineArgument::StringIs(L"nolog", L"NoLogo", L""));
    ORV_EXPECT_INTERNAL_ERROR(CCommandLineArgument::StringIs(L"a", L"", L""));
    ORV_EXPECT_INTERNAL_ERROR(CCommandLineArgument::StringIs(L"a", L"Help", L"Helpme"));
    ORV_EXPECT_INTERNAL_ERROR(CCommandLineArgument::StringIs(L"a", L"Help", L"x"));
}

TEST(CommandLineArguments, EditsTheList)
{
    CCommandLineArguments list(L"b c", 0);
    list.InsertAt(CCommandLineArgument(L"a"), 0);
    list.InsertAt(CCommandLineArgument(L"d"), list.Count());
    EXPECT_EQ(texts(list), (Words{L"a", L"b", L"c", L"d"}));
    list.Delete(1);
    CCommandLineArguments copy;
    list.CopyTo(copy);
    list.CopyTo(list);
    EXPECT_EQ(texts(copy), (Words{L"a", L"c", L"d"}));
    ORV_EXPECT_INTERNAL_ERROR(list.Item(3));
    ORV_EXPECT_INTERNAL_ERROR(list.InsertAt(CCommandLineArgument(L"x"), 5));
    ORV_EXPECT_INTERNAL_ERROR(list.Delete(-1));
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CommandLineArguments, ReadsResponseFiles)
{
    const Orv::CUnicodeString inner = Orv::TempFile::New(L"inner", L"rsp");
    const Orv::CUnicodeString outer = Orv::TempFile::New(L"outer", L"rsp");
    SharedToolset::WriteTextFile(inner, L"\"x y\" \xE9\r\n-z", 65001);
    SharedToolset::WriteTextFile(outer, L"b @" + inner + L" c", 1200);
    EXPECT_EQ(
        texts(CCommandLineArguments(L"a @" + outer + L" @@d @ e", CCommandLineArguments::ResponseFiles)),
        (Words{L"a", L"b", L"x y", L"\xE9", L"-z", L"c", L"@d", L"@", L"e"}));
    EXPECT_EQ(texts(CCommandLineArguments(L"@" + outer, 0)), (Words{L"@" + outer}));

    // A file that names itself, directly or through another, is refused.
    SharedToolset::WriteTextFile(inner, L"@" + outer, 65001);
    ORV_EXPECT_CHECK(CCommandLineArguments(L"@" + outer, CCommandLineArguments::ResponseFiles),
                     ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP);
    // A chain of distinct files may be as deep as the bound, no deeper.
    std::vector<Orv::CUnicodeString> chain;
    for (int i = 0; i <= CCommandLineArguments::MaxResponseFileDepth; ++i)
        chain.push_back(Orv::TempFile::New(L"chain", L"rsp"));
    for (size_t i = 0; i < chain.size(); ++i)
        SharedToolset::WriteTextFile(chain[i], i + 1 < chain.size() ? L"@" + chain[i + 1] : L"end", 65001);
    EXPECT_EQ(texts(CCommandLineArguments(L"@" + chain[1], CCommandLineArguments::ResponseFiles)),
              (Words{L"end"}));
    ORV_EXPECT_CHECK(CCommandLineArguments(L"@" + chain[0], CCommandLineArguments::ResponseFiles),
                     ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP);
    for (const Orv::CUnicodeString& file : chain)
        Orv::TempFile::Delete(file);
    Orv::TempFile::Delete(inner);
    Orv::TempFile::Delete(outer);
    ORV_EXPECT_FILE_EXCEPTION(CCommandLineArguments(L"@" + inner, CCommandLineArguments::ResponseFiles),
                              Orv::CFileException::fileNotFound);
}

} // namespace
