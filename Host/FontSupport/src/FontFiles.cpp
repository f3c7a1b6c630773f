#include "FontSupport/FontFiles.h"

#include "FontFile.h"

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
