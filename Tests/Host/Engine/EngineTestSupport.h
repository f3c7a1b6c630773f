#pragma once

#include "Image/ReadImageStream.h"
#include "Orv/Object.h"
#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTesting
{

using TBytes = std::vector<unsigned char>;

// A source over bytes in memory that keeps the pull-stream rules: short reads only at the end.
class CMemoryStream final : public Image::CReadImageStream
{
public:
    explicit CMemoryStream(TBytes data) : m_data(std::move(data)) {}

    void Reset() override { m_position = 0; }
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override { return L"memory"; }
    size_t GetPosition() const { return m_position; }

private:
    TBytes m_data;
    size_t m_position = 0;
};

Orv::CPtr<Image::CReadImageStream> MemoryStream(TBytes data);

// Reads a stream to its end in reads of the given size; every read after the end must give 0.
TBytes ReadAll(Image::CReadImageStream& stream, int chunk = 4096);

// A fixture of Tests/Data/Engine.
TBytes ReadFixture(const std::string& name);

TBytes FromHex(const std::string& hex);
std::string ToHex(const unsigned char* data, size_t size);
inline std::string ToHex(const TBytes& data)
{
    return ToHex(data.data(), data.size());
}

// An object created by its registered name and cast to the interface, as clients create them.
template <class T>
Orv::CPtr<T> Create(const wchar_t* name)
{
    Orv::CPtr<T> object = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    EXPECT_TRUE(object != nullptr) << "no class with the interface is registered under that name";
    return object;
}

} // namespace EngineTesting
