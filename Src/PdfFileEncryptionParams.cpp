/*
 * Holds the encryption parameters of a file behind an interface, can clone them, and registers the
 * class under its identifier when the program starts.
 */
#include "PdfFileEncryptionParams.h"

#include "PdfEncryption.Utils.h"

#include <Orv/Registrars.h>

namespace Pagewright
{

CPdfFileEncryptionParams::~CPdfFileEncryptionParams()
{
    // Overwrites the file key before its memory is given back.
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
    if (&info != &m_info)
    {
        m_info = info;
    }
}

namespace
{

// Lower priorities are constructed first, and objects without one come after, so the class is
// registered before ordinary static objects are built.
__attribute__((init_priority(1003))) const Orv::CClassRegistrar<CPdfFileEncryptionParams>
    registrar(PdfFileEncryptionParamsClass);

} // namespace

} // namespace Pagewright
