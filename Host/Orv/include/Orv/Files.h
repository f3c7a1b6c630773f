#pragma once

// The object library's files: the seekable byte stream and its disk and memory files. Used everywhere.

#include "Orv/Api.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

namespace Orv
{

// The seekable byte stream behind input and output files, memory files and windows on files. Positions
// and lengths are 64-bit. A Read that reaches the end delivers fewer bytes than asked and does not raise;
// failures raise CFileException. Files live on the runtime heap, so that one made with new in a module
// that routes new elsewhere is still freed to its own allocator by the destructors here.
class ORV_API CBaseFile : public CAllocatedOn<RuntimeHeap>
{
public:
    // Seek origins. From the end, the offset counts backwards: the new position is length - offset, so
    // Seek(n, end) stands n bytes before the end. Every file class uses this rule.
    enum TSeekOrigin
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CBaseFile() = default;
    CBaseFile(const CBaseFile&) = delete;
    CBaseFile& operator=(const CBaseFile&) = delete;
    virtual ~CBaseFile();

    virtual CUnicodeString GetFileName() const = 0;
    virtual int Read(void* buffer, int count) = 0;
    virtual void Write(const void* data, int count) = 0;
    virtual long long GetPosition() const = 0;
    // Answers the new position. A position before the start raises kind badSeek; an origin other than
    // begin, current and end is an internal error.
    virtual long long Seek(long long offset, int origin) = 0;
    virtual void SetLength(long long length) = 0;
    virtual long long GetLength() const = 0;
    // Closes without raising, dropping what cannot be written.
    virtual void Abort() = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;
    virtual bool IsEndOfFile() const;

    // Where a disk file lies in the file system: two open files are the same file when their device and
    // node agree. Size is the file's length on disk now, which another opener may have changed.
    struct CDiskIdentity
    {
        unsigned long long Device = 0;
        unsigned long long Node = 0;
        long long Size = 0;
    };
    // False for a file that is not open on disk, as for files in memory.
    virtual bool GetDiskIdentity(CDiskIdentity& identity) const;

protected:
    // The target of a seek from the given position and length; false when it lies before the start or
    // beyond the range of positions. Another origin is an internal error.
    static bool SeekTarget(long long offset, int origin, long long position, long long length,
                           long long& target);
    // The target of a seek from the given position and length; raises as Seek does.
    static long long ResolveSeek(long long offset, int origin, long long position, long long length,
                                 const CUnicodeString& fileName);
};

// A disk file over the POSIX calls, without a buffer of its own. Read and Write are the only operations
// that move bytes, and no other operation calls them, so a class that overrides just those two sees
// every byte exactly once. The length is asked of the system once, at Open, and then kept by Write and
// SetLength: a change made to the file by another opener while it is open is not seen.
class ORV_API CFile : public CBaseFile
{
public:
    // Open flags: one access mode, one sharing mode, and the creation bits.
    enum TOpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        // Creates the file when it is missing and empties it unless modeNoTruncate is also given.
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };

    CFile() = default;
    // Opens; see Open.
    CFile(const CUnicodeString& fileName, unsigned flags);
    // Closes the file; a failure then is reported as a warning.
    ~CFile() override;

    // Backslashes in the name are folder separators; a name holding a zero character raises kind
    // badPath. A file opened with shareExclusive cannot be opened
    // again until it is closed, and cannot be opened so while it is open otherwise (kind
    // sharingViolation); the other sharing modes admit each other. Only openers through this class are
    // held off. Opening a file that is open is an internal error.
    void Open(const CUnicodeString& fileName, unsigned flags);
    bool IsOpen() const noexcept { return m_fd >= 0; }

    CUnicodeString GetFileName() const override;
    int Read(void* buffer, int count) override;
    void Write(const void* data, int count) override;
    long long GetPosition() const override;
    long long Seek(long long offset, int origin) override;
    void SetLength(long long length) override;
    long long GetLength() const override;
    void Abort() override;
    // The file has no buffer of its own: the bytes written are already with the system.
    void Flush() override;
    void Close() override;
    bool GetDiskIdentity(CDiskIdentity& identity) const override;

    // Writes the text to a new file (or over an existing one) as UTF-8 with a byte-order mark.
    static void WriteText(const CUnicodeString& fileName, const CUnicodeString& text);

private:
    int Descriptor_() const;

    int m_fd = -1;
    // Kept here rather than in the descriptor: reads and writes go to it directly, and asking for it or
    // moving it costs no call to the system.
    long long m_position = 0;
    // Kept for the same reason: readers ask for it before each object they load.
    long long m_length = 0;
    CUnicodeString m_fileName;
};

// A file in memory. Its bytes live on the runtime heap whatever memory manager is current, and the
// buffer grows geometrically in multiples of the growth step, so appending n bytes costs O(n) time.
class ORV_API CMemoryFile : public CBaseFile
{
public:
    explicit CMemoryFile(int growStep = 1024);
    ~CMemoryFile() override;

    // The bytes of the file; GetLength() of them are valid. Any write may move them.
    const unsigned char* GetBuffer() const noexcept { return m_data; }

    CUnicodeString GetFileName() const override;
    int Read(void* buffer, int count) override;
    // Writing past the end fills the gap with zero bytes.
    void Write(const void* data, int count) override;
    long long GetPosition() const override;
    long long Seek(long long offset, int origin) override;
    void SetLength(long long length) override;
    long long GetLength() const override;
    // Close, Abort and Flush leave the bytes readable.
    void Abort() override;
    void Flush() override;
    void Close() override;

private:
    void Reserve_(long long capacity);

    unsigned char* m_data = nullptr;
    long long m_length = 0;
    long long m_capacity = 0;
    long long m_position = 0;
    long long m_growStep;
};

// The extended memory file is the same class here.
using CMemoryFileEx = CMemoryFile;

} // namespace Orv
