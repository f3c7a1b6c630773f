/*
 * Checks two services that translate between PostScript glyph names and characters, both created
 * by their registered names. The first is tested in both directions and then for a round trip over
 * a range of characters; the second only from name to character.
 */
#include "AdobeSupport/PostscriptNames.h"

#include "Orv/Registry.h"

#include <gtest/gtest.h>

namespace
{

Orv::CPtr<AdobeSupport::IPostscriptNames> service()
{
    return Orv::DynamicPtrCast<AdobeSupport::IPostscriptNames>(
        Orv::DoCreateObject(L"Export.AdobeSupport.PostscriptNamesClass"));
}

TEST(GlyphNames, NamesGiveTheirCharactersByTheListAndTheUniForms)
{
    const Orv::CPtr<AdobeSupport::IPostscriptNames> names = service();
    ASSERT_NE(names.Get(), nullptr);
    // Hex digits must be upper case, so uni20AC is read and uni20ac is not. A suffix after a dot
    // is dropped, as in A.sc. Surrogates, values above 10FFFF and names that stand for several
    // characters, such as uni004100420043, give 0.
    const std::pair<const char*, unsigned> cases[] = {
        {"A", 0x41},
        {"quoteright", 0x2019},
        {"Euro", 0x20AC},
        {"fi", 0xFB01},
        {"Asmall", 0xF761},
        {"uni20AC", 0x20AC},
        {"u1F600", 0x1F600},
        {"A.sc", 0x41},
        {"uni20ac", 0},
        {"uniD800", 0},
        {"u110000", 0},
        {"nosuchglyph", 0},
        {"", 0},
        {"uni004100420043", 0},
        {"dalethatafpatah", 0},
    };
    for (const auto& [name, character] : cases)
        EXPECT_EQ(unsigned(names->GetUnicode(Orv::CString(name))), character) << name;
}

TEST(GlyphNames, CharactersGiveThePreferredNameOrTheUniForm)
{
    const Orv::CPtr<AdobeSupport::IPostscriptNames> names = service();
    // Above FFFF the name is padded to six digits, u01F600, although the lookup also reads u1F600.
    // Zero and surrogates have no name.
    const std::pair<unsigned, const char*> cases[] = {
        {0x41, "A"},          {0x20AC, "Euro"}, {0x2019, "quoteright"}, {0xE000, "uniE000"},
        {0x1F600, "u01F600"}, {0, ""},          {0xD800, ""},
    };
    for (const auto& [character, name] : cases)
        EXPECT_EQ(names->GetName(wchar_t(character)), Orv::CString(name)) << character;
    // Every preferred name leads back to its character.
    for (unsigned c = 0x20; c < 0x3000; ++c)
    {
        // The range ends below the surrogates, whose empty names could not lead back.
        EXPECT_EQ(unsigned(names->GetUnicode(names->GetName(wchar_t(c)))), c) << c;
    }
}

TEST(GlyphNames, TheFontCodeNameTakesASlash)
{
    auto names =
        Orv::DynamicPtrCast<Fonts::IPostscriptNames>(Orv::DoCreateObject(L"FontSupport.PostscriptNames"));
    ASSERT_NE(names.Get(), nullptr);
    // The slash is optional: both spellings give the same character.
    EXPECT_EQ(names->NameToUnicode("/germandbls"), 0xDFu);
    EXPECT_EQ(names->NameToUnicode("germandbls"), 0xDFu);
    EXPECT_EQ(names->NameToUnicode("/.notdef"), 0u);
}

} // namespace
