/*
 * Feeds whole files and serialized objects to a digest by routing them through CHashingFile, which
 * calls ProcessData for the bytes that pass.
 */
#include "HashAlgorithm.h"

#include "HashingFile.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"

void CHashAlgorithm::ProcessFile(const Orv::CUnicodeString& fileName)
{
    Orv::CFile file(fileName, Orv::CFile::modeRead | Orv::CFile::shareDenyWrite);
    ProcessFile(&file);
}

void CHashAlgorithm::ProcessFile(Orv::CBaseFile* file)
{
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    CHashingFile hashing(this, file);
    constexpr int blockSize = 65536;
    unsigned char block[blockSize];
    // The body is empty because Read itself does the hashing; the first short block ends the loop.
    while (hashing.Read(block, blockSize) == blockSize)
    {
    }
}

void CHashAlgorithm::ProcessObject(const Orv::IObject* object)
{
    CHashingFile sink(this, nullptr);
    Orv::CArchive archive(&sink, Orv::CArchive::store, 4096);
    const_cast<Orv::IObject*>(object)->Serialize(archive);
    // Pushes out what the archive still buffers, so the digest sees the last bytes.
    archive.Close();
}

void CHashAlgorithm::CheckData(const void* data, int size)
{
    if (size < 0 || (data == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
}
