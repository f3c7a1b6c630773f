#pragma once

// A file whose bytes live in mappings outside the heap. Part of the extension utilities.

#include "Orv/Array.h"
#include "Orv/Files.h"

// A file whose bytes live in anonymous mappings outside the heap; at most eight windows of the
// allocation granularity are mapped at a time, the least recently used going first. Reading at the end
// gives no data; a bad seek is an internal error.
class CVirtualMemoryFile : public Orv::CBaseFile
{
public:
    static constexpr int MaxWindows = 8;

    CVirtualMemoryFile();
    ~CVirtualMemoryFile() override;

    Orv::CUnicodeString GetFileName() const override;
    int Read(void* buffer, int size) override;
    void Write(const void* buffer, int size) override;
    long long GetPosition() const override { return m_position; }
    // From the end the offset counts backwards, as for every file.
    long long Seek(long long offset, int from) override;
    void SetLength(long long length) override;
    long long GetLength() const override { return m_length; }
    void Abort() override { Close(); }
    void Flush() override {}
    // Unmaps and frees everything; the file can be written again from position 0.
    void Close() override;

    int GetMappedWindowCount() const { return m_windows.GetSize(); }
    long long GetAllocatedSize() const { return m_allocated; }

private:
    struct CRegion
    {
        long long Start;
        long long Size;
        void* Mapping;
    };
    struct CWindow
    {
        long long Offset;
        unsigned char* View;
    };

    unsigned char* window(long long offset);
    void allocate(long long bytes);

    const long long m_windowSize;
    Orv::CArray<CRegion> m_regions;
    // Most recently used first.
    Orv::CArray<CWindow> m_windows;
    long long m_length = 0;
    long long m_allocated = 0;
    long long m_position = 0;
};
