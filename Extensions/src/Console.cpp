#include "Console.h"

#include "TextTools.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "WinEmu/WinEmu.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CConsole Console;

namespace
{

Orv::CString utf16(const Orv::CUnicodeString& text)
{
    Orv::CString bytes;
    const auto unit = [&](unsigned u)
    {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    };
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = static_cast<unsigned>(text[i]);
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + (c & 0x3FF));
        }
        else
            unit(c & 0xFFFF);
    }
    return bytes;
}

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
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        Orv::GenerateCheckLastError(ERROR_INVALID_HANDLE);
    if (::isatty(descriptor))
        m_fileType = typeCharacter;
    else if (S_ISREG(status.st_mode))
        m_fileType = typeDisk;
    // A file that is empty where the text begins gets the wide form and its mark; appending writes at
    // the end, whatever the position says.
    const int flags = ::fcntl(descriptor, F_GETFL);
    const off_t position = flags >= 0 && (flags & O_APPEND) ? status.st_size : ::lseek(descriptor, 0, SEEK_CUR);
    if (m_fileType == typeDisk && position == 0)
    {
        m_wide = true;
        writeFile("\xFF\xFE", 2);
    }
}

Orv::CUnicodeString CConsole::CWriteStream::preprocessNewlines(const Orv::CUnicodeString& text, bool console)
{
    Orv::CUnicodeString result;
    int position = 0;
    for (;;)
    {
        int at = 0;
        const int next = SharedToolset::FindNextLine(text.c_str(), position, at);
        if (next < 0)
            break;
        result.Append(text.c_str() + position, at - position);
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
    const Orv::CString bytes = m_wide ? utf16(converted) : Orv::UnicodeToMultiByte(converted, 65001);
    writeFile(bytes.c_str(), bytes.GetLength());
}

void CConsole::CWriteStream::writeFile(const char* bytes, int size)
{
    if (size < 0 || (bytes == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
    while (size > 0)
    {
        const ssize_t written = ::write(m_descriptor, bytes, size < 4096 ? size : 4096);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Orv::GenerateCheckLastError(errno == ENOMEM   ? ERROR_NOT_ENOUGH_MEMORY
                                        : errno == ENOSPC ? ERROR_DISK_FULL
                                                          : ERROR_WRITE_FAULT);
        bytes += written;
        size -= static_cast<int>(written);
    }
}
