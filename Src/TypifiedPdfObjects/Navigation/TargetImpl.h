/*
 * Gives typed access to a target dictionary by tying the accessors to its entries through the key
 * helpers. The class declares no data members of its own, so the dictionary is where the state
 * lives. A target may hold another one under /T, wrapped by this same class, which forms a chain.
 */
#pragma once

// The target dictionaries of embedded go-to actions.

#include "ChildSlot.h"
#include "IActionDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

// The target dictionary of an embedded go-to action, and of a target nested in one.
class CTargetImpl : public TPdfTypifiedDictImpl<ITarget>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TTarget = TChildSlot<CTargetImpl, PdfNames::T, ChildDict>;

    // Targets came with the embedded go-to action, in PDF 1.6.
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion16; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Target"; }

    TPdfDict_Target_Relationship GetR() const override { return TRelationship::Get(*this); }
    void SetR(TPdfDict_Target_Relationship relationship) override { TRelationship::Set(*this, relationship); }
    void RemoveR() override { DeleteValue(PdfNames::R); }
    Orv::CUnicodeString GetN() const override { return TTextKey<PdfNames::N>::Get(*this); }
    void SetN(const Orv::CUnicodeString& name) override { TTextKey<PdfNames::N>::Set(*this, name); }
    void RemoveN() override { DeleteValue(PdfNames::N); }
    // /P and /A each have a number and a text getter over the same entry. The number getter uses
    // -1 as its default, which leaves 0 free as a real index.
    int GetPAsInteger() const override { return TInt32Key<PdfNames::P, -1>::Get(*this); }
    Orv::CUnicodeString GetP() const override { return TTextKey<PdfNames::P>::Get(*this); }
    Orv::CUnicodeString GetA() const override { return TTextKey<PdfNames::A>::Get(*this); }
    int GetAAsInteger() const override { return TInt32Key<PdfNames::A, -1>::Get(*this); }
    void SetA(const Orv::CUnicodeString& name) override { TTextKey<PdfNames::A>::Set(*this, name); }
    void RemoveA() override { DeleteValue(PdfNames::A); }
    // Follow a chain with this getter until it gives null; GetOrCreateT would lengthen the chain
    // instead of ending it.
    ITarget* GetT() override { return TTarget::Get(*this); }
    ITarget& GetOrCreateT() override { return TTarget::GetOrCreate(*this); }
    void RemoveT() override { TTarget::Remove(*this); }

private:
    using TRelationship =
        TEnumKey<PdfNames::R, TPdfDict_Target_Relationship, PdfNames::PdfDict_Target_Relationship_Table>;
};

} // namespace Pagewright
