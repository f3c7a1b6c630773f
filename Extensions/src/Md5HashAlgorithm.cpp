/*
 * Passes checked data to an MD5 context and reads the 16-byte digest from a copy of it.
 */
#include "Md5HashAlgorithm.h"

void CMd5HashAlgorithm::ProcessData(const void* data, int size)
{
    CheckData(data, size);
    if (size > 0)
        m_context.Update(static_cast<const unsigned char*>(data), static_cast<unsigned int>(size));
}

std::array<unsigned char, 16> CMd5HashAlgorithm::GetResult() const
{
    Hash::CMD5Context copy = m_context;
    std::array<unsigned char, 16> digest;
    copy.GetDigest(digest.data());
    return digest;
}

void CMd5HashAlgorithm::GetResult(Orv::CArray<unsigned char>& result) const
{
    const std::array<unsigned char, 16> digest = GetResult();
    // Append adds to the array, so it is emptied first and earlier contents do not remain.
    result.SetSize(0);
    result.Append(digest.data(), 16);
}
