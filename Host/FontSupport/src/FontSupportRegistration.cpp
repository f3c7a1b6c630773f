// The font modules this stand-in provides, registered under their names while it is loaded.

#include "BidiOrderHelper.h"
#include "FontFactory.h"
#include "FontServices.h"
#include "GlyphsCreator.h"
#include "InternalNamesManager.h"

#include "Orv/Registrars.h"

namespace
{

const Orv::CClassRegistrar<Fonts::CFontServices> fontServices(L"FontSupport.FontServices");
const Orv::CClassRegistrar<Fonts::CInternalNamesManager>
    internalNamesManager(L"FontSupport.InternalNamesManager");
const Orv::CClassRegistrar<Fonts::CGlyphsCreator> glyphsCreator(L"FontSupport.GlyphsCreator");
const Orv::CClassRegistrar<TextLayout::CBidiOrderHelper> bidiOrderHelper(L"TextLayout.BidiOrderHelpper");
// The system's fonts, for clients that have no font factory of their own.
const Orv::CClassRegistrar<Fonts::CFontFactory> fontFactory(L"FontSupport.SystemFontFactory");

} // namespace
