/*
 * Gives typed access to the catalog's legal attestation dictionary: a list of counts, a flag for
 * optional content and the attestation text. The count accessors are generated from the same list
 * macro that fills the key table, so a key added to that list gets its methods and its row
 * together. No value is cached; each call goes to the dictionary.
 */
#pragma once

// The implementation of the catalog's /Legal attestation dictionary.

#include "IPdfLegalAttestation.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

class CPdfLegalAttestationImpl : public TPdfTypifiedDictImpl<IPdfLegalAttestation>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"PdfLegalAttestation"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }

// Makes one getter and one setter for each key in the list. Both must name the same -1, since it
// is part of the key's type. The macro is undefined right after use to keep it out of the files
// that include this one.
#define PW_LEGAL_COUNT_ACCESSORS(key)                                                                        \
    int Get##key() const override                                                                            \
    {                                                                                                        \
        return TInt32Key<PdfNames::key, -1>::Get(*this);                                                     \
    }                                                                                                        \
    void Set##key(int count) override                                                                        \
    {                                                                                                        \
        TInt32Key<PdfNames::key, -1>::Set(*this, count);                                                     \
    }
    PW_LEGAL_ATTESTATION_COUNTS(PW_LEGAL_COUNT_ACCESSORS)
#undef PW_LEGAL_COUNT_ACCESSORS
    bool GetOptionalContent() const override
    {
        return TBoolKey<PdfNames::OptionalContent, false>::Get(*this);
    }
    void SetOptionalContent(bool present) override
    {
        TBoolKey<PdfNames::OptionalContent, false>::Set(*this, present);
    }
    Orv::CUnicodeString GetAttestation() const override
    {
        return TTextKey<PdfNames::Attestation>::Get(*this);
    }
    void SetAttestation(const Orv::CUnicodeString& text) override
    {
        TTextKey<PdfNames::Attestation>::Set(*this, text);
    }
};

} // namespace Pagewright
