// The outside modules this stand-in provides, registered under their names while it is loaded.

#include "ExtensionsManager.h"
#include "LzwParams.h"
#include "StreamsToolkit.h"

#include "Orv/Registrars.h"

namespace
{

const Orv::CClassRegistrar<Image::CStreamsToolkit> streamsToolkit(L"Image.StreamsToolkit");
const Orv::CClassRegistrar<Image::CLzwParams> lzwParams(L"Image.LzwParams");
const Orv::CClassRegistrar<Image::CExtensionsManager> extensionsManager(L"Image.ExtensionsManager");

} // namespace
