/*
 * Runs the document information wrapper over small PDFs built in memory, checking what it reads,
 * what it writes into the dictionary and what it reports. Each CInfo owns its document, and the
 * wrapper obtained from it comes from that document's cache, so the fixture must outlive the
 * references taken from it. Setters are checked against the serialized body of object 1, getters
 * against UTF-8 text.
 */
#include "DictionariesTesting.h"

#include "DocumentInfoObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace DictionariesTesting;
using OrvTesting::Utf8;

namespace
{

using CInfo = CWrapped<CDocumentInfoObjectImpl>;

TEST(DocumentInfo, TextRoundTripsWithItsStoredForm)
{
    const struct
    {
        const wchar_t* text;
        // A std::string because the last case contains a zero byte: U+1F600 is stored as FE FF D8
        // 3D DE 00, which with its parentheses makes the eight bytes given as length.
        std::string stored;
    } cases[] = {
        {L"Annual report", "(Annual report)"},
        {L"caf\u00e9", "(caf\xE9)"}, // PDFDocEncoding holds it
        {L"", "()"},
        {L"\U0001F600", std::string("(\xFE\xFF\xD8=\xDE\0)", 8)}, // UTF-16BE
    };
    for (const auto& c : cases)
    {
        CInfo f("<</Title/Old>>");
        IDocumentInfoObject& info = *f.Object<CDocumentInfoObjectImpl>();
        info.SetTitle(c.text);
        EXPECT_EQ(f.Body(), "<</Title " + c.stored + ">>") << Utf8(c.text);
        EXPECT_EQ(Utf8(info.GetTitle()), Utf8(c.text));
    }
}

TEST(DocumentInfo, EntriesReadAsTextOrNothing)
{
    // Each entry is a different kind of value: names, references with and without a target, a hex
    // string with a byte order mark, and the octal escape 222, the trademark sign in
    // PDFDocEncoding.
    CInfo f("<</Title(T)/Author/Foo/Subject 2 0 R/Keywords 9 0 R/Creator<feff0041>/Producer(P\\222)"
            "/CreationDate(D:20240102030405Z)/ModDate(yesterday)>>",
            "2 0 obj (S) endobj\n");
    const IDocumentInfoObject& info = *f.Object<CDocumentInfoObjectImpl>();
    EXPECT_EQ(Utf8(info.GetTitle()), "T");
    EXPECT_EQ(Utf8(info.GetAuthor()), "") << "a name is no text";
    EXPECT_EQ(Utf8(info.GetSubject()), "S") << "one reference followed";
    EXPECT_EQ(Utf8(info.GetKeywords()), "") << "a reference to no object reads as absent";
    EXPECT_EQ(Utf8(info.GetCreator()), "A");
    EXPECT_EQ(Utf8(info.GetProducer()), "P\u2122") << "PDFDocEncoding";
    EXPECT_EQ(Utf8(info.GetCreationDate()), "D:20240102030405Z") << "dates are text, unparsed";
    EXPECT_EQ(Utf8(info.GetModDate()), "yesterday");
    EXPECT_EQ(Utf8(info.Get("Company")), "");

    CInfo g("<<>>");
    IDocumentInfoObject& edited = *g.Object<CDocumentInfoObjectImpl>();
    edited.SetCreationDate(L"tomorrow");
    edited.SetModDate(L"D:2024");
    edited.Set("Company", L"ACME");
    // New keys are appended in the order of the calls, and date text is stored without any check
    // of its form.
    EXPECT_EQ(g.Body(), "<</CreationDate (tomorrow) /ModDate (D:2024) /Company (ACME)>>");
}

TEST(DocumentInfo, CustomKeysInDictionaryOrder)
{
    CInfo f("<</Title(T)/Trapped/False/Company(C)/ModDate(D)/Zeta 1>>");
    const IDocumentInfoObject& info = *f.Object<CDocumentInfoObjectImpl>();
    Orv::CArray<Orv::CString> keys;
    info.GetAllCustomKeys(keys);
    std::string listed;
    for (int i = 0; i < keys.GetSize(); ++i)
        listed += std::string(keys[i].c_str()) + " ";
    // ModDate is left out although it stands between custom keys, while Trapped counts as custom.
    EXPECT_EQ(listed, "Trapped Company Zeta ");
    ORV_EXPECT_INTERNAL_ERROR(info.GetAllCustomKeys(keys));

    CInfo none("<<>>");
    Orv::CArray<Orv::CString> empty;
    none.Object<CDocumentInfoObjectImpl>()->GetAllCustomKeys(empty);
    EXPECT_EQ(empty.GetSize(), 0);
    // The same array is accepted again because the first call left it empty; only an array with
    // items is refused.
    none.Object<CDocumentInfoObjectImpl>()->GetAllCustomKeys(empty);
}

TEST(DocumentInfo, ChecksAcceptEveryKeyAndCopiesAreCopies)
{
    CInfo f("<</Title(T)/Foo 1/Bar[1]>>", "", PdfVersion10);
    CDocumentInfoObjectImpl& info = *f.Object<CDocumentInfoObjectImpl>();
    EXPECT_EQ(f.Reports(info), "");
    EXPECT_EQ(info.GetMinVersion(), PdfVersion10);
    CWrapped<CDocumentInfoObjectImpl> streamed("<</Length 1>> stream\nx\nendstream");
    // The same class over a stream object does give a report, unlike the plain dictionary with
    // unknown keys above.
    EXPECT_EQ(streamed.Reports(*streamed.Object<CDocumentInfoObjectImpl>()), "2,7,Object: 1 0 obj");

    Orv::CPtr<IPdfTypifiedObject> copy = info.CreateCopy();
    auto* copied = dynamic_cast<IDocumentInfoObject*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    // The copy has an object of its own, so the new title must not show in the source.
    EXPECT_NE(copy->GetObjectW(), info.GetObjectW());
    copied->SetTitle(L"Copy");
    EXPECT_EQ(Utf8(info.GetTitle()), "T");
    EXPECT_EQ(Utf8(copied->GetTitle()), "Copy");
}

} // namespace
