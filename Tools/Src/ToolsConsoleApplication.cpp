/*
 * Supplies the steps a command-line program needs from its shared base: splitting the command
 * line, passing on the arguments and printing logo, help, messages and errors. AnalyzeCommandLine
 * works on what ReadCommandLine put into m_arguments, so the words must be read first. Logo, title
 * and registry path all build on the program's file name.
 */
#include "ToolsConsoleApplication.h"

#include "ProductInfo.h"

#include "Orv/Module.h"

namespace Console
{

const Orv::CError
    ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT("ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT");
const Orv::CError ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE(
    "ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE");
const Orv::CMessage
    MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE("MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE");
const Orv::CMessage MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP(
    "MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP");

// The flag, not the stored text, tells a missing command line from an empty one: an empty line
// that was passed in is parsed as it is and not replaced by the process's own.
CConsoleApplication::CConsoleApplication(const wchar_t* commandLine)
    : CConsoleApplicationCore(ERR_TOOLS_CONSOLE_APPLICATION_INVALID_LANGUAGE_CODE,
                              ERR_TOOLS_CONSOLE_APPLICATION_INVALID_ARGUMENT),
      m_commandLine(commandLine), m_ownCommandLine(commandLine != nullptr)
{
}

CConsoleApplication::~CConsoleApplication() = default;

void CConsoleApplication::WriteMessage(const Orv::CUnicodeString& text)
{
    // The text goes in as an argument, never as the format, so a "%" in it prints unchanged.
    SmartPrintf(L"%s\n", text.c_str());
}

void CConsoleApplication::ReadCommandLine()
{
    Orv::CArray<Orv::CUnicodeString> words;
    Orv::ParseCommandLine(m_ownCommandLine ? m_commandLine.c_str() : GetCommandLineW(), words);
    // Words are appended without clearing the array, so a second call would double the arguments.
    for (const Orv::CUnicodeString& word : words)
        m_arguments.Add(CCommandLineArgument(word));
}

void CConsoleApplication::AnalyzeCommandLine()
{
    // Word 0 is the program's name and is skipped. A command line given to the constructor must
    // therefore start with a name too, or its first argument is lost.
    for (int i = 1; i < m_arguments.GetSize(); ++i)
        AnalyzeArgument(m_arguments[i]);
}

void CConsoleApplication::ShowException(const Orv::CUnicodeString& text)
{
    DisplayLogo();
    SmartPrintf(L"\n%s\n\n", text.c_str());
}

void CConsoleApplication::DisplayLogo()
{
    // The turn is taken before the text is built, so GetLogoText is not called when no logo is
    // due.
    if (TakeLogoTurn())
        SmartPrintf(L"\n%s\n\n", GetLogoText().c_str());
}

void CConsoleApplication::DisplayCommandLineHelp()
{
    DisplayLogo();
    SmartPrintf(L"\n%s\n\n", GetCommandLineHelpText().c_str());
}

Orv::CUnicodeString CConsoleApplication::GetCommonCommandLineArgumentsHelpText() const
{
    return MSG_TOOLS_CONSOLE_APPLICATION_COMMON_COMMAND_LINE_ARGUMENTS_HELP.UnicodeStr();
}

Orv::CUnicodeString CConsoleApplication::GetRegistryPath() const
{
    // The path depends on the file's name, so a renamed program uses a different key.
    return MakeRegistryPath(getInternalName(), L"/");
}

Orv::CUnicodeString CConsoleApplication::GetTitle() const
{
    return getInternalName();
}

Orv::CUnicodeString CConsoleApplication::GetLogoText() const
{
    // The order of the values must match the placeholders of the message's template.
    return MSG_TOOLS_CONSOLE_APPLICATION_LOGO_TEMPLATE.UnicodeStr(getInternalName(), GetCurrentProductName(),
                                                                  GetCurrentProductVersionText());
}

} // namespace Console
