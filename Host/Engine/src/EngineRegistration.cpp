// The outside modules this stand-in provides, registered under their names while it is loaded.

#include "AesEncryption.h"
#include "AlgorithmFactory.h"
#include "ExtensionsManager.h"
#include "LzwParams.h"
#include "PostscriptNames.h"
#include "Rc4Encryption.h"
#include "StreamsToolkit.h"

#include "Orv/Registrars.h"

namespace
{

const Orv::CClassRegistrar<Image::CStreamsToolkit> streamsToolkit(L"Image.StreamsToolkit");
const Orv::CClassRegistrar<Image::CLzwParams> lzwParams(L"Image.LzwParams");
const Orv::CClassRegistrar<Image::CExtensionsManager> extensionsManager(L"Image.ExtensionsManager");
const Orv::CClassRegistrar<Pagesmith::CAesEncryption> aesEncryption(L"Export.ExportUtils.AesEncryption");
const Orv::CClassRegistrar<Pagesmith::CRc4Encryption> rc4Encryption(L"Export.ExportUtils.Crc4Encryption");
const Orv::CClassRegistrar<Cipherwick::CAlgorithmFactory>
    algorithmFactory(L"Pagesmith.Crypto.IAlgorithmFactory");
// One glyph-name service under the names the library and the font code know it by.
const Orv::CClassRegistrar<AdobeSupport::CPostscriptNames>
    postscriptNames(L"Export.AdobeSupport.PostscriptNamesClass");
const Orv::CClassRegistrar<AdobeSupport::CFontPostscriptNames>
    fontPostscriptNames(L"FontSupport.PostscriptNames");

} // namespace
