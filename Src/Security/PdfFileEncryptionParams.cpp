/*
 * Holds the cryption record of a file, copies it on request and wipes the file key at the end.
 */
#include "PdfFileEncryptionParams.h"

#include "ClassRegistration.h"
#include "PdfEncryption.Utils.h"

namespace Pagewright
{

CPdfFileEncryptionParams::~CPdfFileEncryptionParams()
{
    WipeBytes(m_info.FileKey);
}

Orv::CPtr<IPdfFileEncryptionParams> CPdfFileEncryptionParams::Clone() const
{
    Orv::CPtr<CPdfFileEncryptionParams> copy = new CPdfFileEncryptionParams;
    copy->m_info = m_info;
    return copy;
}

void CPdfFileEncryptionParams::SetPdfCryptionInfo(const CPdfCryptionInfo& info)
{
    // GetPdfCryptionInfo hands out m_info by reference, so a caller may pass it straight back.
    if (&info != &m_info)
    {
        m_info = info;
    }
}

PAGEWRIGHT_REGISTER_CLASS(CPdfFileEncryptionParams, L"Pagewright.PdfFileEncryptionParams");

} // namespace Pagewright
