#pragma once

// Public interface of the catalog's /Legal attestation dictionary. Reached through ICatalogObject.

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

// The content features a legal attestation counts, in the order of their keys.
#define PW_LEGAL_ATTESTATION_COUNTS(PW_ITEM)                                                                 \
    PW_ITEM(JavaScriptActions)                                                                               \
    PW_ITEM(LaunchActions)                                                                                   \
    PW_ITEM(URIActions)                                                                                      \
    PW_ITEM(MovieActions)                                                                                    \
    PW_ITEM(SoundActions)                                                                                    \
    PW_ITEM(HideAnnotationActions)                                                                           \
    PW_ITEM(GoToRemoteActions)                                                                               \
    PW_ITEM(AlternateImages)                                                                                 \
    PW_ITEM(ExternalStreams)                                                                                 \
    PW_ITEM(TrueTypeFonts)                                                                                   \
    PW_ITEM(ExternalRefXobjects)                                                                             \
    PW_ITEM(ExternalOPIdicts)                                                                                \
    PW_ITEM(NonEmbeddedFonts)                                                                                \
    PW_ITEM(DevDepGS_OP)                                                                                     \
    PW_ITEM(DevDepGS_HT)                                                                                     \
    PW_ITEM(DevDepGS_TR)                                                                                     \
    PW_ITEM(DevDepGS_UCR)                                                                                    \
    PW_ITEM(DevDepGS_BG)                                                                                     \
    PW_ITEM(DevDepGS_FL)                                                                                     \
    PW_ITEM(Annotations)

namespace Pagewright
{

// The catalog's /Legal: what in the document can make its rendering vary, and the author's
// attestation. Counts read -1 when absent or no integer; nothing here counts the features.
class IPdfLegalAttestation : public IPdfTypifiedItem
{
public:
#define PW_LEGAL_COUNT_ACCESSORS(key)                                                                        \
    virtual int Get##key() const = 0;                                                                        \
    virtual void Set##key(int count) = 0;
    PW_LEGAL_ATTESTATION_COUNTS(PW_LEGAL_COUNT_ACCESSORS)
#undef PW_LEGAL_COUNT_ACCESSORS
    // False when absent.
    virtual bool GetOptionalContent() const = 0;
    virtual void SetOptionalContent(bool present) = 0;
    // Empty when absent.
    virtual Orv::CUnicodeString GetAttestation() const = 0;
    virtual void SetAttestation(const Orv::CUnicodeString& text) = 0;
    ~IPdfLegalAttestation() override = default;
};

} // namespace Pagewright
