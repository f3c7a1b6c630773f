/*
 * Sits between a caller and an inner file and shows the digest the bytes in the order of the
 * calls, not of their file positions. Seeking therefore neither rewinds nor resets the digest, and
 * bytes read twice are hashed twice.
 */
#include "HashingFile.h"

#include "HashAlgorithm.h"

#include "Orv/Exceptions.h"

namespace
{

void checkBuffer(const void* buffer, int size)
{
    if (size < 0 || (buffer == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
}

} // namespace

Orv::CUnicodeString CHashingFile::GetFileName() const
{
    return m_file != nullptr ? m_file->GetFileName() : Orv::CUnicodeString(L"CHashingFile");
}

int CHashingFile::Read(void* buffer, int size)
{
    checkBuffer(buffer, size);
    if (m_file == nullptr)
        return 0;
    const int read = m_file->Read(buffer, size);
    // Hashes the count actually read, not the size asked for.
    m_algorithm->ProcessData(buffer, read);
    return read;
}

void CHashingFile::Write(const void* buffer, int size)
{
    checkBuffer(buffer, size);
    // The digest comes first, so it has already taken the bytes if the inner write throws.
    m_algorithm->ProcessData(buffer, size);
    if (m_file != nullptr)
        m_file->Write(buffer, size);
}

// Position and length have no meaning for a pure sink, so they raise an internal error there,
// while Abort, Flush and Close do nothing.
Orv::CBaseFile& CHashingFile::Inner_() const
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    return *m_file;
}

long long CHashingFile::GetPosition() const
{
    return Inner_().GetPosition();
}

long long CHashingFile::Seek(long long offset, int from)
{
    return Inner_().Seek(offset, from);
}

void CHashingFile::SetLength(long long length)
{
    Inner_().SetLength(length);
}

long long CHashingFile::GetLength() const
{
    return Inner_().GetLength();
}

void CHashingFile::Abort()
{
    if (m_file != nullptr)
        m_file->Abort();
}

void CHashingFile::Flush()
{
    if (m_file != nullptr)
        m_file->Flush();
}

void CHashingFile::Close()
{
    if (m_file != nullptr)
        m_file->Close();
}
