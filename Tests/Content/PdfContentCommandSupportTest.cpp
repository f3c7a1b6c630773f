#include "PdfContentCommandSupport.h"
#include "ContentDescription.h"
#include "ContentStreamParser.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Pagewright;

namespace
{

// The lexemes of a text on a stack that does not know their bytes, as a bare supplier gives them.
struct CStack
{
    explicit CStack(const std::string& text)
        : bytes(text), lexer(new CPdfSyntaxParser(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  int(bytes.size()))),
          document(CPdfDocumentWrappers::CreateDocument(nullptr)), stack(document.Get(), nullptr)
    {
        while (CPdfLexeme* lexeme = lexer->NextLexeme())
            stack.Push(lexeme);
    }
    std::string bytes;
    Orv::CPtr<CPdfSyntaxParser> lexer;
    Orv::CPtr<CPdfDocument> document;
    CPdfContentCommandSupport stack;
};

bool failsAsBadStream(const std::function<void()>& pop)
{
    try
    {
        pop();
    }
    catch (Orv::CException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

} // namespace

TEST(PdfContentCommandSupport, ColourPopsGiveEightBitsPerComponentClamped)
{
    const struct
    {
        const char* operands;
        bool rgb;
        unsigned color;
    } cases[] = {
        {"0.5", false, 0x808080u},
        {"1 0 0", true, 0xFFu},
        {"0 1 0.5", true, 0x80FF00u},
        // Outside 0 to 1 a component is clamped, not wrapped round in its 8 bits.
        {"1.5", false, 0xFFFFFFu},
        {"-0.2 2 1", true, 0xFFFF00u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operands);
        CStack s(c.operands);
        EXPECT_EQ(c.rgb ? s.stack.GetColorRGB() : s.stack.GetColorGray(), c.color);
        EXPECT_TRUE(s.stack.IsEmpty());
    }
    EXPECT_TRUE(failsAsBadStream([] { CStack("1 0").stack.GetColorRGB(); }));
    EXPECT_TRUE(failsAsBadStream([] { CStack("/N").stack.GetColorGray(); }));
}

TEST(PdfContentCommandSupport, RenderModeRoundsAndRefusesWhatIsNoMode)
{
    EXPECT_EQ(CStack("2.6").stack.GetRenderMode(), TTextRenderingMode(3));
    EXPECT_EQ(CStack("4").stack.GetRenderMode(), TTextRenderingMode(4));
    // The mode would count as 0; refused, the operator is kept as it was read.
    EXPECT_TRUE(failsAsBadStream([] { CStack("9").stack.GetRenderMode(); }));
    EXPECT_TRUE(failsAsBadStream([] { CStack("-1").stack.GetRenderMode(); }));
}

TEST(PdfContentCommandSupport, NumbersMatricesNamesAndStrings)
{
    CTransformationMatrix m;
    CStack("1 0 0 1 10 20").stack.GetMatrix(m);
    EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.e, m.f}), std::vector<float>({1, 0, 0, 1, 10, 20}));
    CStack scn("0.2 0.4 /P0");
    Orv::CString pattern;
    Orv::CArray<float> values;
    scn.stack.GetSCN(pattern, values);
    EXPECT_EQ(pattern, "P0");
    EXPECT_EQ(values.GetSize(), 2);
    EXPECT_FLOAT_EQ(values[0], 0.2f);
    // Numbers down to the first other lexeme, which goes as well.
    CStack numbers("(s) /N 1 2");
    values.RemoveAll();
    numbers.stack.GetArrayOfNumbers(values);
    EXPECT_EQ(values.GetSize(), 2);
    EXPECT_EQ(numbers.stack.GetCount(), 1);
    // A pop of the wrong kind takes its lexeme off and fails.
    CStack wrong("/F1 (x)");
    EXPECT_TRUE(failsAsBadStream([&] { wrong.stack.GetNumber(); }));
    EXPECT_EQ(wrong.stack.GetName(), "F1");
    EXPECT_TRUE(failsAsBadStream([&] { wrong.stack.GetName(); }));
}

TEST(PdfContentCommandSupport, ValueByteStreamAndStackAsString)
{
    CStack value("/P <</MCID 3>>");
    EXPECT_EQ(value.stack.GetTextForms(), "/P << /MCID 3 >> ");
    const CPdfValue* name = value.stack.GetValue();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValueType(), pdfName);
    EXPECT_EQ(value.stack.GetCount(), 4);
    EXPECT_EQ(value.stack.GetValue()->GetValueType(), pdfDict);
    EXPECT_EQ(value.stack.GetValue(), nullptr);
    EXPECT_EQ(value.stack.GetStackAsString(), "");

    CStack text("1 (a) /N [ true ]");
    EXPECT_EQ(text.stack.GetStackAsString(), "1 (a) /N [ true ] ");
    EXPECT_TRUE(text.stack.IsEmpty());

    // Inline-image data, which have no text form, stand as their bytes.
    CStack image("ID ab\x01 EI");
    EXPECT_EQ(image.stack.GetCount(), 3);
    Orv::CArray<unsigned char> bytes;
    image.stack.Pop();
    image.stack.GetByteStream(bytes);
    EXPECT_EQ(std::string(bytes.GetData(), bytes.GetData() + bytes.GetSize()), "ab\x01");
    bytes.RemoveAll();
    EXPECT_TRUE(failsAsBadStream([&] { image.stack.GetByteStream(bytes); }));
    CStack empty("");
    empty.stack.GetByteStream(bytes);
    EXPECT_EQ(bytes.GetSize(), 0);
    CStack data("ID x EI");
    data.stack.Pop();
    EXPECT_EQ(data.stack.GetStackAsString(), "ID x ");
    EXPECT_TRUE(failsAsBadStream([] { CPdfContentCommandSupport::checkContentIntegrity(false); }));
}

namespace
{

// The content a parser over a bare supplier (no bytes to keep as read) makes of the text.
std::string overBareSupplier(const std::string& text)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(reinterpret_cast<const unsigned char*>(text.data()), int(text.size())));
    CPdfLexemesBufferedSupplier supplier(lexer);
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    CContentStreamParser(document.Get(), content, supplier).Parse();
    return ContentTesting::Describe(*content);
}

std::string undefined(const char* text)
{
    return std::string("page-1({") + text + "}) p0 t0\n";
}

} // namespace

// Over a supplier alone an operator kept as text is two undefined items, the operands' text forms and
// the operator's, as the typed pops leave them.
TEST(ContentStreamParser, OverABareSupplierOperatorsKeptAsTextAreTheirTextForms)
{
    const struct
    {
        const char* data;
        std::string items;
    } cases[] = {
        {"/GS1 gs", undefined("/GS1 ") + undefined("gs")},
        // The failing pop took the string off.
        {"(x) Tf", undefined("") + undefined("Tf")},
        {"sc", undefined("") + undefined("sc")},
        {"/P <</MCID 3>> BDC", undefined("/P << /MCID 3 >> ") + undefined("BDC")},
        // A real's text form has three fraction digits: the reason streams are kept as read.
        {"0.0625 0 d0", undefined("0.063 0 ") + undefined("d0")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(overBareSupplier(c.data), c.items);
    }
}
