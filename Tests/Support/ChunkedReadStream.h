#pragma once

#include "Image/ReadImageStream.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace SyntaxTesting
{

// A pull stream over bytes in memory that delivers at most chunk bytes per Read, so that lexers meet
// their buffer seams at every possible place.
class CChunkedReadStream : public Image::CReadImageStream
{
public:
    CChunkedReadStream(std::string data, int chunk) : m_data(std::move(data)), m_chunk(chunk) {}

    void Reset() override { m_position = 0; }
    int Read(void* buffer, int count) override
    {
        const int n = static_cast<int>(
            std::min<size_t>({size_t(std::max(count, 0)), size_t(m_chunk), m_data.size() - m_position}));
        std::memcpy(buffer, m_data.data() + m_position, n);
        m_position += n;
        return n;
    }
    int Skip(int count) override
    {
        const int n =
            static_cast<int>(std::min<size_t>(size_t(std::max(count, 0)), m_data.size() - m_position));
        m_position += n;
        return n;
    }
    Orv::CUnicodeString GetFileName() const override { return L"memory"; }

private:
    std::string m_data;
    int m_chunk;
    size_t m_position = 0;
};

} // namespace SyntaxTesting
