#pragma once

#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace SaveTesting
{

inline Orv::CUnicodeString WidePath(const std::string& path)
{
    return Orv::MultiByteToUnicode(path.c_str(), static_cast<int>(path.size()), 65001);
}

// A stream object's text: the dictionary entries and the data, with its /Length.
inline std::string Stream(const std::string& entries, const std::string& data)
{
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

using OrvTesting::ClassicPdf;

class CQuietCallback : public Pagewright::IPdfProcessingCallback
{
public:
    CQuietCallback() { AddRef(); }
    int OnWarning(int, const Orv::CMessage&) override { return 0; }
    void OnException(int, Orv::CException*) override { ++Exceptions; }
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        if (Asked++ > 0 || Password.empty())
            return 1;
        password = Orv::CUnicodeString(Password.c_str());
        return 0;
    }
    std::wstring Password;
    int Asked = 0;
    int Exceptions = 0;
};

// Why a corpus test cannot run (no corpus, or no qpdf and poppler to check with); empty when it can.
inline std::string MissingForCorpus()
{
    if (std::getenv("PAGEWRIGHT_CORPUS") == nullptr)
        return "PAGEWRIGHT_CORPUS is not set";
    if (!SecurityTest::HasTool("qpdf") || !SecurityTest::HasTool("pdftotext", "-v") ||
        !SecurityTest::HasTool("pdfinfo", "-v"))
        return "qpdf or poppler-utils are not installed";
    return {};
}

// Reads the file and saves it with the parameters; false when the file could not be read. A failed save
// passes its exception on.
inline bool Rewrite(const std::string& input, Pagewright::IPdfSavingParams& params, const std::string& output,
                    const std::wstring& password = L"")
{
    // The registration of the encryption parameters comes with their unit.
    Orv::CPtr<Pagewright::IPdfFileEncryptionParams> linkEncryption(new Pagewright::CPdfFileEncryptionParams);
    Orv::CPtr<Pagewright::IPdfParsingParams> parsing(new Pagewright::CPdfParsingParamsImpl);
    Orv::CPtr<Pagewright::IPdfServices> services(new Pagewright::CPdfServicesImpl);
    Orv::CFile file(WidePath(input), Orv::CFile::modeRead);
    CQuietCallback callback;
    callback.Password = password;
    Orv::CPtr<Pagewright::IPdfDocument> document =
        services->ParsePdfFile(file, parsing.Get(), &callback, nullptr, nullptr, nullptr);
    if (!document)
        return false;
    Orv::CFile out(WidePath(output), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
    services->WriteToFile(document.Get(), &params, out, nullptr);
    return true;
}

} // namespace SaveTesting
