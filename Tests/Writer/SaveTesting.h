#pragma once

#include "IPdfServices.h"
#include "PdfDocument.h"
#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "CorpusTesting.h"
#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/ToolRunner.h"
#include "PdfFixture.h"
#include "ReaderTesting.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace SaveTesting
{

using ReaderTesting::CQuietCallback;
using ReaderTesting::WidePath;

// A stream object's text: the dictionary entries and the data, with its /Length.
inline std::string Stream(const std::string& entries, const std::string& data)
{
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

using OrvTesting::ClassicPdf;

// Why a corpus test cannot run (no corpus, or no qpdf and poppler to check with); empty when it can.
inline std::string MissingForCorpus()
{
    return CorpusTesting::Missing({{"qpdf"}, {"pdftotext", "-v"}, {"pdfinfo", "-v"}});
}

// Reads the file and saves it with the parameters; false when the file could not be read. A failed save
// passes its exception on. The warnings of the reading and the save go to warnings, when given.
inline bool Rewrite(const std::string& input, Pagewright::IPdfSavingParams& params, const std::string& output,
                    const std::wstring& password = L"", std::vector<std::string>* warnings = nullptr)
{
    // The registration of the encryption parameters comes with their unit.
    Orv::CPtr<Pagewright::IPdfFileEncryptionParams> linkEncryption(new Pagewright::CPdfFileEncryptionParams);
    CQuietCallback callback;
    callback.Password = password;
    const ReaderTesting::COpenedFile opened(input, &callback);
    if (opened.Get() == nullptr)
        return false;
    ReaderTesting::Save(*opened.Get(), output, &params, &callback);
    if (warnings != nullptr)
        *warnings = callback.Warnings;
    return true;
}

// The save modes a repaired file must come out of clean: plain, in object and cross-reference streams,
// and linearized.
struct CSaveMode
{
    const char* name;
    bool packaging;
    bool linearize;
};
inline constexpr CSaveMode ThreeModes[] = {
    {"plain", false, false}, {"object streams", true, false}, {"linearized", false, true}};

inline Orv::CPtr<Pagewright::CPdfSavingParamsImpl> ParamsFor(const CSaveMode& mode)
{
    Orv::CPtr<Pagewright::CPdfSavingParamsImpl> params(new Pagewright::CPdfSavingParamsImpl);
    params->SetUseObjectPackaging(mode.packaging);
    params->SetWriteXrefAsStream(mode.packaging);
    params->SetLinearizationEnabled(mode.linearize);
    return params;
}

} // namespace SaveTesting
