#pragma once

#include "IPdfEncryptor.h"
#include "PdfCryptionInfo.h"
#include "PdfDocument.h"
#include "PdfObjectStream.h"

#include "Orv/Files.h"

#include <map>
#include <memory>
#include <string>

namespace StreamsTesting
{

std::string FixturePath(const std::string& name);
std::string ReadBytes(const std::string& path);

// What qpdf reports of a fixture (see Data/Streams/make_fixtures.py).
struct CXrefReport
{
    int Root = 0;
    std::string Key;                 // the file key in hex; empty when not encrypted
    std::map<int, std::string> Data; // stream data by object number
    std::vector<Pagewright::COffsetRecord> Records;
};

CXrefReport ReadReport(const std::string& name);

// A document over a fixture. The file is a private copy on disk, opened for reading and writing, so a
// write into the input file would go through.
class CFixtureDocument
{
public:
    explicit CFixtureDocument(const std::string& name, bool useKey = true);
    ~CFixtureDocument();

    Pagewright::CPdfDocument& Document() { return *m_document; }
    const CXrefReport& Report() const { return m_report; }
    Pagewright::CPdfObject& Object(int number);
    Pagewright::CPdfObjectStream& Stream(int number);
    // The input file's bytes as they are now, and as they were when the fixture was opened.
    std::string CurrentBytes() const { return ReadBytes(m_path); }
    const std::string& OriginalBytes() const { return m_original; }

private:
    std::string m_path;
    std::string m_original;
    CXrefReport m_report;
    std::unique_ptr<Orv::CFile> m_file;
    Orv::CPtr<Pagewright::CPdfDocument> m_document;
};

// All stored bytes of a stream, and its bytes converted to a state through WriteToFile.
std::string StoredBytes(const Pagewright::IPdfObjectStream& stream);
std::string BytesIn(Pagewright::IPdfObjectStream& stream, Pagewright::TPdfObjectStreamState state);
std::string Hex(const std::string& bytes);
void WriteBytes(Pagewright::IPdfObjectStream& stream, const std::string& bytes);

// The value graph reachable from a value, in a canonical text: references become the order in which
// their objects were first reached, and every stream shows its decoded bytes.
std::string DescribeGraph(Pagewright::CPdfDocument& document, Pagewright::CPdfValue* from);

// A document of its own over a file image written into memory, one record per "n 0 obj".
class CImageDocument
{
public:
    explicit CImageDocument(const std::string& text);
    Pagewright::CPdfDocument& Document() { return *m_document; }
    Pagewright::CPdfObject& Object(int number);

private:
    Orv::CMemoryFile m_file;
    Orv::CPtr<Pagewright::CPdfDocument> m_document;
};

// Flips every bit: applied twice, it gives the bytes back.
class CFlippingEncryptor : public Pagewright::IPdfEncryptor
{
public:
    void InitForPDFObj(int, int) override {}
    void Encrypt(Pagewright::TCryptBytes& data) override { Decrypt(data); }
    void Decrypt(Pagewright::TCryptBytes& data) override
    {
        for (unsigned char& byte : data)
            byte = static_cast<unsigned char>(~byte);
    }
};

// The bytes with every bit flipped, as CFlippingEncryptor makes them.
std::string Flipped(std::string bytes);

} // namespace StreamsTesting
