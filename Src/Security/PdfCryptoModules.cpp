#include "PdfCryptoModules.h"

#include <Orv/Exceptions.h>
#include <Orv/Registry.h>

namespace Pagewright
{

namespace
{

template <class T>
Orv::CPtr<T> createModule(const wchar_t* name)
{
    Orv::CPtr<T> module = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    if (!module)
    {
        ORV_INTERNAL_ERROR();
    }
    return module;
}

} // namespace

Orv::CPtr<Pagesmith::IRc4Encryption> CreateRc4Encryption()
{
    return createModule<Pagesmith::IRc4Encryption>(L"Export.ExportUtils.Crc4Encryption");
}

Orv::CPtr<Pagesmith::IAesEncryption> CreateAesEncryption()
{
    return createModule<Pagesmith::IAesEncryption>(L"Export.ExportUtils.AesEncryption");
}

Orv::CPtr<Cipherwick::IAlgorithmFactory> CreateAlgorithmFactory()
{
    return createModule<Cipherwick::IAlgorithmFactory>(L"Pagesmith.Crypto.IAlgorithmFactory");
}

Orv::CPtr<Cipherwick::IHashAlgorithm> CreateHashAlgorithm(Cipherwick::IAlgorithmFactory& factory, int kind)
{
    Orv::CPtr<Cipherwick::IHashAlgorithm> digest = factory.CreateHashAlgorithm(kind);
    if (!digest)
    {
        ORV_INTERNAL_ERROR();
    }
    return digest;
}

} // namespace Pagewright
