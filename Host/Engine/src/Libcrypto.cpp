/*
 * Binds libcrypto at run time instead of at link time. The first call of Libcrypto runs load,
 * which looks up each function by its exported name and fills the table that later calls share.
 */
#include "Libcrypto.h"

#include "Orv/SharedLibrary.h"

#include <openssl/opensslv.h>

namespace Cipherwick
{

namespace
{

// Two steps are needed: the outer macro expands its argument before # turns it into text. With one
// step the library name would end in the macro's name, not its number.
#define ORV_TEXT(x) #x
#define ORV_NUMBER_TEXT(x) ORV_TEXT(x)
// The library of the major version the engine was compiled against.
constexpr const char* library = "libcrypto.so." ORV_NUMBER_TEXT(OPENSSL_SHLIB_VERSION);
#undef ORV_NUMBER_TEXT
#undef ORV_TEXT

template <class F>
void resolve(F& function, const char* name)
{
    function = Orv::GetSharedLibraryFunction<F>(library, name);
}

CLibcrypto load()
{
    CLibcrypto l{};
    resolve(l.CipherContextNew, "EVP_CIPHER_CTX_new");
    resolve(l.CipherContextFree, "EVP_CIPHER_CTX_free");
    resolve(l.CipherContextSetPadding, "EVP_CIPHER_CTX_set_padding");
    resolve(l.Aes128Cbc, "EVP_aes_128_cbc");
    resolve(l.Aes256Cbc, "EVP_aes_256_cbc");
    resolve(l.CipherInit, "EVP_CipherInit_ex");
    resolve(l.CipherUpdate, "EVP_CipherUpdate");
    resolve(l.Sha256, "EVP_sha256");
    resolve(l.Sha384, "EVP_sha384");
    resolve(l.Sha512, "EVP_sha512");
    resolve(l.DigestSize, "EVP_MD_get_size");
    resolve(l.DigestContextNew, "EVP_MD_CTX_new");
    resolve(l.DigestContextFree, "EVP_MD_CTX_free");
    resolve(l.DigestContextCopy, "EVP_MD_CTX_copy_ex");
    resolve(l.DigestInit, "EVP_DigestInit_ex");
    resolve(l.DigestUpdate, "EVP_DigestUpdate");
    resolve(l.DigestFinal, "EVP_DigestFinal_ex");
    resolve(l.MemoryCompare, "CRYPTO_memcmp");
    return l;
}

} // namespace

const CLibcrypto& Libcrypto()
{
    // Initialization of a local static is thread-safe, and if load throws, the next call tries
    // again.
    static const CLibcrypto functions = load();
    return functions;
}

} // namespace Cipherwick
