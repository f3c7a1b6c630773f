// Feeds arbitrary bytes to the file reader as a whole PDF file, then has the fonts creator find free font
// resource names in what it opened: its walk of every object's values for font dictionaries. A check
// failure is reported damage; an internal error, a crash or a sanitizer report is a fault.

#include "FontsCreatorImpl.h"
#include "FuzzChecks.h"
#include "FuzzDocument.h"
#include "FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace Pagewright;
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    FuzzDocument::Open(file,
                       [](IPdfDocument& document)
                       {
                           CFontsCreatorImpl creator;
                           creator.AddRef();
                           creator.SetDocument(&document);
                           FuzzChecks::Tolerate(
                               [&]
                               {
                                   creator.GenerateFreeFontName();
                                   creator.GenerateFreeFontName();
                               });
                       });
    return 0;
}
