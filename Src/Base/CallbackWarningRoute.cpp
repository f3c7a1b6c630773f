#include "CallbackWarningRoute.h"

#include "PdfErrors.h"

namespace Pagewright
{

namespace
{

Orv::TWarningSink sinkFor(IPdfProcessingCallback* callback)
{
    if (callback == nullptr)
        return {};
    return [held = Orv::CPtr<IPdfProcessingCallback>(callback)](Orv::CException* e)
    {
        // The text is the warning's own: the message table holds it for the call only. No warning is
        // reported meanwhile on this thread (Orv::IsInsideWarning), so one entry serves.
        struct CRestore
        {
            Orv::CUnicodeString text = MSG_PAGEWRIGHT_REPORTED_WARNING.UnicodeStr();
            ~CRestore() { Orv::SetMessageText(MSG_PAGEWRIGHT_REPORTED_WARNING.GetName(), text); }
        } restore;
        Orv::SetMessageText(MSG_PAGEWRIGHT_REPORTED_WARNING.GetName(), e->GetMessageText());
        held->OnWarning(IPdfProcessingCallback::NonFatal, MSG_PAGEWRIGHT_REPORTED_WARNING);
    };
}

} // namespace

CCallbackWarningRoute::CCallbackWarningRoute(IPdfProcessingCallback* callback) : m_route(sinkFor(callback))
{
}

} // namespace Pagewright
