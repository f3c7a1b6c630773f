#pragma once

#include "IPdfProcessingCallback.h"
#include "IPdfSavingParams.h"
#include "PdfDocument.h"

#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ReaderTesting
{

// Records what the reader reports and answers password requests from a list (then gives up).
class CRecordingCallback : public Pagewright::IPdfProcessingCallback
{
public:
    // Lives on the test's stack: the reference taken here keeps counted pointers from deleting it.
    CRecordingCallback() { AddRef(); }

    int OnWarning(int code, const Orv::CMessage& message) override;
    void OnException(int code, Orv::CException* exception) override;
    int QueryPassword(Orv::CUnicodeString& password) override;

    std::vector<std::string> Warnings;
    // The text of each warning, in the same order.
    std::vector<std::wstring> WarningTexts;
    // "code:error name" per exception.
    std::vector<std::string> Exceptions;
    std::vector<std::wstring> Passwords;
    int PasswordRequests = 0;
    int WarningAnswer = 0;
};

// A file in memory holding the bytes.
std::unique_ptr<Orv::CMemoryFile> MemoryFile(const std::string& bytes);

// A PDF file from object bodies (numbered from 1) with a classic cross-reference table.
std::string BuildPdf(const std::vector<std::string>& objects, const std::string& trailerEntries,
                     const std::string& header = "%PDF-1.7\n");

// Reads the file through the services object; null on failure.
Orv::CPtr<Pagewright::CPdfDocument> Read(Orv::CBaseFile& file, CRecordingCallback* callback,
                                         bool* encrypted = nullptr, bool* compressed = nullptr);

// Probes the file through the services object, as a client does before opening it.
bool IsPdf(Orv::CBaseFile& file, bool* encrypted = nullptr, bool* compressed = nullptr);

// The page count the document's page tree gives.
int PageCount(Pagewright::CPdfDocument& document);

// Answers warnings with "go on", exceptions by counting them, and password requests with the one
// password given (then gives up).
class CQuietCallback : public Pagewright::IPdfProcessingCallback
{
public:
    // Lives on the test's stack: the reference taken here keeps counted pointers from deleting it.
    CQuietCallback() { AddRef(); }
    int OnWarning(int, const Orv::CMessage& message) override;
    void OnException(int, Orv::CException*) override { ++Exceptions; }
    int QueryPassword(Orv::CUnicodeString& password) override;

    // The warnings' texts, in UTF-8.
    std::vector<std::string> Warnings;
    std::wstring Password;
    int Asked = 0;
    int Exceptions = 0;
};

// The path as the platform's file names take it.
Orv::CUnicodeString WidePath(const std::string& path);
// A UTF-8 text as wide text: a password for the callbacks, a text an outside tool wrote.
std::wstring WideText(const std::string& utf8);

// A document read by the services from a file, which stays open while the document lives. An exception
// of the reader passes on.
class COpenedFile
{
public:
    // Quietly, unless a callback is given.
    explicit COpenedFile(const std::string& path, Pagewright::IPdfProcessingCallback* callback = nullptr);
    ~COpenedFile();
    COpenedFile(const COpenedFile&) = delete;
    COpenedFile& operator=(const COpenedFile&) = delete;

    // Null when the reader refused the file.
    Pagewright::CPdfDocument* Get() const { return m_document.Get(); }

private:
    CQuietCallback m_quiet;
    std::unique_ptr<Orv::CFile> m_file;
    Orv::CPtr<Pagewright::CPdfDocument> m_document;
};

// Opens each clean file of the corpus folder (not encrypted, clean under qpdf --check) in manifest order,
// one at a time, and passes those the reader opens to visit with their row and path; the library's
// warnings are dropped meanwhile. The corpus tests that walk every clean document share it.
void ForEachCleanDocument(
    const std::string& corpus,
    const std::function<void(const OrvTesting::CCorpusEntry& entry, const std::string& path,
                             Pagewright::CPdfDocument& document)>& visit);

// Saves the document to the path through the services, with plain saving parameters unless others are
// given, and the callback given (or none).
void Save(Pagewright::IPdfDocument& document, const std::string& path,
          Pagewright::IPdfSavingParams* params = nullptr,
          Pagewright::IPdfProcessingCallback* callback = nullptr);

using OrvTesting::ReadFileBytes;

} // namespace ReaderTesting
