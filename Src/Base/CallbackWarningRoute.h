#pragma once

// Routing the warnings reported during a call to the client's callback. Used by the services object for each
// operation it runs, and by the reports of InvalidFileReport.h.

#include "IPdfProcessingCallback.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

namespace Pagewright
{

// Hands every warning reported on its thread during a call (Orv::Warning: damaged objects and streams, the
// reader's structure warnings) to the caller's callback as OnWarning(NonFatal, message), and answers with
// it: a result other than 0 refuses the repair, and the warning raises ERR_PAGEWRIGHT_INVALID_FILE
// instead; the rest of the call stops at once (every later warning raises without reaching the callback),
// and the call fails as it reports failures. The message is the identifier of a CStructureWarning, else
// MSG_PAGEWRIGHT_REPORTED_WARNING, reading as the warning's own text for the callback's call only. A null
// callback routes nothing.
class CCallbackWarningRoute
{
public:
    explicit CCallbackWarningRoute(IPdfProcessingCallback* callback);

    // Whether the callback refused a repair during the call.
    bool IsStopped() const { return m_route.IsStopped(); }

private:
    Orv::CWarningRoute m_route;
};

// A defect of the file's structure, which the callback is told by its message identifier, reading as the
// message's text with its parameters (the places of the defect); its text is that alone wherever it is told.
class CStructureWarning : public Orv::CCheckException
{
public:
    CStructureWarning(const Orv::CMessage& message, const Orv::CUnicodeString& text);

    const Orv::CMessage& GetMessage() const { return m_message; }
    Orv::CUnicodeString GetMessageText() const override { return m_text; }

private:
    const Orv::CMessage& m_message;
    Orv::CUnicodeString m_text;
};

} // namespace Pagewright
