#pragma once

// The logical font a client asks for (family, style, embedding mode), the key by which the fonts manager
// finds and caches a physical font. Used by the fonts manager, the shaping service and their clients; it is
// the request the client's font factory receives, so it is defined with that interface.

#include "Fonts/FontRequest.h"
