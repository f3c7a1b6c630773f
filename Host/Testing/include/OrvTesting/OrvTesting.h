#pragma once

// Test helpers for the object library's types. Used by the tests.

#include "Orv/Exceptions.h"
#include "Orv/String.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Orv
{
// Readable values in gtest failure messages (UTF-8).
void PrintTo(const CString& s, std::ostream* os);
void PrintTo(const CUnicodeString& s, std::ostream* os);
} // namespace Orv

namespace OrvTesting
{

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// UTF-8 bytes of wide text (paths and texts the library hands out).
std::string Utf8(const Orv::CUnicodeString& text);
// Wide text of UTF-8 bytes (paths and texts handed to the library).
Orv::CUnicodeString FromUtf8(const std::string& text);

// Owns a caught Orv exception and frees it with Delete.
class CExceptionHolder
{
public:
    CExceptionHolder() = default;
    explicit CExceptionHolder(Orv::CException* e) : m_e(e) {}
    ~CExceptionHolder() { Reset(); }
    CExceptionHolder(const CExceptionHolder&) = delete;
    CExceptionHolder& operator=(const CExceptionHolder&) = delete;

    void Reset(Orv::CException* e = nullptr)
    {
        if (m_e != nullptr)
            m_e->Delete();
        m_e = e;
    }
    Orv::CException* Get() const { return m_e; }
    explicit operator bool() const { return m_e != nullptr; }

private:
    Orv::CException* m_e = nullptr;
};

// The UTF-8 text of an exception's message, for failure messages.
std::string Describe(const Orv::CException* e);

// Results for the macros below: did the statement raise the expected exception?
testing::AssertionResult IsCheck(const char* statement, const Orv::CException* e, const Orv::CError& error);
testing::AssertionResult IsInternalError(const char* statement, const Orv::CException* e);
testing::AssertionResult IsFileException(const char* statement, const Orv::CException* e, int kind);

// "/proc/self/fd/N" of the descriptor of this process that holds the file made under path (also after
// its name was removed); empty when none does. Opening or reading the answer reaches the file's bytes.
std::string DescriptorPathOf(const std::string& path);

// Collects the warnings reported while it lives (texts in order) and restores the previous sink.
class CWarningCapture
{
public:
    CWarningCapture();
    ~CWarningCapture();
    CWarningCapture(const CWarningCapture&) = delete;
    CWarningCapture& operator=(const CWarningCapture&) = delete;

    int GetCount() const { return int(m_texts.size()); }
    const std::vector<Orv::CUnicodeString>& GetTexts() const { return m_texts; }
    // The error of each warning that was a check failure; other warnings are not listed.
    const std::vector<Orv::CError>& GetErrors() const { return m_errors; }
    void Clear()
    {
        m_texts.clear();
        m_errors.clear();
    }

private:
    Orv::TWarningSink m_previous;
    std::vector<Orv::CUnicodeString> m_texts;
    std::vector<Orv::CError> m_errors;
};

} // namespace OrvTesting

#define ORV_CATCH_INTO_(holder, statement)                                                                   \
    try                                                                                                      \
    {                                                                                                        \
        statement;                                                                                           \
    }                                                                                                        \
    catch (::Orv::CException * orvCaught_)                                                                   \
    {                                                                                                        \
        holder.Reset(orvCaught_);                                                                            \
    }

// Expects the statement to raise a check failure with the given error.
#define ORV_EXPECT_CHECK(statement, error)                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        ::OrvTesting::CExceptionHolder orvHolder_;                                                           \
        ORV_CATCH_INTO_(orvHolder_, statement)                                                               \
        EXPECT_TRUE(::OrvTesting::IsCheck(#statement, orvHolder_.Get(), error));                             \
    } while (false)

// Expects the statement to raise an internal error.
#define ORV_EXPECT_INTERNAL_ERROR(statement)                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        ::OrvTesting::CExceptionHolder orvHolder_;                                                           \
        ORV_CATCH_INTO_(orvHolder_, statement)                                                               \
        EXPECT_TRUE(::OrvTesting::IsInternalError(#statement, orvHolder_.Get()));                            \
    } while (false)

// Expects the statement to raise a file exception of the given kind.
#define ORV_EXPECT_FILE_EXCEPTION(statement, kind)                                                           \
    do                                                                                                       \
    {                                                                                                        \
        ::OrvTesting::CExceptionHolder orvHolder_;                                                           \
        ORV_CATCH_INTO_(orvHolder_, statement)                                                               \
        EXPECT_TRUE(::OrvTesting::IsFileException(#statement, orvHolder_.Get(), kind));                      \
    } while (false)
