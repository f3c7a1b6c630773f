#pragma once

// A file that passes the bytes read or written through a digest. Part of the extension utilities.

#include "Orv/Files.h"

class CHashAlgorithm;

// Passes every byte read from or written to the inner file through a digest. Without an inner file it
// is a sink that only hashes what is written. Neither pointer is owned.
class CHashingFile : public Orv::CBaseFile
{
public:
    CHashingFile(CHashAlgorithm* algorithm, Orv::CBaseFile* file) : m_algorithm(algorithm), m_file(file) {}

    Orv::CUnicodeString GetFileName() const override;
    int Read(void* buffer, int size) override;
    void Write(const void* buffer, int size) override;
    long long GetPosition() const override;
    long long Seek(long long offset, int from) override;
    void SetLength(long long length) override;
    long long GetLength() const override;
    void Abort() override;
    void Flush() override;
    void Close() override;

private:
    Orv::CBaseFile& Inner_() const;

    CHashAlgorithm* m_algorithm;
    Orv::CBaseFile* m_file;
};
