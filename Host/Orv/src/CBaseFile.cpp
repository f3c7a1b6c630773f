#include "Orv/Files.h"

#include "Orv/Exceptions.h"
#include "WinEmu/WinEmu.h"

namespace Orv
{

CBaseFile::~CBaseFile() = default;

bool CBaseFile::IsEndOfFile() const
{
    return GetPosition() >= GetLength();
}

bool CBaseFile::GetDiskIdentity(CDiskIdentity&) const
{
    return false;
}

bool CBaseFile::SeekTarget(long long offset, int origin, long long position, long long length,
                           long long& target)
{
    bool overflow = false;
    switch (origin)
    {
    case begin:
        target = offset;
        break;
    case current:
        overflow = __builtin_add_overflow(position, offset, &target);
        break;
    case end:
        overflow = __builtin_sub_overflow(length, offset, &target);
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    return !overflow && target >= 0;
}

long long CBaseFile::ResolveSeek(long long offset, int origin, long long position, long long length,
                                 const CUnicodeString& fileName)
{
    long long target = 0;
    if (!SeekTarget(offset, origin, position, length, target))
        ThrowFileException(CFileException::badSeek, fileName, static_cast<int>(ERROR_NEGATIVE_SEEK));
    return target;
}

} // namespace Orv
