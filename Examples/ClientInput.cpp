/*
 * Opens a PDF for a command and collects what is reported meanwhile. openInput fills the CInput in
 * the order file, callback, route, document, as the parse needs the first two and the route has to
 * stand before it starts. CCallback prints warnings at once but holds errors back in Errors, which
 * openInput prints only when no document comes out.
 */
#include "ClientInput.h"

#include "ClientCore.h"

#include "PagewrightModules.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

using namespace Pagewright;

CCallback::CCallback(std::string path, const std::string* password, std::string passwordOption)
    : m_path(std::move(path)), m_password(password), m_passwordOption(std::move(passwordOption))
{
}

int CCallback::OnWarning(int, const Orv::CMessage& message)
{
    warn(m_path, utf8(message.UnicodeStr()));
    return 0;
}

void CCallback::OnException(int, Orv::CException* exception)
{
    auto* check = dynamic_cast<Orv::CCheckException*>(exception);
    const bool needsPassword =
        check != nullptr && check->GetError() == Orv::CError("ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND");
    // The hint about the option replaces the library's message only when no password was given; a
    // wrong one is reported in the library's words.
    Errors.push_back(needsPassword && m_password == nullptr
                         ? "the file is encrypted and needs a password (--" + m_passwordOption + "=PW)"
                         : utf8(exception->GetMessageText()));
}

int CCallback::QueryPassword(Orv::CUnicodeString& password)
{
    // The one password is handed over a single time: a second question is answered with 1, as if
    // there were none.
    if (m_password == nullptr || Asked)
        return 1;
    Asked = true;
    password = wide(*m_password);
    return 0;
}

bool openInput(IPdfServices& services, const std::string& path, const std::string* password, CInput& input,
               const std::string& passwordOption)
{
    // A folder opens for reading here and fails at the first read, which names no such reason.
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        report(path + ": " + std::strerror(EISDIR));
        return false;
    }
    input.file = std::make_unique<Orv::CFile>(wide(path), Orv::CFile::modeRead);
    Orv::CPtr<IPdfParsingParams> params = CreateObject<IPdfParsingParams>(PdfParsingParamsClass);
    input.callback = new CCallback(path, password, passwordOption);
    CCallback& callback = *input.callback;
    // The path is captured by copy because the route lives on in input after this call has
    // returned.
    input.route = std::make_unique<Orv::CWarningRoute>([path](Orv::CException* e)
                                                       { warn(path, utf8(e->GetMessageText())); });
    input.document = services.ParsePdfFile(*input.file, params.Get(), &callback, nullptr, nullptr, nullptr);
    if (input.document == nullptr)
    {
        for (const std::string& error : callback.Errors)
            report(about(path, error));
        if (callback.Errors.empty())
            report(path + ": cannot be read");
        return false;
    }
    // The reader tried the empty password first and, having it accepted, never asked for the one given.
    if (password != nullptr && !password->empty() && !callback.Asked &&
        input.document->GetDocumentAccessMode() == 1)
    {
        // Asked is still false here, so the parse never took the given password. It is tried now,
        // and a mode that stays 1 means that it was refused.
        input.document->SetPassword(wide(*password));
        if (input.document->GetDocumentAccessMode() == 1)
        {
            report(path + ": " + utf8(Orv::CError("ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND").UnicodeStr()));
            // The document is dropped so that a refused input does not leave one behind for the
            // caller.
            input.document = nullptr;
            return false;
        }
    }
    return true;
}
