#pragma once

// The implementation of JBIG2 decode parameters.

#include "ChildSlot.h"
#include "IDecodeParamsDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "StreamEngine.h"

namespace Pagewright
{

// The typed wrapper of JBIG2 parameters (the library does not decode JBIG2 data). /JBIG2Globals is
// optional: data that uses no global segments has none.
class CJBIG2DecodeParamsDict : public TPdfTypifiedDictImpl<IJBIG2DecodeParamsDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TGlobals = TChildSlot<CStreamObjectImpl, PdfNames::JBIG2Globals, ChildObject>;

    TFilterType GetType() const override { return ftJBIG2; }
    IStreamObject* GetJBIG2Globals() override { return TGlobals::Get(*this); }
    IStreamObject& GetOrCreateJBIG2Globals() override { return TGlobals::GetOrCreate(*this); }
    void SetJBIG2Globals(IStreamObject* stream) override;

    void BuildTypifiedChildren() override { GetJBIG2Globals(); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"JBIG2DecodeParams"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion14; }
};

} // namespace Pagewright
