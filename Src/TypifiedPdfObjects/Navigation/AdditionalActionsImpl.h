#pragma once

// The implementation of additional-actions dictionaries.

#include "ActionDictImpl.h"
#include "IAdditionalActions.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// One wrapper for the additional actions of every owner; the trigger keys are not matched to the owner.
class CAdditionalActionsImpl : public TPdfTypifiedDictImpl<IAdditionalActions>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"AdditionalActions"; }

#define PW_ADDITIONAL_ACTION_FAMILY(family, key)                                                             \
    IActionDict* Get##family() override                                                                      \
    {                                                                                                        \
        return CActions::GetGeneric(*this, PdfNames::key);                                                   \
    }                                                                                                        \
    IActionDict& GetOrCreate##family(TActionType type) override                                              \
    {                                                                                                        \
        return CActions::GetOrCreate(*this, PdfNames::key, type, false);                                     \
    }                                                                                                        \
    void Delete##family() override                                                                           \
    {                                                                                                        \
        DeleteValue(PdfNames::key);                                                                          \
    }
    PW_ADDITIONAL_ACTION_LIST(PW_ADDITIONAL_ACTION_FAMILY)
#undef PW_ADDITIONAL_ACTION_FAMILY
};

} // namespace Pagewright
