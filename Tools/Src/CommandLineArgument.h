#pragma once

// One word of a command line, as both console frameworks (the tools' and the extension utilities') split
// their arguments.

#include "Orv/Messages.h"
#include "Orv/String.h"

// One word of a command line. A word of two or more characters that begins with "-" or "/" is an option:
// its name runs to the first ":" from index 2 on, its value follows that colon. Any other word has an
// empty name and itself as value. Both console frameworks split their words with it.
class CCommandLineArgument
{
public:
    CCommandLineArgument() = default;
    explicit CCommandLineArgument(const Orv::CUnicodeString& text);

    const Orv::CUnicodeString& GetText() const { return m_text; }
    const Orv::CUnicodeString& GetName() const { return m_name; }
    const Orv::CUnicodeString& GetValue() const { return m_value; }

    bool TextIs(const Orv::CUnicodeString& fullName, const Orv::CUnicodeString& shortestForm) const;
    bool NameIs(const Orv::CUnicodeString& fullName, const Orv::CUnicodeString& shortestForm) const;
    bool ValueIs(const Orv::CUnicodeString& fullName, const Orv::CUnicodeString& shortestForm) const;
    // Whether the string abbreviates the full name, in any case, down to the shortest form (an empty
    // shortest form: only the whole name). A shortest form that is not a prefix of the name, or two
    // empty names, is an internal error.
    static bool StringIs(const Orv::CUnicodeString& string, const Orv::CUnicodeString& fullName,
                         const Orv::CUnicodeString& shortestForm);

private:
    Orv::CUnicodeString m_text;
    Orv::CUnicodeString m_name;
    Orv::CUnicodeString m_value;
};

// The options both console frameworks understand, each only by its whole name, in any case and in option
// form: NoLogo, UiLanguage:code (the code becomes the object library's current language; a value that is
// no language of its messages raises invalidLanguage with the value), Help and ?. Any other argument
// raises invalidArgument with its text.
enum class TCommonOption
{
    NoLogo,
    Language,
    Help,
};
TCommonOption AnalyzeCommonOption(const CCommandLineArgument& argument, const Orv::CError& invalidLanguage,
                                  const Orv::CError& invalidArgument);
