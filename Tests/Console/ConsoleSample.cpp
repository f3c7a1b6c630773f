// A console program: "-Count:N" (shortest -C) writes N numbered lines; the common options as the
// framework gives them.

#include "ConsoleApplication.h"

namespace
{

class CSampleApplication : public CConsoleApplication
{
protected:
    void AnalyzeArgument(const CCommandLineArgument& argument) override
    {
        if (!argument.NameIs(L"Count", L"C"))
            return CConsoleApplication::AnalyzeArgument(argument);
        if (!argument.GetValue().Value(m_count, 10))
            Orv::GenerateCheck(ERR_QZ_CONSOLE_APPLICATION_INVALID_ARGUMENT, argument.GetText());
    }
    void Run() override
    {
        CConsoleApplication::Run();
        for (int i = 0; i < m_count; ++i)
            console().PrintfLine(L"line %d \x20AC\U0001F600", i + 1);
    }
    Orv::CUnicodeString GetLogoText() const override { return L"Sample 1.0"; }

private:
    int m_count = 0;
};

} // namespace

int main()
{
    return CSampleApplication().Execute();
}
