#pragma once

#include "IPdfProcessingCallback.h"
#include "PdfDocument.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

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

using OrvTesting::ReadFileBytes;

} // namespace ReaderTesting
