#include "ConsoleTools.h"

#include "StandardOutput.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Memory.h"
#include "Orv/Sync.h"

#include <cstdarg>

namespace Console
{

namespace
{

// Standard output as the last text found it. Never destroyed: texts may come from at-exit handlers.
struct COutputState
{
    Orv::CCriticalSection Guard;
    bool Ready = false;
    OrvExt::COutputKind Output;
    // Bytes in the console's code page (UTF-8) rather than wide text.
    bool UseAnsi = false;
};

COutputState& outputState()
{
    static COutputState* state = []
    {
        Orv::CMemoryManagerSwitcher heap(nullptr);
        return new COutputState;
    }();
    return *state;
}

Orv::CUnicodeString withCarriageReturns(const Orv::CUnicodeString& text)
{
    Orv::CUnicodeString result;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            result += L'\r';
        result += text[i];
    }
    return result;
}

void doPrintf(const Orv::CUnicodeString& text)
{
    constexpr int standardOutput = 1;
    COutputState& state = outputState();
    Orv::CCriticalSectionLock lock(state.Guard);
    // The descriptor is 1 whatever it names, so the output is told by what it names; a file that is
    // empty where the text goes has had nothing yet, even where it took the place of an earlier one.
    const OrvExt::COutputKind output = OrvExt::GetOutputKind(standardOutput);
    if (!state.Ready || !output.IsSameOutput(state.Output) || output.AtStart)
    {
        const bool wide = output.Type == OrvExt::COutputKind::typeDisk && output.AtStart;
        if (wide)
            OrvExt::WriteOutput(standardOutput, OrvExt::WideOutputMark, 2);
        state.Output = output;
        state.UseAnsi = !wide && output.Type != OrvExt::COutputKind::typeCharacter;
        state.Ready = true;
    }
    // A terminal takes its wide text as UTF-8 here, which is also its code page.
    const bool wide = !state.UseAnsi && output.Type != OrvExt::COutputKind::typeCharacter;
    OrvExt::WriteOutput(standardOutput,
                        Orv::UnicodeToMultiByte(text, wide ? OrvExt::WideOutputCodePage : 65001));
}

} // namespace

void SmartPrintf(const wchar_t* format, ...)
{
    if (format == nullptr)
        ORV_INTERNAL_ERROR();
    va_list args;
    va_start(args, format);
    const Orv::CUnicodeString text = Orv::Vsprintf(format, args);
    va_end(args);
    doPrintf(withCarriageReturns(text));
}

} // namespace Console
