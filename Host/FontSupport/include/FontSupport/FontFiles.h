#pragma once

// Opening a font file as a font module object. Used by clients and tools with font files of their own, such
// as the client's text command.

#include "Fonts/FontFile.h"

namespace Fonts
{

// A face of a font file on disk or in memory (copied), for clients and tools that hold font files of
// their own. A file that cannot be read raises ERR_UNSUPPORTED_FONT_FILE.
ORV_API Orv::CPtr<IFontFile> OpenFontFile(const Orv::CUnicodeString& fileName, int faceIndex = 0);
ORV_API Orv::CPtr<IFontFile> CreateFontFileFromMemory(const void* data, int size, int faceIndex = 0);

// The type of OpenFontFile under its plain name, for clients that load this module only when they need
// it (Orv::LoadModule) and take the function through Orv::GetSharedLibraryFunction.
using TOpenFontFileEntry = void (*)(const Orv::CUnicodeString& fileName, int faceIndex,
                                    Orv::CPtr<IFontFile>& file);
constexpr const char* OpenFontFileEntryName = "FontSupportOpenFontFile";

} // namespace Fonts

extern "C" ORV_API void FontSupportOpenFontFile(const Orv::CUnicodeString& fileName, int faceIndex,
                                                Orv::CPtr<Fonts::IFontFile>& file);
