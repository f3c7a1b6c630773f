#pragma once

#include "Image/ReadImageStream.h"
#include "Orv/Object.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace FilterTests
{

using Bytes = std::vector<unsigned char>;

inline Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

inline Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline Bytes LoadFixture(const std::string& name)
{
    std::ifstream in(std::string(PAGEWRIGHT_TEST_DATA) + "/Filters/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A source over bytes in memory that counts how often it is read and reset.
class CMemorySource : public Image::CReadImageStream
{
public:
    explicit CMemorySource(Bytes data) : m_data(std::move(data)) {}

    void Reset() override
    {
        m_pos = 0;
        ++resets;
    }
    int Read(void* buffer, int count) override
    {
        ++reads;
        const int n = std::max(0, std::min(count, int(m_data.size() - m_pos)));
        if (n > 0)
            std::memcpy(buffer, m_data.data() + m_pos, size_t(n));
        m_pos += size_t(n);
        return n;
    }
    int Skip(int count) override
    {
        const int n = std::max(0, std::min(count, int(m_data.size() - m_pos)));
        m_pos += size_t(n);
        return n;
    }
    Orv::CUnicodeString GetFileName() const override { return L"memory"; }

    size_t Position() const { return m_pos; }

    int reads = 0;
    int resets = 0;

private:
    Bytes m_data;
    size_t m_pos = 0;
};

inline Orv::CPtr<CMemorySource> Source(Bytes data)
{
    return Orv::CPtr<CMemorySource>(new CMemorySource(std::move(data)));
}

// Reads a stream to its end in pieces of chunk bytes.
inline Bytes ReadAll(Image::CReadImageStream& stream, int chunk = 4096)
{
    Bytes out;
    std::vector<unsigned char> buffer(size_t(std::max(chunk, 1)));
    for (;;)
    {
        const int n = stream.Read(buffer.data(), chunk);
        if (n <= 0)
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    }
    return out;
}

} // namespace FilterTests
