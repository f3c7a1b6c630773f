#include "WinEmu/WinEmu.h"

namespace Orv
{

void SplitCommandLine(const wchar_t* commandLine, std::vector<std::wstring>& arguments)
{
    arguments.clear();
    if (commandLine == nullptr)
        return;
    const wchar_t* p = commandLine;
    const auto isBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    while (isBlank(*p))
        ++p;
    if (*p == 0)
        return;
    // The program: quotes group, nothing escapes.
    std::wstring program;
    bool quoted = false;
    for (; *p != 0 && (quoted || !isBlank(*p)); ++p)
    {
        if (*p == L'"')
            quoted = !quoted;
        else
            program += *p;
    }
    arguments.push_back(program);
    for (;;)
    {
        while (isBlank(*p))
            ++p;
        if (*p == 0)
            return;
        std::wstring argument;
        quoted = false;
        while (*p != 0 && (quoted || !isBlank(*p)))
        {
            if (*p == L'\\')
            {
                size_t backslashes = 0;
                while (*p == L'\\')
                {
                    ++backslashes;
                    ++p;
                }
                if (*p == L'"')
                {
                    argument.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1)
                    {
                        argument += L'"';
                        ++p;
                    }
                }
                else
                    argument.append(backslashes, L'\\');
            }
            else if (*p == L'"')
            {
                if (quoted && p[1] == L'"')
                {
                    argument += L'"';
                    p += 2;
                }
                else
                {
                    quoted = !quoted;
                    ++p;
                }
            }
            else
                argument += *p++;
        }
        arguments.push_back(argument);
    }
}

} // namespace Orv
