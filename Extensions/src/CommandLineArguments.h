#pragma once

// The ordered arguments of a command line, with response files. Used by the extension utilities' console
// framework.

#include "CommandLineArgument.h"

#include "Orv/Array.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

// A response file that names itself, directly or through others (%0: its path), and response files
// nested deeper than CCommandLineArguments::MaxResponseFileDepth (%0: the path of the one too deep).
extern const Orv::CError ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP;
extern const Orv::CError ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP;

// The ordered arguments of a command line. Words split at white space; double quotes group (two in a
// row inside quotes stand for one). With response files on, "@path" stands for the words of that file
// (read as UTF-8, or UTF-16 after its mark), and "@@word" for "@word".
class CCommandLineArguments
{
public:
    enum TFlags : unsigned
    {
        ResponseFiles = 1,
    };
    static constexpr int MaxResponseFileDepth = 16;

    CCommandLineArguments() = default;
    CCommandLineArguments(const Orv::CUnicodeString& commandLine, unsigned int flags);

    // Appends; the list is not cleared first.
    void ParseCommandLine(const Orv::CUnicodeString& commandLine, unsigned int flags);
    int Count() const { return m_arguments.GetSize(); }
    const CCommandLineArgument& Item(int index) const;
    void Add(const CCommandLineArgument& argument) { m_arguments.Add(argument); }
    void InsertAt(const CCommandLineArgument& argument, int index);
    void Delete(int index);
    void DeleteAll() { m_arguments.RemoveAll(); }
    void CopyTo(CCommandLineArguments& other) const;

private:
    static void tokenizeCommandLine(const wchar_t* text, Orv::CArray<Orv::CUnicodeString>& words);
    void parse(const Orv::CUnicodeString& commandLine, unsigned int flags,
               Orv::CArray<Orv::CUnicodeString>& files);

    Orv::CArray<CCommandLineArgument> m_arguments;
};
