#pragma once

// The object library's archive of simple values over a file. Used wherever objects serialize.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Memory.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Orv
{

class CBaseFile;

// Buffered reading or writing of simple values over a file. Encodings (all little-endian):
// bool, char and unsigned char 1 byte (bool 0 or 1); 16-bit values 2 bytes; int, unsigned and float
// 4 bytes; long long, unsigned long long and double 8 bytes; a small value 0..254 as one byte and any
// other int as 0xFF and 4 bytes; a CString as a small value n and its n bytes; a CUnicodeString as a
// small value n and n bytes of UTF-8; a byte array as a signed 32-bit count and the bytes.
// Raw Write and Read add no framing, so an archive can carry any byte format (a whole PDF file).
//
// Reading past the end of the data, or a stored value that cannot be, raises ERR_BAD_ARCHIVE with the
// archive's name. A storing archive writes its buffer on Flush, Close and every Seek, and write errors
// are raised there; the destructor writes what is left but never raises (a failure goes to Warning), so
// whoever needs to know that the data reached the file calls Close. Archives live on the runtime heap,
// as files do.
class ORV_API CArchive : public CAllocatedOn<RuntimeHeap>
{
public:
    enum TDirection
    {
        load = 1,
        store = 2,
    };
    static constexpr int DefaultBufferSize = 4096;

    // The file stays the caller's and must outlive the archive.
    CArchive(CBaseFile* file, TDirection direction, int bufferSize = DefaultBufferSize);
    virtual ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const noexcept { return m_direction == load; }
    bool IsStoring() const noexcept { return m_direction == store; }
    CBaseFile* GetFile() const noexcept { return m_file; }
    // The file's name, the parameter of the archive's failure reports.
    CUnicodeString GetName() const;

    // Writes the buffer out (storing) or does nothing (loading).
    void Flush();
    // Flush, then detach from the file; the file itself stays open. Any later use is an internal error.
    void Close();
    // Detaches without writing the buffer.
    void Abort();

    // The logical position, buffered bytes included.
    long long GetPosition() const;
    // Writes the buffer first (storing) or drops what was read ahead (loading), then seeks the file;
    // origins as CBaseFile::Seek. Answers the new position.
    long long Seek(long long offset, int origin);

    void Write(const void* data, int count);
    // Answers the bytes read, fewer than asked only at the end of the data.
    int Read(void* buffer, int count);
    // Reads exactly count bytes or raises ERR_BAD_ARCHIVE.
    void ReadExact(void* buffer, int count);

    void WriteSmallValue(int value);
    int ReadSmallValue();

    void WriteByteArray(const void* data, int count);
    void ReadByteArray(CArray<unsigned char>& bytes);

    // A name record: the small value (flags | n), n being the name's UTF-8 length, then those bytes. The
    // length stays below 2^31 - 1, so the first value is never -1 whatever the flags.
    void WriteExternalName(const CUnicodeString& name, unsigned flags);
    // The rest of a name record whose first small value was already read (bit 31 cleared by the caller);
    // a length beyond the data raises ERR_BAD_ARCHIVE.
    CUnicodeString ReadExternalName(int first);

    // The object's registered class name and then its Serialize; null is written as an empty name. An
    // object whose class is not registered is an internal error.
    virtual void WriteObject(const IObject* object);
    // Re-creates the object by its registered class name and lets it Serialize; an empty name gives null.
    // A name that is not registered raises ERR_BAD_ARCHIVE_VERSION with the archive's name.
    virtual CPtr<IObject> ReadObject();
    // The same for records whose classes the reader knows: a class name that accept refuses raises
    // ERR_BAD_ARCHIVE before anything is created.
    CPtr<IObject> ReadObject(bool (*accept)(const CUnicodeString& name));

    // The next line as bytes, without its end (LF, CR or CR LF); false at the end of the data.
    bool ReadString(CString& line);

    CArchive& operator<<(bool v);
    CArchive& operator<<(char v);
    CArchive& operator<<(signed char v);
    CArchive& operator<<(unsigned char v);
    CArchive& operator<<(short v);
    CArchive& operator<<(unsigned short v);
    CArchive& operator<<(int v);
    CArchive& operator<<(unsigned v);
    CArchive& operator<<(long long v);
    CArchive& operator<<(unsigned long long v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& v);
    CArchive& operator<<(const CUnicodeString& v);

    CArchive& operator>>(bool& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(signed char& v);
    CArchive& operator>>(unsigned char& v);
    CArchive& operator>>(short& v);
    CArchive& operator>>(unsigned short& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(unsigned& v);
    CArchive& operator>>(long long& v);
    CArchive& operator>>(unsigned long long& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& v);
    CArchive& operator>>(CUnicodeString& v);

private:
    template <class T>
    void WriteFixed_(T value);
    template <class T>
    T ReadFixed_();
    void CheckStoring_() const;
    void CheckLoading_() const;
    void WriteBuffer_();
    bool FillBuffer_();
    [[noreturn]] void BadArchive_() const;
    // Reads a length-prefixed run of bytes, growing the target as the data arrives, so a damaged
    // length cannot make it allocate more than the data holds.
    void ReadCounted_(CString& out, int count);
    void ReadCounted_(CArray<unsigned char>& out, int count);
    template <class Grow>
    void ReadGrowing_(int count, Grow grow);

    CBaseFile* m_file;
    TDirection m_direction;
    CArray<unsigned char, RuntimeHeap> m_buffer;
    // Storing: bytes [0, m_used) wait to be written. Loading: bytes [m_next, m_used) are read ahead.
    int m_next = 0;
    int m_used = 0;
};

} // namespace Orv
