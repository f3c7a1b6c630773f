#pragma once

// The implementation of the dictionaries of widgets: appearance characteristics, icon fits and border styles.

#include "ChildSlot.h"
#include "FormObjectImpl.h"
#include "IFormFields.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

// How a button's icon fits its widget, /IF of the appearance characteristics.
class CIconFitImpl : public TPdfTypifiedDictImpl<IIconFit>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TSW = TEnumKey<PdfNames::SW, TPdfDict_IconFit_A, PdfNames::PdfDict_IconFit_A_Table>;
    using TS =
        TEnumKey<PdfNames::S, TPdfDict_IconFit_ScalingType, PdfNames::PdfDict_IconFit_ScalingType_Table>;
    using TFB = TBoolKey<PdfNames::FB, false>;

    TPdfDict_IconFit_A GetSW() const override { return TSW::Get(*this); }
    void SetSW(TPdfDict_IconFit_A when) override { TSW::Set(*this, when); }
    void RemoveSW() override { DeleteValue(PdfNames::SW); }
    TPdfDict_IconFit_ScalingType GetS() const override { return TS::Get(*this); }
    void SetS(TPdfDict_IconFit_ScalingType scaling) override { TS::Set(*this, scaling); }
    void RemoveS() override { DeleteValue(PdfNames::S); }
    int GetACount() const override { return GetArrayCount(PdfNames::A); }
    void GetA(Orv::CArray<float>& position) const override;
    void SetA(const Orv::CArray<float>& position) override;
    void RemoveA() override { DeleteValue(PdfNames::A); }
    bool GetFB() const override { return TFB::Get(*this); }
    void SetFB(bool fullBounds) override { TFB::Set(*this, fullBounds); }
    void RemoveFB() override { DeleteValue(PdfNames::FB); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"IF"; }
};

// A widget's appearance characteristics /MK.
class CAppearanceCharacteristicsImpl : public TPdfTypifiedDictImpl<IAppearanceCharacteristics>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TCA = TTextKey<PdfNames::CA>;
    using TRC = TTextKey<PdfNames::RC>;
    using TAC = TTextKey<PdfNames::AC>;
    using TIF = TChildSlot<CIconFitImpl, PdfNames::IF, ChildDict>;

    int GetR() const override;
    void SetR(int degrees) override { SetInt(PdfNames::R, degrees); }
    void RemoveR() override { DeleteValue(PdfNames::R); }
    int GetBCCount() const override { return GetArrayCount(PdfNames::BC); }
    void GetBC(Orv::CArray<float>& colour) const override;
    void SetBC(const Orv::CArray<float>& colour) override;
    void RemoveBC() override { DeleteValue(PdfNames::BC); }
    int GetBGCount() const override { return GetArrayCount(PdfNames::BG); }
    void GetBG(Orv::CArray<float>& colour) const override;
    void SetBG(const Orv::CArray<float>& colour) override;
    void RemoveBG() override { DeleteValue(PdfNames::BG); }
    Orv::CUnicodeString GetCA() const override { return TCA::Get(*this); }
    void SetCA(const Orv::CUnicodeString& caption) override { TCA::Set(*this, caption); }
    void RemoveCA() override { DeleteValue(PdfNames::CA); }
    Orv::CUnicodeString GetRC() const override { return TRC::Get(*this); }
    void SetRC(const Orv::CUnicodeString& caption) override { TRC::Set(*this, caption); }
    void RemoveRC() override { DeleteValue(PdfNames::RC); }
    Orv::CUnicodeString GetAC() const override { return TAC::Get(*this); }
    void SetAC(const Orv::CUnicodeString& caption) override { TAC::Set(*this, caption); }
    void RemoveAC() override { DeleteValue(PdfNames::AC); }
    IFormObject* GetI() override { return TIcon<PdfNames::I>::Get(*this); }
    IFormObject* GetI() const override { return const_cast<CAppearanceCharacteristicsImpl*>(this)->GetI(); }
    IFormObject& GetOrCreateI() override { return GetOrCreateFormUnder<PdfNames::I>(*this); }
    void RemoveI() override { DeleteValue(PdfNames::I); }
    IFormObject* GetRI() override { return TIcon<PdfNames::RI>::Get(*this); }
    IFormObject* GetRI() const override { return const_cast<CAppearanceCharacteristicsImpl*>(this)->GetRI(); }
    IFormObject& GetOrCreateRI() override { return GetOrCreateFormUnder<PdfNames::RI>(*this); }
    void RemoveRI() override { DeleteValue(PdfNames::RI); }
    IFormObject* GetIX() override { return TIcon<PdfNames::IX>::Get(*this); }
    IFormObject* GetIX() const override { return const_cast<CAppearanceCharacteristicsImpl*>(this)->GetIX(); }
    IFormObject& GetOrCreateIX() override { return GetOrCreateFormUnder<PdfNames::IX>(*this); }
    void RemoveIX() override { DeleteValue(PdfNames::IX); }
    IIconFit* GetIF() override { return TIF::Get(*this); }
    IIconFit* GetIF() const override { return const_cast<CAppearanceCharacteristicsImpl*>(this)->GetIF(); }
    IIconFit& GetOrCreateIF() override { return TIF::GetOrCreate(*this); }
    void RemoveIF() override { TIF::Remove(*this); }
    TPdfDict_AppearanceCharacteristics_TextPosition GetTP() const override;
    void SetTP(TPdfDict_AppearanceCharacteristics_TextPosition position) override;
    void RemoveTP() override { DeleteValue(PdfNames::TP); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"MK"; }

private:
    template <const Orv::CString& Key>
    using TIcon = TChildSlot<CFormObjectImpl, Key, ChildObject>;
};

// A border style /BS.
class CBorderStyleImpl : public TPdfTypifiedDictImpl<IBorderStyle>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    float GetW() const override { return float(GetFloatDefault(PdfNames::W, 1.0)); }
    void SetW(float width) override { SetFloat(PdfNames::W, width); }
    void RemoveW() override { DeleteValue(PdfNames::W); }
    TPdfDict_BorderStyle_BorderStyle GetS() const override;
    void SetS(TPdfDict_BorderStyle_BorderStyle style) override;
    void RemoveS() override { DeleteValue(PdfNames::S); }
    int GetDCount() const override { return GetArrayCount(PdfNames::D); }
    void GetD(Orv::CArray<float>& dashes) const override;
    void SetD(const Orv::CArray<float>& dashes) override;
    void RemoveD() override { DeleteValue(PdfNames::D); }

    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::Border, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"BS"; }
};

} // namespace Pagewright
