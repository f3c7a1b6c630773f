#pragma once

#include "IFormFields.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// A widget's appearance characteristics /MK.
class CAppearanceCharacteristicsImpl : public TPdfTypifiedDictImpl<IAppearanceCharacteristics>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    int GetR() const override;
    void SetR(int degrees) override { SetInt(PdfNames::R, degrees); }
    void GetBC(Orv::CArray<float>& colour) const override;
    void SetBC(const Orv::CArray<float>& colour) override;
    void GetBG(Orv::CArray<float>& colour) const override;
    void SetBG(const Orv::CArray<float>& colour) override;
    Orv::CUnicodeString GetCA() const override;
    void SetCA(const Orv::CUnicodeString& caption) override { SetTextString(PdfNames::CA, caption); }
    IStreamObject* GetI() override;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"MK"; }
};

// A border style /BS.
class CBorderStyleImpl : public TPdfTypifiedDictImpl<IBorderStyle>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    float GetW() const override { return float(GetFloatDefault(PdfNames::W, 1.0)); }
    void SetW(float width) override { SetFloat(PdfNames::W, width); }
    TPdfDict_BorderStyle_BorderStyle GetS() const override;
    void SetS(TPdfDict_BorderStyle_BorderStyle style) override;
    void GetD(Orv::CArray<float>& dashes) const override;
    void SetD(const Orv::CArray<float>& dashes) override;

    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::Border, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"BS"; }
};

} // namespace Pagewright
