/*
 * Sends the client's messages to standard error and its JSON to standard output, converts text
 * between the library's strings and UTF-8, and reads a stream's bytes in full or only at the
 * start. The messages of fail, usageError and warn go through report, and warn also raises the
 * counter that warningCount answers. The two stream readers treat the stream differently: decoded
 * switches its state and leaves it so, while leadingBytes reads in place or has the stream write
 * itself into a CLeadingBytesFile.
 */
#include "ClientCore.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>

namespace
{

constexpr int CodePageUtf8 = 65001;

int warningsTold = 0;

} // namespace

void report(const std::string& text)
{
    std::cerr << "pagewright: " << text << "\n";
}

int fail(const std::string& text)
{
    report(text);
    return ExitError;
}

int usageError(const std::string& text)
{
    report(text);
    std::cerr << "pagewright: run pagewright --help for the commands and options\n";
    return ExitError;
}

void warn(const std::string& place, const std::string& text)
{
    ++warningsTold;
    report(place.empty() ? "warning: " + text : place + ": warning: " + text);
}

int warningCount()
{
    return warningsTold;
}

std::string about(const std::string& path, const std::string& text)
{
    // Only a match at position 0 counts, so a path quoted further on in the text does not keep the
    // prefix away.
    return text.rfind(path + ": ", 0) == 0 ? text : path + ": " + text;
}

std::string utf8(const Orv::CUnicodeString& text)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, CodePageUtf8);
    return std::string(bytes.c_str(), static_cast<size_t>(bytes.GetLength()));
}

Orv::CUnicodeString wide(const std::string& text)
{
    return Orv::MultiByteToUnicode(text.c_str(), static_cast<int>(text.size()), CodePageUtf8);
}

double shortest(float value)
{
    char text[32];
    // to_chars writes no terminator, and strtod needs one. The digits are read as a double, since
    // going through float again would bring back the long tail.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

std::vector<unsigned char> decoded(Pagewright::IPdfObjectStream& data)
{
    data.ChangeState(Pagewright::StreamStateDecoded);
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max<long long>(data.GetSize(), 0)));
    size_t done = 0;
    for (int read = 1; done < bytes.size() && read > 0; done += size_t(std::max(read, 0)))
        read = data.Read(static_cast<long long>(done), bytes.data() + done, int(bytes.size() - done));
    // A read of zero or less ends the loop and adds nothing to done, so the size shrinks to what
    // really arrived.
    bytes.resize(done);
    return bytes;
}

void CLeadingBytesFile::Write(const void* data, int count)
{
    // With a limit of 10, a write of 5 bytes at position 8 keeps 2 of them, yet position and
    // length both move on to 13.
    if (count > 0 && m_position >= 0 && static_cast<unsigned long long>(m_position) < m_keep)
    {
        const size_t at = static_cast<size_t>(m_position);
        const size_t kept = std::min(m_keep - at, static_cast<size_t>(count));
        if (m_bytes.size() < at + kept)
            m_bytes.resize(at + kept);
        m_bytes.replace(at, kept, static_cast<const char*>(data), kept);
    }
    m_position += std::max(count, 0);
    m_length = std::max(m_length, m_position);
}

long long CLeadingBytesFile::Seek(long long offset, int origin)
{
    m_position = ResolveSeek(offset, origin, m_position, m_length, GetFileName());
    return m_position;
}

std::string leadingBytes(Pagewright::IPdfObjectStream& data, Pagewright::TPdfObjectStreamState state,
                         size_t count)
{
    if (data.GetState() == state)
    {
        std::string bytes(count, '\0');
        size_t done = 0;
        for (int read = 1; done < count && read > 0; done += size_t(std::max(read, 0)))
            read =
                data.Read(static_cast<long long>(done), reinterpret_cast<unsigned char*>(bytes.data() + done),
                          int(std::min<size_t>(count - done, 1 << 20)));
        bytes.resize(done);
        return bytes;
    }
    CLeadingBytesFile file(count);
    try
    {
        data.WriteToFile(state, file);
    }
    catch (Orv::CException* e)
    {
        // The handler owns an exception caught by pointer. What was written before the failure
        // stays in the file and is still returned.
        e->Delete();
    }
    return file.Bytes();
}

void printJson(const nlohmann::json& value)
{
    std::cout << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}
