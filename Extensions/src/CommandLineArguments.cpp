/*
 * Splits a command line into words and appends them to the list, with each response file word
 * replaced by the words of that file. The parser calls itself for a response file at the place
 * where its word stands, so the order of arguments is kept. All levels share one stack of open
 * paths, which serves both the loop check and the depth limit. An error part way leaves the
 * arguments added so far in the list.
 */
#include "CommandLineArguments.h"

#include "TextTools.h"

#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"

#include <cwctype>

const Orv::CError ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP("ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP");
const Orv::CError ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP("ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP");

CCommandLineArguments::CCommandLineArguments(const Orv::CUnicodeString& commandLine, unsigned int flags)
{
    // The list releases what it holds when the exception leaves the constructor.
    ParseCommandLine(commandLine, flags);
}

void CCommandLineArguments::ParseCommandLine(const Orv::CUnicodeString& commandLine, unsigned int flags)
{
    Orv::CArray<Orv::CUnicodeString> files;
    parse(commandLine, flags, files);
}

void CCommandLineArguments::parse(const Orv::CUnicodeString& commandLine, unsigned int flags,
                                  Orv::CArray<Orv::CUnicodeString>& files)
{
    Orv::CArray<Orv::CUnicodeString> words;
    tokenizeCommandLine(commandLine.c_str(), words);
    for (const Orv::CUnicodeString& word : words)
    {
        // A lone "@" is too short to name a file and stays a plain word. The tokenizer has already
        // removed the quotes, so a quoted "@file" is opened too.
        if ((flags & ResponseFiles) == 0 || word.GetLength() < 2 || word[0] != L'@')
        {
            m_arguments.Add(CCommandLineArgument(word));
            continue;
        }
        if (word[1] == L'@')
        {
            m_arguments.Add(CCommandLineArgument(word.Mid(1)));
            continue;
        }
        // Files open on the way here: one of them again would never end.
        const Orv::CUnicodeString path = Orv::FileSystem::NormalizePath(word.Mid(1));
        for (const Orv::CUnicodeString& open : files)
            if (Orv::FileSystem::CmpNames(open, path) == 0)
                Orv::GenerateCheck(ERR_QZ_COMMAND_LINE_RESPONSE_FILE_LOOP, path);
        // With 16 files open, the next one is refused before it is read.
        if (files.GetSize() >= MaxResponseFileDepth)
            Orv::GenerateCheck(ERR_QZ_COMMAND_LINE_RESPONSE_FILES_TOO_DEEP, path);
        files.Add(path);
        parse(SharedToolset::ReadTextFile(path, 65001), flags, files);
        // Only files still open count as a loop, so the same file may be named again further on.
        files.RemoveAt(files.GetSize() - 1);
    }
}

const CCommandLineArgument& CCommandLineArguments::Item(int index) const
{
    if (index < 0 || index >= Count())
        ORV_INTERNAL_ERROR();
    return m_arguments[index];
}

void CCommandLineArguments::InsertAt(const CCommandLineArgument& argument, int index)
{
    // An index equal to Count() is valid here and appends.
    if (index < 0 || index > Count())
        ORV_INTERNAL_ERROR();
    m_arguments.InsertAt(index, argument);
}

void CCommandLineArguments::Delete(int index)
{
    if (index < 0 || index >= Count())
        ORV_INTERNAL_ERROR();
    m_arguments.RemoveAt(index);
}

void CCommandLineArguments::CopyTo(CCommandLineArguments& other) const
{
    if (&other != this)
        other.m_arguments = m_arguments;
}

void CCommandLineArguments::tokenizeCommandLine(const wchar_t* text, Orv::CArray<Orv::CUnicodeString>& words)
{
    if (text == nullptr)
        ORV_INTERNAL_ERROR();
    const wchar_t* p = text;
    for (;;)
    {
        while (*p != 0 && std::iswspace(static_cast<wint_t>(*p)))
            ++p;
        if (*p == 0)
            return;
        Orv::CUnicodeString word;
        bool quoted = false;
        // Quotes may open and close inside a word: a"b c"d gives the single word ab cd, and a bare
        // pair of quotes gives an empty word. A quote left open runs to the end of the text.
        for (; *p != 0; ++p)
        {
            if (*p == L'"')
            {
                if (quoted && p[1] == L'"')
                {
                    word += L'"';
                    ++p;
                }
                else
                    quoted = !quoted;
                continue;
            }
            if (!quoted && std::iswspace(static_cast<wint_t>(*p)))
                break;
            word += *p;
        }
        words.Add(word);
    }
}
