#pragma once

#include "Orv/Files.h"

namespace Pagewright
{

// A disk file whose bytes are stored scrambled by a fixed byte-wise transform that is its own inverse,
// so that the document's temporary file never holds stream data in plain form. Offsets and lengths
// are those of the plain bytes.
class CFileMicrosoftAntivirusNoPanic : public Orv::CFile
{
public:
    CFileMicrosoftAntivirusNoPanic(const Orv::CUnicodeString& fileName, unsigned flags);

    int Read(void* buffer, int count) override;
    void Write(const void* data, int count) override;

    static unsigned char Scramble(unsigned char byte) { return static_cast<unsigned char>(byte ^ 0xA5); }
};

} // namespace Pagewright
