#pragma once

// Public interface of the encryption values kept from a file that was read, for a later save that keeps that
// encryption. Made by the reader; read by the saving parameters and the writer.

#include "PdfCryptionInfo.h"

#include <Orv/Object.h>

namespace Pagewright
{

// Registered name of the file encryption parameters.
inline constexpr const wchar_t PdfFileEncryptionParamsClass[] = L"Pagewright.PdfFileEncryptionParams";

// The encryption values of a file that was read, kept so that a later save encrypts the same way.
class IPdfFileEncryptionParams : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<IPdfFileEncryptionParams> Clone() const = 0;
    virtual CPdfCryptionInfo& GetPdfCryptionInfo() = 0;
    virtual void SetPdfCryptionInfo(const CPdfCryptionInfo& info) = 0;
    ~IPdfFileEncryptionParams() override = default;
};

} // namespace Pagewright
