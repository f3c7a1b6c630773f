// Feeds arbitrary bytes to the probe and the file reader as a whole PDF file, then walks what it opened: the
// page list, the trailer, every object and every stream; with warnings, once more refusing every repair. A
// reported failure or a check failure is fine; an internal error, a crash or a sanitizer report is a fault.

#include "FuzzDocument.h"
#include "FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    // A file whose reading or walk worked damage around is read and walked again refusing every repair:
    // the failures raised where the damage is met must unwind cleanly.
    if (FuzzInput::Load(data, size, file) && FuzzDocument::OpenAndWalk(file) > 0)
        FuzzDocument::OpenAndWalk(file, L"user", true);
    return 0;
}
