/*
 * Writes text to an output descriptor in a form chosen once, when the first text that is not empty
 * arrives. The console then makes its stream, which looks at the target and keeps its kind and
 * width for all later writes. The formatting methods build their text first and pass it on to
 * Write, whose lock covers one call.
 */
#include "Console.h"

#include "StandardOutput.h"
#include "TextTools.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <cstdarg>

CConsole Console;

namespace
{

Orv::CUnicodeString vformat(const wchar_t* format, va_list args)
{
    if (format == nullptr)
        ORV_INTERNAL_ERROR();
    return Orv::Vsprintf(format, args);
}

} // namespace

CConsole::CConsole(int descriptor) : m_descriptor(descriptor)
{
}

CConsole::~CConsole() = default;

void CConsole::Write(const Orv::CUnicodeString& text)
{
    if (text.IsEmpty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Made this late because the stream's constructor may already write the mark: a program that
    // prints nothing leaves its output file empty.
    if (m_stream == nullptr)
        m_stream = std::make_unique<CWriteStream>(m_descriptor);
    m_stream->Write(text);
}

void CConsole::WriteLine(const Orv::CUnicodeString& text)
{
    Write(text);
    Write(L"\r\n");
}

void CConsole::Printf(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const Orv::CUnicodeString text = vformat(format, args);
    va_end(args);
    Write(text);
}

void CConsole::PrintfLine(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const Orv::CUnicodeString text = vformat(format, args);
    va_end(args);
    WriteLine(text);
}

CConsole::CWriteStream::CWriteStream(int descriptor) : m_descriptor(descriptor)
{
    const OrvExt::COutputKind kind = OrvExt::GetOutputKind(descriptor);
    // The cast relies on TFileType numbering the kinds as COutputKind does.
    m_fileType = static_cast<TFileType>(kind.Type);
    // A file that is empty where the text begins gets the wide form and its mark.
    if (kind.Type == OrvExt::COutputKind::typeDisk && kind.AtStart)
    {
        m_wide = true;
        OrvExt::WriteOutput(descriptor, OrvExt::WideOutputMark, 2);
    }
}

Orv::CUnicodeString CConsole::CWriteStream::preprocessNewlines(const Orv::CUnicodeString& text, bool console)
{
    Orv::CUnicodeString result;
    int position = 0;
    for (;;)
    {
        // FindNextLine gives the start of the next line and, in at, where the break begins. For
        // "a\nb" these are 2 and 1: "a" and CR LF are added, and "b" is left for the tail after
        // the loop.
        int at = 0;
        const int next = SharedToolset::FindNextLine(text.c_str(), position, at);
        if (next < 0)
            break;
        result.Append(text.c_str() + position, at - position);
        // A break two characters long is CR LF; a single CR is kept as it is only for a terminal.
        const bool crlf = next - at == 2;
        result += crlf || !(console && text[at] == L'\r') ? L"\r\n" : L"\r";
        position = next;
    }
    result.Append(text.c_str() + position, text.GetLength() - position);
    return result;
}

void CConsole::CWriteStream::Write(const Orv::CUnicodeString& text)
{
    const Orv::CUnicodeString converted = preprocessNewlines(text, m_fileType == typeCharacter);
    OrvExt::WriteOutput(m_descriptor,
                        Orv::UnicodeToMultiByte(converted, m_wide ? OrvExt::WideOutputCodePage : 65001));
}
