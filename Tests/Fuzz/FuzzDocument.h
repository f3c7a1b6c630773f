#pragma once

// What the targets that open whole files share: a callback that offers one password and turns an
// internal error into a fault, the probe and the opening through the services, and a walk of what was opened
// (pages, trailer, every object and every decoded stream) in which check failures are reported damage.

#include "IPdfObjectStream.h"
#include "PdfDocument.h"
#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "FuzzChecks.h"

#include "Orv/Exceptions.h"

#include <utility>

namespace FuzzDocument
{

using namespace Pagewright;

// Answers warnings with "go on" and offers one password.
class CFuzzCallback : public IPdfProcessingCallback
{
public:
    explicit CFuzzCallback(Orv::CUnicodeString password = L"user") : m_password(std::move(password))
    {
        AddRef();
    }
    int OnWarning(int, const Orv::CMessage&) override { return 0; }
    void OnException(int, Orv::CException* e) override
    {
        if (dynamic_cast<Orv::CInternalErrorException*>(e) != nullptr)
            FuzzChecks::Fault("internal error", e);
    }
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        if (m_asked)
            return 1;
        m_asked = true;
        password = m_password;
        return 0;
    }

private:
    Orv::CUnicodeString m_password;
    bool m_asked = false;
};

inline void walk(IPdfDocument& document)
{
    FuzzChecks::Tolerate(
        [&]
        {
            for (int i = 0; i < document.GetPagesCount(); ++i)
                if (IPageObject* page = document.GetPage(i))
                {
                    CFloatRect box;
                    page->GetMediaBox(box);
                    page->GetRotate();
                }
        });
    FuzzChecks::Tolerate(
        [&]
        {
            IPdfTypifiedTrailer* trailer = document.GetTypifiedTrailer();
            TCryptBytes first;
            TCryptBytes second;
            trailer->GetId(first, second);
            if (IDocumentInfoObject* info = trailer->GetInfoDict())
                info->GetTitle();
        });
    int position = -1;
    FuzzChecks::Tolerate([&] { position = document.GetFirstPosition(); });
    for (; position != -1; position = document.GetNextPosition(position))
        FuzzChecks::Tolerate(
            [&]
            {
                if (IPdfObjectStream* stream = document.GetObjectW(position)->GetStream())
                {
                    Orv::CMemoryFile data;
                    stream->WriteToFile(StreamStateDecoded, data);
                }
            });
}

// Opens the file as a client does (the probe, then the reading) and hands what opened to use; an
// exception that use does not tolerate is a fault.
template <class F>
inline void Open(Orv::CBaseFile& file, F&& use, const Orv::CUnicodeString& password = L"user")
{
    FuzzChecks::RunStrictly(
        [&]
        {
            // Links the registrations of the classes the reader creates by name.
            Orv::CPtr<IPdfSavingParams> registered(new CPdfSavingParamsImpl);
            Orv::CPtr<IPdfFileEncryptionParams> encryption(new CPdfFileEncryptionParams);
            Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
            CPdfServicesImpl services;
            services.AddRef();
            CFuzzCallback callback(password);
            // The probe a client makes first; on a file without findable sections it rebuilds it too.
            services.IsPdf(file, nullptr, nullptr, nullptr);
            Orv::CPtr<IPdfDocument> document =
                services.ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
            if (document != nullptr)
                use(*document);
        });
}

// Opens the file and walks it; an exception other than a check failure is a fault.
inline void OpenAndWalk(Orv::CBaseFile& file, const Orv::CUnicodeString& password = L"user")
{
    Open(
        file, [](IPdfDocument& document) { walk(document); }, password);
}

} // namespace FuzzDocument
