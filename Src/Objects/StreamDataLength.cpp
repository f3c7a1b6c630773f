#include "StreamDataLength.h"

#include <cstring>

namespace Pagewright
{

namespace
{

constexpr char keyword[] = "endstream";
constexpr int keywordLength = 9;
constexpr int scanPiece = 256;

int findKeyword(const unsigned char* bytes, int count)
{
    for (int i = 0; i + keywordLength <= count; ++i)
        if (std::memcmp(bytes + i, keyword, keywordLength) == 0)
            return i;
    return -1;
}

int byteAt(Orv::CBaseFile& file, long long position)
{
    unsigned char byte = 0;
    file.Seek(position, Orv::CBaseFile::begin);
    return file.Read(&byte, 1) == 1 ? byte : -1;
}

} // namespace

bool StreamDataLength::IsCorrect(Orv::CBaseFile& file, long long dataStart, long long length)
{
    if (length < 1 || length >= file.GetLength() - dataStart) // without overflowing dataStart + length
        return false;
    unsigned char tail[11];
    file.Seek(dataStart + length, Orv::CBaseFile::begin);
    const int read = file.Read(tail, int(sizeof tail));
    if (read < keywordLength)
        return false;
    // Only end-of-line bytes may stand between the data and the keyword.
    for (int i = 0; i <= read - keywordLength && i <= 2; ++i)
    {
        if (std::memcmp(tail + i, keyword, keywordLength) == 0)
            return true;
        if (tail[i] != '\r' && tail[i] != '\n')
            return false;
    }
    return false;
}

long long StreamDataLength::Rescan(Orv::CBaseFile& file, long long dataStart)
{
    unsigned char bytes[scanPiece];
    for (long long position = dataStart;;)
    {
        file.Seek(position, Orv::CBaseFile::begin);
        const int read = file.Read(bytes, scanPiece);
        const int found = findKeyword(bytes, read);
        if (found >= 0)
        {
            long long end = position + found;
            // The end of line before the keyword is not data: CR LF, LF or CR.
            if (end > dataStart && byteAt(file, end - 1) == '\n')
                --end;
            if (end > dataStart && byteAt(file, end - 1) == '\r')
                --end;
            return end - dataStart;
        }
        if (read < scanPiece)
            return -1;
        // A keyword cut by the end of this piece is found whole in the next.
        position += scanPiece - (keywordLength - 1);
    }
}

} // namespace Pagewright
