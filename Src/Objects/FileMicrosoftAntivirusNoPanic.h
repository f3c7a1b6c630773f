#pragma once

// The scrambled temporary file under the document's spilled data and objects cache.

#include "Orv/Files.h"

#include <memory>

namespace Pagewright
{

// A disk file whose bytes are stored scrambled by a fixed byte-wise transform that is its own inverse,
// so that the document's temporary file never holds stream data in plain form. Offsets and lengths
// are those of the plain bytes.
class CFileMicrosoftAntivirusNoPanic : public Orv::CFile
{
public:
    CFileMicrosoftAntivirusNoPanic(const Orv::CUnicodeString& fileName, unsigned flags);

    // A new file in the system's temporary folder, made exclusively for its owner only and opened with
    // the flags; its name is removed at once, so the file goes with the object even when the process
    // dies. GetFileName still tells the name it was made under.
    static std::unique_ptr<CFileMicrosoftAntivirusNoPanic> CreateTemporary(const Orv::CUnicodeString& prefix,
                                                                           unsigned flags);

    int Read(void* buffer, int count) override;
    void Write(const void* data, int count) override;

    static unsigned char Scramble(unsigned char byte) { return static_cast<unsigned char>(byte ^ 0xA5); }
};

} // namespace Pagewright
