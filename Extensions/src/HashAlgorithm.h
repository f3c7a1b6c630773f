#pragma once

// The incremental digest interface of the extension utilities' checksums and hashes. Also used by the
// engine's algorithm factory.

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Orv
{
class CBaseFile;
class IObject;
} // namespace Orv

// An incremental digest. GetResult leaves the running state as it is, so it may be asked at any time
// and more data may follow.
class CHashAlgorithm
{
public:
    virtual ~CHashAlgorithm() = default;
    virtual void ProcessData(const void* data, int size) = 0;
    virtual void GetResult(Orv::CArray<unsigned char>& result) const = 0;
    virtual void Reset() = 0;

    // The named file from start to end.
    void ProcessFile(const Orv::CUnicodeString& fileName);
    // The rest of the file from its position; neither resets nor seeks.
    void ProcessFile(Orv::CBaseFile* file);
    // The bytes the object's Serialize stores.
    void ProcessObject(const Orv::IObject* object);

protected:
    // The argument checks every ProcessData makes.
    static void CheckData(const void* data, int size);
};
