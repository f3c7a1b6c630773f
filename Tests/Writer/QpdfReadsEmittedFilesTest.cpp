// Whole files written through the emitter in every style and line end, read back by qpdf: each must
// check clean, and all must hold the same objects.

#include "IPdfObjectStream.h"
#include "PdfDocumentWrappers.h"
#include "PdfFile.h"
#include "PdfSavingParamsImpl.h"
#include "WriterTesting.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Pagewright;
using WriterTesting::AddObject;
using WriterTesting::CMapRenumbering;
using WriterTesting::CStringWriteStream;

namespace
{

// Parentheses, backslash, CR, LF, TAB, a zero byte and bytes above 127.
const std::string Title = std::string("a (b) \\ c\r\nd\te\0", 15) + "\xFF\x80";

// The creator argument decides which document's factory makes the name. The text is passed in its
// plain form, so callers write "F 1" with its space and leave any escaping to the writer.
CPdfName* name(CPdfValueCreator& v, const char* text)
{
    return v.CreateName(Orv::CString(text));
}

// Catalog, page tree, one page with a long array and a content stream, and an information dictionary
// with awkward strings.
std::vector<CPdfObject*> buildDocument(CPdfDocument& document)
{
    // Positions in the returned vector are fixed: 0 catalog, 1 page tree, 2 page, 3 information, 4
    // content stream. writeFile and the test index by them, so a new object belongs at the end.
    CPdfValueCreator& v = document.GetValueCreator();
    std::vector<CPdfObject*> objects;
    // All five exist before any is filled in, because references run both ways: the page tree
    // names the page and the page names its parent.
    for (int i = 0; i < 5; ++i)
        objects.push_back(&AddObject(document, v.CreateDictionary()));
    auto ref = [&](int index) { return v.CreateRef(objects[index]->GetRefNumber(), 0, document); };

    CPdfDictionary* catalog = objects[0]->GetObjectBody()->AsDict();
    catalog->SetValue(Orv::CString("Type"), name(v, "Catalog"));
    catalog->SetValue(Orv::CString("Pages"), ref(1));

    CPdfDictionary* pages = objects[1]->GetObjectBody()->AsDict();
    pages->SetValue(Orv::CString("Type"), name(v, "Pages"));
    CPdfArray* kids = v.CreateArray();
    kids->Add(ref(2));
    pages->SetValue(Orv::CString("Kids"), kids);
    pages->SetValue(Orv::CString("Count"), v.CreateInt(1));

    CPdfDictionary* page = objects[2]->GetObjectBody()->AsDict();
    page->SetValue(Orv::CString("Type"), name(v, "Page"));
    page->SetValue(Orv::CString("Parent"), ref(1));
    CPdfArray* box = v.CreateArray();
    // 612.3 has no exact float form, so the writer must round it back to the short decimal; the
    // other three values are whole numbers held as reals.
    for (float n : {0.0f, 0.0f, 612.3f, 792.0f})
        box->Add(v.CreateFloat(n));
    page->SetValue(Orv::CString("MediaBox"), box);
    CPdfDictionary* resources = v.CreateDictionary();
    CPdfDictionary* fonts = v.CreateDictionary();
    // The space in the key and the parentheses in the value can't stand bare in a PDF name, so
    // both must be escaped to survive the round trip.
    fonts->SetValue(Orv::CString("F 1"), name(v, "Helvetica (x)"));
    resources->SetValue(Orv::CString("Font"), fonts);
    page->SetValue(Orv::CString("Resources"), resources);
    CPdfArray* numbers = v.CreateArray();
    // Every third entry is a real and the rest are integers: 0.25, -1000, -2000, 3.25, -4000 and
    // so on. Ninety of them can't fit in the 80 characters writeFile allows a line. The cast gives
    // both branches of the conditional one pointer type.
    for (int n = 0; n < 90; ++n)
        numbers->Add(n % 3 == 0 ? static_cast<CPdfValue*>(v.CreateFloat(n + 0.25f)) : v.CreateInt(-n * 1000));
    page->SetValue(Orv::CString("PieceInfo"), numbers);
    page->SetValue(Orv::CString("Contents"), ref(4));

    const std::string content = "0 0 m 612.3 792 l S\n";
    CPdfDictionary* contentDict = objects[4]->GetObjectBody()->AsDict();
    // Length must equal the bytes written to the stream below; the text is 20 bytes with its line
    // feed, and the test expects that number.
    contentDict->SetValue(Orv::CString("Length"), v.CreateInt(static_cast<long long>(content.size())));
    objects[4]->CreateStream()->Write(reinterpret_cast<const unsigned char*>(content.data()),
                                      static_cast<int>(content.size()));

    CPdfDictionary* info = objects[3]->GetObjectBody()->AsDict();
    const std::string title = Title;
    info->SetValue(Orv::CString("Title"),
                   v.CreateString(reinterpret_cast<const unsigned char*>(title.data()), int(title.size())));
    info->SetValue(Orv::CString("Subject"), v.CreateString(Orv::CUnicodeString(L"\u4E2D\u6587")));
    return objects;
}

// The file's bytes; numbers receives the object numbers of catalog, page tree, page and information.
std::string writeFile(int style, int endOfLine, std::vector<int>& numbers)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    Orv::CPtr<CPdfDocument> working(CPdfDocumentWrappers::CreateDocument(nullptr));
    const std::vector<CPdfObject*> objects = buildDocument(*document);
    // Both documents are built anew on each call, so object numbers should repeat from file to
    // file; the test relies on this when it compares whole object maps. The vector follows
    // buildDocument's order and so also holds the content stream's number, fifth.
    numbers.clear();
    for (CPdfObject* object : objects)
        numbers.push_back(object->GetRefNumber());
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    params->SetWritingStyle(static_cast<TWritingStyle>(style));
    params->SetEndOfLineSymbols(endOfLine);
    params->SetMaxLineLength(80);
    CMapRenumbering renumbering;
    CStringWriteStream output;
    CPdfFile file(document.Get(), *params, renumbering, output, nullptr, false, working.Get());
    file.WriteFileHeader(1, 4);
    // Rows of numbers without an object stay free.
    std::vector<long long> offsets(size_t(document->GetMaxObjectNumber()) + 1, -1);
    for (CPdfObject* object : objects)
    {
        // The returned offset is stored under the object's number, since the cross-reference table
        // is ordered by number and not by the order of writing.
        offsets[size_t(object->GetRefNumber())] = file.StartObject(object->GetRefNumber(), 0);
        if (object->GetStream() != nullptr)
            file.WriteObjectWithStream(*object->GetObjectBody()->AsDict(), *object->GetStream());
        else
            file.WriteObjectValue(*object->GetObjectBody());
        file.FinishObject();
    }
    // The count covers row 0 plus one row for each number up to the highest, which is exactly what
    // the next line and the loop write.
    const long long xref = file.StartXrefTable(0, int(offsets.size()));
    file.WriteXrefRecord(0, 65535, false);
    // A slot still at -1 becomes a free row with offset 0 and generation 65535; a filled slot
    // becomes a row in use with its offset and generation 0.
    for (size_t n = 1; n < offsets.size(); ++n)
        file.WriteXrefRecord(offsets[n] < 0 ? 0 : offsets[n], offsets[n] < 0 ? 65535 : 0, offsets[n] >= 0);
    CPdfValueCreator& v = document->GetValueCreator();
    file.WriteTrailer(int(offsets.size()), v.CreateRef(objects[0]->GetRefNumber(), 0, *document),
                      v.CreateRef(objects[3]->GetRefNumber(), 0, *document), nullptr, nullptr, -1, false);
    file.WriteEofRecord(xref);
    // The text is read from the output stream only after this, so that nothing is left behind in
    // the file object.
    file.Flush();
    return output.Text();
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
// which the JSON parser then rejects by throwing.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Five styles times two line ends give ten files. The first is checked value by value and the
// other nine are compared with it, so its checks hold for them as well.
TEST(QpdfReadsEmittedFiles, EveryStyleAndLineEndChecksCleanWithTheSameObjects)
{
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf is not installed";
    const TestFiles::CTemporaryFolder folder("writer");
    const std::filesystem::path& dir = folder.Folder();
    nlohmann::json first;
    for (int style = 0; style < 5; ++style)
        for (int endOfLine : {0, 1})
        {
            const std::string tag = std::to_string(style) + "-" + std::to_string(endOfLine);
            const std::filesystem::path pdf = dir / (tag + ".pdf");
            const std::filesystem::path json = dir / (tag + ".json");
            std::vector<int> numbers;
            // The temporary stream is closed at the end of this statement, so the file is complete
            // on disk before qpdf opens it.
            std::ofstream(pdf, std::ios::binary) << writeFile(style, endOfLine, numbers);
            // Exit 0 only when qpdf has neither errors nor warnings.
            EXPECT_EQ(std::system(("qpdf --check '" + pdf.string() + "' >/dev/null 2>&1").c_str()), 0) << tag;
            // A failure here ends the test, because the lines below need usable JSON; the check
            // above only records its failure and goes on.
            ASSERT_EQ(std::system(("qpdf --json=2 --json-key=qpdf '" + pdf.string() + "' > '" +
                                   json.string() + "' 2>/dev/null")
                                      .c_str()),
                      0)
                << tag;
            // In version 2 of qpdf's JSON, the "qpdf" array holds header data first and the map of
            // objects second.
            const nlohmann::json objects = nlohmann::json::parse(slurp(json))["qpdf"][1];
            if (first.is_null())
            {
                first = objects;
                auto key = [&](int index)
                { return "obj:" + std::to_string(numbers[size_t(index)]) + " 0 R"; };
                const nlohmann::json& page = objects[key(2)]["value"];
                // Compared as text because the JSON library treats 0 and 0.0 as equal numbers;
                // this way a zero written as 0.0 would fail.
                EXPECT_EQ(page["/MediaBox"].dump(), "[0,0,612.3,792]");
                EXPECT_EQ(page["/Resources"]["/Font"]["/F 1"], "/Helvetica (x)");
                EXPECT_EQ(page["/PieceInfo"].size(), 90u);
                EXPECT_EQ(objects[key(4)]["stream"]["dict"]["/Length"], 20);
                // qpdf marks a string it can show as Unicode text with "u:" and one it gives as
                // raw bytes with "b:" and hex digits.
                EXPECT_EQ(objects[key(3)]["value"]["/Subject"], "u:\u4E2D\u6587");
                std::string hex = "b:";
                // Each byte gives two lowercase digits, high half first, so "a" (0x61) adds "61".
                // The unsigned type matters: as a negative char, 0xFF would index outside the
                // digit string.
                for (unsigned char c : Title)
                    hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
                EXPECT_EQ(objects[key(3)]["value"]["/Title"], hex);
            }
            else
                EXPECT_EQ(objects, first) << tag;
        }
}

} // namespace
