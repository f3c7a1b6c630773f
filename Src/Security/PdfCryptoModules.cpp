#include "PdfCryptoModules.h"

#include "OutsideModule.h"

namespace Pagewright
{

Orv::CPtr<Pagesmith::IRc4Encryption> CreateRc4Encryption()
{
    return CreateOutsideModule<Pagesmith::IRc4Encryption>(L"Export.ExportUtils.Crc4Encryption");
}

Orv::CPtr<Pagesmith::IAesEncryption> CreateAesEncryption()
{
    return CreateOutsideModule<Pagesmith::IAesEncryption>(L"Export.ExportUtils.AesEncryption");
}

Orv::CPtr<Cipherwick::IAlgorithmFactory> CreateAlgorithmFactory()
{
    return CreateOutsideModule<Cipherwick::IAlgorithmFactory>(L"Pagesmith.Crypto.IAlgorithmFactory");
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
