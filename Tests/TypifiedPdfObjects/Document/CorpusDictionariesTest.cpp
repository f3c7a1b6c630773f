// Document information, metadata, mark information, output intents and stream filter lists of the
// corpus's real files read as qpdf --json shows them, and stream data through the stream wrappers as
// qpdf decodes them.

#include "DictionariesTesting.h"

#include "DocumentInfoObjectImpl.h"
#include "FlateDecodeParamsDict.h"
#include "IPdfObjectStream.h"
#include "IPdfServices.h"
#include "MetadataObjectImpl.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "StreamEngine.h"
#include "TypifiedObjectsContainer.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Pagewright;
using DictionariesTesting::CProbe;
using OrvTesting::Utf8;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// What the library reads of one file, and which objects qpdf is asked about.
struct CFileReading
{
    std::string path;
    // Set only after read() has returned without an exception; the test drops readings where it is
    // still false.
    bool opened = false;
    // Object numbers, with 0 for an object that is absent or does not resolve. A 0 also means that
    // qpdf is not asked and the comparison is skipped.
    int info = 0, root = 0;
    // Custom keys carry the prefix "custom ", so /Company is held as "custom Company" and cannot
    // be mixed up with a standard key.
    std::map<std::string, std::string> infoEntries; // standard keys as text, custom keys as ""
    bool infoHasCustom = false;
    // Nonzero only when the stream's filters pass decodable(); metadataData then holds its decoded
    // bytes.
    int metadata = 0;
    std::string metadataData;
    int marked = -1; // -1 no /MarkInfo
    std::vector<int> intentTypes;
    struct CStream
    {
        int number;
        // Runs parallel to predictors: read() adds one item to both for each filter, and compare()
        // uses one index for the two.
        std::vector<int> filters;
        std::vector<int> predictors; // -1: no parameters
        // Tells a stream that decoded to nothing from one that was not decoded at all, since data
        // is empty in both cases.
        bool compareData = false;
        std::string data;
    };
    std::vector<CStream> streams;

    // What qpdf says.
    std::string json;
    int jsonStatus = -1;
    std::map<int, std::string> qpdfData; // object -> filtered data ("" with status)
    // Filled for the same object numbers as qpdfData, so compare() can use at() on both.
    std::map<int, int> qpdfDataStatus;
};

std::string decoded(IPdfObjectStream& stream)
{
    // The bytes are copied with their length, because decoded data may contain zero bytes that
    // would cut off a C string.
    Orv::CMemoryFile data;
    stream.WriteToFile(StreamStateDecoded, data);
    return std::string(reinterpret_cast<const char*>(data.GetBuffer()), size_t(data.GetLength()));
}

// Filters both sides decode.
bool decodable(const std::vector<int>& filters)
{
    // An empty list counts as decodable, so a metadata stream without filters is compared as well.
    return std::all_of(filters.begin(), filters.end(),
                       [](int f) {
                           return f == ftASCIIHex || f == ftASCII85 || f == ftLZW || f == ftFlate ||
                                  f == ftRunLength;
                       });
}

int objectNumber(const CPdfObjRef* ref, CPdfDocument& document)
{
    // Both a null reference and a reference to no object end as 0, which no PDF object in use has
    // as its number.
    const CPdfObject* object = ref != nullptr ? ref->GetObjectW(&document) : nullptr;
    return object != nullptr ? object->GetRefNumber() : 0;
}

// Copies everything into plain values, so nothing in the result depends on the document after it
// is closed. Only the stream loop catches exceptions; one thrown earlier reaches the test, which
// reports a failure and drops the file.
void read(CPdfDocument& document, CFileReading& out)
{
    CTypifiedObjectsContainer& cache = document.GetTypifiedContainer();
    CProbe probe(cache);
    out.root = objectNumber(cache.GetRootRef(), document);
    out.info = objectNumber(cache.GetInfoRef(), document);
    if (IDocumentInfoObject* info = cache.GetInfoDict())
    {
        // All eight names are stored even when the dictionary lacks them, then with empty text.
        // compare() relies on this twice: to match absent keys, and to recognise a name as
        // standard.
        for (const char* key :
             {"Title", "Author", "Subject", "Keywords", "Creator", "Producer", "CreationDate", "ModDate"})
            out.infoEntries[key] = Utf8(info->Get(Orv::CString(key)));
        // GetAllCustomKeys raises an internal error for an array that already has items, so it
        // gets a fresh one.
        Orv::CArray<Orv::CString> custom;
        info->GetAllCustomKeys(custom);
        for (int i = 0; i < custom.GetSize(); ++i)
            out.infoEntries[std::string("custom ") + custom[i].c_str()] = "";
    }
    CPdfObject* root = cache.GetRootRef() != nullptr ? cache.GetRootRef()->GetObjectW(&document) : nullptr;
    // Stays null unless the root resolves to an object whose body is a dictionary; all catalog
    // checks are then skipped and their fields keep their defaults.
    CPdfDictionary* catalog = root != nullptr && root->GetObjectBody() != nullptr &&
                                      root->GetObjectBody()->GetValueType() == pdfDict
                                  ? root->GetObjectBody()->AsDict()
                                  : nullptr;
    if (catalog != nullptr)
    {
        // Taken only through a reference, since a PDF stream is always an indirect object.
        CPdfValue* value = catalog->GetValue(PdfNames::Metadata);
        if (value != nullptr && value->GetValueType() == pdfRef)
            if (CMetadataObjectImpl* metadata =
                    probe.GetTypifiedObject<CMetadataObjectImpl>(value->AsRef()->GetObjectW(&document)))
                if (metadata->GetStream() != nullptr)
                {
                    std::vector<int> filters;
                    for (int i = 0; i < metadata->GetFiltersCount(); ++i)
                        filters.push_back(metadata->GetFilterItem(i));
                    if (decodable(filters))
                    {
                        // The number comes from the object the wrapper stands on, so qpdf is later
                        // asked for exactly the object decoded here.
                        out.metadata = metadata->Object()->GetRefNumber();
                        out.metadataData = decoded(*metadata->GetStream());
                    }
                }
        CPdfValue* mark = catalog->GetValue(PdfNames::MarkInfo);
        // Resolving first lets a direct dictionary and one behind a reference take the same path.
        mark = mark != nullptr ? mark->ResolveValue(&document) : nullptr;
        if (mark != nullptr && mark->GetValueType() == pdfDict)
            out.marked = probe.GetTypifiedDict<CMarkInfoDictImpl>(mark->AsDict(), false).GetMarked() ? 1 : 0;
        CPdfValue* intents = catalog->GetValue(PdfNames::OutputIntents);
        intents = intents != nullptr ? intents->ResolveValue(&document) : nullptr;
        if (intents != nullptr && intents->GetValueType() == pdfArray)
            for (int i = 0; i < intents->AsArray()->GetSize(); ++i)
            {
                CPdfValue* item = intents->AsArray()->GetItem(i)->ResolveValue(&document);
                // An item that is no dictionary still gets an entry, -3, so that index i means the
                // same item here and in qpdf's array.
                out.intentTypes.push_back(
                    item != nullptr && item->GetValueType() == pdfDict
                        ? int(probe.GetTypifiedDict<COutputIntentsDictImpl>(item->AsDict(), false).GetType())
                        : -3);
            }
    }
    // The first streams with filters, and the first with parameters.
    int withParams = 0, dataCompared = 0;
    // Walks object numbers upwards and stops once six streams are held, which bounds the work for
    // large files.
    for (int number = 1; number <= document.GetMaxObjectNumber() && out.streams.size() < 6; ++number)
    {
        CStreamObjectImpl* stream = nullptr;
        try
        {
            stream = probe.GetTypifiedObject<CStreamObjectImpl>(
                document.GetObjectsManager().GetObjectW(number, 0));
            // The generation must be 0 because compare() looks objects up under keys of the form
            // "obj:12 0 R".
            if (stream == nullptr || stream->Object()->GetGeneration() != 0 ||
                stream->GetStream() == nullptr || stream->GetFiltersCount() == 0)
                continue;
        }
        catch (Orv::CException* e)
        {
            e->Delete(); // a damaged object: not compared
            continue;
        }
        CFileReading::CStream s{number, {}, {}, false, {}};
        bool hasParams = false;
        for (int i = 0; i < stream->GetFiltersCount(); ++i)
        {
            s.filters.push_back(stream->GetFilterItem(i));
            // The cast gives null both for missing parameters and for parameters of another kind;
            // either way -1 is stored, which keeps the two lists the same length.
            auto* flate = dynamic_cast<IFlateDecodeParamsDict*>(stream->GetDecodeParmsItem(i));
            s.predictors.push_back(flate != nullptr ? flate->GetPredictor() : -1);
            hasParams = hasParams || flate != nullptr;
        }
        // The first three filtered streams are taken as they come, later ones only with Flate
        // parameters. With plain streams 4, 5, 6 and 7 and parameters on 8, the result is 4, 5, 6
        // and 8.
        if (out.streams.size() >= 3 && !hasParams)
            continue;
        withParams += hasParams ? 1 : 0;
        // At most two streams per file have their data compared, as each of them means a further
        // qpdf run.
        if (dataCompared < 2 && decodable(s.filters))
        {
            try
            {
                s.data = decoded(*stream->GetStream());
                // Must follow the decoding: if that throws, the flag stays false and the missing
                // data is not reported as a difference.
                s.compareData = true;
                ++dataCompared;
            }
            catch (Orv::CException* e)
            {
                e->Delete(); // damaged data: the filter tests answer for those
            }
        }
        // Reached after failed decoding too, so the filters and predictors of a damaged stream are
        // still compared.
        out.streams.push_back(s);
    }
}

// qpdf's text of a string value: "u:" text, null for binary strings.
const nlohmann::json* textOf(const nlohmann::json& value)
{
    // rfind with position 0 is a prefix test: "u:Report" passes, while "b:00ff" and the reference
    // "7 0 R" give null. The result points at the caller's value and lives no longer than it.
    return value.is_string() && value.get<std::string>().rfind("u:", 0) == 0 ? &value : nullptr;
}

// Adds one line to out per difference instead of failing at once, so the test can list the
// differences of all files together. The qpdf results must be in place before the call.
void compare(const CFileReading& ours, std::vector<std::string>& out)
{
    // With exceptions switched off, malformed output gives a discarded value, which the next check
    // turns into an ordinary difference.
    const nlohmann::json shown = nlohmann::json::parse(ours.json, nullptr, false);
    if (shown.is_discarded() || !shown.contains("qpdf") || shown["qpdf"].size() < 2)
    {
        out.push_back("qpdf gave no json");
        return;
    }
    // In qpdf's JSON version 2 the first element is a header and the second maps object keys to
    // objects.
    const nlohmann::json& objects = shown["qpdf"][1];
    auto valueOf = [&](int number) -> const nlohmann::json*
    {
        const std::string key = "obj:" + std::to_string(number) + " 0 R";
        return objects.contains(key) ? &objects[key] : nullptr;
    };

    // A null from valueOf skips the whole section, as does an information object number of 0.
    if (const nlohmann::json* info = ours.info != 0 ? valueOf(ours.info) : nullptr)
    {
        const nlohmann::json dict = info->value("value", nlohmann::json::object());
        for (const auto& [key, text] : ours.infoEntries)
        {
            // Dropping the seven characters of "custom " leaves the bare key: "custom Company" is
            // looked up as "/Company".
            if (key.rfind("custom ", 0) == 0)
            {
                if (!dict.contains("/" + key.substr(7)))
                    out.push_back("info: custom key " + key.substr(7) + " not in qpdf's dictionary");
                continue;
            }
            const std::string name = "/" + key;
            std::string expected;
            if (dict.contains(name))
            {
                const nlohmann::json* shownText = textOf(dict[name]);
                if (shownText == nullptr)
                    continue; // binary or indirect: qpdf shows no text
                // Removes the "u:" mark. Zero characters are then turned into spaces, the form in
                // which the library's text is expected to show them.
                expected = shownText->get<std::string>().substr(2);
                std::replace(expected.begin(), expected.end(), '\0', ' ');
            }
            // For an absent key expected is still empty, so a missing /Title and an empty one both
            // have to read as "".
            if (text != expected)
                out.push_back("info " + key + ": '" + text + "', qpdf '" + expected + "'");
        }
        // The opposite direction: a key that qpdf shows and the library listed neither as standard
        // nor as custom is reported.
        for (const auto& [name, value] : dict.items())
        {
            const std::string key = name.substr(1);
            // The test for a space keeps a dictionary key that itself reads "custom Company" from
            // matching the prefixed entry of /Company and passing as standard.
            const bool standard = ours.infoEntries.count(key) != 0 && key.find(' ') == std::string::npos;
            if (!standard && ours.infoEntries.count("custom " + key) == 0)
                out.push_back("info: custom key " + key + " missed");
        }
    }
    if (const nlohmann::json* root = ours.root != 0 ? valueOf(ours.root) : nullptr)
    {
        const nlohmann::json catalog = root->value("value", nlohmann::json::object());
        const nlohmann::json mark = catalog.value("/MarkInfo", nlohmann::json());
        // A /MarkInfo held by reference appears as a string and is passed over. For a direct one,
        // a missing /Marked counts as false, and a reading of -1 is always a difference.
        if (mark.is_object())
        {
            const bool marked = mark.value("/Marked", nlohmann::json(false)) == nlohmann::json(true);
            if (ours.marked != (marked ? 1 : 0))
                out.push_back("marked " + std::to_string(ours.marked));
        }
        const nlohmann::json intents = catalog.value("/OutputIntents", nlohmann::json());
        if (intents.is_array() && intents.size() == ours.intentTypes.size())
            for (size_t i = 0; i < intents.size(); ++i)
            {
                if (!intents[i].is_object())
                    continue;
                const std::string s = intents[i].value("/S", std::string());
                // The expected type is -1 without /S and -2 for a name other than these three, so
                // /GTS_PDFA1 gives 1 and an unlisted name -2.
                const int expected = s.empty()           ? -1
                                     : s == "/GTS_PDFX"  ? 0
                                     : s == "/GTS_PDFA1" ? 1
                                     : s == "/ISO_PDFE1" ? 2
                                                         : -2;
                if (ours.intentTypes[i] != expected)
                    out.push_back("output intent " + std::to_string(i) + " type " +
                                  std::to_string(ours.intentTypes[i]) + ", qpdf " + s);
            }
    }
    // Only status 0 counts, so output that came with an error or a warning is not compared. at()
    // finds its entry because the test requests the data of every nonzero metadata object.
    if (ours.metadata != 0 && ours.qpdfDataStatus.at(ours.metadata) == 0 &&
        ours.qpdfData.at(ours.metadata) != ours.metadataData)
        out.push_back("metadata stream " + std::to_string(ours.metadata) + " differs");

    for (const CFileReading::CStream& s : ours.streams)
    {
        const nlohmann::json* object = valueOf(s.number);
        if (object == nullptr || !object->contains("stream"))
        {
            out.push_back("object " + std::to_string(s.number) + ": qpdf shows no stream");
            continue;
        }
        const nlohmann::json dict = (*object)["stream"].value("dict", nlohmann::json::object());
        nlohmann::json filters = dict.value("/Filter", nlohmann::json());
        // A single filter may be written without an array; wrapping it makes "/FlateDecode" and
        // ["/FlateDecode"] compare alike.
        if (!filters.is_array())
            filters = nlohmann::json::array({filters});
        nlohmann::json parms = dict.value("/DecodeParms", nlohmann::json());
        const bool parmsArray = parms.is_array();
        const std::string where = "object " + std::to_string(s.number) + ": ";
        if (filters.size() != s.filters.size())
        {
            out.push_back(where + std::to_string(s.filters.size()) + " filters, qpdf " +
                          std::to_string(filters.size()));
            // Needed because the loop below uses qpdf's index on the library's lists, which must
            // therefore be equally long.
            continue;
        }
        for (size_t i = 0; i < filters.size(); ++i)
        {
            if (!filters[i].is_string() || filters[i].get<std::string>().rfind('/', 0) != 0)
                continue; // a reference: qpdf shows it unresolved
            const std::string name = filters[i].get<std::string>().substr(1);
            // qpdf's name goes through the library's own table, and a name not found there becomes
            // -1.
            const int expected = int(CPdfKeyReader::EnumOfName(Orv::CString(name.c_str()),
                                                               PdfNames::FilterTypeTable, TFilterType(-1)));
            if (s.filters[i] != expected)
                out.push_back(where + "filter " + std::to_string(i) + " " + std::to_string(s.filters[i]) +
                              ", qpdf " + name);
            if (expected != ftFlate && expected != ftLZW)
                continue;
            // A lone dictionary belongs to a lone filter; beside two filters it is not used and
            // the entry is null. parms has to stay non-const: indexing past the end of a shorter
            // array then yields null, but would be undefined on a const value.
            const nlohmann::json entry = parmsArray            ? parms[i]
                                         : filters.size() == 1 ? parms
                                                               : nlohmann::json();
            if (entry.is_string())
                continue; // parameters by reference: qpdf shows the reference
            // A dictionary without /Predictor means 1, the PDF default, while no dictionary means
            // -1, the value read() stores for missing parameters.
            const int predictor = entry.is_object() ? entry.value("/Predictor", 1) : -1;
            if (s.predictors[i] != predictor)
                out.push_back(where + "predictor " + std::to_string(s.predictors[i]) + ", qpdf " +
                              std::to_string(predictor));
        }
        if (s.compareData && ours.qpdfDataStatus.at(s.number) == 0 && ours.qpdfData.at(s.number) != s.data)
            out.push_back(where + "data differ (" + std::to_string(s.data.size()) + " vs " +
                          std::to_string(ours.qpdfData.at(s.number).size()) + " bytes)");
    }
}

} // namespace

// Works in three steps: the library reads the files one after another, qpdf runs in parallel over
// the results, and the comparison follows on one thread, where the failures are gathered.
TEST(CorpusDictionaries, InformationMetadataAndStreamsReadAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<CFileReading> files;
    // The library reads one file at a time ...
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (!entry.IsClean())
            continue; // damaged files are recovered each in its own way
        CFileReading reading;
        reading.path = std::string(corpus) + "/" + entry.name;
        try
        {
            // Lives only for this block, so one document is closed before the next is opened.
            const ReaderTesting::COpenedFile opened(reading.path);
            if (CPdfDocument* pdf = opened.Get())
            {
                read(*pdf, reading);
                reading.opened = true;
            }
        }
        catch (Orv::CException* e)
        {
            // The exception is thrown by pointer and has to be released here. The failure does not
            // end the loop, so the remaining files are still read.
            e->Delete();
            ADD_FAILURE() << entry.name << ": an exception while reading";
        }
        if (reading.opened)
            files.push_back(std::move(reading));
    }
    // ... and qpdf runs side by side.
    CorpusTesting::InParallel(files.size(),
                              [&](size_t i)
                              {
                                  // Each task writes only to its own element, so no lock is needed
                                  // as long as the vector is not resized meanwhile.
                                  CFileReading& f = files[i];
                                  std::vector<std::string> args{"qpdf", "--json=2", "--json-key=qpdf"};
                                  std::vector<int> data;
                                  // Naming the objects keeps qpdf's output down to those compare()
                                  // looks at; a 0 must be left out as it stands for no object.
                                  for (int number : {f.info, f.root, f.metadata})
                                      if (number != 0)
                                          args.push_back("--json-object=" + std::to_string(number));
                                  for (const CFileReading::CStream& s : f.streams)
                                  {
                                      args.push_back("--json-object=" + std::to_string(s.number));
                                      if (s.compareData)
                                          data.push_back(s.number);
                                  }
                                  if (f.metadata != 0)
                                      data.push_back(f.metadata);
                                  args.push_back(f.path);
                                  f.json = RunTool(args, f.jsonStatus);
                                  // Indexing the status map creates the entry that compare() later
                                  // reads with at(). A metadata stream that is also among the
                                  // compared streams is simply fetched twice, with the second
                                  // result replacing the first.
                                  for (int number : data)
                                      f.qpdfData[number] =
                                          RunTool({"qpdf", "--show-object=" + std::to_string(number),
                                                   "--filtered-stream-data", f.path},
                                                  f.qpdfDataStatus[number]);
                              });

    std::vector<std::string> failures;
    int infos = 0, streams = 0, data = 0, metadata = 0;
    for (const CFileReading& f : files)
    {
        // qpdf exits with 3 when it succeeded with warnings, so its JSON is still used; files with
        // another status are neither compared nor counted.
        if (f.jsonStatus != 0 && f.jsonStatus != 3)
            continue;
        std::vector<std::string> out;
        compare(f, out);
        for (const std::string& line : out)
            failures.push_back(f.path.substr(f.path.rfind('/') + 1) + ": " + line);
        infos += f.info != 0 ? 1 : 0;
        metadata += f.metadata != 0 ? 1 : 0;
        streams += int(f.streams.size());
        for (const CFileReading::CStream& s : f.streams)
            data += s.compareData ? 1 : 0;
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    std::printf(
        "compared %d information dictionaries, %d metadata streams, %d filter lists, %d stream data\n", infos,
        metadata, streams, data);
    // Without these minimums the test would also pass if hardly anything had been read, because no
    // comparison means no difference.
    EXPECT_GT(infos, 150);
    EXPECT_GT(metadata, 50);
    EXPECT_GT(streams, 500);
}
