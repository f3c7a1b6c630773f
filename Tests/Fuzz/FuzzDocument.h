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

// Answers warnings with "go on" (or refuses every repair), counting them, and offers one password.
class CFuzzCallback : public IPdfProcessingCallback
{
public:
    explicit CFuzzCallback(Orv::CUnicodeString password = L"user", bool refuse = false)
        : m_password(std::move(password)), m_refuse(refuse)
    {
        AddRef();
    }
    int OnWarning(int, const Orv::CMessage&) override
    {
        ++Warnings;
        return m_refuse ? 1 : 0;
    }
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

    int Warnings = 0;

private:
    Orv::CUnicodeString m_password;
    bool m_refuse;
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
// exception that use does not tolerate is a fault. A refusing client refuses every repair, of the reading
// and of its own use. Answers how many warnings were heard.
template <class F>
inline int Open(Orv::CBaseFile& file, F&& use, const Orv::CUnicodeString& password = L"user",
                bool refuse = false)
{
    int heard = 0;
    FuzzChecks::RunStrictly(
        [&]
        {
            // Links the registrations of the classes the reader creates by name.
            Orv::CPtr<IPdfSavingParams> registered(new CPdfSavingParamsImpl);
            Orv::CPtr<IPdfFileEncryptionParams> encryption(new CPdfFileEncryptionParams);
            Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
            CPdfServicesImpl services;
            services.AddRef();
            CFuzzCallback callback(password, refuse);
            const Orv::CWarningRoute own(
                [&](Orv::CException*)
                {
                    ++heard;
                    return refuse;
                });
            // The probe a client makes first; on a file without findable sections it rebuilds it too.
            services.IsPdf(file, nullptr, nullptr, nullptr);
            Orv::CPtr<IPdfDocument> document =
                services.ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
            heard += callback.Warnings;
            if (document != nullptr)
                use(*document);
        });
    return heard;
}

// Opens the file and walks it; an exception other than a check failure is a fault.
inline int OpenAndWalk(Orv::CBaseFile& file, const Orv::CUnicodeString& password = L"user",
                       bool refuse = false)
{
    return Open(
        file, [](IPdfDocument& document) { walk(document); }, password, refuse);
}

} // namespace FuzzDocument
