// MD5 of our hash against libcrypto's, and AES-256 decryption of object data through the security
// handler's per-object cipher against raw libcrypto EVP, on short strings and on a 1 MB stream (as a
// whole, and through the Crypt decoder of a filter chain as streams are read).
#include "BenchSupport.h"
#include "CommonStreams.h"
#include "CryptDecoder.h"
#include "MD5.h"
#include "PdfCompositeFilter.h"
#include "PdfCryptionInfo.h"
#include "PdfObjEncryptor.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Pagewright;

namespace
{

// Times MD5 and AES-256 decryption through the project's own classes and through libcrypto on
// equal input. This generator gives the same bytes for the same size and seed, so paired rows work
// on identical data. The decryption benchmarks encipher their input once before the timed loop,
// decipher it in each iteration and afterwards compare the length with the plain size; a mismatch
// goes to Bench::Fail, which makes the program return 1.
std::vector<unsigned char> bytes(size_t size, unsigned seed)
{
    std::vector<unsigned char> data(size);
    for (auto& b : data)
    {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Seed 1 becomes
        // 1103527590 (0x41C67EA6), whose bits 16 to 23 give the first byte, 0xC6.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    return data;
}

void BM_MD5Ours(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)), 1);
    unsigned char digest[16];
    for (auto _ : state)
    {
        Hash::CMD5Context md5;
        md5.Reset();
        md5.Update(data.data(), unsigned(data.size()));
        md5.GetDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_MD5Libcrypto(benchmark::State& state)
{
    const std::vector<unsigned char> data = bytes(size_t(state.range(0)), 1);
    unsigned char digest[16];
    unsigned size = 0;
    for (auto _ : state)
    {
        // EVP_Digest returns 1 on success; a failing call would be timed as if it had hashed, so
        // it ends the program.
        if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1)
            std::abort();
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The seed is fixed, so each call returns the same 32 bytes (256 bits): the key the handler
// enciphers with is also the one raw libcrypto gets.
TCryptBytes fileKey()
{
    const std::vector<unsigned char> key = bytes(32, 7);
    TCryptBytes result;
    result.SetSize(32);
    std::memcpy(result.GetData(), key.data(), 32);
    return result;
}

// Plain data of the size, enciphered by the handler as an object's string or stream is (vector in front,
// padded).
TCryptBytes encrypted(CPDFObjEncryptor& encryptor, size_t size)
{
    const std::vector<unsigned char> plain = bytes(size, 3);
    TCryptBytes data;
    data.SetSize(int(size));
    std::memcpy(data.GetData(), plain.data(), size);
    encryptor.InitForPDFObj(12, 0);
    // Works in place and makes data longer: 40 plain bytes become 16 of vector and 48 of padded
    // blocks, 64 in all.
    encryptor.Encrypt(data);
    return data;
}

void BM_AesDecryptOurs(benchmark::State& state)
{
    Orv::CPtr<CPDFObjEncryptor> encryptor(new CPDFObjEncryptor(fileKey(), true, 6));
    const TCryptBytes cipher = encrypted(*encryptor, size_t(state.range(0)));
    TCryptBytes data;
    for (auto _ : state)
    {
        data = cipher; // decryption works in place
        // Must name the same object as encrypted() does. It stands inside the loop so that the
        // per-object set-up is part of the measured time.
        encryptor->InitForPDFObj(12, 0);
        encryptor->Decrypt(data);
        benchmark::DoNotOptimize(data.GetData());
    }
    if (data.GetSize() != state.range(0))
        Bench::Fail(state, "decrypted data has the wrong size");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_AesDecryptLibcrypto(benchmark::State& state)
{
    Orv::CPtr<CPDFObjEncryptor> encryptor(new CPDFObjEncryptor(fileKey(), true, 6));
    const TCryptBytes cipher = encrypted(*encryptor, size_t(state.range(0)));
    const TCryptBytes key = fileKey();
    std::vector<unsigned char> data(size_t(cipher.GetSize()));
    // EVP may write up to one block more than it is given; the 16 vector bytes, counted in this
    // size but not passed as ciphertext, leave that room.
    std::vector<unsigned char> plain(size_t(cipher.GetSize()));
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int size = 0;
    for (auto _ : state)
    {
        std::memcpy(data.data(), cipher.GetData(), data.size()); // the same copy as ours makes
        int last = 0;
        // The first 16 bytes are the vector, the rest is ciphertext. Update holds back the last
        // block until Final has checked the padding: of 48 bytes Update delivers 32 and Final 8,
        // together the 40 plain bytes.
        if (EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.GetData(), data.data()) != 1 ||
            EVP_DecryptUpdate(context, plain.data(), &size, data.data() + 16, int(data.size()) - 16) != 1 ||
            EVP_DecryptFinal_ex(context, plain.data() + size, &last) != 1)
            std::abort();
        size += last;
        benchmark::DoNotOptimize(plain.data());
    }
    EVP_CIPHER_CTX_free(context);
    if (size != state.range(0))
        Bench::Fail(state, "decrypted data has the wrong size");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The stream's bytes in a memory file, deciphered as the chain is read in the pieces the writer reads.
void BM_AesStreamDecryptOurs(benchmark::State& state)
{
    Orv::CPtr<CPDFObjEncryptor> encryptor(new CPDFObjEncryptor(fileKey(), true, 6));
    const TCryptBytes cipher = encrypted(*encryptor, size_t(state.range(0)));
    Orv::CMemoryFile source;
    source.Write(cipher.GetData(), cipher.GetSize());
    std::vector<unsigned char> piece(32768);
    long long size = 0;
    for (auto _ : state)
    {
        // A new chain for each pass, so building it is timed too; source is declared outside the
        // loop and outlives them all.
        Orv::CPtr<CPdfCompositeFilter> chain(new CPdfCompositeFilter(
            new CSafeFileReadStream(source, 0, source.GetLength()), nullptr, nullptr));
        encryptor->InitForPDFObj(12, 0);
        chain->Add(new CCryptDecoderCreator(encryptor));
        // Starts again for each pass, so the check after the loop sees one pass and not the sum.
        size = 0;
        for (int n = chain->GetStream()->Read(piece.data(), int(piece.size())); n > 0;
             n = chain->GetStream()->Read(piece.data(), int(piece.size())))
            size += n;
        benchmark::DoNotOptimize(piece.data());
    }
    if (size != state.range(0))
        Bench::Fail(state, "decrypted data has the wrong size");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MD5Ours)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_MD5Libcrypto)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_AesDecryptOurs)->Arg(40)->Arg(1 << 20);
BENCHMARK(BM_AesDecryptLibcrypto)->Arg(40)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_AesStreamDecryptOurs)->Arg(4096)->Arg(1 << 20);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv);
}
