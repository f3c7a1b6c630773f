/*
 * Sets up documents over test PDFs and turns their streams and value graphs into plain strings
 * that tests can compare. A fixture is a PDF with a text report beside it: the report's records
 * tell the document where its objects lie, and its key, when there is one, sets up decryption. An
 * image document instead finds its objects by scanning the text it is given. Once the records are
 * registered, objects are fetched by number and their streams read as stored or in a chosen state.
 * The documents read through raw file pointers, so a file has to outlive its document.
 */
#include "StreamsTesting.h"

#include "PdfDocumentWrappers.h"
#include "PdfObjEncryptor.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "Orv/TempFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <unordered_map>

using namespace Pagewright;

namespace StreamsTesting
{

namespace
{

// Keeps the low byte of each character, so the result is exact only up to 0xFF. Within that range
// it undoes wide().
std::string narrow(const Orv::CUnicodeString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += char(s[i]);
    return out;
}

Orv::CUnicodeString wide(const std::string& s)
{
    Orv::CUnicodeString out;
    // Without the cast to unsigned char, a byte such as 0xE9 could be sign-extended into a
    // different wide character.
    for (char c : s)
        out += wchar_t(static_cast<unsigned char>(c));
    return out;
}

// The length is passed along, so zero bytes inside the string survive.
std::string str(const Orv::CString& s)
{
    return std::string(s.c_str(), size_t(s.GetLength()));
}

// Takes two digits per byte: "0aff" gives the bytes 10 and 255. A last digit without a partner is
// dropped, and std::stoi throws on a pair that does not start as a hex number.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Printable ASCII stays as it is; other bytes, parentheses and backslashes become three octal
// digits, a line feed \012 and "(" \050. The fixed width keeps a digit that follows from reading
// as part of the escape.
std::string quoted(const std::string& bytes)
{
    std::string out = "(";
    for (unsigned char c : bytes)
        if (c < 32 || c > 126 || c == '(' || c == ')' || c == '\\')
        {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
        else
            out += char(c);
    return out + ")";
}

// Value and Object call each other: a reference inside a value leads to Object, which numbers the
// object and prints its body through Value. For an array that refers twice to an object holding 7,
// the text is "[{0: 7} @0]". Numbers and text pile up in the writer, so each graph needs a new
// one.
class CGraphWriter
{
public:
    explicit CGraphWriter(CPdfDocument& document) : m_document(document) {}

    void Value(CPdfValue* value)
    {
        // A missing value is kept apart from a PDF null, which prints as "null".
        if (value == nullptr)
        {
            m_out << "<none>";
            return;
        }
        switch (value->GetValueType())
        {
        case pdfNull:
            m_out << "null";
            break;
        case pdfBool:
            m_out << (value->AsBool()->GetValue() ? "true" : "false");
            break;
        case pdfInt:
            m_out << value->AsInt()->GetValue();
            break;
        case pdfFloat:
            m_out << value->AsFloat()->GetValue();
            break;
        case pdfName:
            m_out << "/" << str(value->AsName()->GetName());
            break;
        case pdfString:
        {
            const auto& bytes = value->AsString()->GetBytes();
            m_out << quoted(
                std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize())));
            break;
        }
        case pdfArray:
            m_out << "[";
            for (int i = 0; i < value->AsArray()->GetSize(); ++i)
            {
                m_out << (i > 0 ? " " : "");
                Value(value->AsArray()->GetItem(i));
            }
            m_out << "]";
            break;
        case pdfDict:
        {
            // Keys in byte order: writers order them differently.
            std::map<std::string, CPdfValue*> entries;
            CPdfDictionary& dict = *value->AsDict();
            for (int p = dict.GetFirstPosition(); p >= 0; p = dict.GetNextPosition(p))
                entries[str(dict.GetKey(p))] = dict.GetValue(p);
            // A space follows each printed entry, the last one too: /B 2 and /A 1 give "<</A 1 /B
            // 2 >>".
            m_out << "<<";
            for (auto& [key, item] : entries)
            {
                // The length of data and the filters that hold it depend on the writer.
                if (key == "Length" || key == "Filter" || key == "DecodeParms")
                    continue;
                m_out << "/" << key << " ";
                Value(item);
                m_out << " ";
            }
            m_out << ">>";
            break;
        }
        case pdfRef:
            Object(value->AsRef()->GetObjectW(&m_document));
            break;
        }
    }

    void Object(CPdfObject* object)
    {
        // The reference leads to no object. It gets no number, so later objects are counted as if
        // it were not there.
        if (object == nullptr)
        {
            m_out << "R?";
            return;
        }
        const auto known = m_seen.find(object->GetUniqueId());
        if (known != m_seen.end())
        {
            m_out << "@" << known->second;
            return;
        }
        const int index = int(m_seen.size());
        // The object is entered before its body is printed. A cycle, such as a child that refers
        // to its parent, then ends in "@0" instead of recursing without end.
        m_seen.emplace(object->GetUniqueId(), index);
        m_out << "{" << index << ": ";
        Value(object->GetObjectBody());
        if (auto* stream = static_cast<CPdfObjectStream*>(object->GetStream()))
            m_out << " stream " << Hex(BytesIn(*stream, StreamStateDecoded));
        m_out << "}";
    }

    std::string Text() const { return m_out.str(); }

private:
    CPdfDocument& m_document;
    std::ostringstream m_out;
    std::unordered_map<long long, int> m_seen;
};

} // namespace

std::string FixturePath(const std::string& name)
{
    return std::string(PAGEWRIGHT_TEST_DATA) + "/Streams/" + name;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened fails the test but does not stop it; the caller then gets an
    // empty string.
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CXrefReport ReadReport(const std::string& name)
{
    CXrefReport report;
    std::ifstream in(FixturePath(name + ".xref"));
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    std::smatch m;
    // Each pattern has to match the whole line. "7 offset 1234" becomes {7, 0, 1234, false}, while
    // "12 compressed 5 3" becomes {12, 3, 5, true}: the last two numbers change places on their
    // way into the record. A "data 4" line without digits stores an empty string, so an empty
    // stream still has its entry.
    while (std::getline(in, line))
    {
        if (std::regex_match(line, m, std::regex(R"(root (\d+))")))
            report.Root = std::stoi(m[1]);
        else if (std::regex_match(line, m, std::regex(R"(key ([0-9a-f]+))")))
            report.Key = m[1];
        else if (std::regex_match(line, m, std::regex(R"((\d+) offset (\d+))")))
            report.Records.push_back({std::stoi(m[1]), 0, std::stoll(m[2]), false});
        else if (std::regex_match(line, m, std::regex(R"((\d+) compressed (\d+) (\d+))")))
            report.Records.push_back({std::stoi(m[1]), std::stoi(m[3]), std::stoll(m[2]), true});
        else if (std::regex_match(line, m, std::regex(R"(data (\d+) ?([0-9a-f]*))")))
            report.Data[std::stoi(m[1])] = fromHex(m[2]);
        else
            ADD_FAILURE() << "unexpected report line: " << line;
    }
    return report;
}

CFixtureDocument::CFixtureDocument(const std::string& name, bool useKey)
    : m_original(ReadBytes(FixturePath(name + ".pdf"))), m_report(ReadReport(name))
{
    m_path = narrow(Orv::TempFile::New(L"streams", L"pdf"));
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // file is opened again below.
    std::ofstream(m_path, std::ios::binary) << m_original;
    m_file = std::make_unique<Orv::CFile>(wide(m_path), Orv::CFile::modeReadWrite);
    m_document = CPdfDocumentWrappers::CreateDocument(nullptr);
    m_document->SetFile(m_file.get(), 0);
    // With useKey false, an encrypted fixture is opened without an encryptor or encryption
    // settings.
    if (useKey && !m_report.Key.empty())
    {
        const std::string key = fromHex(m_report.Key);
        TCryptBytes fileKey;
        fileKey.Append(reinterpret_cast<const unsigned char*>(key.data()), int(key.size()));
        m_document->SetObjectEncryptor(new CPDFObjEncryptor(fileKey, true, 4));
        CPdfCryptionInfo info;
        info.IsAES = true;
        info.V = 4;
        info.R = 4;
        info.KeyLength = 16;
        info.EncryptMetadata = false; // the fixture keeps metadata in the clear
        info.FileKey = fileKey;
        m_document->SetCryptionInfo(info);
    }
    // The file and any encryptor are in place before the objects become known to the document.
    m_document->GetObjectsManager().RegisterUnparsedObjects(m_report.Records, {});
}

// The order matters: the document lets go of the file first, then the file is closed, and only
// then is it deleted. Left to the member destructors, the first two steps would come after the
// deletion.
CFixtureDocument::~CFixtureDocument()
{
    m_document = nullptr;
    m_file.reset();
    Orv::TempFile::Delete(wide(m_path));
}

// Looks up generation 0 only. A missing object throws with its number, so the test fails with a
// message instead of using a null pointer.
CPdfObject& CFixtureDocument::Object(int number)
{
    CPdfObject* object = m_document->GetObjectsManager().GetObjectW(number, 0);
    if (object == nullptr)
        throw std::runtime_error("no object " + std::to_string(number));
    return *object;
}

CPdfObjectStream& CFixtureDocument::Stream(int number)
{
    auto* stream = static_cast<CPdfObjectStream*>(Object(number).GetStream());
    if (stream == nullptr)
        throw std::runtime_error("no stream in object " + std::to_string(number));
    return *stream;
}

std::string StoredBytes(const IPdfObjectStream& stream)
{
    std::string out;
    unsigned char buffer[4096];
    // The bytes gathered so far are also the next offset. If each read fills what it can, 5000
    // bytes are read at offsets 0 and 4096, and the read at 5000 returns nothing and ends the
    // loop.
    for (int n; (n = stream.Read(static_cast<long long>(out.size()), buffer, int(sizeof buffer))) > 0;)
        out.append(reinterpret_cast<char*>(buffer), size_t(n));
    return out;
}

std::string BytesIn(IPdfObjectStream& stream, TPdfObjectStreamState state)
{
    Orv::CMemoryFile file;
    stream.WriteToFile(state, file);
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // As unsigned char the byte gives indexes from 0 to 15, 0xAF giving "af"; a negative char
    // would index before the table.
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void WriteBytes(IPdfObjectStream& stream, const std::string& bytes)
{
    stream.Write(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
}

// A new writer starts counting at 0, so equal graphs from two documents give equal text even when
// their object numbers differ.
std::string DescribeGraph(CPdfDocument& document, CPdfValue* from)
{
    CGraphWriter writer(document);
    writer.Value(from);
    return writer.Text();
}

// The offset of each match becomes the record's offset: in "1 0 obj 7 endobj\n2 0 obj ..." the
// objects start at 0 and 17. The pattern matches anywhere, so strings and stream data in the image
// must not contain such a header. The file member is declared before the document and is therefore
// destroyed after it.
CImageDocument::CImageDocument(const std::string& text)
    : m_document(CPdfDocumentWrappers::CreateDocument(nullptr))
{
    m_file.Write(text.data(), int(text.size()));
    m_document->SetFile(&m_file, 0);
    std::vector<COffsetRecord> records;
    const std::regex header(R"((\d+) 0 obj)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), header); it != std::sregex_iterator(); ++it)
        records.push_back({std::stoi((*it)[1]), 0, (long long)it->position(), false});
    m_document->GetObjectsManager().RegisterUnparsedObjects(records, {});
}

CPdfObject& CImageDocument::Object(int number)
{
    CPdfObject* object = m_document->GetObjectsManager().GetObjectW(number, 0);
    if (object == nullptr)
        throw std::runtime_error("no object " + std::to_string(number));
    return *object;
}

std::string Flipped(std::string bytes)
{
    for (char& c : bytes)
        c = char(~c);
    return bytes;
}

} // namespace StreamsTesting
