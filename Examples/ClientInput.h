#pragma once

// Opening an input file: the reader's reports about it, the password of the command line, and the file
// kept open for as long as its document is. Used by every command that reads a file, and by the saves for
// the writer's reports.

#include "IPdfDocument.h"
#include "IPdfProcessingCallback.h"
#include "IPdfServices.h"

#include "Orv/Files.h"
#include "Orv/Messages.h"

#include <memory>
#include <string>
#include <vector>

// The reader's reports about one file, and the password of the command line handed over once; a file that
// needs one and was given none is told of with the option that gives it.
class CCallback : public Pagewright::IPdfProcessingCallback
{
public:
    CCallback(std::string path, const std::string* password, std::string passwordOption = "password");

    int OnWarning(int, const Orv::CMessage& message) override;
    void OnException(int, Orv::CException* exception) override;
    int QueryPassword(Orv::CUnicodeString& password) override;

    std::vector<std::string> Errors;
    bool Asked = false;

private:
    std::string m_path;
    const std::string* m_password;
    std::string m_passwordOption;
};

// An input, the file it is read from, and the callback it was read with, which also hears the warnings of
// the objects the document loads outside the library's calls (as they are first asked for): the route
// stands while the input is open. The document goes first.
struct CInput
{
    std::unique_ptr<Orv::CFile> file;
    Orv::CPtr<CCallback> callback;
    std::unique_ptr<Orv::CWarningRoute> route;
    Orv::CPtr<Pagewright::IPdfDocument> document;
};

// Opens a file as qpdf does: a password given is tried as the owner's and the user's before the empty user
// password, and one that is neither is refused even where the empty user password would open the file.
// The password comes from the option named (--password unless told).
bool openInput(Pagewright::IPdfServices& services, const std::string& path, const std::string* password,
               CInput& input, const std::string& passwordOption = "password");
