/*
 * Lets tests open, inspect and save PDF files through the library's services, with callbacks that
 * record what was reported or asked. Read works on a file the caller owns, while COpenedFile owns
 * both the file and the document and is what ForEachCleanDocument uses for each corpus entry. A
 * document goes on reading from its file, so with Read the caller must keep the file alive as long
 * as the document.
 */
#include "ReaderTesting.h"

#include "PdfFixture.h"

#include "PdfErrors.h"
#include "PdfParsingParamsImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Messages.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ReaderTesting
{

int CRecordingCallback::OnWarning(int code, const Orv::CMessage& message)
{
    // An entry is the code and the message name joined by a colon. WarningTexts gets its text in
    // the same step, so equal indexes in the two lists belong together.
    Warnings.push_back(std::to_string(code) + ":" + message.GetName());
    WarningTexts.push_back(message.UnicodeStr().c_str());
    return WarningAnswer;
}

void CRecordingCallback::OnException(int code, Orv::CException* exception)
{
    // The cast gives null for another exception type and for a null pointer alike, and both are
    // recorded as "other".
    const auto* check = dynamic_cast<Orv::CCheckException*>(exception);
    Exceptions.push_back(std::to_string(code) + ":" +
                         (check != nullptr ? check->GetError().GetName() : "other"));
}

int CRecordingCallback::QueryPassword(Orv::CUnicodeString& password)
{
    // Passwords are handed out in order, one a request. Requests beyond the list are counted too:
    // with two passwords, a third request returns 1, leaves password alone and brings
    // PasswordRequests to 3.
    if (PasswordRequests >= static_cast<int>(Passwords.size()))
    {
        ++PasswordRequests;
        return 1;
    }
    password = Orv::CUnicodeString(Passwords[PasswordRequests++].c_str());
    return 0;
}

std::unique_ptr<Orv::CMemoryFile> MemoryFile(const std::string& bytes)
{
    auto file = std::make_unique<Orv::CMemoryFile>();
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
    // Goes back to the start, so that reading begins at the first byte and not behind the last one
    // written.
    file->Seek(0, Orv::CBaseFile::begin);
    return file;
}

std::string BuildPdf(const std::vector<std::string>& objects, const std::string& trailerEntries,
                     const std::string& header)
{
    // The header is the last parameter here but the first of ClassicPdf.
    return OrvTesting::ClassicPdf(header, objects, trailerEntries);
}

Orv::CPtr<Pagewright::CPdfDocument> Read(Orv::CBaseFile& file, CRecordingCallback* callback, bool* encrypted,
                                         bool* compressed)
{
    // The registrations of the parameter classes come with these units.
    Orv::CPtr<Pagewright::IPdfSavingParams> linkSaving(new Pagewright::CPdfSavingParamsImpl);
    Orv::CPtr<Pagewright::IPdfParsingParams> params(new Pagewright::CPdfParsingParamsImpl);
    Orv::CPtr<Pagewright::IPdfServices> services(new Pagewright::CPdfServicesImpl);
    Orv::CPtr<Pagewright::IPdfDocument> document =
        services->ParsePdfFile(file, params.Get(), callback, encrypted, compressed, nullptr);
    // The result holds null when parsing gave no document or one of another class, so callers
    // should test it before use.
    return Orv::CPtr<Pagewright::CPdfDocument>(dynamic_cast<Pagewright::CPdfDocument*>(document.Get()));
}

bool IsPdf(Orv::CBaseFile& file, bool* encrypted, bool* compressed)
{
    // This object and linkParsing are not passed on; they are made for the registrations that Read
    // describes.
    Orv::CPtr<Pagewright::IPdfSavingParams> linkSaving(new Pagewright::CPdfSavingParamsImpl);
    Orv::CPtr<Pagewright::IPdfParsingParams> linkParsing(new Pagewright::CPdfParsingParamsImpl);
    Orv::CPtr<Pagewright::IPdfServices> services(new Pagewright::CPdfServicesImpl);
    return services->IsPdf(file, encrypted, compressed, nullptr);
}

int PageCount(Pagewright::CPdfDocument& document)
{
    return document.GetPagesCount();
}

int CQuietCallback::OnWarning(int, const Orv::CMessage& message)
{
    // The text is kept as UTF-8, without the code, and the answer is 0 for each warning.
    Warnings.push_back(OrvTesting::Utf8(message.UnicodeStr()));
    return 0;
}

int CQuietCallback::QueryPassword(Orv::CUnicodeString& password)
{
    // Only the first request can get the password; a repeated one returns 1, so a wrong password
    // is not offered again. Asked goes up even when Password is empty.
    if (Asked++ > 0 || Password.empty())
        return 1;
    password = Orv::CUnicodeString(Password.c_str());
    return 0;
}

Orv::CUnicodeString WidePath(const std::string& path)
{
    return OrvTesting::FromUtf8(path);
}

std::wstring WideText(const std::string& utf8)
{
    // The view refers to the temporary string, so its text is copied before the statement ends.
    return std::wstring(OrvTesting::FromUtf8(utf8).GetView());
}

// Without a callback the object's own m_quiet takes the warnings and password requests. Get() can
// be null after construction, as the cast fails when no CPdfDocument came back.
COpenedFile::COpenedFile(const std::string& path, Pagewright::IPdfProcessingCallback* callback)
    : m_file(std::make_unique<Orv::CFile>(WidePath(path), Orv::CFile::modeRead))
{
    Orv::CPtr<Pagewright::IPdfParsingParams> params(new Pagewright::CPdfParsingParamsImpl);
    Orv::CPtr<Pagewright::IPdfServices> services(new Pagewright::CPdfServicesImpl);
    Orv::CPtr<Pagewright::IPdfDocument> document = services->ParsePdfFile(
        *m_file, params.Get(), callback != nullptr ? callback : &m_quiet, nullptr, nullptr, nullptr);
    m_document = dynamic_cast<Pagewright::CPdfDocument*>(document.Get());
}

COpenedFile::~COpenedFile()
{
    // The document reads from the file until it goes.
    m_document = nullptr;
}

void ForEachCleanDocument(
    const std::string& corpus,
    const std::function<void(const OrvTesting::CCorpusEntry& entry, const std::string& path,
                             Pagewright::CPdfDocument& document)>& visit)
{
    // The sink is set for the library as a whole, not for one document, so warnings raised inside
    // visit are dropped as well.
    const Orv::TWarningSink previous = Orv::SetWarningSink([](Orv::CException*) {});
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (!entry.IsClean())
            continue;
        const std::string path = corpus + "/" + entry.name;
        // The file and its document last for one turn of the loop, so visit must not keep a
        // reference to the document. An entry that gives no document is passed over without a
        // report.
        const COpenedFile opened(path);
        if (Pagewright::CPdfDocument* document = opened.Get())
            visit(entry, path, *document);
    }
    Orv::SetWarningSink(previous);
}

void Save(Pagewright::IPdfDocument& document, const std::string& path, Pagewright::IPdfSavingParams* params,
          Pagewright::IPdfProcessingCallback* callback)
{
    // These default parameters are used only when the caller passes null.
    Orv::CPtr<Pagewright::IPdfSavingParams> plain(new Pagewright::CPdfSavingParamsImpl);
    Orv::CPtr<Pagewright::IPdfServices> services(new Pagewright::CPdfServicesImpl);
    Orv::CFile output(WidePath(path), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
    services->WriteToFile(&document, params != nullptr ? params : plain.Get(), output, callback);
}

} // namespace ReaderTesting
