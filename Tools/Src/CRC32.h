#pragma once

// The CRC-32 of zlib over bytes. Part of the tools library; its tables are shared with the CRC digests of the
// extension utilities.

namespace Hash
{

// CRC-32 as zlib computes it, four bytes at a step. The value is the finished CRC of the bytes added
// since Reset (a new context is already reset).
class CCRC32Context
{
public:
    static constexpr int DigestSize = 4;

    void Reset() { m_value = 0; }
    void Update(const unsigned char* data, unsigned int length);
    // Most significant byte first.
    void GetDigest(unsigned char* digest) const;
    unsigned int GetValue() const { return m_value; }

private:
    unsigned int m_value = 0;
};

} // namespace Hash
