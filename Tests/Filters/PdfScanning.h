#pragma once

// A rough scanner of PDF files for tests: finds the Flate streams of a file's text without the library's
// parser, so that the filters can be checked on files that other tools wrote.
#include "FilterTestSupport.h"

#include "PdfCompositeFilter.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace FilterTests
{

struct CFlateStream
{
    int number;
    int generation;
    std::string dictionary;
    Bytes data;
    std::map<std::string, int> parms; // direct integers of a direct /DecodeParms dictionary
};

inline Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The end of the dictionary that starts at begin ("<<"), nested dictionaries and strings skipped.
inline size_t DictionaryEnd(const std::string& text, size_t begin)
{
    int depth = 0;
    for (size_t i = begin; i + 1 < text.size(); ++i)
    {
        if (text[i] == '(')
        {
            int nesting = 0;
            for (; i < text.size(); ++i)
            {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '(')
                    ++nesting;
                else if (text[i] == ')' && --nesting == 0)
                    break;
            }
        }
        else if (text[i] == '<' && text[i + 1] == '<')
        {
            ++depth;
            ++i;
        }
        else if (text[i] == '>' && text[i + 1] == '>')
        {
            ++i;
            if (--depth == 0)
                return i + 1;
        }
    }
    return std::string::npos;
}

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

inline size_t SkipSpaces(const std::string& text, size_t i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

// A direct integer at i (after white space): its value and where it ends; nothing for a reference
// ("n g R") or no integer.
inline std::optional<std::pair<long long, size_t>> DirectInteger(const std::string& text, size_t i)
{
    i = SkipSpaces(text, i);
    size_t digits = i < text.size() && text[i] == '-' ? i + 1 : i;
    size_t end = digits;
    while (end < text.size() && isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end == digits || end - i > 12 || (end < text.size() && text[end] == '.'))
        return std::nullopt;
    size_t next = SkipSpaces(text, end);
    size_t generationEnd = next;
    while (generationEnd < text.size() && isdigit(static_cast<unsigned char>(text[generationEnd])))
        ++generationEnd;
    if (generationEnd > next && SkipSpaces(text, generationEnd) < text.size() &&
        text[SkipSpaces(text, generationEnd)] == 'R')
        return std::nullopt;
    return std::make_pair(std::stoll(text.substr(i, end - i)), end);
}

// The integers of the direct entries of a dictionary's text, keyed by name.
inline std::map<std::string, int> IntegerEntries(const std::string& dict)
{
    std::map<std::string, int> entries;
    for (size_t slash = dict.find('/'); slash != std::string::npos; slash = dict.find('/', slash + 1))
    {
        size_t end = slash + 1;
        while (end < dict.size() && isalnum(static_cast<unsigned char>(dict[end])))
            ++end;
        if (const auto value = DirectInteger(dict, end);
            value && value->first >= INT_MIN && value->first <= INT_MAX)
            entries[dict.substr(slash + 1, end - slash - 1)] = int(value->first);
    }
    return entries;
}

// The objects whose dictionary names only /FlateDecode, with a direct /Length and, when there are
// parameters, a direct dictionary.
inline std::vector<CFlateStream> FindFlateStreams(const std::string& text)
{
    static const char* const otherFilters[] = {"/DCTDecode",
                                               "/LZWDecode",
                                               "/ASCII85Decode",
                                               "/ASCIIHexDecode",
                                               "/RunLengthDecode",
                                               "/JPXDecode",
                                               "/JBIG2Decode",
                                               "/CCITTFaxDecode",
                                               "/Crypt",
                                               "/A85",
                                               "/AHx",
                                               "/Fl ",
                                               "/Fl]"};
    std::vector<CFlateStream> found;
    std::map<int, int> headers; // how often each object number has a header (incremental updates repeat them)
    for (size_t obj = text.find("obj"); obj != std::string::npos; obj = text.find("obj", obj + 3))
    {
        // "number generation obj <<"
        size_t i = obj;
        auto digitsBefore = [&](size_t& pos) -> std::optional<int>
        {
            size_t end = pos;
            while (end > 0 && IsSpace(text[end - 1]))
                --end;
            size_t begin = end;
            while (begin > 0 && isdigit(static_cast<unsigned char>(text[begin - 1])))
                --begin;
            if (begin == end || end - begin > 9 || end == pos)
                return std::nullopt;
            pos = begin;
            return std::stoi(text.substr(begin, end - begin));
        };
        const auto generation = digitsBefore(i);
        const auto number = generation ? digitsBefore(i) : std::nullopt;
        const size_t begin = SkipSpaces(text, obj + 3);
        if (number)
            ++headers[*number];
        if (!number || text.compare(begin, 2, "<<") != 0)
            continue;
        const size_t end = DictionaryEnd(text, begin);
        if (end == std::string::npos)
            continue;
        const std::string dict = text.substr(begin, end - begin);
        bool other = false;
        for (const char* name : otherFilters)
            other = other || dict.find(name) != std::string::npos;
        const auto entries = IntegerEntries(dict);
        const auto length = entries.find("Length");
        if (other || dict.find("/Filter") == std::string::npos ||
            dict.find("/FlateDecode") == std::string::npos || length == entries.end())
            continue;
        size_t data = SkipSpaces(text, end);
        if (length->second <= 0 || text.compare(data, 6, "stream") != 0)
            continue;
        data += 6;
        if (text.compare(data, 2, "\r\n") == 0)
            data += 2;
        else if (data < text.size() && (text[data] == '\n' || text[data] == '\r'))
            data += 1;
        const size_t size = size_t(length->second);
        if (data + size > text.size())
            continue;
        CFlateStream stream{*number,
                            *generation,
                            dict,
                            Bytes(text.begin() + long(data), text.begin() + long(data + size)),
                            {}};
        const size_t parms = dict.find("/DecodeParms");
        if (parms != std::string::npos)
        {
            const size_t open = SkipSpaces(dict, parms + 12);
            const size_t close = DictionaryEnd(dict, open);
            if (dict.compare(open, 2, "<<") != 0 || close == std::string::npos)
                continue;
            stream.parms = IntegerEntries(dict.substr(open, close - open));
        }
        found.push_back(std::move(stream));
    }
    std::erase_if(found, [&](const CFlateStream& stream) { return headers[stream.number] > 1; });
    return found;
}

// Decodes with the chain; nothing when the chain refuses the data with a check failure.
inline std::optional<Bytes> DecodeWithChain(const CFlateStream& stream)
{
    Pagewright::CPdfValueCreator creator;
    Pagewright::CPdfArray* filters = creator.CreateArray();
    filters->Add(creator.CreateName(Orv::CString("FlateDecode")));
    Pagewright::CPdfDictionary* parms = nullptr;
    if (!stream.parms.empty())
    {
        parms = creator.CreateDictionary();
        for (const auto& [key, value] : stream.parms)
            parms->SetValue(Orv::CString(key.c_str()), creator.CreateInt(value));
    }
    try
    {
        Orv::CPtr<Pagewright::CPdfCompositeFilter> chain(
            new Pagewright::CPdfCompositeFilter(Source(stream.data), nullptr, nullptr));
        chain->Add(filters, parms);
        Orv::CMemoryFile file;
        chain->Decode(file);
        return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete();
        return std::nullopt;
    }
}

} // namespace FilterTests
