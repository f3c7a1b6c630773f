#pragma once

// The implementation of the catalog's /Perms dictionary.

#include "IPerms.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The permissions dictionary; its version is computed, from PDF 1.5 on (/UR3 raises it to 1.6).
class CPermsImpl : public TPdfTypifiedDictImpl<IPerms>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    IDigitalSignature* GetDocMDP() override;
    IDigitalSignature* GetDocMDP() const override { return const_cast<CPermsImpl*>(this)->GetDocMDP(); }
    IDigitalSignature* GetUR3() override;
    IDigitalSignature* GetUR3() const override { return const_cast<CPermsImpl*>(this)->GetUR3(); }
    IDigitalSignature* GetOrCreateDocMDP() override;
    IDigitalSignature* GetOrCreateUR3() override;
    void RemoveDocMDP() override { DeleteValue(PdfNames::DocMDP); }
    void RemoveUR3() override { DeleteValue(PdfNames::UR3); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Perms"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion15; }
};

} // namespace Pagewright
