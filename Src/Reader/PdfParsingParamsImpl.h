#pragma once

// The implementation of the reading parameters, registered for clients to create.

#include "IPdfParsingParams.h"

namespace Pagewright
{

class CPdfParsingParamsImpl : public IPdfParsingParams
{
public:
    bool GetKeepEncryption() const override { return m_keepEncryption; }
    void SetKeepEncryption(bool keep) override { m_keepEncryption = keep; }
    bool GetKeepFlateCompression() const override { return m_keepFlateCompression; }
    void SetKeepFlateCompression(bool keep) override { m_keepFlateCompression = keep; }

private:
    bool m_keepEncryption = true;
    bool m_keepFlateCompression = true;
};

} // namespace Pagewright
