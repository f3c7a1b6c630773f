#pragma once

// A growing block whose data never moves. Part of the tools library.

namespace Orv
{
class CBaseFile;
}

namespace OrvExt
{

// A block that reserves address space for its maximum once and commits pages as it grows, so its data
// never moves. Reads into it never go past the committed pages.
class CMemoryBuffer
{
public:
    static constexpr int PageSize = 4096;
    static constexpr int ReservationStep = 65536;

    CMemoryBuffer(int initialBufferSize, int maximumSize);
    ~CMemoryBuffer();
    CMemoryBuffer(const CMemoryBuffer&) = delete;
    CMemoryBuffer& operator=(const CMemoryBuffer&) = delete;

    unsigned char* GetData() const { return m_base; }
    int GetSize() const { return m_size; }
    int GetCommitted() const { return m_committed; }
    int GetReserved() const { return m_reserved; }

    // Commits more pages when needed (never fewer) and sets the size; answers the committed count.
    int SetSize(int size);
    // Commits or decommits to the rounded size, cutting the size to it; answers the committed count.
    int SetBufferSize(int bufferSize);
    // Up to count bytes, after the data when appending (within the committed room) or else at the start.
    int ReadFromFile(Orv::CBaseFile& file, int count, bool append);
    int ReadFromMemory(const void* source, int count, bool append);
    void WriteToFile(Orv::CBaseFile& file) const;
    int WriteToMemory(void* target, int maximumCount) const;

private:
    void commit(int committed);
    // The room a read may fill and where it goes.
    int room(int count, bool append, unsigned char*& target) const;

    unsigned char* m_base = nullptr;
    int m_size = 0;
    int m_committed = 0;
    int m_reserved = 0;
};

} // namespace OrvExt
