#pragma once

// The engine's glyph-name service between PostScript glyph names and Unicode. Used by the fonts (encodings,
// Type 1 programs, CMaps).

#include "Orv/Object.h"
#include "Orv/String.h"

#include <cstdint>

// The glyph-name service: PostScript glyph names and Unicode characters, by the Adobe Glyph List and
// the uniXXXX and uXXXX[XX] name forms. One object serves both of its registered names,
// "Export.AdobeSupport.PostscriptNamesClass" (AdobeSupport::IPostscriptNames) and
// "FontSupport.PostscriptNames" (Fonts::IPostscriptNames).

namespace AdobeSupport
{

class ORV_INTERFACE IPostscriptNames : public virtual Orv::IObject
{
public:
    // The character of a glyph name; 0 for a name without one (unknown, or a sequence of characters).
    virtual wchar_t GetUnicode(const Orv::CString& name) const = 0;
    // The glyph name of a character: the list's preferred name, else uniXXXX (uXXXXXX above U+FFFF);
    // empty for 0 and for values that are no character.
    virtual Orv::CString GetName(wchar_t character) const = 0;
    ~IPostscriptNames() override = default;
};

} // namespace AdobeSupport

namespace Fonts
{

class ORV_INTERFACE IPostscriptNames : public virtual Orv::IObject
{
public:
    // The Unicode value of a glyph name, given with or without its leading slash; 0 when unknown.
    virtual std::uint32_t NameToUnicode(const Orv::CString& name) const = 0;
    ~IPostscriptNames() override = default;
};

} // namespace Fonts
