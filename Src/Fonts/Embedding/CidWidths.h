#pragma once

// The default width and the width ranges of a CID font. Used by the fonts creator.

#include "ICompositeFontObject.h"

#include "Orv/Array.h"

namespace Pagewright
{

using CCIDWidths = Orv::CArray<CCIDFontsGlyphMetrics>;

// The most frequent width and position y of the entries, the smaller width on a tie; 0 and 0 for none.
void GetDefaultWidth(const CCIDWidths& widths, int& width, int& positionY);

// Drops the entries of the default width and position y, and joins entries of consecutive CIDs with equal
// width and position y into ranges. The list must be sorted by first CID.
void UniteWidths(CCIDWidths& widths, int width, int positionY);

} // namespace Pagewright
