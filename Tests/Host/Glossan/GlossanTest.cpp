/*
 * Checks the Glossan text and language helpers against fixed expected values: UTF-8 conversion,
 * SASLprep, language names and code pages, Arabic shaping, mirrored brackets and letter lookup.
 * Where many inputs are tried, a test walks a local table and uses EXPECT checks, so one failing
 * row doesn't hide the later ones. Byte strings from the library pass through Bytes before they
 * are compared. The tests share no state and can run in any order.
 */
#include "Glossan/Languages.h"
#include "Glossan/Unicode.h"
#include "Glossan/UnicodeProperties.h"

#include "OrvTesting/OrvTesting.h"

#include <string>

namespace
{

// The length is passed on explicitly so that a zero byte inside the string survives: "a\0b" comes
// back as three bytes, where a copy from the pointer alone would end after the "a".
std::string Bytes(const Orv::CString& s)
{
    return std::string(s.c_str(), size_t(s.GetLength()));
}

} // namespace

TEST(Utf16ToUtf8, EncodesCharactersPairsAndLoneSurrogates)
{
    struct
    {
        // Where wchar_t has 32 bits, U+1F600 can be held as one unit or as the pair D83D DE00, and
        // both must give the same four bytes. The pair combines as 0x3D << 10 = 0xF400, plus
        // 0x200, plus 0x10000 = 0x1F600.
        Orv::CUnicodeString text;
        std::string utf8;
    } const cases[] = {
        {L"", ""},
        {L"Owner", "Owner"},
        {L"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {L"\u20ac\u65e5", "\xe2\x82\xac\xe6\x97\xa5"},
        {Orv::CUnicodeString(L"\U0001F600"), "\xf0\x9f\x98\x80"},
        {Orv::CUnicodeString(L"\xD83D\xDE00"), "\xf0\x9f\x98\x80"}, // a pair held as two units
        {Orv::CUnicodeString(L"a\xD800z"), "a\xed\xa0\x80z"},       // a lone surrogate keeps its form
        {Orv::CUnicodeString(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(Unicode::Utf16ToUtf8(c.text)), c.utf8);
}

TEST(SaslPrep, FollowsTheExamplesOfRfc4013)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* prepared; // null: refused
    } const cases[] = {
        {L"I\u00adX", L"IX"},       // soft hyphen mapped to nothing
        {L"user", L"user"},         // no transformation
        {L"USER", L"USER"},         // case preserved
        {L"\u00aa", L"a"},          // NFKC
        {L"\u2168", L"IX"},         // NFKC
        {L"\u0007", nullptr},       // prohibited character
        {L"\u0627\u0031", nullptr}, // bidirectional rule violated
        {L"a\u00a0b", L"a b"},      // a non-ASCII space becomes a space
        {L"", L""},
        {L"p\u00e4ss\u00a8", L"p\u00e4ss \u0308"}, // NFKC of the diaeresis
    };
    for (const auto& c : cases)
    {
        // The seed text shows what a refusal does to the output: a refused input must return false
        // and leave "unchanged" in place.
        Orv::CUnicodeString prepared = L"unchanged";
        const bool accepted = Unicode::SaslPrep(c.text, prepared);
        // Acceptance is read from the pointer and not from the text. The empty input expects L"",
        // so it counts as accepted and must replace the seed with an empty string.
        EXPECT_EQ(accepted, c.prepared != nullptr) << Bytes(Unicode::Utf16ToUtf8(c.text));
        EXPECT_EQ(prepared, Orv::CUnicodeString(c.prepared != nullptr ? c.prepared : L"unchanged"));
    }
}

TEST(Languages, TheUserLanguageIsEnglishWithTheWindowsLatinPage)
{
    EXPECT_EQ(Languages::GetUserDefaultLanguage(), 0x0409);
    EXPECT_EQ(Languages::GetCodePage(Languages::GetUserDefaultLanguage(), Languages::CodePageAnsi), 1252);
    for (auto [language, page] :
         {std::pair{0x0407, 1252}, {0x0411, 932}, {0x0412, 949}, {0x0804, 936}, {0x0404, 950}})
        EXPECT_EQ(Languages::GetCodePage(Languages::TLanguageId(language), 0), page) << language;
    // An unknown kind of page raises an internal error instead of returning some default page.
    ORV_EXPECT_INTERNAL_ERROR(Languages::GetCodePage(0x0409, 7));
}

TEST(Languages, PasswordsNarrowedWithTheUserPageMatchCodePageZero)
{
    // Readers narrow with the user language's page and writers with page 0: they must agree.
    const Orv::CUnicodeString password = L"caf\u00e9 \u20ac\u0153";
    const int page = Languages::GetCodePage(Languages::GetUserDefaultLanguage(), 0);
    EXPECT_EQ(Bytes(Orv::CString(password, page)), Bytes(Orv::CString(password, 0)));
    // The comparison above would also pass if both sides were wrong alike, so the bytes are pinned
    // here. In page 1252 the e acute is E9, the euro sign 80 and the oe ligature 9C; Latin-1 has
    // no code for the last two.
    EXPECT_EQ(Bytes(Orv::CString(password, page)), "caf\xe9 \x80\x9c");
}

TEST(UnicodeProperties, MirrorsShapesAndKnowsLetters)
{
    EXPECT_EQ(Unicode::GetMirroredPair(L'('), L')');
    EXPECT_EQ(Unicode::GetMirroredPair(L'\u00bb'), L'\u00ab');
    // Zero means that the character has no mirrored partner.
    EXPECT_EQ(Unicode::GetMirroredPair(L'a'), 0);

    struct
    {
        // A string and not a single character, because lam followed by alef is shaped as one
        // ligature, FEFB. Text without a shaped form gives 0, as do the empty string and a pair
        // such as "ab" that forms no ligature.
        const wchar_t* text;
        Unicode::TSymbolPosition position;
        wchar_t form;
    } const cases[] = {
        {L"\u0628", Unicode::SymbolIsolated, 0xFE8F},
        {L"\u0628", Unicode::SymbolInitial, 0xFE91},
        {L"\u0628", Unicode::SymbolMedial, 0xFE92},
        {L"\u0628", Unicode::SymbolFinal, 0xFE90},
        {L"\u0627", Unicode::SymbolFinal, 0xFE8E},
        {L"\u0644\u0627", Unicode::SymbolIsolated, 0xFEFB},
        {L"\u06CC", Unicode::SymbolInitial, 0xFBFE}, // its forms lie in the presentation forms A
        {L"\u4E2D", Unicode::SymbolMedial, 0},
        {L"a", Unicode::SymbolInitial, 0},
        {L"", Unicode::SymbolIsolated, 0},
        {L"ab", Unicode::SymbolIsolated, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Unicode::GetShapedForm(c.text, c.position), c.form) << int(c.position);

    const Unicode::CCharacterTable& letters = Unicode::GetLetters();
    EXPECT_TRUE(letters.Contains(L'a'));
    EXPECT_TRUE(letters.Contains(L'\u0628'));
    EXPECT_TRUE(letters.Contains(L'\u65e5'));
    EXPECT_FALSE(letters.Contains(L'1'));
    EXPECT_FALSE(letters.Contains(L' '));
    EXPECT_FALSE(letters.Contains(wchar_t(0x1F600)));
}

TEST(Languages, NamesLanguagesAndCodePages)
{
    EXPECT_EQ(Languages::GetId("English"), 0x0409);
    EXPECT_EQ(Languages::GetId("Japanese"), 0x0411);
    // An unknown name gives 0, which IsValidId must therefore refuse below.
    EXPECT_EQ(Languages::GetId("Klingon"), 0);
    EXPECT_TRUE(Languages::IsValidId(0x0409));
    EXPECT_TRUE(Languages::IsValidId(0x0804));
    EXPECT_FALSE(Languages::IsValidId(0));
    EXPECT_FALSE(Languages::IsValidId(255));
    EXPECT_EQ(CodePages::GetId("Chinese_Simpl_GB"), 936);
    EXPECT_EQ(CodePages::GetId("Chinese_Trad_Big"), 950);
    EXPECT_EQ(CodePages::GetId("Nowhere"), 0);
    // Ties the two tables together: the page found through the language must be the one found
    // through its name, 936.
    EXPECT_EQ(Languages::GetCodePage(0x0804, Languages::CodePageAnsi), CodePages::GetId("Chinese_Simpl_GB"));
}
