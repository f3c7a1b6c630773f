// The outside libraries that only encryption needs (libcrypto for AES and SHA-2, ICU for the preparation
// of AES-256 passwords) are loaded when encryption first needs them, not with the library: a program
// that reads a plain file maps neither. A program of its own, so that no other test has loaded them.

#include "Cipherwick/AlgorithmFactory.h"
#include "Glossan/Unicode.h"
#include "IPdfServices.h"
#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

bool mapped(const std::string& library)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + library) != std::string::npos)
            return true;
    return false;
}

template <class T>
Orv::CPtr<T> create(const wchar_t* name)
{
    return Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
}

} // namespace

TEST(Footprint, LibcryptoAndIcuAreLoadedWhenEncryptionFirstNeedsThem)
{
    ASSERT_NE(dlopen(PAGEWRIGHT_MODULE, RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    {
        const std::string path = std::string(PAGEWRIGHT_TEST_DATA) + "/Security/plain.pdf";
        Orv::CFile file(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001), Orv::CFile::modeRead);
        Orv::CPtr<Pagewright::IPdfServices> services =
            create<Pagewright::IPdfServices>(L"Pagewright.PdfServices");
        Orv::CPtr<Pagewright::IPdfParsingParams> params =
            create<Pagewright::IPdfParsingParams>(L"Pagewright.PdfParsingParams");
        ASSERT_TRUE(services && params);
        Orv::CPtr<Pagewright::IPdfDocument> document =
            services->ParsePdfFile(file, params.Get(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetPagesCount(), 1);
    }
    EXPECT_FALSE(mapped("libcrypto.so"));
    EXPECT_FALSE(mapped("libicuuc.so"));

    // SHA-256 of "abc", FIPS 180-2 appendix B.1.
    Orv::CPtr<Cipherwick::IAlgorithmFactory> factory =
        create<Cipherwick::IAlgorithmFactory>(L"Pagesmith.Crypto.IAlgorithmFactory");
    ASSERT_TRUE(factory);
    Orv::CPtr<Cipherwick::IHashAlgorithm> sha = factory->CreateHashAlgorithm(Cipherwick::HashSha256);
    ASSERT_TRUE(sha);
    sha->Update("abc", 3);
    Orv::CArray<unsigned char> digest;
    sha->GetResult(digest);
    std::string hex;
    for (int i = 0; i < digest.GetSize(); ++i)
    {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    EXPECT_EQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(mapped("libcrypto.so"));

    // RFC 4013's first example: a soft hyphen maps to nothing.
    Orv::CUnicodeString prepared;
    ASSERT_TRUE(Unicode::SaslPrep(L"I\u00ADX", prepared));
    EXPECT_EQ(prepared, Orv::CUnicodeString(L"IX"));
    EXPECT_TRUE(mapped("libicuuc.so"));
}
