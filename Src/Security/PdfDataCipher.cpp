#include "PdfDataCipher.h"

#include "PdfCryptoModules.h"
#include "PdfEncryption.Utils.h"

#include <Orv/Exceptions.h>
#include <Orv/Random.h>

#include <cstring>

namespace Pagewright
{

CPdfDataCipher::CPdfDataCipher(const TCryptBytes& objectKey, bool isAES, bool encrypt)
    : m_key(objectKey), m_isAES(isAES), m_encrypt(encrypt)
{
    if (isAES)
    {
        m_aes = CreateAesEncryption();
        m_aes->SetKey(m_key);
        if (encrypt)
            Orv::GetSecureRandomBytes(m_vector, BlockSize);
    }
    else
    {
        m_rc4 = CreateRc4Encryption();
        m_rc4->SetKey(m_key);
    }
}

CPdfDataCipher::~CPdfDataCipher()
{
    WipeBytes(m_key);
    WipeMemory(m_chain, sizeof m_chain);
    WipeMemory(m_held, sizeof m_held);
}

void CPdfDataCipher::Restart()
{
    if (m_rc4 != nullptr)
        m_rc4->SetKey(m_key);
    m_started = false;
    m_holding = false;
}

int CPdfDataCipher::startAes(const unsigned char*& input, int& count, unsigned char* output)
{
    if (m_started)
        return 0;
    if (m_encrypt)
    {
        std::memcpy(m_chain, m_vector, BlockSize);
        std::memcpy(output, m_vector, BlockSize);
        m_started = true;
        return BlockSize;
    }
    if (count < BlockSize)
        return 0; // too short for the vector: the data deciphers to nothing
    std::memcpy(m_chain, input, BlockSize);
    input += BlockSize;
    count -= BlockSize;
    m_started = true;
    return 0;
}

int CPdfDataCipher::releaseHeld(unsigned char* output)
{
    if (!m_holding)
        return 0;
    m_aes->ProcessBlocks(false, m_chain, m_held, output, BlockSize);
    m_holding = false;
    return BlockSize;
}

int CPdfDataCipher::Update(const unsigned char* input, int count, unsigned char* output)
{
    if (count < 0 || (count > 0 && (input == nullptr || output == nullptr)))
        ORV_INTERNAL_ERROR();
    if (!m_isAES)
    {
        m_rc4->Process(input, output, count);
        return count;
    }
    if (count % BlockSize != 0)
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return 0;
    int written = startAes(input, count, output);
    if (m_encrypt)
    {
        m_aes->ProcessBlocks(true, m_chain, input, output + written, count);
        return written + count;
    }
    if (count == 0)
        return 0;
    written = releaseHeld(output);
    const int now = count - BlockSize;
    m_aes->ProcessBlocks(false, m_chain, input, output + written, now);
    std::memcpy(m_held, input + now, BlockSize);
    m_holding = true;
    return written + now;
}

int CPdfDataCipher::Finish(const unsigned char* input, int count, unsigned char* output)
{
    if (count < 0 || (count > 0 && input == nullptr) || output == nullptr)
        ORV_INTERNAL_ERROR();
    if (!m_isAES)
    {
        m_rc4->Process(input, output, count);
        return count;
    }
    int written = startAes(input, count, output);
    if (!m_started)
        return 0;
    const int whole = count - count % BlockSize;
    if (m_encrypt)
    {
        m_aes->ProcessBlocks(true, m_chain, input, output + written, whole);
        written += whole;
        unsigned char last[BlockSize];
        const int rest = count - whole;
        const int pad = BlockSize - rest;
        if (rest > 0)
            std::memcpy(last, input + whole, size_t(rest));
        std::memset(last + rest, pad, size_t(pad));
        m_aes->ProcessBlocks(true, m_chain, last, output + written, BlockSize);
        WipeMemory(last, sizeof last);
        return written + BlockSize;
    }
    // A partial last block is dropped; padding that is not well formed is kept as it stands.
    written = releaseHeld(output);
    m_aes->ProcessBlocks(false, m_chain, input, output + written, whole);
    written += whole;
    if (written == 0)
        return 0;
    const int pad = output[written - 1];
    bool valid = pad >= 1 && pad <= BlockSize;
    for (int n = 1; valid && n <= pad; ++n)
        valid = output[written - n] == pad;
    return valid ? written - pad : written;
}

} // namespace Pagewright
