#pragma once

// The colour components of JPEG 2000 data, read from its headers: what a listing of images shows of a
// JPX image whose dictionary has no /ColorSpace.

#include <string_view>

// The components of the decoded image, from the first bytes of its data: those of the palette of a JP2
// file, else those its codestream's SIZ marker gives (of a bare codestream too); 0 when the bytes are
// neither a codestream nor a JP2 file with an image header and a codestream.
int JpxComponents(std::string_view data);
