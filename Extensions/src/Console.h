#pragma once

// Text written to standard output in the form its target wants. Used by the extension utilities' console
// framework.

#include "Orv/String.h"

#include <memory>
#include <mutex>

// Text to a standard output descriptor. A terminal gets UTF-8 with every line break as CR LF but a lone
// CR (which returns to the line's start); a disk file that stands at its start when the first text
// comes gets UTF-16 (little-endian, after the mark FF FE); a pipe, or a file with content already, gets
// UTF-8. Line breaks of every kind become CR LF in files and pipes.
class CConsole
{
public:
    explicit CConsole(int descriptor = 1);
    ~CConsole();
    CConsole(const CConsole&) = delete;
    CConsole& operator=(const CConsole&) = delete;

    // Empty text writes nothing.
    void Write(const Orv::CUnicodeString& text);
    void WriteLine(const Orv::CUnicodeString& text);
    void Printf(const wchar_t* format, ...);
    void PrintfLine(const wchar_t* format, ...);

    class CWriteStream
    {
    public:
        enum TFileType
        {
            typeOther = 0,
            typeDisk = 1,
            typeCharacter = 2,
        };

        explicit CWriteStream(int descriptor);
        void Write(const Orv::CUnicodeString& text);
        TFileType GetFileType() const { return m_fileType; }
        bool IsWide() const { return m_wide; }

        static Orv::CUnicodeString preprocessNewlines(const Orv::CUnicodeString& text, bool console);

    private:
        int m_descriptor;
        TFileType m_fileType = typeOther;
        bool m_wide = false;
    };

private:
    std::mutex m_lock;
    int m_descriptor;
    std::unique_ptr<CWriteStream> m_stream;
};

// The process's standard output. The tools console framework has a namespace of this name
// (ConsoleTools.h); the two cannot be seen together, so no unit includes both headers.
extern CConsole Console;
