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
    return [held = Orv::CPtr<IPdfProcessingCallback>(callback)](Orv::CException* e)
    {
        if (const auto* structure = dynamic_cast<const CStructureWarning*>(e))
            return held->OnWarning(IPdfProcessingCallback::NonFatal, structure->GetMessage()) != 0;
        // The text stays with this warning: another thread's warnings have texts of their own.
        const Orv::CUnicodeString text = e->GetMessageText();
        const Orv::CMessage message(MSG_PAGEWRIGHT_REPORTED_WARNING.GetName(), text);
        return held->OnWarning(IPdfProcessingCallback::NonFatal, message) != 0;
    };
}

} // namespace

CCallbackWarningRoute::CCallbackWarningRoute(IPdfProcessingCallback* callback) : m_route(answerFor(callback))
{
}

CStructureWarning::CStructureWarning(const Orv::CMessage& message)
    : Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE, message.UnicodeStr(), {}, {}), m_message(message)
{
}

} // namespace Pagewright
