// Feeds arbitrary bytes to the file reader as a whole PDF file, then walks what it opened: the page list,
// the trailer, every object and every stream. A reported failure or a check failure is fine; an internal
// error, a crash or a sanitizer report is a fault.

#include "IPdfObjectStream.h"
#include "PdfDocument.h"
#include "PdfFileEncryptionParams.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "FuzzInput.h"

#include "Orv/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Pagewright;

namespace
{

// Answers warnings with "go on" and offers one password.
class CFuzzCallback : public IPdfProcessingCallback
{
public:
    CFuzzCallback() { AddRef(); }
    int OnWarning(int, const Orv::CMessage&) override { return 0; }
    void OnException(int, Orv::CException* e) override
    {
        if (dynamic_cast<Orv::CInternalErrorException*>(e) != nullptr)
        {
            std::fprintf(stderr, "internal error: %ls\n", e->GetMessageText().c_str());
            std::abort();
        }
    }
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        if (m_asked)
            return 1;
        m_asked = true;
        password = L"user";
        return 0;
    }

private:
    bool m_asked = false;
};

template <class F>
void tolerated(F&& f)
{
    try
    {
        f();
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete(); // damage found while loading: a reported failure
    }
}

void walk(IPdfDocument& document)
{
    tolerated(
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
    tolerated(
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
    tolerated([&] { position = document.GetFirstPosition(); });
    for (; position != -1; position = document.GetNextPosition(position))
        tolerated(
            [&]
            {
                if (IPdfObjectStream* stream = document.GetObjectW(position)->GetStream())
                {
                    Orv::CMemoryFile data;
                    stream->WriteToFile(StreamStateDecoded, data);
                }
            });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    try
    {
        // Links the registrations of the classes the reader creates by name.
        Orv::CPtr<IPdfSavingParams> registered(new CPdfSavingParamsImpl);
        Orv::CPtr<IPdfFileEncryptionParams> encryption(new CPdfFileEncryptionParams);
        Orv::CPtr<IPdfParsingParams> params(new CPdfParsingParamsImpl);
        CPdfServicesImpl services;
        services.AddRef();
        CFuzzCallback callback;
        Orv::CPtr<IPdfDocument> document =
            services.ParsePdfFile(file, params.Get(), &callback, nullptr, nullptr, nullptr);
        if (document != nullptr)
            walk(*document);
    }
    catch (Orv::CException* e)
    {
        std::fprintf(stderr, "unexpected exception: %ls\n", e->GetMessageText().c_str());
        std::abort();
    }
    return 0;
}
