/*
 * Prints small PDF values with the converter and compares the text, byte for byte, in three
 * writing styles and two line endings. A helper builds the page dictionary that every style
 * prints, with a fake document supplying the target of its reference. The other tests pass no
 * document: direct values still print, while a reference raises an internal error, as do a
 * signature dictionary marked active and style or line-ending numbers out of range.
 */
#include "PdfValueToStringConverter.h"
#include "FakeDocument.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

namespace
{

using namespace Pagewright;
using ValuesTesting::CFakeDocument;

CPdfDictionary* PageDictionary(CFakeDocument& doc)
{
    CPdfValueCreator& c = doc.Creator();
    CPdfDictionary* dict = c.CreateDictionary();
    // The expected texts list the keys in the order they are set here, so reordering these calls
    // changes every one of them.
    dict->SetValue(Orv::CString("Type"), c.CreateName(Orv::CString("Page")));
    dict->SetValue(Orv::CString("Count"), c.CreateInt(3));
    CPdfArray* kids = c.CreateArray();
    kids->Add(c.CreateRef(doc.AddTarget(4, 0)));
    dict->SetValue(Orv::CString("Kids"), kids);
    return dict;
}

TEST(PdfValueToStringConverterTest, TheThreeStyles)
{
    CFakeDocument doc;
    const CPdfDictionary* dict = PageDictionary(doc);
    struct Case
    {
        TStringWritingStyle style;
        TEndOfLineSymbols endOfLine;
        const char* text;
    };
    // The compact row asks for CRLF yet its text holds no line break: the line ending shows only
    // in the other two styles.
    const Case cases[] = {
        {stringStyleCompact, endOfLineCrLf, "<</Type/Page/Count 3/Kids[4 0 R]>>"},
        {stringStyleIndented, endOfLineLf, "<<\n\t/Type /Page\n\t/Count 3\n\t/Kids\n\t[\n\t\t4 0 R\n\t]\n>>"},
        {stringStyleIndented, endOfLineCrLf,
         "<<\r\n\t/Type /Page\r\n\t/Count 3\r\n\t/Kids\r\n\t[\r\n\t\t4 0 R\r\n\t]\r\n>>"},
        {stringStyleLines, endOfLineLf, "<<\n/Type\n/Page\n/Count\n3\n/Kids\n[\n4 0 R\n]\n>>"},
    };
    for (const Case& k : cases)
    {
        CPdfValueToStringConverter printer(k.style, &doc, false, k.endOfLine);
        EXPECT_EQ(printer.Convert(*dict), k.text);
        // The same printer starts afresh for the next value.
        EXPECT_EQ(printer.Convert(*dict), k.text);
    }
}

TEST(PdfValueToStringConverterTest, InlineImageDictionaryWithoutDocument)
{
    CPdfValueCreator c;
    CPdfDictionary* dict = c.CreateDictionary();
    dict->SetValue(Orv::CString("W"), c.CreateInt(8));
    dict->SetValue(Orv::CString("D"), c.CreateArray());
    dict->GetValue(Orv::CString("D"))->AsArray()->Add(c.CreateFloat(1.0f));
    dict->GetValue(Orv::CString("D"))->AsArray()->Add(c.CreateFloat(0.25f));
    dict->SetValue(Orv::CString("IM"), c.CreateBool(true));
    // The length is explicit and covers the two bytes 61 and 29. As a literal they print as (a\))
    // with the parenthesis escaped, and in hex as <6129>.
    dict->SetValue(Orv::CString("X"), c.CreateString(reinterpret_cast<const unsigned char*>("a)"), 2));
    dict->SetValue(Orv::CString("N"), c.CreateNull());
    dict->SetValue(Orv::CString("DP"), c.CreateDictionary());
    CPdfValueToStringConverter printer(stringStyleCompact, nullptr, false, endOfLineCrLf);
    EXPECT_EQ(printer.Convert(*dict), "<</W 8/D[1 0.25]/IM true/X(a\\))/N null/DP<<>>>>");
    CPdfValueToStringConverter hex(stringStyleCompact, nullptr, true, endOfLineCrLf);
    EXPECT_EQ(hex.Convert(*dict->GetValue(Orv::CString("X"))), "<6129>");

    CPdfArray* withRef = c.CreateArray();
    withRef->Add(c.CreateRef());
    ORV_EXPECT_INTERNAL_ERROR(printer.Convert(*withRef));
    // This printer has just failed inside another array; text kept from that attempt would show up
    // before the brackets.
    EXPECT_EQ(printer.Convert(*c.CreateArray()), "[]");
}

TEST(PdfValueToStringConverterTest, RefusesWhatItCannotPrint)
{
    CPdfValueCreator c;
    CPdfDictionary* signature = c.CreateDictionary();
    signature->SetActiveSignature(true);
    CPdfValueToStringConverter printer(stringStyleCompact, nullptr, false, endOfLineLf);
    ORV_EXPECT_INTERNAL_ERROR(printer.Convert(*signature));
    // Only a cast can produce these numbers, and the constructor itself must refuse them, before
    // anything is converted.
    ORV_EXPECT_INTERNAL_ERROR(
        CPdfValueToStringConverter(stringStyleCompact, nullptr, false, static_cast<TEndOfLineSymbols>(2)));
    ORV_EXPECT_INTERNAL_ERROR(
        CPdfValueToStringConverter(static_cast<TStringWritingStyle>(3), nullptr, false, endOfLineLf));
}

} // namespace
