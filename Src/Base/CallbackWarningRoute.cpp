/*
 * Connects the warnings reported on a thread to the client's callback, through a warning route
 * whose answer function is built here.
 */
#include "CallbackWarningRoute.h"

#include "PdfErrors.h"

namespace Pagewright
{

namespace
{

Orv::TWarningAnswer answerFor(IPdfProcessingCallback* callback)
{
    if (callback == nullptr)
        return {};
    // The captured pointer holds a reference, so the callback stays alive for as long as the
    // answer function does.
    return [held = Orv::CPtr<IPdfProcessingCallback>(callback)](Orv::CException* e)
    {
        // The text stays with this warning: another thread's warnings have texts of their own.
        const auto* structure = dynamic_cast<const CStructureWarning*>(e);
        const Orv::CUnicodeString text = e->GetMessageText();
        const Orv::CMessage message(structure != nullptr ? structure->GetMessage().GetName()
                                                         : MSG_PAGEWRIGHT_REPORTED_WARNING.GetName(),
                                    text);
        return held->OnWarning(IPdfProcessingCallback::NonFatal, message) != 0;
    };
}

} // namespace

CCallbackWarningRoute::CCallbackWarningRoute(IPdfProcessingCallback* callback) : m_route(answerFor(callback))
{
}

// The text is copied but the message is kept by reference, so the message must outlive the
// exception; a message built on the stack for one report may not.
CStructureWarning::CStructureWarning(const Orv::CMessage& message, const Orv::CUnicodeString& text)
    : Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE, text, {}, {}), m_message(message), m_text(text)
{
}

} // namespace Pagewright
