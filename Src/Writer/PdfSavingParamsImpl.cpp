/*
 * Copies saving parameters group by group and works out the lowest PDF version that the chosen
 * user encryption, object packaging, cross-reference form and linearization call for.
 * CheckParamsAgainstVersion sets that result against the stored version. Nothing here raises the
 * version by itself, so the caller has to ask for the check after changing settings.
 */
#include "PdfSavingParamsImpl.h"

#include "ClassRegistration.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace Pagewright
{

void CPdfSavingParamsImpl::CopyFrom(const IPdfSavingParams* other, unsigned mask)
{
    if (other == nullptr || mask == 0)
        return;
    // The getters of the encryption groups are not const.
    IPdfSavingParams& source = const_cast<IPdfSavingParams&>(*other);
    if ((mask & CopyVersion) != 0)
        SetVersion(source.GetVersion());
    if ((mask & CopyEncryption) != 0)
    {
        SetUserEncryptionParams(source.GetUserEncryptionParams());
        IPdfFileEncryptionParams* fileEncryption = source.GetFileEncryptionParams();
        // The clone keeps the two parameter sets from sharing one object; a source without file
        // encryption clears it here.
        SetFileEncryptionParams(fileEncryption != nullptr ? fileEncryption->Clone()
                                                          : Orv::CPtr<IPdfFileEncryptionParams>());
    }
    if ((mask & CopyFlateCompression) != 0)
        SetUseFlateCompression(source.GetUseFlateCompression());
    if ((mask & CopyObjectPackaging) != 0)
        SetUseObjectPackaging(source.GetUseObjectPackaging());
    if ((mask & CopyXrefAsStream) != 0)
        SetWriteXrefAsStream(source.GetWriteXrefAsStream());
    if ((mask & CopyLinearization) != 0)
        SetLinearizationEnabled(source.GetLinearizationEnabled());
}

TPdfFileVersion CPdfSavingParamsImpl::FindSafeVersionForParams() const
{
    int version = PdfVersion10;
    switch (m_userEncryption.Algorithm)
    {
    case CPdfEncryptionInfo::Aes256:
        version = PdfVersion17;
        break;
    case CPdfEncryptionInfo::Aes128:
        version = PdfVersion16;
        break;
    case CPdfEncryptionInfo::Rc4:
        if (!m_userEncryption.EncryptMetadata)
            version = PdfVersion15;
        else if (m_userEncryption.KeyLength == 5 && (m_userEncryption.Permissions & 0xF00) == 0xF00)
            version = PdfVersion11;
        else
            version = PdfVersion14;
        break;
    default:
        break;
    }
    // From here features can only raise the version: RC4 with a KeyLength of 5, encrypted metadata
    // and all 0xF00 permission bits gives PdfVersion11, linearization lifts that to PdfVersion12,
    // and object packaging or a cross-reference stream to PdfVersion15.
    if (m_useObjectPackaging || m_xrefAsStream)
        version = std::max<int>(version, PdfVersion15);
    if (m_linearization)
        version = std::max<int>(version, PdfVersion12);
    return static_cast<TPdfFileVersion>(version);
}

bool CPdfSavingParamsImpl::CheckParamsAgainstVersion() const
{
    return static_cast<int>(m_version) >= static_cast<int>(FindSafeVersionForParams());
}

void CPdfSavingParamsImpl::SetMaxLineLength(int length)
{
    // A length of 80 is accepted; 79 ends in an internal error before the old length is changed.
    if (length < 80)
        ORV_INTERNAL_ERROR();
    m_maxLineLength = length;
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CPdfSavingParamsImpl, L"Pagewright.PdfSavingParams");
