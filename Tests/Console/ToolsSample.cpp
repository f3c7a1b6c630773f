// A console program on the tools framework: "-Count:N" (shortest -C) writes N numbered lines, "-Say:text"
// (shortest -S) writes its text back within brackets; the common options as the framework gives them.

#include "ToolsConsoleApplication.h"

namespace
{

class CSampleApplication : public Console::CConsoleApplication
{
protected:
    void AnalyzeArgument(const Console::CCommandLineArgument& argument) override
    {
        if (argument.NameIs(L"Say", L"S"))
            m_said.Add(argument.GetValue());
        else if (!argument.NameIs(L"Count", L"C"))
            Console::CConsoleApplication::AnalyzeArgument(argument);
        else if (!argument.GetValue().Value(m_count, 10))
            Orv::GenerateCheck(Console::ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT, argument.GetText());
    }
    void Run() override
    {
        Console::CConsoleApplication::Run();
        for (int i = 0; i < m_count; ++i)
            Console::SmartPrintf(L"line %d \x20AC\U0001F600\n", i + 1);
        for (const Orv::CUnicodeString& text : m_said)
            Console::SmartPrintf(L"[%s]\n", text.c_str());
    }
    Orv::CUnicodeString GetCommandLineHelpText() const override
    {
        return L"Usage: tools_sample [options]\n  -Count:N         N lines\n  -Say:text        the text\n" +
               GetCommonCommandLineArgumentsHelpText();
    }

private:
    int m_count = 0;
    Orv::CArray<Orv::CUnicodeString> m_said;
};

} // namespace

int main()
{
    return CSampleApplication().Execute();
}
