#pragma once

// The implementation of the transparency group dictionaries of forms and pages, and of soft masks.

#include "IXObjectObject.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

class CFormObjectImpl;

// The /Group dictionary of a form or page whose /S is Transparency.
class CTransparencyGroupXObject : public ITransparencyGroupXObject, public CPdfTypifiedDict
{
public:
    using CPdfTypifiedDict::CPdfTypifiedDict;
    using TCS = TEnumKey<PdfNames::CS, TColorSpaceType, PdfNames::ColorSpaceTypeTable>;
    using TI = TBoolKey<PdfNames::I, false>;
    using TK = TBoolKey<PdfNames::K, false>;

    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    void FillRequiredFields() override { SetName(PdfNames::S, PdfNames::Transparency); }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion10; }
    TGroupXObjectType GetType() const override { return static_cast<TGroupXObjectType>(0); }
    TColorSpaceType GetCS() const override { return TCS::Get(*this); }
    void SetCS(TColorSpaceType type) override { TCS::Set(*this, type); }
    bool GetI() const override { return TI::Get(*this); }
    void SetI(bool isolated) override { TI::Set(*this, isolated); }
    bool GetK() const override { return TK::Get(*this); }
    void SetK(bool knockout) override { TK::Set(*this, knockout); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Transparency"; }

    // The transparency group of the /Group under the owner's key (one reference followed); null when
    // /S, as stored, is not the name Transparency.
    static CTransparencyGroupXObject* GroupUnder(CPdfTypifiedItem& owner);
};

// A soft-mask dictionary of a graphics state.
class CSoftMaskImpl : public ISoftMask, public CPdfTypifiedDict
{
public:
    using CPdfTypifiedDict::CPdfTypifiedDict;
    using TS = TEnumKey<PdfNames::S, TDerivingMaskMethodType, PdfNames::DerivingMaskMethodTypeTable>;

    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return PdfVersion10; }
    ITransparencyGroupXObject* GetG() override;
    TDerivingMaskMethodType GetS() const override { return TS::Get(*this); }
    void SetS(TDerivingMaskMethodType type) override { TS::Set(*this, type); }
    void RemoveBC() override { DeleteValue(PdfNames::BC); }
    void RemoveTR() override { DeleteValue(PdfNames::TR); }
    IFormObject* GetGForm() override;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"SoftMask"; }

private:
    CFormObjectImpl* groupForm();
};

} // namespace Pagewright
