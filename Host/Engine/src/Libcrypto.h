#pragma once

// The functions of libcrypto that the engine's AES and SHA-2 call, loaded at their first use.

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Cipherwick
{

// The functions of libcrypto that the AES and SHA-2 stand-ins call. libcrypto is loaded when the first
// of those objects needs it, not with the engine, so that reading and writing files without AES or
// SHA-2 never maps it.
struct CLibcrypto
{
    decltype(&EVP_CIPHER_CTX_new) CipherContextNew;
    decltype(&EVP_CIPHER_CTX_free) CipherContextFree;
    decltype(&EVP_CIPHER_CTX_set_padding) CipherContextSetPadding;
    decltype(&EVP_aes_128_cbc) Aes128Cbc;
    decltype(&EVP_aes_256_cbc) Aes256Cbc;
    decltype(&EVP_CipherInit_ex) CipherInit;
    decltype(&EVP_CipherUpdate) CipherUpdate;
    decltype(&EVP_sha256) Sha256;
    decltype(&EVP_sha384) Sha384;
    decltype(&EVP_sha512) Sha512;
    decltype(&EVP_MD_get_size) DigestSize;
    decltype(&EVP_MD_CTX_new) DigestContextNew;
    decltype(&EVP_MD_CTX_free) DigestContextFree;
    decltype(&EVP_MD_CTX_copy_ex) DigestContextCopy;
    decltype(&EVP_DigestInit_ex) DigestInit;
    decltype(&EVP_DigestUpdate) DigestUpdate;
    decltype(&EVP_DigestFinal_ex) DigestFinal;
    decltype(&CRYPTO_memcmp) MemoryCompare; // in constant time
};

// Loads libcrypto on the first call; an internal error when it or one of the functions is missing.
const CLibcrypto& Libcrypto();

} // namespace Cipherwick
