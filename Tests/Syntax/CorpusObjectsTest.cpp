// Every uncompressed object of the clean files of the corpus, loaded lazily from the offsets qpdf reads
// in their cross-reference sections, has the body qpdf shows for it (entries qpdf drops aside).

#include "CorpusTesting.h"
#include "PdfDocument.h"
#include "PdfValues.h"

#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

using namespace Pagewright;

namespace
{

// Within single quotes the shell leaves everything but the quote itself alone, so a quote closes
// the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Gives what the command writes to its standard output. The exit status is not looked at and a
// pipe that can't be opened gives an empty text, so callers judge by the output alone.
std::string run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Lower-case digits without separators, the form in which qpdf writes byte strings after "b:", so
// the two texts can be compared directly.
std::string hexOf(const Orv::CArray<unsigned char>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < bytes.GetSize(); ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Tells whether a name is printable ASCII without blanks or '#'. Other names may be written
// differently by the two sides, so their text is not compared.
bool isPlain(const std::string& name)
{
    for (unsigned char c : name)
        if (c <= 32 || c >= 127 || c == '#')
            return false;
    return true;
}

// Compares a body with qpdf's JSON form of it; gives the first difference, or an empty text.
// qpdf drops dictionary entries whose value is null, or a reference to an object that is missing or null.
bool droppedByQpdf(CPdfValue* value, const nlohmann::json& shown, CPdfDocument& document)
{
    if (value->GetValueType() == pdfNull)
        return true;
    if (value->GetValueType() != pdfRef)
        return false;
    const CPdfObjRef* ref = value->AsRef();
    const std::string key = "obj:" + std::to_string(ref->GetObjRefNumber(&document)) + " " +
                            std::to_string(ref->GetObjRefGeneration(&document)) + " R";
    // A stream object is shown with "stream" in place of "value", so a reference to it counts as
    // kept.
    return !shown.contains(key) || (shown[key].contains("value") && shown[key]["value"].is_null());
}

// Recurses through arrays and dictionaries and stops at the first difference. The place grows on
// the way down, as in "obj:3 0 R/Kids[0]", so that the message names the exact spot. The shown
// objects are passed along because a reference at any depth may have to be looked up.
std::string compare(CPdfValue* value, const nlohmann::json& expected, const nlohmann::json& shown,
                    CPdfDocument& document, const std::string& at)
{
    if (value == nullptr)
        return at + ": no value";
    switch (value->GetValueType())
    {
    case pdfNull:
        return expected.is_null() ? "" : at + ": null";
    case pdfBool:
        return expected.is_boolean() && expected.get<bool>() == value->AsBool()->GetValue() ? ""
                                                                                            : at + ": bool";
    case pdfInt:
        return expected.is_number_integer() && expected.get<long long>() == value->AsInt()->GetValue()
                   ? ""
                   : at + ": integer " + std::to_string(value->AsInt()->GetValue());
    case pdfFloat:
    {
        // Any JSON number will do here, since a real may be shown without a fraction; an integer
        // above must be shown as an integer.
        if (!expected.is_number())
            return at + ": real";
        const double want = expected.get<double>();
        // The tolerance is 1e-5 for values up to 1 and relative beyond: 1000 may differ by 0.01.
        return std::fabs(want - value->AsFloat()->GetValue()) <= 1e-5 * std::max(1.0, std::fabs(want))
                   ? ""
                   : at + ": real " + std::to_string(value->AsFloat()->GetValue());
    }
    case pdfName:
    {
        const std::string name = "/" + std::string(value->AsName()->GetName().GetStd());
        if (!expected.is_string())
            return at + ": name";
        return !isPlain(name) || expected.get<std::string>() == name ? "" : at + ": name " + name;
    }
    case pdfString:
    {
        if (!expected.is_string())
            return at + ": string";
        const std::string text = expected.get<std::string>();
        Orv::CArray<unsigned char> bytes;
        value->AsString()->GetText(bytes);
        // "b:" is followed by the bytes in hexadecimal and these must match exactly. "u:" is
        // followed by decoded text, for which only the kind is checked.
        if (text.rfind("b:", 0) == 0)
            return text.substr(2) == hexOf(bytes) ? "" : at + ": string bytes";
        return text.rfind("u:", 0) == 0 ? "" : at + ": string";
    }
    case pdfRef:
    {
        const CPdfObjRef* ref = value->AsRef();
        const std::string text = std::to_string(ref->GetObjRefNumber(&document)) + " " +
                                 std::to_string(ref->GetObjRefGeneration(&document)) + " R";
        return expected.is_string() && expected.get<std::string>() == text ? "" : at + ": reference " + text;
    }
    case pdfArray:
    {
        CPdfArray* array = value->AsArray();
        // The sizes must agree before the loop, which reads an expected item for every index of
        // the array.
        if (!expected.is_array() || static_cast<int>(expected.size()) != array->GetSize())
            return at + ": array of " + std::to_string(array->GetSize());
        for (int i = 0; i < array->GetSize(); ++i)
        {
            const std::string difference =
                compare(array->GetItem(i), expected[i], shown, document, at + "[" + std::to_string(i) + "]");
            if (!difference.empty())
                return difference;
        }
        return "";
    }
    case pdfDict:
    {
        CPdfDictionary* dictionary = value->AsDict();
        int entries = 0;
        // Only entries that qpdf keeps are counted: with three entries, one of them null, the
        // expected object must have two.
        for (int p = dictionary->GetFirstPosition(); p != -1; p = dictionary->GetNextPosition(p))
            entries += droppedByQpdf(dictionary->GetValue(p), shown, document) ? 0 : 1;
        if (!expected.is_object() || static_cast<int>(expected.size()) != entries)
            return at + ": dictionary of " + std::to_string(entries);
        for (int p = dictionary->GetFirstPosition(); p != -1; p = dictionary->GetNextPosition(p))
        {
            const std::string key = "/" + std::string(dictionary->GetKey(p).GetStd());
            // A key that is not plain is passed over here but was counted above, so a missing one
            // still shows in the number of entries.
            if (!isPlain(key) || droppedByQpdf(dictionary->GetValue(p), shown, document))
                continue;
            if (!expected.contains(key))
                return at + ": key " + key;
            const std::string difference =
                compare(dictionary->GetValue(p), expected[key], shown, document, at + key);
            if (!difference.empty())
                return difference;
        }
        return "";
    }
    }
    return at + ": unknown";
}

TEST(CorpusObjects, BodiesLoadAsQpdfReadsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::vector<OrvTesting::CCorpusEntry> entries = OrvTesting::ReadCorpusManifest(corpus);
    ASSERT_FALSE(entries.empty()) << "no manifest.tsv in " << corpus;
    OrvTesting::CWarningCapture warnings;
    int files = 0, objects = 0;
    // Matches lines such as "12/0: uncompressed; offset = 345"; objects inside object streams are
    // listed in another form and so are left out.
    const std::regex entry(R"((\d+)/(\d+): uncompressed; offset = (\d+))");
    for (const OrvTesting::CCorpusEntry& corpusFile : entries)
    {
        if (!corpusFile.IsClean())
            continue;
        const std::string& name = corpusFile.name;
        const std::string path = std::string(corpus) + "/" + name;
        const std::string xref = run("qpdf --show-xref " + shellQuoted(path) + " 2>/dev/null");
        // Parsing without exceptions gives a discarded value for empty or broken output, and the
        // file is then passed over.
        const nlohmann::json json = nlohmann::json::parse(
            run("qpdf --json=2 --json-stream-data=none " + shellQuoted(path) + " 2>/dev/null"), nullptr,
            false);
        if (json.is_discarded() || !json.contains("qpdf"))
            continue;
        // The first element of the "qpdf" array describes the file, the second holds the objects
        // by keys such as "obj:12 0 R".
        const nlohmann::json& shown = json["qpdf"][1];

        // The file is declared before the document that reads from it, so it is destroyed after
        // it.
        Orv::CFile file(Orv::CString(path.c_str()).CreateUnicodeString(),
                        Orv::CFile::modeRead | Orv::CFile::shareDenyNone);
        Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
        document->SetFile(&file, 0);
        std::vector<COffsetRecord> records;
        for (std::sregex_iterator it(xref.begin(), xref.end(), entry), end; it != end; ++it)
            records.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoll((*it)[3]), false});
        // A number listed twice (an older and a newer generation) is left out: which one a file means
        // is the cross-reference reader's matter.
        std::map<int, int> listed;
        for (const COffsetRecord& record : records)
            ++listed[record.Number];
        // Every record of such a number goes, not just the surplus ones, so the counts have to be
        // complete before anything is erased.
        std::erase_if(records, [&](const COffsetRecord& record) { return listed[record.Number] > 1; });
        if (records.empty())
            continue;
        ++files;
        document->GetObjectsManager().RegisterUnparsedObjects(records, {});
        for (const COffsetRecord& record : records)
        {
            const std::string key =
                "obj:" + std::to_string(record.Number) + " " + std::to_string(record.Generation) + " R";
            // Without a body from qpdf there is nothing to compare with, and offset 0 is not taken
            // as the place of an object.
            if (!shown.contains(key) || record.Offset == 0)
                continue;
            const nlohmann::json& object = shown[key];
            // Of a stream only the dictionary is compared, as the data was left out of the JSON.
            const nlohmann::json& body =
                object.contains("stream") ? object["stream"]["dict"] : object["value"];
            CPdfObject* loaded = document->GetObjectsManager().GetObjectW(record.Number, record.Generation);
            // A missing object ends the whole test, since the lines below use it; a differing body
            // is only noted and the loop goes on.
            ASSERT_NE(loaded, nullptr) << name << " " << key;
            EXPECT_EQ(compare(loaded->GetObjectBody(), body, shown, *document, key), "") << name;
            // The header is found at the offset or, where the offset is a little off, next to it.
            EXPECT_LE(std::llabs(loaded->GetByteRange().Start - record.Offset), 256) << name << " " << key;
            ++objects;
        }
    }
    // Without this the test would pass with nothing compared, for instance when qpdf can't be run
    // and every file is passed over.
    EXPECT_GT(files, 0);
    std::printf("%d files, %d objects compared with qpdf\n", files, objects);
}

} // namespace
