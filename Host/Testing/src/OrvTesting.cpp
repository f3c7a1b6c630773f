/*
 * Backs the test macros and helpers: it prints library strings, converts text to and from UTF-8,
 * judges caught exceptions and records warnings. A macro passes the exception it caught, or null,
 * to one of the Is... functions, which answers with a gtest result whose failure text comes from
 * Describe. The warning capture works by swapping the library's sink for the span of its own life.
 */
#include "OrvTesting/OrvTesting.h"

#include "Orv/CodePage.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <unistd.h>

namespace Orv
{

void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"';
    for (int i = 0; i < s.GetLength(); ++i)
    {
        // Unsigned, because a negative char would give a negative index into the hex digits below.
        const auto c = static_cast<unsigned char>(s[i]);
        // Quotes and backslashes are escaped too, so the output stays unambiguous: byte 0xE9
        // prints as \xE9 and a quote as \x22.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            *os << char(c);
        else
        {
            static const char hex[] = "0123456789ABCDEF";
            *os << "\\x" << hex[c >> 4] << hex[c & 15];
        }
    }
    *os << '"';
}

void PrintTo(const CUnicodeString& s, std::ostream* os)
{
    // Code page 65001 is UTF-8. Passing the length keeps text after an embedded null.
    const CString bytes = UnicodeToMultiByte(s, 65001);
    *os << "L\"" << std::string(bytes.c_str(), size_t(bytes.GetLength())) << '"';
}

} // namespace Orv

namespace OrvTesting
{

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that did not open makes the first iterator equal the end iterator, which gives the
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utf8(const Orv::CUnicodeString& text)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, 65001);
    return std::string(bytes.c_str(), static_cast<size_t>(bytes.GetLength()));
}

Orv::CUnicodeString FromUtf8(const std::string& text)
{
    return Orv::MultiByteToUnicode(text.c_str(), static_cast<int>(text.size()), 65001);
}

std::string Describe(const Orv::CException* e)
{
    if (e == nullptr)
        return "no exception";
    const Orv::CString bytes = Orv::UnicodeToMultiByte(e->GetMessageText(), 65001);
    return std::string(bytes.c_str(), size_t(bytes.GetLength()));
}

testing::AssertionResult IsCheck(const char* statement, const Orv::CException* e, const Orv::CError& error)
{
    // A dynamic_cast of null gives null, so a statement that raised nothing fails here and is
    // described as "no exception".
    const auto* check = dynamic_cast<const Orv::CCheckException*>(e);
    if (check != nullptr && check->GetError() == error)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << statement << ": expected check failure " << error.GetName() << ", got " << Describe(e);
}

testing::AssertionResult IsInternalError(const char* statement, const Orv::CException* e)
{
    if (dynamic_cast<const Orv::CInternalErrorException*>(e) != nullptr)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << statement << ": expected an internal error, got " << Describe(e);
}

testing::AssertionResult IsFileException(const char* statement, const Orv::CException* e, int kind)
{
    const auto* file = dynamic_cast<const Orv::CFileException*>(e);
    if (file != nullptr && file->GetKind() == kind)
        return testing::AssertionSuccess();
    // The actual kind is added only when the cast succeeded; another exception type shows just its
    // message.
    return testing::AssertionFailure()
           << statement << ": expected file exception of kind " << kind << ", got "
           << (file != nullptr ? "kind " + std::to_string(file->GetKind()) + ": " : "") << Describe(e);
}

CWarningCapture::CWarningCapture()
{
    // The sink holds this object's address, so the object must not move while installed. Nested
    // captures must end in reverse order, or an outer sink is restored too early.
    m_previous = Orv::SetWarningSink(
        [this](Orv::CException* e)
        {
            m_texts.push_back(e->GetMessageText());
            if (const auto* check = dynamic_cast<const Orv::CCheckException*>(e))
                m_errors.push_back(check->GetError());
        });
}

CWarningCapture::~CWarningCapture()
{
    Orv::SetWarningSink(std::move(m_previous));
}

// Compares the link target of each open descriptor with the path as text, so the path must be
// spelled as the kernel reports it. With several matches the last one listed wins.
std::string DescriptorPathOf(const std::string& path)
{
    std::string found;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr)
        return found;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char target[PATH_MAX] = {};
        // readlink writes no terminator and returns -1 on failure, as for the "." entry; the name
        // is then empty.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        // A file whose name was removed reads as "path (deleted)".
        const std::string name(target, n > 0 ? size_t(n) : 0);
        if (name == path || name == path + " (deleted)")
            found = link;
    }
    ::closedir(dir);
    return found;
}

} // namespace OrvTesting

// Read by LeakSanitizer at start-up: fontconfig (2.14) leaves a few patterns of its configuration
// unreachable once loaded.
extern "C" const char* __lsan_default_suppressions()
{
    // Matches leaks whose call stack passes through that library, leaving other leaks reported.
    return "leak:libfontconfig.so\n";
}
