#pragma once

// Records of any length in a private temporary file. The store under the objects cache.

#include "Orv/Array.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

#include <memory>

namespace Pagewright
{

class CFileMicrosoftAntivirusNoPanic;

// Records of any length kept in fixed-size pages of a private temporary file. Each page starts with
// three little-endian 32-bit fields (next page of the record or -1, data bytes used, the record's length
// on its first page or -1), then the used data bytes. A record's number is that of its first page;
// page numbers start at 1. Freed pages are reused last in, first out; the file never shrinks.
//
// The file is made for its owner only, scrambled on disk, and has no name in the folder once open
// (CFileMicrosoftAntivirusNoPanic::CreateTemporary), so it goes with the store even when the process
// dies.
class CFileDataStorage
{
public:
    explicit CFileDataStorage(int pageSize);
    CFileDataStorage(const CFileDataStorage&) = delete;
    CFileDataStorage& operator=(const CFileDataStorage&) = delete;
    ~CFileDataStorage();

    // Stores at least one byte; answers the record's number.
    int WriteRecord(const unsigned char* bytes, int length);
    // Replaces the array's contents by the record's bytes.
    void ReadRecord(int record, Orv::CArray<unsigned char>& bytes) const;
    // Gives the record's pages back for reuse; freeing a record twice is an internal error.
    void FreeRecord(int record);

    // The path the file was made under (empty before the first record); the name is gone from the
    // folder once the file is open.
    const Orv::CUnicodeString& GetPath() const { return m_path; }
    int GetPageSize() const { return m_pageSize; }
    int GetPageDataSize() const { return m_pageDataSize; }

private:
    static constexpr int pageHeaderSize = 12;
    static constexpr int growthStep = 5;

    struct CPage
    {
        int number = 0;
        int next = -1;
        int used = 0;
        int recordLength = -1;
        Orv::CArray<unsigned char, Orv::RuntimeHeap> data;
    };

    void createFile();
    int takeFreePage();
    void writePage(const CPage& page);
    // Reads the header of a page of a live record; with data, also its used bytes.
    void readPage(int number, CPage& page, bool withData) const;
    void checkLivePage(int number) const;

    Orv::CUnicodeString m_path;
    int m_pageSize;
    int m_pageDataSize;
    std::unique_ptr<CFileMicrosoftAntivirusNoPanic> m_file;
    Orv::CArray<int, Orv::RuntimeHeap> m_freePages;
    // Per page number, whether the page is on the free list.
    Orv::CArray<bool, Orv::RuntimeHeap> m_isFree;
    int m_highestPage = 0;
};

} // namespace Pagewright
