#pragma once

// Public interface of the client's callback for reading, writing and the document operations: warnings,
// exceptions and password requests. Clients pass one to IPdfServices.

#include "Orv/Exceptions.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

// The client's callback for reading, writing and the document operations.
class IPdfProcessingCallback : public virtual Orv::IObject
{
public:
    enum TCode
    {
        Fatal = 1,
        NonFatal = 2,
    };

    // A defect that can be worked around (code 2), found during the call the callback was given to: a
    // defect of the file's structure as its message identifier, damaged objects and streams as a message
    // whose text is the whole warning (object and offset included). 0 works around it; any other result
    // refuses the repair, and the call fails with ERR_PAGEWRIGHT_INVALID_FILE as it reports failures
    // (reading through OnException and no document, the other calls by the exception they raise), asking
    // nothing more. The message lives for the call only.
    virtual int OnWarning(int code, const Orv::CMessage& message) = 0;
    // The exception that ended an operation: code 1 fatal, 2 non-fatal. It is deleted after the call.
    virtual void OnException(int code, Orv::CException* exception) = 0;
    // Asked while no password has been accepted: empty at first, then the attempt that failed. 1 gives
    // up; anything else tries the string now in password.
    virtual int QueryPassword(Orv::CUnicodeString& password) = 0;
    ~IPdfProcessingCallback() override = default;
};

} // namespace Pagewright
