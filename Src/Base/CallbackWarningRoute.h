#pragma once

// Routing the warnings reported during a call to the client's callback. Used by the services object for each
// operation it runs.

#include "IPdfProcessingCallback.h"

#include "Orv/Messages.h"

namespace Pagewright
{

// Hands the warnings reported during a call (damaged objects and streams, Orv::Warning) to the caller's
// callback as OnWarning(NonFatal, message), the message's text being the warning's. Such damage has been
// worked around already, so the callback's answer is not used. A null callback routes nothing.
class CCallbackWarningRoute
{
public:
    explicit CCallbackWarningRoute(IPdfProcessingCallback* callback);

private:
    Orv::CWarningRoute m_route;
};

} // namespace Pagewright
