/*
 * Splits a command line argument into name and value, and compares either, or the whole text,
 * without regard to case. Each comparison ends in StringIs, which can also accept shortened forms.
 * AnalyzeCommonOption builds on this to recognise the shared options, and applies a language
 * choice itself.
 */
#include "CommandLineArgument.h"

#include "Orv/Application.h"
#include "Orv/Exceptions.h"

CCommandLineArgument::CCommandLineArgument(const Orv::CUnicodeString& text) : m_text(text)
{
    // Text without a leading "-" or "/", or a lone "-", is all value and leaves the name empty.
    if (text.GetLength() < 2 || (text[0] != L'-' && text[0] != L'/'))
    {
        m_value = text;
        return;
    }
    // The search skips the first character of the name, so a name is never empty here: "-:x" has
    // the name ":x". Only the first colon found splits, so "-out:a:b" gives "out" and "a:b".
    const int colon = text.Find(L':', 2);
    if (colon < 0)
        m_name = text.Mid(1);
    else
    {
        m_name = text.Mid(1, colon - 1);
        m_value = text.Mid(colon + 1);
    }
}

bool CCommandLineArgument::TextIs(const Orv::CUnicodeString& fullName,
                                  const Orv::CUnicodeString& shortestForm) const
{
    return StringIs(m_text, fullName, shortestForm);
}

bool CCommandLineArgument::NameIs(const Orv::CUnicodeString& fullName,
                                  const Orv::CUnicodeString& shortestForm) const
{
    return StringIs(m_name, fullName, shortestForm);
}

bool CCommandLineArgument::ValueIs(const Orv::CUnicodeString& fullName,
                                   const Orv::CUnicodeString& shortestForm) const
{
    return StringIs(m_value, fullName, shortestForm);
}

bool CCommandLineArgument::StringIs(const Orv::CUnicodeString& string, const Orv::CUnicodeString& fullName,
                                    const Orv::CUnicodeString& shortestForm)
{
    // An empty shortest form means that only the full name matches.
    if (shortestForm.IsEmpty())
    {
        if (fullName.IsEmpty())
            ORV_INTERNAL_ERROR();
        return string.CompareNoCase(fullName) == 0;
    }
    // The shortest form must itself begin the full name; anything else is a mistake in the calling
    // code.
    if (shortestForm.GetLength() > fullName.GetLength() ||
        shortestForm.CompareNoCase(fullName.Left(shortestForm.GetLength())) != 0)
        ORV_INTERNAL_ERROR();
    // With "Language" and "La", "lang" matches, "l" is too short and "lax" is no beginning of the
    // name.
    return string.GetLength() >= shortestForm.GetLength() && string.GetLength() <= fullName.GetLength() &&
           string.CompareNoCase(fullName.Left(string.GetLength())) == 0;
}

TCommonOption AnalyzeCommonOption(const CCommandLineArgument& argument, const Orv::CError& invalidLanguage,
                                  const Orv::CError& invalidArgument)
{
    if (argument.NameIs(L"NoLogo", L""))
        return TCommonOption::NoLogo;
    if (argument.NameIs(L"Help", L"") || argument.NameIs(L"?", L""))
        return TCommonOption::Help;
    if (!argument.NameIs(L"UiLanguage", L""))
        Orv::GenerateCheck(invalidArgument, argument.GetText());
    unsigned code = 0;
    // Both checks come before the language is set, so a refused value leaves the current one in
    // place.
    if (!argument.GetValue().Value(code, 10) || Orv::FindLanguageIndex(code) < 0)
        Orv::GenerateCheck(invalidLanguage, argument.GetValue());
    Orv::SetCurrentLanguageCode(code);
    return TCommonOption::Language;
}
