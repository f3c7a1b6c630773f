#include "FileMicrosoftAntivirusNoPanic.h"

#include "Orv/Memory.h"

#include <vector>

namespace Pagewright
{

CFileMicrosoftAntivirusNoPanic::CFileMicrosoftAntivirusNoPanic(const Orv::CUnicodeString& fileName,
                                                               unsigned flags)
    : Orv::CFile(fileName, flags)
{
}

int CFileMicrosoftAntivirusNoPanic::Read(void* buffer, int count)
{
    const int read = Orv::CFile::Read(buffer, count);
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < read; ++i)
        bytes[i] = Scramble(bytes[i]);
    return read;
}

void CFileMicrosoftAntivirusNoPanic::Write(const void* data, int count)
{
    if (count <= 0)
    {
        Orv::CFile::Write(data, count);
        return;
    }
    // The caller's buffer stays untouched.
    std::vector<unsigned char, Orv::TAllocator<unsigned char, Orv::RuntimeHeap>> copy(
        static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + count);
    for (unsigned char& byte : copy)
        byte = Scramble(byte);
    Orv::CFile::Write(copy.data(), count);
}

} // namespace Pagewright
