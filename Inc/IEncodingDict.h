#pragma once

// Public interface of a simple font's encoding dictionary. Reached through the simple font wrappers; the
// fonts writer writes it for the fonts it embeds.

#include "IFontObject.h"

#include "Orv/FastArray.h"

namespace Pagewright
{

// The characters of the 256 codes of a simple font, 0 meaning none.
using CEncodingCharacters = Orv::CFastArray<wchar_t, 256>;

// An encoding dictionary: a base encoding and the /Differences that rename codes.
class ORV_INTERFACE IEncodingDict : public IPdfTypifiedItem
{
public:
    // 0 to 2 for the named bases, 3 for none (or /StandardEncoding), -1 for another name.
    virtual TEncodingType GetBaseEncoding() const = 0;
    // 0 to 2, or 3 for /StandardEncoding; another value is an internal error.
    virtual void SetBaseEncoding(TEncodingType type) = 0;
    // The effective encoding: the base overlaid with /Differences.
    virtual void GetDifferences(CEncodingCharacters& characters) const = 0;
    // Writes the base and the /Differences that give the table's non-zero characters.
    virtual void SetDifferences(TEncodingType base, const CEncodingCharacters& characters) = 0;
    // For a font program whose glyphs are known by name: removes /BaseEncoding and writes /Differences
    // that name the glyph of every code with a name (up to 256 names, without slash; empty for none).
    virtual void SetGlyphNames(const Orv::CArray<Orv::CString>& names) = 0;
    ~IEncodingDict() override = default;
};

} // namespace Pagewright
