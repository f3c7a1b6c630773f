// Reads arbitrary text as a registry script (with two macros) and as a command line; the first line of
// the input is the value of one macro. Faults must be check failures; an internal error, a crash, a hang
// or a sanitizer report is a fault.

#include "CommandLineArguments.h"
#include "RegScriptInterpreter.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file) || size > 65536)
        return 0;
    const FuzzInput::CSplit split = FuzzInput::SplitLine(data, size);
    Orv::CMap<Orv::CUnicodeString, Orv::CUnicodeString> macros;
    macros.SetAt(L"VALUE", Orv::MultiByteToUnicode(Orv::CString(split.Head.c_str()), 65001));
    macros.SetAt(L"MODULE", L"C:\\Program Files\\x.dll");
    const Orv::CUnicodeString text = Orv::MultiByteToUnicode(
        Orv::CString(reinterpret_cast<const char*>(split.Body), static_cast<int>(split.BodySize)), 65001);
    // A check failure: a faulty script.
    FuzzChecks::Run(
        [&]
        {
            Orv::CPointerArray<CRegScriptRootKeyNode> roots;
            CRegScriptParser(text, macros).Process(roots);
        });
    // Without response files the tokenizer reads anything.
    CCommandLineArguments arguments(text, 0);
    return 0;
}
