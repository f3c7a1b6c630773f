// Feeds arbitrary bytes to the probe and the file reader as a whole PDF file, then walks what it opened: the
// page list, the trailer, every object and every stream. A reported failure or a check failure is fine; an
// internal error, a crash or a sanitizer report is a fault.

#include "FuzzDocument.h"
#include "FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (FuzzInput::Load(data, size, file))
        FuzzDocument::OpenAndWalk(file);
    return 0;
}
