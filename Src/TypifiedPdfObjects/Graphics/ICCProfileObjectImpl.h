#pragma once

// The implementation of ICC profile streams.

#include "IICCProfileObject.h"
#include "PdfTypifiedDict.h"
#include "StreamEngine.h"
#include "TypedKeys.h"

namespace Pagewright
{

// An ICC profile stream; /N is its one required key.
class CICCProfileObjectImpl
    : public TPdfTypifiedObjectImpl<CICCProfileObjectImpl, IICCProfileObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    using N = TInt32Key<PdfNames::N, -1>;

    int GetN() const override { return N::Get(*this); }
    void SetN(TICCColours colours) override { N::Set(*this, colours); }

    // A new profile gets its /N and data from whoever fills it.
    void FillRequiredFields() override {}
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback&) const override { return true; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
};

} // namespace Pagewright
