#include "SaveCommands.h"

#include "ClientCore.h"
#include "ClientInput.h"
#include "Saving.h"

#include "IPdfDocument.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Pagewright;

namespace
{

// The zero-based page indices of a list such as "1,3-5,2", "z", "r2-r1" or "5-3"; false for bad syntax or a
// page outside 1 to count.
bool parsePageRanges(const std::string& text, int count, std::vector<int>& pages)
{
    // A page: a number, z for the last, rN for the N-th from the end.
    auto page = [count](const std::string& item, int& value)
    {
        if (item == "z")
            value = count;
        else
        {
            const bool fromEnd = !item.empty() && item[0] == 'r';
            const std::string digits = fromEnd ? item.substr(1) : item;
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            value = std::stoi(digits);
            if (fromEnd)
                value = count + 1 - value;
        }
        return value >= 1 && value <= count;
    };
    size_t at = 0;
    while (at <= text.size())
    {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string range = text.substr(at, end - at);
        const size_t dash = range.find('-');
        int first = 0;
        int last = 0;
        if (!page(range.substr(0, dash), first) ||
            !page(dash == std::string::npos ? range : range.substr(dash + 1), last))
            return false;
        for (int p = first;; p += first <= last ? 1 : -1)
        {
            pages.push_back(p - 1);
            if (p == last)
                break;
        }
        at = end + 1;
    }
    return !pages.empty();
}

} // namespace

namespace Commands
{

int Rewrite(IPdfServices& services, const CArguments& arguments)
{
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    return save(services, *input.document, arguments, arguments.files[1], arguments.files[0]);
}

// The first input is the target and stays open until the save. Each other input is opened, appended and
// closed before the next: the target holds copies of its objects and of its stream data, so at most one
// source is in memory at a time.
int Merge(IPdfServices& services, const CArguments& arguments)
{
    auto password = [&arguments](size_t index)
    {
        auto it = arguments.inputPasswords.find(index);
        return it == arguments.inputPasswords.end() ? nullptr : &it->second;
    };
    CInput target;
    if (!openInput(services, arguments.files[1], password(1), target))
        return ExitError;
    for (size_t i = 2; i < arguments.files.size(); ++i)
    {
        CInput source;
        if (!openInput(services, arguments.files[i], password(i), source))
            return ExitError;
        Orv::CStackObject<CCallback> callback(arguments.files[i], nullptr);
        try
        {
            if (!services.Append(target.document.Get(), source.document.Get(), &callback) ||
                !services.MergeEmbeddedFiles(target.document.Get(), source.document.Get()))
                return fail(arguments.files[i] + ": cannot append");
        }
        catch (Orv::CException* e) // for instance an input opened with its user password only
        {
            const std::string text = utf8(e->GetMessageText());
            e->Delete();
            return fail(arguments.files[i] + ": cannot append: " + text);
        }
    }
    return save(services, *target.document, arguments, arguments.files[0], arguments.files[1]);
}

int Extract(IPdfServices& services, const CArguments& arguments)
{
    const std::string* ranges = arguments.Value("pages");
    if (ranges == nullptr)
        return usageError("extract needs --pages=RANGES");
    CInput input;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), input))
        return ExitError;
    IPdfDocument& source = *input.document;
    std::vector<int> pages;
    if (!parsePageRanges(*ranges, source.GetPagesCount(), pages))
        return usageError("--pages=" + *ranges + ": pages are numbers from 1 to " +
                          std::to_string(source.GetPagesCount()) + ", z or rN, in ranges such as 1,3-5");
    Orv::CStackObject<CCallback> callback(arguments.files[0], nullptr);
    Orv::CPtr<IPdfDocument> extracted = services.CreatePdfFileFromPage(&source, pages.front(), &callback);
    if (extracted == nullptr)
        return fail(arguments.files[0] + ": cannot extract page " + std::to_string(pages.front() + 1));
    for (size_t i = 1; i < pages.size(); ++i)
        if (!services.InsertPage(extracted.Get(), extracted->GetPagesCount(), &source, pages[i], &callback))
            return fail(arguments.files[0] + ": cannot extract page " + std::to_string(pages[i] + 1));
    return save(services, *extracted, arguments, arguments.files[1], arguments.files[0]);
}

// The source stays open until the save: the target's copies share its stream data.
int Underlay(IPdfServices& services, const CArguments& arguments)
{
    const std::string* with = arguments.Value("with");
    if (with == nullptr || with->empty())
        return usageError("underlay needs --with=FILE");
    CInput target;
    if (!openInput(services, arguments.files[0], arguments.Value("password"), target))
        return ExitError;
    CInput source;
    if (!openInput(services, *with, arguments.Value("with-password"), source, "with-password"))
        return ExitError;
    try
    {
        services.Inject(target.document.Get(), source.document.Get());
    }
    catch (Orv::CException* e)
    {
        // A page may be injected and the next not: nothing is saved.
        const std::string why = utf8(e->GetMessageText());
        e->Delete();
        return fail(*with + ": cannot lay its pages beneath " + arguments.files[0] + "'s: " + why);
    }
    return save(services, *target.document, arguments, arguments.files[1], arguments.files[0]);
}

} // namespace Commands
