// Feeds arbitrary bytes to the example client's reader of JPEG 2000 headers (the boxes of JP2 files, the SIZ
// marker of codestreams). A crash, a hang or a sanitizer report is a fault, and so is a count of components
// that no header can hold.

#include "JpxHeader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const int components = JpxComponents(std::string_view(reinterpret_cast<const char*>(data), size));
    if (components < 0 || components > 65535)
        std::abort();
    return 0;
}
