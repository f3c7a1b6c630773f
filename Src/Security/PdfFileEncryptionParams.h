#pragma once

// The implementation of the kept encryption values of a file that was read. Made by the reader.

#include "IPdfFileEncryptionParams.h"

namespace Pagewright
{

class CPdfFileEncryptionParams : public IPdfFileEncryptionParams
{
public:
    CPdfFileEncryptionParams() = default;
    ~CPdfFileEncryptionParams() override;

    Orv::CPtr<IPdfFileEncryptionParams> Clone() const override;
    CPdfCryptionInfo& GetPdfCryptionInfo() override { return m_info; }
    void SetPdfCryptionInfo(const CPdfCryptionInfo& info) override;

private:
    CPdfCryptionInfo m_info;
};

} // namespace Pagewright
