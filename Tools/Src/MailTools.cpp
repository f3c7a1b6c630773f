#include "MailTools.h"

#include "Orv/Exceptions.h"

#include <cwchar>

namespace Mapi
{

const Orv::CError ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN("ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN");

namespace
{

const wchar_t splitters[] = L"<>()[] \t";

bool isSplitter(wchar_t c)
{
    return c != 0 && std::wcschr(splitters, c) != nullptr;
}

[[noreturn]] void wrongAddress()
{
    Orv::GenerateCheck(ERR_TOOLS_WRONG_EMAIL_ADDRESS_PATTERN);
}

} // namespace

void CheckEmailAddress(const Orv::CUnicodeString& address)
{
    const int length = address.GetLength();
    for (int i = 0; i < length; ++i)
        if (isSplitter(address[i]))
            wrongAddress();
    const int at = address.Find(L'@');
    if (at <= 0 || address.Find(L'@', at + 1) >= 0)
        wrongAddress();
    int previous = at;
    int dots = 0;
    for (int dot = address.Find(L'.', at + 1); dot >= 0; dot = address.Find(L'.', dot + 1), ++dots)
    {
        if (dot == previous + 1 || dot == length - 1)
            wrongAddress();
        previous = dot;
    }
    if (dots == 0)
        wrongAddress();
}

void SplitAddressString(const Orv::CUnicodeString& text, Orv::CArray<CRecipient>& recipients)
{
    recipients.RemoveAll();
    bool quoted = false;
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i)
    {
        const wchar_t c = i < text.GetLength() ? text[i] : L',';
        if (c == L'"')
            quoted = !quoted;
        if (quoted && i < text.GetLength())
            continue;
        if (c != L',' && c != L';')
            continue;
        Orv::CUnicodeString entry = text.Mid(start, i - start);
        entry.Trim();
        if (!entry.IsEmpty())
            splitNameAndAddress(entry, recipients);
        start = i + 1;
    }
}

void splitNameAndAddress(const Orv::CUnicodeString& entry, Orv::CArray<CRecipient>& recipients)
{
    const int at = entry.ReverseFind(L'@');
    if (at < 0)
        wrongAddress();
    int split = at - 1;
    while (split >= 0 && !isSplitter(entry[split]))
        --split;
    CRecipient recipient;
    Orv::CUnicodeString address = entry;
    if (split >= 0)
    {
        recipient.Name = entry.Left(split);
        address = entry.Mid(split);
    }
    int first = 0;
    while (first < address.GetLength() && isSplitter(address[first]))
        ++first;
    int end = first;
    while (end < address.GetLength() && !isSplitter(address[end]))
        ++end;
    recipient.Address = address.Mid(first, end - first);
    CheckEmailAddress(recipient.Address);
    int nameStart = 0;
    while (nameStart < recipient.Name.GetLength() && recipient.Name[nameStart] == L'"')
        ++nameStart;
    const int quote = recipient.Name.Find(L'"', nameStart);
    recipient.Name =
        recipient.Name.Mid(nameStart, (quote < 0 ? recipient.Name.GetLength() : quote) - nameStart);
    recipients.Add(recipient);
}

} // namespace Mapi
