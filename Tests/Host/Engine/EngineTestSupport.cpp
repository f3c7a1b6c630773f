/*
 * Supplies the engine tests with an in-memory stream, a reader that checks the pull-stream rules
 * while it drains a stream, fixture loading and hexadecimal conversion. Failures inside these
 * helpers are recorded with EXPECT macros, so the calling test goes on with whatever bytes it got.
 */
#include "EngineTestSupport.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace EngineTesting
{

int CMemoryStream::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    // m_position never exceeds the size, so the subtraction cannot wrap; the guard above keeps a
    // negative count from becoming a huge size_t.
    const size_t take = std::min(size_t(count), m_data.size() - m_position);
    if (take > 0)
        std::memcpy(buffer, m_data.data() + m_position, take);
    m_position += take;
    return int(take);
}

int CMemoryStream::Skip(int count)
{
    if (count <= 0)
        return 0;
    const size_t take = std::min(size_t(count), m_data.size() - m_position);
    m_position += take;
    return int(take);
}

Orv::CPtr<Image::CReadImageStream> MemoryStream(TBytes data)
{
    return Orv::CPtr<Image::CReadImageStream>(new CMemoryStream(std::move(data)));
}

TBytes ReadAll(Image::CReadImageStream& stream, int chunk)
{
    TBytes out;
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk));
    // Only a short read ends the loop, so chunk must be positive. With chunk 4, 10 bytes arrive as
    // 4, 4, 2, and 8 bytes as 4, 4, 0.
    for (;;)
    {
        const int got = stream.Read(buffer.data(), chunk);
        EXPECT_GE(got, 0);
        EXPECT_LE(got, chunk);
        out.insert(out.end(), buffer.begin(), buffer.begin() + std::max(got, 0));
        if (got < chunk)
            break;
    }
    EXPECT_EQ(stream.Read(buffer.data(), chunk), 0) << "a stream that has ended delivers nothing more";
    return out;
}

TBytes ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(PAGEWRIGHT_TEST_DATA) + "/Engine/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << "missing fixture " << name;
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Spaces are dropped before the digits are paired, so they may stand anywhere; an odd last digit
// is ignored, and "abc" gives the single byte ab.
TBytes FromHex(const std::string& hex)
{
    std::string digits;
    std::copy_if(hex.begin(), hex.end(), std::back_inserter(digits), [](char c) { return c != ' '; });
    TBytes out;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const unsigned char* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i)
    {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

} // namespace EngineTesting
