#pragma once

// MD5 on the digest interface, over the tools' MD5. Part of the extension utilities.

#include "HashAlgorithm.h"

#include "MD5.h"

#include <array>

// MD5 of RFC 1321 over the tools library's context; results finish a copy, so data may follow.
class CMd5HashAlgorithm : public CHashAlgorithm
{
public:
    CMd5HashAlgorithm() { Reset(); }

    void ProcessData(const void* data, int size) override;
    void GetResult(Orv::CArray<unsigned char>& result) const override;
    void Reset() override { m_context.Reset(); }
    std::array<unsigned char, 16> GetResult() const;

private:
    Hash::CMD5Context m_context;
};
