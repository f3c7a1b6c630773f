#pragma once

// Builds the small files that targets wrap their input in: objects in order, then a cross-reference
// table or a cross-reference stream, with offsets that always match.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace FuzzPdf
{

class CBuilder
{
public:
    CBuilder() : m_bytes("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n") {}

    // The header's length: the offset of the first object.
    static constexpr long long FirstOffset = 15;

    // Adds the object under the next number (from 1 on, unless given) and returns its number.
    int Add(const std::string& body, int number = 0)
    {
        number = number > 0 ? number : int(m_offsets.size()) + 1;
        m_offsets.resize(std::max<size_t>(m_offsets.size(), size_t(number)), -1);
        m_offsets[size_t(number) - 1] = static_cast<long long>(m_bytes.size());
        m_bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        return number;
    }
    // A stream object: the dictionary entries, /Length added, and the data.
    int AddStream(const std::string& entries, const std::string& data, int number = 0)
    {
        return Add("<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                       "\nendstream",
                   number);
    }
    long long Size() const { return static_cast<long long>(m_bytes.size()); }

    // The file with a cross-reference table of every object added.
    std::string Finish(const std::string& trailerEntries)
    {
        const long long at = Size();
        m_bytes += "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (long long offset : m_offsets)
        {
            char row[21];
            std::snprintf(row, sizeof row, offset < 0 ? "0000000000 65535 f \n" : "%010lld 00000 n \n",
                          offset);
            m_bytes += row;
        }
        m_bytes +=
            "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " " + trailerEntries + " >>\n";
        return finish(at);
    }
    // The file ending with startxref at the object added last (a cross-reference stream).
    std::string FinishAtLast()
    {
        long long last = 0;
        for (long long offset : m_offsets)
            last = std::max(last, offset);
        return finish(last);
    }

private:
    std::string finish(long long startxref)
    {
        return m_bytes + "startxref\n" + std::to_string(startxref) + "\n%%EOF\n";
    }

    std::string m_bytes;
    std::vector<long long> m_offsets;
};

} // namespace FuzzPdf
