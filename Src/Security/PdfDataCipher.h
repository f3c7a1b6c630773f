#pragma once

// The piecewise stream cipher of one object. Made by the per-object encryptor for streams read or written in
// pieces.

#include "IPdfEncryptor.h"
#include "PdfCryptionInfo.h"

#include <Pagesmith/AesEncryption.h>
#include <Pagesmith/Rc4Encryption.h>

namespace Pagewright
{

// The stream data of one object, enciphered or deciphered piece by piece with that object's key: RC4, or
// AES in CBC mode with the vector in front and PKCS#5 padding. It has modules of its own, so that
// deciphering one stream while another is enciphered, or strings between the pieces, disturb nothing.
// Deciphering holds the last block back until Finish, which drops its padding; damaged data is treated
// as the whole-data decryption treats it. Input and output are separate buffers.
class CPdfDataCipher final : public IPdfDataCipher
{
public:
    CPdfDataCipher(const TCryptBytes& objectKey, bool isAES, bool encrypt);
    // The length of size bytes once enciphered: RC4 keeps it; AES adds the vector and 1 to 16 bytes of
    // padding.
    static long long EncipheredSize(bool isAES, long long size)
    {
        return isAES ? BlockSize + size - size % BlockSize + BlockSize : size;
    }
    ~CPdfDataCipher() override;

    CPdfDataCipher(const CPdfDataCipher&) = delete;
    CPdfDataCipher& operator=(const CPdfDataCipher&) = delete;

    int Update(const unsigned char* input, int count, unsigned char* output) override;
    int Finish(const unsigned char* input, int count, unsigned char* output) override;
    void Restart() override;

private:
    static constexpr int BlockSize = Pagesmith::IAesEncryption::BlockSize;

    // The vector: written before the first ciphertext, or taken from the first input bytes.
    int startAes(const unsigned char*& input, int& count, unsigned char* output);
    // Deciphers the block held back into output; returns its length (0 when none is held).
    int releaseHeld(unsigned char* output);

    TCryptBytes m_key;
    bool m_isAES;
    bool m_encrypt;
    Orv::CPtr<Pagesmith::IRc4Encryption> m_rc4;
    Orv::CPtr<Pagesmith::IAesEncryption> m_aes;
    unsigned char m_vector[BlockSize] = {}; // the vector of an encryption, kept for Restart
    unsigned char m_chain[BlockSize] = {};  // the ciphertext block the next one chains from
    unsigned char m_held[BlockSize] = {};   // deciphering: the last ciphertext block so far
    bool m_started = false;
    bool m_holding = false;
};

} // namespace Pagewright
