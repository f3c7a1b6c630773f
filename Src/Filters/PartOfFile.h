#pragma once

// A window of bytes in a file, in place or in the document's temporary file. Where the objects keep stream
// data.

#include "CommonStreams.h"
#include "IFilePlaceControler.h"

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

// A window of bytes in a file: a start, a size and a position inside the window. A window on an
// ordinary file is read in place. A window in the document's temporary file gets its place from the
// place controller: it takes the end of the file at its first write, and moves its bytes to the end of
// the file when it outgrows the room before the next window.
class CPartOfFile
{
public:
    CPartOfFile(Orv::CPtr<IFilePlaceControler> controler, long long start, long long size);
    CPartOfFile(Orv::CBaseFile& file, long long start, long long size);
    CPartOfFile(const CPartOfFile&) = delete;
    CPartOfFile& operator=(const CPartOfFile&) = delete;
    ~CPartOfFile();

    // Up to count bytes from the position on, not beyond the window's end.
    int Read(unsigned char* buffer, int count);
    // Writes at the position; the window then ends where the write ended.
    void Write(const unsigned char* data, int count);
    long long GetSize() const { return m_size; }
    // Sets the size without writing bytes; a window that must grow moves first.
    void SetSize(long long size);
    long long GetPosition() const { return m_position; }
    void SetPosition(long long position) { m_position = position; }
    // The window's first byte in its file; -1 while it has no place.
    long long GetStart() const { return m_start; }
    Orv::CBaseFile& GetFile() const { return *m_file; }
    // Whether the window lies in the temporary file of a place controller.
    bool IsPlaced() const { return m_controler != nullptr; }

private:
    void registerStream(long long start);
    void unregisterStream();
    long long getFreeStreamPlace();
    void moveStreamToEnd();
    // Keeps the file at least as long as the window, so that the end of the file lies beyond the bytes
    // of every window placed in it.
    void coverWindow();

    Orv::CPtr<IFilePlaceControler> m_controler;
    Orv::CBaseFile* m_file;
    long long m_start;
    long long m_size;
    long long m_position = 0;
};

// A window as a pull stream, read from the window's own position. It is named by the place being read
// when it was made (CDamagePlace: "in object 13 0 at offset 456", else "in FILE"), which the reports of
// damaged data in it give.
class CPartOfFileReadStream : public CFileReadStream
{
public:
    explicit CPartOfFileReadStream(CPartOfFile& window);

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override { return m_name; }

private:
    CPartOfFile& m_window;
    Orv::CUnicodeString m_name;
};

} // namespace Pagewright
