#pragma once

// Public interface of the client's sink for the reports of the key and integrity checks that typed wrappers
// make (IPdfTypifiedItem::CheckIntegrity).

#include "Orv/String.h"

namespace Pagewright
{

// The client's sink for key and integrity check reports. What an answer means is fixed per report: the
// key, stream-presence and value checks stop when it answers 1; the class and version checks fail when
// it answers 0.
class IPdfCheckingCallback
{
public:
    virtual int OnCheckMessage(int severity, int code, const Orv::CUnicodeString& text) const = 0;

protected:
    ~IPdfCheckingCallback() = default;
};

} // namespace Pagewright
