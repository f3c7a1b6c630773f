#include "FileDataStorage.h"

#include "FileMicrosoftAntivirusNoPanic.h"

#include "Orv/Exceptions.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

void putInt(unsigned char* out, int value)
{
    const auto v = static_cast<unsigned>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

int getInt(const unsigned char* in)
{
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v |= unsigned(in[i]) << (8 * i);
    return static_cast<int>(v);
}

} // namespace

CFileDataStorage::CFileDataStorage(int pageSize)
    : m_pageSize(pageSize), m_pageDataSize(pageSize - pageHeaderSize)
{
    if (m_pageDataSize <= 0)
        ORV_INTERNAL_ERROR();
}

CFileDataStorage::~CFileDataStorage() = default;

void CFileDataStorage::createFile()
{
    m_file = CFileMicrosoftAntivirusNoPanic::CreateTemporary(
        L"fileChunksFile", Orv::CFile::modeReadWrite | Orv::CFile::shareExclusive);
    m_path = m_file->GetFileName();
}

int CFileDataStorage::takeFreePage()
{
    if (m_freePages.IsEmpty())
    {
        m_file->SetLength(m_file->GetLength() + static_cast<long long>(growthStep) * m_pageSize);
        for (int i = 0; i < growthStep; ++i)
        {
            m_freePages.Add(++m_highestPage);
            m_isFree.SetSize(m_highestPage + 1);
            m_isFree[m_highestPage] = true;
        }
    }
    if (m_freePages.IsEmpty())
        ORV_INTERNAL_ERROR();
    const int last = m_freePages.GetSize() - 1;
    const int number = m_freePages[last];
    m_freePages.RemoveAt(last);
    m_isFree[number] = false;
    return number;
}

void CFileDataStorage::writePage(const CPage& page)
{
    if (page.next == page.number || page.used < 1 || page.used > m_pageDataSize)
        ORV_INTERNAL_ERROR();
    Orv::CArray<unsigned char, Orv::RuntimeHeap> out;
    out.SetSize(pageHeaderSize + page.used);
    putInt(out.GetData(), page.next);
    putInt(out.GetData() + 4, page.used);
    putInt(out.GetData() + 8, page.recordLength);
    std::copy_n(page.data.GetData(), page.used, out.GetData() + pageHeaderSize);
    m_file->Seek(static_cast<long long>(page.number) * m_pageSize, Orv::CBaseFile::begin);
    m_file->Write(out.GetData(), out.GetSize());
}

void CFileDataStorage::checkLivePage(int number) const
{
    if (number < 1 || number > m_highestPage || m_isFree[number])
        ORV_INTERNAL_ERROR();
}

void CFileDataStorage::readPage(int number, CPage& page, bool withData) const
{
    checkLivePage(number);
    m_file->Seek(static_cast<long long>(number) * m_pageSize, Orv::CBaseFile::begin);
    unsigned char header[pageHeaderSize];
    if (m_file->Read(header, pageHeaderSize) != pageHeaderSize)
        Orv::ThrowFileException(Orv::CFileException::endOfFile, m_file->GetFileName());
    page.number = number;
    page.next = getInt(header);
    page.used = getInt(header + 4);
    page.recordLength = getInt(header + 8);
    if (page.used < 1 || page.used > m_pageDataSize)
        ORV_INTERNAL_ERROR();
    if (!withData)
        return;
    page.data.SetSize(page.used);
    if (m_file->Read(page.data.GetData(), page.used) != page.used)
        Orv::ThrowFileException(Orv::CFileException::endOfFile, m_file->GetFileName());
}

int CFileDataStorage::WriteRecord(const unsigned char* bytes, int length)
{
    if (length <= 0 || bytes == nullptr)
        ORV_INTERNAL_ERROR();
    if (!m_file)
        createFile();

    CPage page;
    page.number = takeFreePage();
    page.recordLength = length;
    const int first = page.number;
    int done = 0;
    for (;;)
    {
        page.used = std::min(length - done, m_pageDataSize);
        page.data.SetSize(0);
        page.data.Append(bytes + done, page.used);
        done += page.used;
        if (done == length)
            break;
        page.next = takeFreePage();
        writePage(page);
        page.number = page.next;
        page.recordLength = -1;
    }
    page.next = -1;
    writePage(page);
    return first;
}

void CFileDataStorage::ReadRecord(int record, Orv::CArray<unsigned char>& bytes) const
{
    if (!m_file)
        ORV_INTERNAL_ERROR();
    CPage page;
    readPage(record, page, true);
    const int length = page.recordLength;
    if (length < 1)
        ORV_INTERNAL_ERROR();
    bytes.SetSize(length);
    int done = 0;
    for (;;)
    {
        // Every page but the last is full and every page adds a byte, so a damaged chain that loops
        // runs past the length and stops here.
        if (page.used > length - done || (page.next != -1 && page.used != m_pageDataSize))
            ORV_INTERNAL_ERROR();
        std::copy_n(page.data.GetData(), page.used, bytes.GetData() + done);
        done += page.used;
        if (page.next == -1)
            break;
        readPage(page.next, page, true);
    }
    if (done != length)
        ORV_INTERNAL_ERROR();
}

void CFileDataStorage::FreeRecord(int record)
{
    if (!m_file)
        ORV_INTERNAL_ERROR();
    CPage page;
    int next = record;
    while (next != -1)
    {
        // A page already freed (a second free, or a chain that loops) stops the walk.
        readPage(next, page, false);
        m_freePages.Add(next);
        m_isFree[next] = true;
        next = page.next;
    }
}

} // namespace Pagewright
