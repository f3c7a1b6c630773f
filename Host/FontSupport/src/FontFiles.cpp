/*
 * Opens font files from a path or from bytes in memory as CFontFile objects with style 0, and
 * offers the path variant through a free function that returns it by reference.
 */
#include "FontSupport/FontFiles.h"

#include "FontFile.h"

#include <type_traits>

namespace Fonts
{

Orv::CPtr<IFontFile> OpenFontFile(const Orv::CUnicodeString& fileName, int faceIndex)
{
    return CFontFile::Open(fileName, faceIndex, 0);
}

Orv::CPtr<IFontFile> CreateFontFileFromMemory(const void* data, int size, int faceIndex)
{
    return CFontFile::FromMemory(data, size, faceIndex, 0);
}

} // namespace Fonts

void FontSupportOpenFontFile(const Orv::CUnicodeString& fileName, int faceIndex,
                             Orv::CPtr<Fonts::IFontFile>& file)
{
    // Stops the build when this signature and the function pointer type TOpenFontFileEntry no
    // longer agree.
    static_assert(std::is_same_v<decltype(&FontSupportOpenFontFile), Fonts::TOpenFontFileEntry>);
    file = Fonts::OpenFontFile(fileName, faceIndex);
}
