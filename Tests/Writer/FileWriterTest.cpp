// Documents read from qpdf-made files and saved again: the output checks clean in qpdf and shows the
// same pages and text in poppler, in every form of cross-reference section.

#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileEncryptionParams.h"
#include "PdfFileWriter.h"
#include "PdfObject.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValueCreator.h"
#include "SaveTesting.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/String.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

using CPasswordCallback = SaveTesting::CQuietCallback;

using SaveTesting::WidePath;

// The bytes come back as they are on disk, zero bytes included. A file that cannot be opened gives
// an empty string, so a test that looks for words being absent asserts first that the save went
// through.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A two-page file with text on each page, an information dictionary and an object nothing refers to.
std::string sourcePdf(const std::string& header = "%PDF-1.4\n")
{
    // The element at index i becomes object i + 1, which the references inside the strings count
    // on: index 0 is the catalog, 1 0 R, and index 8 the orphan, object 9. A new object goes at
    // the end, or the references have to be renumbered.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R /Resources << /Font << /F1 7 0 "
        "R "
        ">> >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R /Resources << /Font << /F1 7 0 "
        "R "
        ">> >> >>",
        "", // content of page 1
        "", // content of page 2
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Title (Saved \\(again\\)) /Producer (fixture) >>",
        "<< /Orphan true >>",
    };
    // /Length counts the data with its closing newline, which is why "endstream" can follow
    // directly. "First page words" gives 24 bytes before the text, 16 of text and 8 after it:
    // /Length 48.
    auto content = [](const std::string& text)
    {
        const std::string data = "BT /F1 12 Tf 20 100 Td (" + text + ") Tj ET\n";
        return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "endstream";
    };
    // Indices 4 and 5 are objects 5 and 6, the /Contents of the two pages.
    objects[4] = content("First page words");
    objects[5] = content("Second page words");
    // The trailer reaches objects 1 to 7 through /Root and object 8 through /Info. It has no /ID,
    // which the tests of new identifiers depend on.
    return SaveTesting::ClassicPdf(header, objects, "/Root 1 0 R /Info 8 0 R");
}

// Each test gets its own fixture object and so writes its inputs anew: source.pdf by hand, and
// three variants that qpdf makes of it. Read and Save are the two halves of Rewrite; a test calls
// them itself when it needs the document in between, or expects the save to throw.
class FileWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp returns before any input is made and keeps the test body from running,
        // so a machine without the tools reports skipped tests and not failed ones.
        if (!HasTool("qpdf") || !HasTool("pdftotext", "-v") || !HasTool("pdfinfo", "-v"))
            GTEST_SKIP() << "qpdf or poppler-utils are not installed";
        // The stream is a temporary: it is destroyed, and the file flushed and closed, at the end
        // of this statement, before qpdf opens the file below.
        std::ofstream(Path("source.pdf"), std::ios::binary) << sourcePdf();
        int status = -1;
        // Variants made by qpdf: its own table form, object streams with a cross-reference stream, and
        // an encrypted copy.
        RunTool({"qpdf", Path("source.pdf"), Path("plain.pdf")}, status);
        // A fatal failure in SetUp also keeps the test body from running, so no test works on a
        // variant that was not made.
        ASSERT_EQ(status, 0);
        RunTool({"qpdf", "--object-streams=generate", Path("source.pdf"), Path("objstm.pdf")}, status);
        ASSERT_EQ(status, 0);
        // User password, owner password and key bits, in qpdf's order; "--" ends the encryption
        // options. AES with 128 bits gives revision 4, which the test of kept encryption looks
        // for.
        RunTool({"qpdf", "--encrypt", "user", "owner", "128", "--use-aes=y", "--", Path("source.pdf"),
                 Path("encrypted.pdf")},
                status);
        ASSERT_EQ(status, 0);
    }

    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    // The three flags are those of CMode, in the same order. No encryption request is set here:
    // for a document that was read encrypted, a save with these parameters alone means taking the
    // encryption away.
    static Orv::CPtr<IPdfSavingParams> Params(bool compress, bool packaging, bool xrefStream)
    {
        Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
        params->SetUseFlateCompression(compress);
        params->SetUseObjectPackaging(packaging);
        params->SetWriteXrefAsStream(xrefStream);
        // The pointer to the interface is made while params still holds the object, so the object
        // has an owner all the way out of the function.
        return Orv::CPtr<IPdfSavingParams>(params.Get());
    }

    // The document read through the services object, which keeps the input file open in file.
    static Orv::CPtr<CPdfDocument> Read(Orv::CBaseFile& file, const std::wstring& password = L"")
    {
        // The registration of the encryption parameters comes with their unit.
        Orv::CPtr<IPdfFileEncryptionParams> linkEncryption(new CPdfFileEncryptionParams);
        Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
        Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
        CPasswordCallback callback;
        callback.Password = password;
        // The callback is a local object that hands over the password, so the password has to be
        // set before this call; an empty one stands for a file that needs none.
        Orv::CPtr<IPdfDocument> document =
            services->ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
        // A dynamic_cast of null is null, so a failed read comes out as an empty pointer, which
        // callers test before they use the document.
        return Orv::CPtr<CPdfDocument>(dynamic_cast<CPdfDocument*>(document.Get()));
    }

    static void Save(CPdfDocument& document, const IPdfSavingParams& params, const std::string& path)
    {
        // The output is opened before the writer is called. A refused save therefore leaves an
        // existing file of length 0, and tests of a refusal look at file_size, which would throw
        // for a missing file.
        Orv::CFile output(WidePath(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
        services->WriteToFile(&document, &params, output, nullptr);
    }

    // Reads the input, saves it to output; false when reading failed.
    bool Rewrite(const std::string& input, const IPdfSavingParams& params, const std::string& output,
                 const std::wstring& password = L"")
    {
        // The file is declared ahead of the document and so outlives it, and it is still open
        // while Save runs. Only a failed read gives false: an exception from Save passes through
        // to the test.
        Orv::CFile file(WidePath(input), Orv::CFile::modeRead);
        Orv::CPtr<CPdfDocument> document = Read(file, password);
        if (!document)
            return false;
        Save(*document, params, output);
        return true;
    }

    // A failure gives a fixed text that is on no page of these inputs, so a comparison with real
    // page text fails instead of comparing two empty strings.
    static std::string Text(const std::string& path)
    {
        int status = -1;
        const std::string text = RunTool({"pdftotext", "-q", path, "-"}, status);
        return status == 0 ? text : "pdftotext failed";
    }

    // The exit code is passed on as it is: qpdf ends with 0 for a clean file, 2 for errors and 3
    // when there were warnings only. A comparison with 0 therefore refuses warnings too.
    static int QpdfCheck(const std::string& path)
    {
        int status = -1;
        RunTool({"qpdf", "--check", path}, status);
        return status;
    }

    // One folder for each fixture object, so tests can use the same file names without meeting
    // each other's output.
    TestFiles::CTemporaryFolder m_dir{"save"};
};

// One form of the saved file; the name labels failures and, in one test, the output file.
struct CMode
{
    const char* name;
    // Handed to Params one by one in this order. All three are bool, so swapped arguments would
    // compile and quietly test another form.
    bool compress, packaging, xrefStream;
};

// Tests pick rows by index (0 a table, 2 a cross-reference stream, 3 object streams), so a new row
// belongs at the end. Objects inside object streams can be listed only in a cross-reference
// stream: the fourth row asks for packaging without asking for that stream, and its output still
// has to check clean.
const CMode Modes[] = {
    {"table", false, false, false},
    {"table-flate", true, false, false},
    {"xref-stream", true, false, true},
    {"object-streams", true, true, false},
    {"object-streams-uncompressed", false, true, true},
};

// Both inputs were rewritten by qpdf, one with a classic table and one with object streams, so
// each way of storing objects is read and then written in all five forms: ten saves.
TEST_F(FileWriter, EveryModeChecksCleanWithTheSamePagesAndText)
{
    const std::string expected = Text(Path("source.pdf"));
    // Text gives the same string for every file pdftotext cannot read. Without this check a
    // failure on the source and a failure on the output would compare as equal.
    ASSERT_NE(expected.find("Second page words"), std::string::npos);
    for (const char* input : {"plain.pdf", "objstm.pdf"})
        for (const CMode& mode : Modes)
        {
            const std::string tag = std::string(input) + " " + mode.name;
            // Each pair of form and input has its own output, such as table-plain.pdf.
            const std::string output = Path(std::string(mode.name) + "-" + input);
            // The pointer that Params returns is a temporary which lives to the end of the whole
            // expression, so the reference passed to Rewrite holds throughout the save.
            ASSERT_TRUE(Rewrite(Path(input), *Params(mode.compress, mode.packaging, mode.xrefStream), output))
                << tag;
            // Exit 0: neither errors nor warnings.
            EXPECT_EQ(QpdfCheck(output), 0) << tag;
            EXPECT_EQ(Text(output), expected) << tag;
            int status = -1;
            const std::string info = RunTool({"pdfinfo", output}, status);
            EXPECT_EQ(status, 0) << tag;
            // The run of spaces is part of what is compared: pdfinfo pads its labels so that the
            // values start in one column.
            EXPECT_NE(info.find("Pages:           2"), std::string::npos) << tag << info;
            // The source escapes the parentheses of the title. Seeing them here without
            // backslashes shows that the string was read and written as a value, with its escapes
            // resolved.
            EXPECT_NE(info.find("Title:           Saved (again)"), std::string::npos) << tag << info;
            // Our own reader reads it back with the same page count.
            Orv::CFile file(WidePath(output), Orv::CFile::modeRead);
            Orv::CPtr<CPdfDocument> back = Read(file);
            ASSERT_TRUE(back) << tag;
            EXPECT_EQ(back->GetPagesCount(), 2) << tag;
        }
}

// The input is source.pdf itself and not a qpdf variant, because qpdf gives objects new numbers
// and drops those that nothing refers to. The plain table form leaves objects and page content
// readable in the raw bytes, which the searches below need.
TEST_F(FileWriter, ObjectsKeepTheirNumbersAndUnreachableOnesBecomeFreeRows)
{
    const std::string output = Path("numbers.pdf");
    ASSERT_TRUE(Rewrite(Path("source.pdf"), *Params(false, false, false), output));
    const std::string bytes = slurp(output);
    // The newline in front ties the number to the start of a line, so it is matched whole and not
    // as the tail of a longer one.
    for (int n = 1; n <= 8; ++n)
        EXPECT_NE(bytes.find("\n" + std::to_string(n) + " 0 obj"), std::string::npos) << n;
    EXPECT_EQ(bytes.find("Orphan"), std::string::npos);
    // Object 9 was the orphan: the table ends at 8.
    EXPECT_NE(bytes.find("xref\n0 9\n0000000000 65535 f"), std::string::npos);
    // /Size is the highest number plus one. With object 9 gone the highest is 8, hence 9, the same
    // as the count of rows in "0 9", which run from 0 to 8.
    EXPECT_NE(bytes.find("/Size 9"), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.7");
    // Uncompressed output keeps the content bytes as they were.
    EXPECT_NE(bytes.find("(First page words) Tj"), std::string::npos);
    int status = -1;
    const std::string xref = RunTool({"qpdf", "--show-xref", output}, status);
    EXPECT_EQ(status, 0);
    // qpdf lists each object as number/generation, so this is a row for object 9.
    EXPECT_EQ(xref.find("9/0"), std::string::npos) << xref;
}

// A file read as a later version than 1.7 is saved as 1.7 rather than not at all.
TEST_F(FileWriter, LaterVersionsAreWrittenAsTheHighestHeader)
{
    std::ofstream(Path("later.pdf"), std::ios::binary) << sourcePdf("%PDF-2.0\n");
    ASSERT_TRUE(Rewrite(Path("later.pdf"), *Params(true, true, true), Path("later-out.pdf")));
    // Nine bytes take in the line's end as well, so the version is compared whole.
    EXPECT_EQ(slurp(Path("later-out.pdf")).substr(0, 9), "%PDF-1.7\n");
    EXPECT_EQ(QpdfCheck(Path("later-out.pdf")), 0);
    // later.pdf differs from source.pdf only in its header, so the text of the source is the right
    // one to expect.
    EXPECT_EQ(Text(Path("later-out.pdf")), Text(Path("source.pdf")));
}

// Every file gets an /ID: the document's own when it has one, else new random bytes each save.
TEST_F(FileWriter, EveryFileGetsAnIdentifier)
{
    // The cut runs from "/ID [" up to the closing bracket and holds both identifiers, so a change
    // in either one is seen. A trailer without /ID gives an empty string.
    auto idOf = [&](const std::string& path)
    {
        int status = -1;
        const std::string trailer = RunTool({"qpdf", "--show-object=trailer", path}, status);
        const size_t at = trailer.find("/ID [");
        return at == std::string::npos ? std::string() : trailer.substr(at, trailer.find(']', at) - at);
    };
    // A table has a trailer dictionary of its own, while a cross-reference stream carries the
    // trailer's keys in its stream dictionary; the /ID has to get into both.
    for (const CMode& mode : {Modes[0], Modes[2]})
    {
        ASSERT_TRUE(Rewrite(Path("source.pdf"), *Params(mode.compress, mode.packaging, mode.xrefStream),
                            Path("id1.pdf")));
        ASSERT_TRUE(Rewrite(Path("source.pdf"), *Params(mode.compress, mode.packaging, mode.xrefStream),
                            Path("id2.pdf")));
        const std::string first = idOf(Path("id1.pdf"));
        // An empty text would also differ from the second file's identifier, so the presence of
        // the first is asserted before the two are compared.
        ASSERT_FALSE(first.empty()) << mode.name;
        EXPECT_NE(first, idOf(Path("id2.pdf"))) << mode.name;
        // qpdf's output carries an /ID of qpdf's making, which the save keeps.
        ASSERT_TRUE(Rewrite(Path("plain.pdf"), *Params(mode.compress, mode.packaging, mode.xrefStream),
                            Path("kept.pdf")));
        EXPECT_EQ(idOf(Path("kept.pdf")), idOf(Path("plain.pdf"))) << mode.name;
        // Without this, two files that both lack an /ID would pass the comparison above.
        EXPECT_FALSE(idOf(Path("plain.pdf")).empty());
    }
}

// Only the owner password allows the encryption to be taken away.
TEST_F(FileWriter, EncryptionIsRemovedOnlyWithTheOwnerPassword)
{
    {
        Orv::CFile file(WidePath(Path("encrypted.pdf")), Orv::CFile::modeRead);
        Orv::CPtr<CPdfDocument> document = Read(file, L"user");
        ASSERT_TRUE(document);
        // Access mode 1 is what the user password gives; the owner password gives 2.
        ASSERT_EQ(document->GetDocumentAccessMode(), 1);
        // No encryption is requested, so this save would write the document in the clear, and that
        // takes the owner password.
        ORV_EXPECT_CHECK(Save(*document, *Params(true, false, true), Path("refused.pdf")),
                         ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED);
        // What was refused leaves nothing that looks like a file.
        EXPECT_EQ(std::filesystem::file_size(Path("refused.pdf")), 0u);
    }
    for (const CMode& mode : Modes)
    {
        ASSERT_TRUE(Rewrite(Path("encrypted.pdf"), *Params(mode.compress, mode.packaging, mode.xrefStream),
                            Path("decrypted.pdf"), L"owner"))
            << mode.name;
        EXPECT_EQ(QpdfCheck(Path("decrypted.pdf")), 0) << mode.name;
        int status = -1;
        // A clean check alone would not tell whether the file is still encrypted, so qpdf is asked
        // directly, and without a password.
        const std::string encryption = RunTool({"qpdf", "--show-encryption", Path("decrypted.pdf")}, status);
        EXPECT_NE(encryption.find("File is not encrypted"), std::string::npos) << mode.name << encryption;
        EXPECT_EQ(Text(Path("decrypted.pdf")), Text(Path("source.pdf"))) << mode.name;
    }
}

// An output that fails while the file is written.
class CFailingFile : public Orv::CMemoryFile
{
public:
    // The limit is the highest end position a write may reach; a limit of 0 refuses the first
    // write that has any bytes.
    explicit CFailingFile(long long limit) : m_limit(limit) {}
    void Write(const void* data, int count) override
    {
        // The test comes before anything is stored, so a write that would cross the limit leaves
        // no part of itself. With a limit of 100 and the position at 90, 10 bytes go in and 11
        // throw.
        if (GetPosition() + count > m_limit)
            throw new Orv::CFileException(Orv::CFileException::diskFull, L"full");
        Orv::CMemoryFile::Write(data, count);
    }

private:
    long long m_limit;
};

// The names, numbers and references a file's dictionaries and arrays hold wait in their slots: neither the
// walk over the used objects nor the write makes a value for them, so a document read whole keeps its
// size through the save.
TEST_F(FileWriter, TheWalkAndTheWriteMakeNoValueOfWaitingScalars)
{
    // What is measured below is a number of blocks, in which a handful of new values might not
    // show. Thousands of dictionaries with several scalars each make the difference large.
    const int annotations = 3000;
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string annots;
    for (int i = 0; i < annotations; ++i)
    {
        // Annotation i is object 4 + i, after the catalog, the page tree and the page: the first
        // is object 4, the last, with i = 2999, object 3003.
        annots += std::to_string(4 + i) + " 0 R ";
        objects.push_back("<< /Type /Annot /Subtype /Text /P 3 0 R /Rect [0 0 20.5 20] /N " +
                          std::to_string(i) + " >>");
    }
    // The page's slot was left empty above, because its /Annots list is complete only after the
    // loop.
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots [" + annots + "] >>";
    std::ofstream(Path("annotations.pdf"), std::ios::binary)
        << SaveTesting::ClassicPdf("%PDF-1.4\n", objects, "/Root 1 0 R");
    Orv::CFile input(WidePath(Path("annotations.pdf")), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> document = Read(input);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetPagesCount(), 1);
    // Asking for each body, 1 to 3003, has the whole document loaded before the blocks are
    // counted. Otherwise objects loaded during the walk or the write would raise the count for a
    // reason that is not under test.
    for (int number = 1; number < 4 + annotations; ++number)
        ASSERT_NE(document->GetObjectsManager().GetObjectW(number, 0)->GetObjectBody(), nullptr) << number;
    const CPdfValueCreator& values = document->GetValueCreator();
    // Taken after the loading and before the walk. Both comparisons use this one number, so the
    // walk and the write together may not add a block.
    const int blocks = values.GetBlockCount();

    Orv::CArray<const CPdfValue*> roots;
    // The catalog is the only root needed here, since this file has no information dictionary.
    roots.Add(document->GetRootRef());
    Orv::CArray<CPdfObject*> used;
    CPdfUsedObjectsFinder::FindUsedObjects(*document, roots, used);
    // Catalog, page tree, page and 3000 annotations are 3003 objects. Each annotation points back
    // to the page through /P, so this also shows that an object reached many times is listed once.
    EXPECT_EQ(used.GetSize(), 3 + annotations);
    EXPECT_EQ(values.GetBlockCount(), blocks) << "the walk made values";

    {
        Orv::CFile output(WidePath(Path("annotations-saved.pdf")),
                          Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        Orv::CPtr<IPdfSavingParams> params = Params(false, false, false);
        // The writer is used directly, without the services object, so that nothing but the write
        // lies between the two counts. The closing brace ends the writer and closes the output
        // before qpdf reads it.
        CPdfFileWriter writer(*document, *params, output, nullptr);
        writer.Write();
    }
    EXPECT_EQ(values.GetBlockCount(), blocks) << "the write made values";
    EXPECT_EQ(QpdfCheck(Path("annotations-saved.pdf")), 0);
    Orv::CFile saved(WidePath(Path("annotations-saved.pdf")), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> again = Read(saved);
    ASSERT_TRUE(again);
    // Object 3003 is the last annotation, here too because a save keeps the numbers; its /N is
    // therefore 2999. The lookups below make sure that scalars written without a value of their
    // own still came out right: a number, a reference, a real and a name.
    const CPdfDictionary* last =
        again->GetObjectsManager().GetObjectW(3 + annotations, 0)->GetObjectBody()->AsDict();
    EXPECT_EQ(last->GetValue(Orv::CString("N"))->AsInt()->GetValue(), annotations - 1);
    EXPECT_EQ(last->GetValue(Orv::CString("P"))->AsRef()->GetObjRefNumber(again.Get()), 3);
    // 20.5 has an exact binary form, so comparing for equality is right here; a number such as
    // 20.1 would need a tolerance.
    EXPECT_EQ(last->GetValue(Orv::CString("Rect"))->AsArray()->GetItemFloat(2), 20.5f);
    EXPECT_EQ(last->GetValue(Orv::CString("Subtype"))->AsName()->GetName(), "Text");
}

TEST_F(FileWriter, AFailedWriteIsReportedAndLeavesNoFile)
{
    // The limits fail the first write, one near the start and one further into the file. Each has
    // to stay below the length of the full output, or the write would pass and the expected
    // exception would not come.
    for (long long limit : {0LL, 100LL, 1000LL})
    {
        // Input and document are opened anew for each limit, so no round starts from what a failed
        // write left behind.
        Orv::CFile input(WidePath(Path("plain.pdf")), Orv::CFile::modeRead);
        Orv::CPtr<CPdfDocument> document = Read(input);
        ASSERT_TRUE(document);
        CFailingFile output(limit);
        {
            Orv::CPtr<IPdfSavingParams> params = Params(false, false, false);
            // The block ends the writer before the length is looked at, so whatever it does on its
            // way out has been done by then.
            CPdfFileWriter writer(*document, *params, output, nullptr);
            ORV_EXPECT_FILE_EXCEPTION(writer.Write(), Orv::CFileException::diskFull);
        }
        // With limits of 100 and 1000 some bytes may have been accepted before the failure; the
        // writer has to take them back, so that no half file is left.
        EXPECT_EQ(output.GetLength(), 0) << limit;
    }
    // A disk that is full from the start.
    if (std::filesystem::exists("/dev/full"))
    {
        Orv::CFile input(WidePath(Path("plain.pdf")), Orv::CFile::modeRead);
        Orv::CPtr<CPdfDocument> document = Read(input);
        ASSERT_TRUE(document);
        // On Linux this device fails each write for lack of space. It exists already, so it is
        // opened for writing without modeCreate.
        Orv::CFile output(L"/dev/full", Orv::CFile::modeWrite);
        Orv::CPtr<IPdfSavingParams> params = Params(false, false, false);
        CPdfFileWriter writer(*document, *params, output, nullptr);
        // Only the fact that an exception comes out is checked, not its kind.
        try
        {
            writer.Write();
            ADD_FAILURE() << "a write to a full disk passed";
        }
        catch (Orv::CException* e)
        {
            // Exceptions are thrown as pointers, and the one who catches an exception and does not
            // pass it on has to delete it.
            e->Delete();
        }
    }
}

} // namespace

namespace
{

// A referenced object without a body is left out, with a warning, with object streams or without.
TEST_F(FileWriter, AnObjectWithoutBodyIsLeftOutWithAWarningInBothRoads)
{
    for (const CMode& mode : {Modes[0], Modes[3]})
    {
        Orv::CFile input(WidePath(Path("source.pdf")), Orv::CFile::modeRead);
        // The document is read again for each form because the test changes its catalog.
        Orv::CPtr<CPdfDocument> document = Read(input);
        ASSERT_TRUE(document);
        // The new object gets a number but no body, and it stays that way.
        auto* empty = dynamic_cast<CPdfObject*>(document->AddObject());
        ASSERT_NE(empty, nullptr);
        CPdfValueCreator& v = document->GetValueCreator();
        CPdfObject* catalog = document->GetTypifiedContainer().GetRootRef()->GetObjectW(document.Get());
        ASSERT_NE(catalog, nullptr);
        // Without a reference from the catalog the object would be unreachable and left out as
        // unused, so the case of a used object without a body would not come up.
        catalog->GetObjectBody()->AsDict()->SetValue(Orv::CString("Extra"),
                                                     v.CreateRef(empty->GetRefNumber(), 0, *document));
        // The capture starts after the reading and the change, so the single warning expected
        // comes from the save.
        OrvTesting::CWarningCapture warnings;
        Save(*document, *Params(mode.compress, mode.packaging, mode.xrefStream), Path("bodiless.pdf"));
        EXPECT_EQ(warnings.GetCount(), 1) << mode.name;
        // A reference to an object the file does not have counts as null in PDF, so /Extra may
        // keep pointing to the missing number and the file still checks clean.
        EXPECT_EQ(QpdfCheck(Path("bodiless.pdf")), 0) << mode.name;
        EXPECT_EQ(Text(Path("bodiless.pdf")), Text(Path("source.pdf"))) << mode.name;
    }
}

} // namespace

namespace
{

// The key length is in bytes: 5, 16 and 32 stand for 40, 128 and 256 bits. The default
// permissions, -4, have every bit set but the lowest two, which allows everything. The passwords
// are the same as those of encrypted.pdf.
CPdfEncryptionInfo Request(int algorithm, int keyLength, int permissions = -4)
{
    CPdfEncryptionInfo request;
    request.Algorithm = algorithm;
    request.KeyLength = keyLength;
    request.UserPassword = Orv::CUnicodeString(L"user");
    request.OwnerPassword = Orv::CUnicodeString(L"owner");
    request.Permissions = permissions;
    request.EncryptMetadata = true;
    return request;
}

// The failure text holds none of the revisions or phrases the tests look for, so a password that
// does not open the file shows up as a missing phrase.
std::string Encryption(const std::string& path, const std::string& password)
{
    int status = -1;
    const std::string out = RunTool({"qpdf", "--password=" + password, "--show-encryption", path}, status);
    return status == 0 ? out : "qpdf --show-encryption failed";
}

// The encryption dictionary as qpdf shows it, then the trailer.
std::string EncryptionDictionary(const std::string& path)
{
    int status = -1;
    const std::string trailer = RunTool({"qpdf", "--password=owner", "--show-object=trailer", path}, status);
    // The space after the key keeps /EncryptMetadata from matching.
    const size_t at = trailer.find("/Encrypt ");
    if (at == std::string::npos)
        return "no /Encrypt";
    // "/Encrypt " is 9 characters long, so the number starts at at + 9 and runs to the next space:
    // "/Encrypt 12 0 R" gives "12".
    const std::string number = trailer.substr(at + 9, trailer.find(' ', at + 9) - at - 9);
    // The dictionary comes first and ends with a newline, then the trailer. A caller that wants
    // the dictionary alone cuts at the first newline.
    return RunTool({"qpdf", "--password=owner", "--show-object=" + number, path}, status) + trailer;
}

// Poppler takes the two passwords under flags of their own.
std::string PopplerPasswordFlag(const std::string& password)
{
    return password == "owner" ? "-opw" : "-upw";
}

// One request for encryption and what the saved file has to show for it.
struct CEncryptionCase
{
    const char* name;
    // In the order of Request's arguments, with the key length in bytes.
    int algorithm, keyLength, permissions;
    const char* revision;    // as qpdf shows it
    const char* streamsWith; // qpdf's stream method, empty for revisions without crypt filters
    // Pieces of text that the encryption dictionary must contain, and others that it must not.
    std::vector<std::string> dictionaryHas, dictionaryLacks;
};

// Tests pick rows by index, so new ones belong at the end. The second row differs from the first
// only in its permissions: 0x804 is 2052, the bits for printing and for printing in high quality,
// and -4 less 2052 is -2056. The second of these bits has a meaning only from revision 3 on, so
// the same 40-bit key moves from R = 2 to R = 3. Entries that would only repeat a default, such as
// /Length for 40 bits or /EncryptMetadata true, are expected to be absent.
const CEncryptionCase EncryptionCases[] = {
    {"rc4-40",
     CPdfEncryptionInfo::Rc4,
     5,
     -4,
     "R = 2",
     "",
     {"/V 1", "/Filter /Standard"},
     {"/Length", "/CF"}},
    {"rc4-40 without printing",
     CPdfEncryptionInfo::Rc4,
     5,
     -4 & ~0x804,
     "R = 3",
     "",
     {"/V 1", "/P -2056"},
     {}},
    {"rc4-128", CPdfEncryptionInfo::Rc4, 16, -4, "R = 3", "", {"/V 2", "/Length 128"}, {"/CF"}},
    {"aes-128",
     CPdfEncryptionInfo::Aes128,
     16,
     -4,
     "R = 4",
     "stream encryption method: AESv2",
     {"/V 4", "/Length 128", "/CFM /AESV2 /Length 16", "/StmF /StdCF", "/StrF /StdCF"},
     {"/Perms"}},
    {"aes-256",
     CPdfEncryptionInfo::Aes256,
     32,
     -4,
     "R = 6",
     "stream encryption method: AESv3",
     {"/V 5", "/Length 256", "/CFM /AESV3 /Length 32", "/Perms", "/OE", "/UE"},
     {"/EncryptMetadata"}},
};

// Every new encryption, in every form of the file, opens in qpdf and poppler with either password and
// reads back through our own reader with the right access.
TEST_F(FileWriter, NewEncryptionOpensWithTheUserAndTheOwnerPassword)
{
    const std::string expected = Text(Path("source.pdf"));
    // Five encryptions in three forms: a table, a cross-reference stream, and object streams.
    for (const CEncryptionCase& c : EncryptionCases)
        for (const CMode& mode : {Modes[0], Modes[2], Modes[3]})
        {
            const std::string tag = std::string(c.name) + " " + mode.name;
            Orv::CPtr<IPdfSavingParams> params = Params(mode.compress, mode.packaging, mode.xrefStream);
            params->SetUserEncryptionParams(Request(c.algorithm, c.keyLength, c.permissions));
            const std::string output = Path("new-encryption.pdf");
            ASSERT_TRUE(Rewrite(Path("source.pdf"), *params, output)) << tag;
            // The first line: the dictionary without the trailer.
            const std::string shownObjects = EncryptionDictionary(output);
            // The cut is needed for the checks of absent entries, which a key of the trailer could
            // otherwise upset.
            const std::string dictionary = shownObjects.substr(0, shownObjects.find('\n'));
            for (const std::string& entry : c.dictionaryHas)
                EXPECT_NE(dictionary.find(entry), std::string::npos) << tag << " " << entry << "\n"
                                                                     << dictionary;
            for (const std::string& entry : c.dictionaryLacks)
                EXPECT_EQ(dictionary.find(entry), std::string::npos) << tag << " " << entry << "\n"
                                                                     << dictionary;
            for (const char* password : {"user", "owner"})
            {
                int status = -1;
                RunTool({"qpdf", std::string("--password=") + password, "--check", output}, status);
                EXPECT_EQ(status, 0) << tag << " " << password;
                const std::string shown = Encryption(output, password);
                EXPECT_NE(shown.find(c.revision), std::string::npos) << tag << shown;
                // For the RC4 rows the text is empty, and an empty text is found at position 0 of
                // any string, so the check asks nothing of them.
                EXPECT_NE(shown.find(c.streamsWith), std::string::npos) << tag << shown;
                // This tells the two passwords apart: had the save exchanged them, the file would
                // still open with both.
                EXPECT_NE(shown.find(std::string("Supplied password is ") + password), std::string::npos)
                    << tag << shown;
                const std::string text = RunTool(
                    {"pdftotext", "-q", PopplerPasswordFlag(password), password, output, "-"}, status);
                EXPECT_EQ(text, expected) << tag << " " << password;
                // A string of an object without a stream is encrypted too, with its own object's key.
                const std::string info =
                    RunTool({"pdfinfo", PopplerPasswordFlag(password), password, output}, status);
                EXPECT_NE(info.find("Title:           Saved (again)"), std::string::npos) << tag << info;
            }
            // Only the first form leaves the information dictionary uncompressed. There its title
            // would be readable if the string were not encrypted; in a packed and compressed form
            // it would be hidden either way.
            EXPECT_EQ(slurp(output).find("Saved"), std::string::npos) << tag;
            // Without a password nothing opens.
            int status = -1;
            RunTool({"qpdf", "--check", output}, status);
            // Exit code 2 is an error: neither password is empty, so qpdf cannot open the file
            // without one.
            EXPECT_EQ(status, 2) << tag;
            EXPECT_EQ(slurp(output).find("First page words"), std::string::npos) << tag;
            // The access mode our reader reports is 1 for the user password and 2 for the owner
            // password.
            for (const auto& [password, access] : {std::pair{L"user", 1}, std::pair{L"owner", 2}})
            {
                Orv::CFile file(WidePath(output), Orv::CFile::modeRead);
                Orv::CPtr<CPdfDocument> back = Read(file, password);
                ASSERT_TRUE(back) << tag;
                EXPECT_EQ(back->GetDocumentAccessMode(), access) << tag;
                EXPECT_EQ(back->GetPagesCount(), 2) << tag;
            }
        }
}

// Two saves of documents without /ID get different identifiers and, with the same passwords, different
// keys: the /U value depends on the key.
TEST_F(FileWriter, NewEncryptionOfEqualDocumentsGivesDifferentIdentifiersAndKeys)
{
    // Revisions 2 and 4, whose keys are derived from the first identifier. The AES-256 row is not
    // used, since a key of revision 6 does not depend on the /ID.
    for (const CEncryptionCase& c : {EncryptionCases[0], EncryptionCases[3]})
    {
        std::string seen[2];
        for (int i = 0; i < 2; ++i)
        {
            Orv::CPtr<IPdfSavingParams> params = Params(true, false, false);
            params->SetUserEncryptionParams(Request(c.algorithm, c.keyLength));
            ASSERT_TRUE(Rewrite(Path("source.pdf"), *params, Path("twice.pdf")));
            // The text holds the encryption dictionary and the trailer, so /U and /ID are both in
            // it.
            seen[i] = EncryptionDictionary(Path("twice.pdf"));
            EXPECT_NE(seen[i].find("/ID ["), std::string::npos) << seen[i];
            EXPECT_NE(seen[i].find("/U "), std::string::npos) << seen[i];
        }
        EXPECT_NE(seen[0], seen[1]) << c.name;
    }
}

// A document keeps the encryption it was read with, opened by either password, in every form.
TEST_F(FileWriter, KeptEncryptionStillOpensWithBothPasswords)
{
    // Only one password is given for reading, yet the saved file has to open with both: the save
    // cannot work the other one out and has to carry over what the document holds.
    for (const std::wstring& reader : {std::wstring(L"user"), std::wstring(L"owner")})
        for (const CMode& mode : Modes)
        {
            const std::string tag = std::string(mode.name);
            Orv::CPtr<IPdfSavingParams> params = Params(mode.compress, mode.packaging, mode.xrefStream);
            CPdfEncryptionInfo keep;
            keep.Algorithm = CPdfEncryptionInfo::KeepDocumentEncryption;
            params->SetUserEncryptionParams(keep);
            ASSERT_TRUE(Rewrite(Path("encrypted.pdf"), *params, Path("kept.pdf"), reader)) << tag;
            for (const char* password : {"user", "owner"})
            {
                int status = -1;
                RunTool({"qpdf", std::string("--password=") + password, "--check", Path("kept.pdf")}, status);
                EXPECT_EQ(status, 0) << tag << " " << password;
                // Revision 4 is what qpdf gave encrypted.pdf, so the kind of encryption has not
                // changed on the way.
                EXPECT_NE(Encryption(Path("kept.pdf"), password).find("R = 4"), std::string::npos) << tag;
                EXPECT_EQ(RunTool({"pdftotext", "-q", PopplerPasswordFlag(password), password,
                                   Path("kept.pdf"), "-"},
                                  status),
                          Text(Path("source.pdf")))
                    << tag;
            }
        }
}

// Opened with the user password only, a document may keep its encryption but not lose or change it.
TEST_F(FileWriter, TheUserPasswordAloneCannotChangeTheEncryption)
{
    Orv::CFile file(WidePath(Path("encrypted.pdf")), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> document = Read(file, L"user");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetDocumentAccessMode(), 1);
    // The document is read once and offered to each request in turn. The aes-128 row asks for what
    // the file already has, with the same passwords, and is refused like the others: a new
    // encryption counts as a change even when it equals the old one.
    for (const CEncryptionCase& c : EncryptionCases)
    {
        Orv::CPtr<IPdfSavingParams> params = Params(true, true, true);
        params->SetUserEncryptionParams(Request(c.algorithm, c.keyLength));
        ORV_EXPECT_CHECK(Save(*document, *params, Path("changed.pdf")), ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED);
        // The refusal has to come before the first byte is written.
        EXPECT_EQ(std::filesystem::file_size(Path("changed.pdf")), 0u) << c.name;
    }
}

// RC4 keys below 40 bits are refused before anything is written.
TEST_F(FileWriter, NewRc4NeedsAtLeastFortyBitKeys)
{
    // The source is not encrypted, so no owner password is in question and the refusal can only
    // come from the key length.
    Orv::CFile file(WidePath(Path("source.pdf")), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> document = Read(file);
    ASSERT_TRUE(document);
    // Lengths in bytes: 0, 8 and 32 bits. The last is just below the limit, as 5 bytes, 40 bits,
    // are accepted in the first row of the encryption cases.
    for (int bytes : {0, 1, 4})
    {
        Orv::CPtr<IPdfSavingParams> params = Params(true, false, false);
        params->SetUserEncryptionParams(Request(CPdfEncryptionInfo::Rc4, bytes));
        ORV_EXPECT_CHECK(Save(*document, *params, Path("weak.pdf")), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
        EXPECT_EQ(std::filesystem::file_size(Path("weak.pdf")), 0u) << bytes;
    }
}

TEST_F(FileWriter, AFailureReachesTheExceptionHookUnchangedOnItsWayOut)
{
    // Being static, the list can be used by the lambda without a capture. It also outlives the
    // test body, so it is cleared for the case that the test runs again in the same process.
    static std::vector<Orv::CException*> seen;
    seen.clear();
    const Orv::TExceptionHook previous = Orv::SetExceptionHook([](Orv::CException* e) { seen.push_back(e); });
    Orv::CFile input(WidePath(Path("plain.pdf")), Orv::CFile::modeRead);
    Orv::CPtr<CPdfDocument> document = Read(input);
    ASSERT_TRUE(document);
    CFailingFile output(100);
    Orv::CException* raised = nullptr;
    try
    {
        Orv::CPtr<IPdfSavingParams> params = Params(false, false, false);
        CPdfFileWriter writer(*document, *params, output, nullptr);
        writer.Write();
    }
    catch (Orv::CException* e)
    {
        // The pointer is kept beyond the catch block, so the exception is not deleted here but at
        // the end, after it has been compared.
        raised = e;
    }
    // The old hook goes back before the result is checked: a failing ASSERT returns at once and
    // would leave the recording hook in place for the tests that follow.
    Orv::SetExceptionHook(previous);
    ASSERT_NE(raised, nullptr);
    // One entry with the same address means that the writer, which has to clean up after the
    // failure, passed on the exception it got and did not throw a new one in its place.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], raised);
    EXPECT_NE(dynamic_cast<Orv::CFileException*>(raised), nullptr);
    raised->Delete();
}

} // namespace

namespace
{

// A row of a cross-reference stream with /W [1 3 1].
std::string XrefRow(int type, size_t offset)
{
    // One byte of type, three of offset with the highest first, one of generation. Type 1 with
    // offset 300, which is 0x12C, gives 01 00 01 2C 00. Offsets have to stay below 16777216. The
    // list of characters keeps the zero bytes, at which a string made from a C literal would end.
    return {char(type), char((offset >> 16) & 255), char((offset >> 8) & 255), char(offset & 255), '\0'};
}

// A file whose first cross-reference stream is object 4; its update gives number 4 to the content of
// the page, which it rewrites to refer to it.
std::string ReusedXrefStreamNumberPdf()
{
    std::string out = "%PDF-1.5\n";
    // Room for the numbers 1 to 4, which are all that add is called with.
    size_t at[5] = {};
    auto add = [&](int number, const std::string& body)
    {
        // The offset is taken before the object is appended. A second call with the same number
        // overwrites the first offset, so the rows of the first section have to be built before
        // objects 3 and 4 are written again.
        at[number] = out.size();
        out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    const std::string font =
        "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] " + font + " >>");
    auto xrefStream = [&](int number, const std::string& keys, const std::string& rows)
    {
        // The position taken here is what startxref names. The newline ahead of endstream is not
        // part of /Length, which counts the rows alone.
        const size_t position = out.size();
        out += std::to_string(number) + " 0 obj\n<< /Type /XRef /W [1 3 1] /Root 1 0 R " + keys +
               " /Length " + std::to_string(rows.size()) + " >>\nstream\n" + rows +
               "\nendstream\nendobj\nstartxref\n" + std::to_string(position) + "\n%%EOF\n";
    };
    // The stream lists itself, so its offset has to be known before it is written. Nothing is
    // appended in between, so this is the place where it will start.
    const size_t first = out.size();
    xrefStream(4, "/Size 5",
               XrefRow(0, 0) + XrefRow(1, at[1]) + XrefRow(1, at[2]) + XrefRow(1, at[3]) + XrefRow(1, first));
    const std::string text = "BT /F1 12 Tf 20 100 Td (Kept after the update) Tj ET\n";
    // Objects 3 and 4 are written again behind the first section; from here on the offsets for
    // these two numbers are those of the update.
    add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R " + font + " >>");
    add(4, "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "endstream");
    const size_t second = out.size();
    // /Index [3 3] covers the numbers 3, 4 and 5 with three rows, 15 bytes. Through /Prev the old
    // section stays in use for objects 1 and 2, and its row for 4, which names the old stream, has
    // to give way to the newer one.
    xrefStream(5, "/Size 6 /Index [3 3] /Prev " + std::to_string(first),
               XrefRow(1, at[3]) + XrefRow(1, at[4]) + XrefRow(1, second));
    return out;
}

// The number of an old cross-reference stream, given to an object by a later update, names that object.
TEST_F(FileWriter, AnUpdateMayReuseTheNumberOfAnOldCrossReferenceStream)
{
    std::ofstream(Path("reused.pdf"), std::ios::binary) << ReusedXrefStreamNumberPdf();
    // The input itself has to be in order for qpdf and poppler, so that a later failure can be put
    // down to the save.
    ASSERT_EQ(QpdfCheck(Path("reused.pdf")), 0);
    ASSERT_NE(Text(Path("reused.pdf")).find("Kept after the update"), std::string::npos);
    for (const CMode& mode : {Modes[0], Modes[3]})
    {
        ASSERT_TRUE(Rewrite(Path("reused.pdf"), *Params(mode.compress, mode.packaging, mode.xrefStream),
                            Path("reused-out.pdf")));
        EXPECT_EQ(QpdfCheck(Path("reused-out.pdf")), 0) << mode.name;
        // If number 4 were still taken for the old cross-reference stream, the page would lose its
        // content and this text with it.
        EXPECT_EQ(Text(Path("reused-out.pdf")), Text(Path("reused.pdf"))) << mode.name;
    }
}

} // namespace

namespace
{

// Metadata left in the clear by the request stays readable in the file's bytes, while everything else
// is encrypted; readers learn it from /EncryptMetadata false.
TEST_F(FileWriter, MetadataLeftInTheClearIsWrittenPlain)
{
    const std::string xml = "<x:xmpmeta xmlns:x='adobe:ns:meta/'>Plain metadata words</x:xmpmeta>";
    // The words in the content stream stand behind a percent sign, a comment in PDF: they are in
    // the bytes to be searched for, but the page does not draw them.
    std::ofstream(Path("metadata.pdf"), std::ios::binary) << SaveTesting::ClassicPdf(
        "%PDF-1.7\n",
        {"<< /Type /Catalog /Pages 2 0 R /Metadata 3 0 R >>", "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
         SaveTesting::Stream("/Type /Metadata /Subtype /XML", xml),
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R >>",
         SaveTesting::Stream("", "0 0 m 100 100 l S % secret drawing words")},
        "/Root 1 0 R");
    // The two rows with 40-bit keys stay out: /EncryptMetadata belongs to the later forms of the
    // encryption dictionary.
    for (const CEncryptionCase& c : {EncryptionCases[2], EncryptionCases[3], EncryptionCases[4]})
        for (bool encryptMetadata : {false, true})
        {
            const std::string tag = std::string(c.name) + (encryptMetadata ? " encrypted" : " clear");
            // Nothing is compressed, so text that was left unencrypted can be found in the raw
            // bytes.
            Orv::CPtr<IPdfSavingParams> params = Params(false, false, false);
            CPdfEncryptionInfo request = Request(c.algorithm, c.keyLength);
            request.EncryptMetadata = encryptMetadata;
            params->SetUserEncryptionParams(request);
            ASSERT_TRUE(Rewrite(Path("metadata.pdf"), *params, Path("metadata-out.pdf"))) << tag;
            const std::string bytes = slurp(Path("metadata-out.pdf"));
            // Both sides are truth values: the words must be found when the metadata stays clear
            // and must not be found when it is encrypted.
            EXPECT_EQ(bytes.find("Plain metadata words") != std::string::npos, !encryptMetadata) << tag;
            EXPECT_EQ(bytes.find("secret drawing words"), std::string::npos) << tag;
            for (const char* password : {"user", "owner"})
            {
                int status = -1;
                RunTool({"qpdf", std::string("--password=") + password, "--check", Path("metadata-out.pdf")},
                        status);
                EXPECT_EQ(status, 0) << tag << " " << password;
            }
            int status = -1;
            // Readers have to get the same XML in both cases, which shows that qpdf knows whether
            // this stream needs decrypting. Object 3 is still the metadata because the save keeps
            // the numbers.
            const std::string metadata = RunTool({"qpdf", "--password=user", "--show-object=3",
                                                  "--filtered-stream-data", Path("metadata-out.pdf")},
                                                 status);
            EXPECT_EQ(metadata, xml) << tag;
            const std::string dictionary = EncryptionDictionary(Path("metadata-out.pdf"));
            EXPECT_EQ(dictionary.find("/EncryptMetadata false") != std::string::npos, !encryptMetadata)
                << tag << dictionary;
        }
}

} // namespace

// Stream data of lengths around the cipher's block and the pieces it is enciphered in, written as it is
// enciphered (no compression) or compressed first: qpdf checks the file and reads every stream back.
TEST_F(FileWriter, EncryptedStreamsOfEveryLengthReadBackUnchanged)
{
    // AES works on blocks of 16 bytes and always pads, with an initialization vector of 16 bytes
    // in front. 0 and 15 bytes therefore fill one block and take 32 bytes, while 16 need a second
    // block and take 48. 200001 leaves one byte over at the end of a long stream.
    const size_t lengths[] = {0, 15, 16, 65536, 200001};
    // /Data is there to make the streams reachable, as a save drops what nothing refers to. A
    // further length needs a further reference here.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /Data [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"};
    std::vector<std::string> data;
    // A fixed start gives the same bytes in each run, so a failure can be repeated.
    unsigned seed = 5;
    for (size_t length : lengths)
    {
        std::string bytes(length, '\0');
        // A linear congruential generator: unsigned arithmetic wraps without undefined behavior,
        // and the shift takes a byte from the upper half, because the lowest bits of such a
        // generator repeat after a few steps.
        for (char& b : bytes)
            b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
        objects.push_back("<< /Length " + std::to_string(length) + " >>\nstream\n" + bytes + "\nendstream");
        data.push_back(bytes);
    }
    std::ofstream(Path("streams.pdf"), std::ios::binary)
        << SaveTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
    for (const CEncryptionCase& c : EncryptionCases)
        for (bool compress : {false, true})
        {
            const std::string tag = std::string(c.name) + (compress ? " compressed" : "");
            Orv::CPtr<IPdfSavingParams> params = Params(compress, false, false);
            params->SetUserEncryptionParams(Request(c.algorithm, c.keyLength, c.permissions));
            const std::string output = Path("streams-encrypted.pdf");
            ASSERT_TRUE(Rewrite(Path("streams.pdf"), *params, output)) << tag;
            int status = -1;
            RunTool({"qpdf", "--password=user", "--check", output}, status);
            EXPECT_EQ(status, 0) << tag;
            for (size_t i = 0; i < data.size(); ++i)
            {
                // Stream i is object 4 + i, as the save keeps the numbers.
                const std::string shown =
                    RunTool({"qpdf", "--password=user", "--show-object=" + std::to_string(4 + i),
                             "--filtered-stream-data", output},
                            status);
                EXPECT_EQ(status, 0) << tag << " " << lengths[i];
                // Compared through EXPECT_TRUE so that a difference prints two sizes and not up to
                // 200001 bytes of binary data.
                EXPECT_TRUE(shown == data[i])
                    << tag << " " << lengths[i] << " bytes, " << shown.size() << " read";
            }
        }
}

// Streams without a filter are compressed by the save, ahead of the write on other threads up to a bound
// and by the writer's encoder beyond it: each one reads back unchanged, in its place, plain and
// encrypted, and is Flate data (smaller than the text it holds).
TEST_F(FileWriter, UnfilteredStreamsOfEverySizeAreCompressedInTheirPlaces)
{
    // The short stream at the end comes after the longest one, so a result that is stored in the
    // order of finishing, and not in its place, would be noticed.
    const size_t lengths[] = {0, 1, 5000, 300000, 700001, 9000001, 64};
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R /Data [4 0 R 5 0 R 6 0 R 7 0 R 8 0 R "
                                        "9 0 R 10 0 R] >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"};
    std::vector<std::string> data;
    for (size_t i = 0; i < std::size(lengths); ++i)
    {
        std::string bytes;
        // Each line starts with the index of its stream, so no two streams share their text and an
        // exchange is seen. The changing number, 0, then 7919, then 5831, keeps the text from
        // being one repeated line.
        for (unsigned line = 0; bytes.size() < lengths[i]; ++line)
            bytes += std::to_string(i) + " " + std::to_string(line * 7919 % 10007) + " Td (x) Tj\n";
        // The loop stops at or beyond the length and this cuts the rest: length 1 keeps only the
        // digit, and length 0 never enters the loop.
        bytes.resize(lengths[i]);
        objects.push_back("<< /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes +
                          "\nendstream");
        data.push_back(bytes);
    }
    std::ofstream(Path("unfiltered.pdf"), std::ios::binary)
        << SaveTesting::ClassicPdf("%PDF-1.7\n", objects, "/Root 1 0 R");
    for (bool encrypt : {false, true})
    {
        Orv::CPtr<IPdfSavingParams> params = Params(true, false, false);
        if (encrypt)
            params->SetUserEncryptionParams(Request(CPdfEncryptionInfo::Aes128, 16));
        const std::string output = Path("unfiltered-out.pdf");
        ASSERT_TRUE(Rewrite(Path("unfiltered.pdf"), *params, output));
        int status = -1;
        // The password is given for the plain file as well, where qpdf has no use for it, so both
        // rounds can share the same calls.
        RunTool({"qpdf", "--password=user", "--check", output}, status);
        EXPECT_EQ(status, 0) << (encrypt ? "encrypted" : "plain");
        for (size_t i = 0; i < data.size(); ++i)
        {
            const std::string object = std::to_string(4 + i);
            const std::string shown = RunTool(
                {"qpdf", "--password=user", "--show-object=" + object, "--filtered-stream-data", output},
                status);
            EXPECT_EQ(status, 0) << object;
            EXPECT_TRUE(shown == data[i]) << lengths[i] << " bytes, " << shown.size() << " read";
            const std::string dictionary =
                RunTool({"qpdf", "--password=user", "--show-object=" + object, output}, status);
            // Asked of the streams of 0 and 1 bytes too: a stream is compressed even where that
            // makes it longer.
            EXPECT_NE(dictionary.find("/Filter /FlateDecode"), std::string::npos) << dictionary;
            // The raw data is looked at in the plain file only, and only for the long streams,
            // since a few bytes of text cannot be expected to shrink to half.
            if (!encrypt && lengths[i] > 1000)
            {
                const std::string raw =
                    RunTool({"qpdf", "--show-object=" + object, "--raw-stream-data", output}, status);
                // The two bytes that open zlib data with a 32 KB window and the default level, so
                // the stream has the zlib wrapping that FlateDecode asks for and is not bare
                // deflate data.
                EXPECT_EQ(raw.substr(0, 2), "\x78\x9C") << lengths[i];
                EXPECT_LT(raw.size(), data[i].size() / 2) << lengths[i];
            }
        }
    }
}
