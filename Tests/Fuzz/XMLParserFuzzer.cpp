// Feeds arbitrary text to the XML parser, then writes what it built and parses that again.
// Malformed XML must give a check failure; an internal error, a crash or a sanitizer report is a fault.

#include "XMLParser.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    const Orv::CUnicodeString text = Orv::MultiByteToUnicode(
        Orv::CString(reinterpret_cast<const char*>(data), static_cast<int>(size)), 65001);
    XML::CXMLParser parser;
    // A check failure: malformed XML.
    FuzzChecks::Run(
        [&]
        {
            parser.ParseString(text);
            const Orv::CUnicodeString written = parser.GetRoot().ChildrenToString();
            XML::CXMLParser again;
            again.ParseString(written);
        });
    return 0;
}
