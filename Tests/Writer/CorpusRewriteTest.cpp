// Every corpus file our reader opens, saved in every mode (cross-reference table, cross-reference stream,
// object streams, each new encryption, decrypted): qpdf checks each output clean (with the user and the
// owner password when encrypted), poppler finds the original's pages and text in it, and our reader reads
// back the same objects. The files are split into shards that ctest runs side by side.

#include "CorpusTesting.h"
#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileEncryptionParams.h"
#include "PdfObject.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "PdfUsedObjectsFinder.h"
#include "PdfValueToStringConverter.h"
#include "SaveTesting.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Pagewright;
using SecurityTest::RunTool;

namespace
{

// Also the step of the loop over the corpus and the end of the parameter range below. All three
// must agree, or files would be left out or checked twice.
constexpr int Shards = 16;
const std::string UserPassword = "corpus-user";
const std::string OwnerPassword = "corpus-owner";

// Passwords go through the same UTF-8 conversion as paths. The result is copied into the returned
// string before the temporary it points into is gone.
std::wstring wide(const std::string& utf8)
{
    return SaveTesting::WidePath(utf8).c_str();
}

// One way to save a file. The key length is in bytes, so 5, 16 and 32 stand for 40, 128 and 256
// bits; it is 0 where no new key is made.
struct CSaveMode
{
    const char* name;
    bool packaging, xrefStream;
    int algorithm, keyLength;
};

// The rows mix file layout with encryption, so that new encryption is also tried together with
// object streams. Packing objects goes with a cross-reference stream in each row that uses it,
// because a plain table cannot point into an object stream. The last row is used only for files
// that are encrypted to begin with.
const CSaveMode SaveModes[] = {
    {"table", false, false, CPdfEncryptionInfo::KeepDocumentEncryption, 0},
    {"xref-stream", false, true, CPdfEncryptionInfo::KeepDocumentEncryption, 0},
    {"object-streams", true, true, CPdfEncryptionInfo::KeepDocumentEncryption, 0},
    {"rc4-40", false, false, CPdfEncryptionInfo::Rc4, 5},
    {"rc4-128", false, true, CPdfEncryptionInfo::Rc4, 16},
    {"aes-128", true, true, CPdfEncryptionInfo::Aes128, 16},
    {"aes-256", false, false, CPdfEncryptionInfo::Aes256, 32},
    {"decrypted", false, true, CPdfEncryptionInfo::NoEncryption, 0},
};

// What poppler shows of a file: pages and text.
std::string popplerView(const std::string& path, const std::string& password)
{
    // The options go in before the path is appended, so that they stand ahead of it on the command
    // line.
    std::vector<std::string> info = {"pdfinfo"}, text = {"pdftotext", "-q"};
    if (!password.empty())
        for (auto* args : {&info, &text})
            args->insert(args->end(), {"-upw", password});
    info.push_back(path);
    text.insert(text.end(), {path, "-"});
    int status = -1;
    const std::string shown = RunTool(info, status);
    const size_t at = shown.find("Pages:");
    // Each failure gives its own fixed text. As the original's view is compared with the output's,
    // a tool that fails on one of them only is seen as a difference.
    if (status != 0 || at == std::string::npos)
        return "pdfinfo failed";
    const std::string pages = shown.substr(at, shown.find('\n', at) - at);
    const std::string words = RunTool(text, status);
    return status == 0 ? pages + "\n" + words : "pdftotext failed";
}

// Returns the exit status of qpdf, where only 0 means neither errors nor warnings. The password
// option is passed even when empty, which suits files that need none.
int qpdfCheck(const std::string& path, const std::string& password)
{
    int status = -1;
    RunTool({"qpdf", "--password=" + password, "--check", path}, status);
    return status;
}

// The state decides whether the bytes come out as stored behind the filters or with the filters
// undone.
std::string streamBytes(IPdfObjectStream& stream, TPdfObjectStreamState state)
{
    Orv::CMemoryFile data;
    stream.WriteToFile(state, data);
    return std::string(reinterpret_cast<const char*>(data.GetBuffer()),
                       static_cast<size_t>(data.GetLength()));
}

// A value with every dictionary's keys in sorted order: the writer may order keys its own way.
std::string sortedValue(CPdfDocument& document, const CPdfValue& value)
{
    // Arrays keep their order, as it carries meaning; only the keys of dictionaries are sorted.
    if (value.GetValueType() == pdfArray)
    {
        std::string out = "[";
        for (int i = 0; i < value.AsArray()->GetSize(); ++i)
            out += sortedValue(document, *value.AsArray()->GetItem(i)) + " ";
        return out + "]";
    }
    // A reference to no object is null, and the writer may write it so.
    if (value.GetValueType() == pdfRef)
    {
        // Only a dead reference is replaced here. A live one falls through to the printer and
        // appears as its number, such as 4 0 R, without being followed, so cycles between objects
        // cannot make this function recurse for ever.
        CPdfObject* target = value.AsRef()->GetObjectW(&document);
        if (target == nullptr || target->GetObjectBody() == nullptr)
            return "null";
    }
    if (value.GetValueType() != pdfDict)
    {
        // Strings are printed in hex, so their bytes are compared without regard to how a literal
        // would be escaped.
        CPdfValueToStringConverter printer(stringStyleCompact, &document, true, endOfLineLf);
        return printer.Convert(value).c_str();
    }
    // The map does the sorting: a dictionary with /B 1 and then /A 2 comes out as <</A 2 /B 1 >>,
    // whichever key was written first.
    std::map<std::string, std::string> entries;
    const CPdfDictionary& dictionary = *value.AsDict();
    for (int p = dictionary.GetFirstPosition(); p != -1; p = dictionary.GetNextPosition(p))
        entries[dictionary.GetKey(p).c_str()] = sortedValue(document, *dictionary.GetValue(p));
    std::string out = "<<";
    for (const auto& [key, text] : entries)
        out += "/" + key + " " + text + " ";
    return out + ">>";
}

// An object as a save must keep it: the body (without a stream's /Length, and without the /Filter the
// save may add to a stream that had none) and a stream's bytes, encoded when it had filters, else decoded.
std::string canonical(CPdfDocument& document, CPdfObject& object, bool addedFilterAllowed, bool& hadFilter)
{
    // Works in two passes that share hadFilter. The call for the original, with addedFilterAllowed
    // false, sets it; the call for the output only reads it. The original must therefore go first.
    CPdfValue* body = object.GetObjectBody();
    if (body == nullptr)
        return "no body";
    IPdfObjectStream* stream = object.GetStream();
    if (stream == nullptr || body->GetValueType() != pdfDict)
        return sortedValue(document, *body);
    CPdfDictionary& dictionary = *body->AsDict();
    if (!addedFilterAllowed)
        hadFilter = dictionary.GetValue(Orv::CString("Filter")) != nullptr;
    // Works on a clone, as deleting keys from the dictionary itself would change the document, and
    // the original is saved and compared again for the next mode.
    CPdfDictionary* shown = dictionary.Clone(&document.GetValueCreator())->AsDict();
    shown->DeleteValue(Orv::CString("Length"));
    // With no filter in the original, the key is dropped on both sides, so one added by the save
    // does not count as a difference.
    if (!hadFilter)
        shown->DeleteValue(Orv::CString("Filter"));
    const std::string out = sortedValue(document, *shown) + "\n";
    try
    {
        // An original without a filter is taken as stored, which is already plain data, and the
        // output is then decoded to match it. With a filter in the original, both sides give their
        // encoded bytes, so a stream that was encoded anew would differ.
        return out + streamBytes(*stream,
                                 hadFilter || !addedFilterAllowed ? StreamStateEncoded : StreamStateDecoded);
    }
    catch (Orv::CException* e)
    {
        // Unreadable data becomes a fixed text, so a stream that cannot be read in either document
        // compares as equal, and one lost only in the output does not.
        e->Delete();
        return out + "data not readable";
    }
}

// The objects of the original reachable from its trailer, each found again in the output.
std::string compareObjects(CPdfDocument& original, CPdfDocument& output)
{
    // Indexes the output by object number. Looking objects up this way requires a save to keep the
    // number of every object that is in use.
    std::map<int, CPdfObject*> written;
    for (int p = output.GetFirstPosition(); p != -1; p = output.GetNextPosition(p))
        if (auto* object = dynamic_cast<CPdfObject*>(output.GetObjectW(p)))
            written[object->GetRefNumber()] = object;
    Orv::CArray<const CPdfValue*> roots;
    const CTypifiedObjectsContainer& trailer = original.GetTypifiedContainer();
    roots.Add(trailer.GetRootRef());
    if (trailer.GetInfoRef() != nullptr)
        roots.Add(trailer.GetInfoRef());
    Orv::CArray<CPdfObject*> used;
    // Only what can be reached from the root and the info dictionary has to survive; a save may
    // drop the rest without being reported.
    CPdfUsedObjectsFinder::FindUsedObjects(original, roots, used);
    for (int i = 0; i < used.GetSize(); ++i)
    {
        CPdfObject& object = *used[i];
        // References to such an object print as null on both sides, so it need not exist in the
        // output.
        if (object.GetObjectBody() == nullptr)
            continue;
        auto found = written.find(object.GetRefNumber());
        if (found == written.end())
            return "object " + std::to_string(object.GetRefNumber()) + " missing";
        // Filled by the first call and read by the second, so the two calls to canonical cannot
        // change places.
        bool hadFilter = false;
        const std::string before = canonical(original, object, false, hadFilter);
        if (canonical(output, *found->second, true, hadFilter) != before)
            return "object " + std::to_string(object.GetRefNumber()) + " differs";
    }
    return {};
}

// The parameter is the number of the shard, from 0 to 15.
class CorpusRewrite : public ::testing::TestWithParam<int>
{
};

TEST_P(CorpusRewrite, EveryModeChecksCleanWithTheOriginalsPagesTextAndObjects)
{
    if (const std::string missing = SaveTesting::MissingForCorpus(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string corpus = CorpusTesting::Folder();
    // The process id and the shard number keep tests that run side by side from writing to the
    // same out.pdf.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pw-corpus-save-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    std::filesystem::create_directories(dir);
    const std::string output = (dir / "out.pdf").string();
    // The registrations of the parameter classes come with their units.
    Orv::CPtr<IPdfFileEncryptionParams> linkEncryption(new CPdfFileEncryptionParams);
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    // Failures of files qpdf itself finds damaged are listed, not counted: their recovery is qpdf's and
    // poppler's own and need not agree with ours.
    std::vector<std::string> failures, damagedOriginals;
    int files = 0, notOpened = 0, saves = 0, refused = 0;
    // Shard 3 takes entries 3, 19, 35 and so on. Together the shards cover each entry exactly
    // once, and neighbours in the manifest land in different shards.
    for (size_t i = static_cast<size_t>(GetParam()); i < entries.size(); i += Shards)
    {
        const OrvTesting::CCorpusEntry& entry = entries[i];
        const std::string path = std::string(corpus) + "/" + entry.name;
        // The file and the callback are declared before the document, so they are destroyed after
        // it at the end of each round.
        Orv::CFile input(SaveTesting::WidePath(path), Orv::CFile::modeRead);
        SaveTesting::CQuietCallback callback;
        callback.Password = wide(entry.password);
        Orv::CPtr<IPdfDocument> read =
            services->ParsePdfFile(input, parsing.Get(), &callback, nullptr, nullptr, nullptr);
        auto* document = dynamic_cast<CPdfDocument*>(read.Get());
        // The cast also gives null when parsing returned nothing, so this covers every file that
        // was not opened.
        if (document == nullptr)
        {
            ++notOpened;
            continue;
        }
        ++files;
        const bool encrypted = document->GetCryptionInfo() != nullptr;
        // Taken once per file and compared with the output of every mode, which saves running the
        // tools on the original up to eight times.
        const std::string expected = popplerView(path, entry.password);
        std::vector<std::string>& failed = entry.qpdfCheck == 0 ? failures : damagedOriginals;
        for (const CSaveMode& mode : SaveModes)
        {
            if (mode.algorithm == CPdfEncryptionInfo::NoEncryption && !encrypted)
                continue;
            const std::string tag = entry.name + " " + mode.name + ": ";
            Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
            params->SetUseObjectPackaging(mode.packaging);
            params->SetWriteXrefAsStream(mode.xrefStream);
            CPdfEncryptionInfo request;
            request.Algorithm = mode.algorithm;
            request.KeyLength = mode.keyLength;
            request.UserPassword = SaveTesting::WidePath(UserPassword);
            request.OwnerPassword = SaveTesting::WidePath(OwnerPassword);
            request.EncryptMetadata = true;
            params->SetUserEncryptionParams(request);
            const bool keeps = mode.algorithm == CPdfEncryptionInfo::KeepDocumentEncryption;
            // Changing the encryption of an encrypted file is expected to work only in access mode
            // 2. In any other mode the save must raise the error asking for the owner password,
            // and that refusal is counted as correct below.
            const bool mayChange = !encrypted || document->GetDocumentAccessMode() == 2;
            try
            {
                // Declared inside the try block, so the file is closed before qpdf and poppler
                // open it. The create mode replaces the output of the mode before.
                Orv::CFile out(SaveTesting::WidePath(output),
                               Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
                services->WriteToFile(document, params.Get(), out, nullptr);
                // Getting here without an exception is itself the failure, as the save should have
                // been refused.
                if (!keeps && !mayChange)
                {
                    failed.push_back(tag + "the user password alone changed the encryption");
                    continue;
                }
            }
            catch (Orv::CException* e)
            {
                auto* check = dynamic_cast<Orv::CCheckException*>(e);
                // Worked out before the exception is deleted, because check points to the same
                // object. Any other exception, or this one where the change was allowed, counts as
                // a failed save.
                const bool rightRefusal = !keeps && !mayChange && check != nullptr &&
                                          check->GetError() == ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED;
                e->Delete();
                if (rightRefusal)
                    ++refused;
                else
                    failed.push_back(tag + "save failed");
                continue;
            }
            ++saves;
            const bool newEncryption = !keeps && mode.algorithm != CPdfEncryptionInfo::NoEncryption;
            // A new encryption opens with the test's user password, a kept one with the file's
            // own, and a decrypted file with none.
            const std::string password = newEncryption ? UserPassword : keeps ? entry.password : "";
            // One chain, so each save reports only its first problem, and the output is parsed
            // again only after both tools agree with it.
            if (qpdfCheck(output, password) != 0)
                failed.push_back(tag + "qpdf --check fails");
            else if (newEncryption && qpdfCheck(output, OwnerPassword) != 0)
                failed.push_back(tag + "qpdf --check fails with the owner password");
            else if (popplerView(output, password) != expected)
                failed.push_back(tag + "pages or text differ");
            else
            {
                Orv::CFile back(SaveTesting::WidePath(output), Orv::CFile::modeRead);
                SaveTesting::CQuietCallback backCallback;
                backCallback.Password = wide(password);
                Orv::CPtr<IPdfDocument> again =
                    services->ParsePdfFile(back, parsing.Get(), &backCallback, nullptr, nullptr, nullptr);
                auto* reread = dynamic_cast<CPdfDocument*>(again.Get());
                // Compares against the document parsed before the modes began, not against a fresh
                // read of the original file.
                const std::string difference =
                    reread == nullptr ? "not read back" : compareObjects(*document, *reread);
                if (!difference.empty())
                    failed.push_back(tag + difference);
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::string list, damaged;
    for (const std::string& failure : failures)
        list += failure + "\n";
    for (const std::string& failure : damagedOriginals)
        damaged += failure + "\n";
    std::cout << files << " files opened (" << notOpened << " not), " << saves << " saves, " << refused
              << " changes of encryption refused without the owner password\n"
              << "Differences on files qpdf finds damaged (listed, not counted):\n"
              << damaged;
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << list;
}

// The end of the range is not included, so this makes the shards 0 to 15.
INSTANTIATE_TEST_SUITE_P(Shards, CorpusRewrite, ::testing::Range(0, Shards));

} // namespace
