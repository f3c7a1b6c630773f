#include "FileMicrosoftAntivirusNoPanic.h"

#include "Orv/Memory.h"
#include "Orv/TempFile.h"

#include <vector>

namespace Pagewright
{

CFileMicrosoftAntivirusNoPanic::CFileMicrosoftAntivirusNoPanic(const Orv::CUnicodeString& fileName,
                                                               unsigned flags)
    : Orv::CFile(fileName, flags)
{
}

std::unique_ptr<CFileMicrosoftAntivirusNoPanic>
CFileMicrosoftAntivirusNoPanic::CreateTemporary(const Orv::CUnicodeString& prefix, unsigned flags)
{
    // TempFile::New makes the file exclusively and for its owner only; it is opened here without
    // creating, so the file opened is the one just made.
    const Orv::CUnicodeString name = Orv::TempFile::New(prefix, L"tmp");
    std::unique_ptr<CFileMicrosoftAntivirusNoPanic> file;
    try
    {
        file = std::make_unique<CFileMicrosoftAntivirusNoPanic>(name, flags);
    }
    catch (...)
    {
        Orv::TempFile::Delete(name);
        throw;
    }
    Orv::TempFile::Delete(name);
    return file;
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
