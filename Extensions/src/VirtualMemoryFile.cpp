/*
 * Keeps a file's bytes in page-file mappings and copies them in and out through a few mapped
 * windows. Regions lie end to end from offset 0, each a whole number of windows long, so a window
 * never crosses from one region into the next. Read and Write split their work at window borders
 * and get each view from window(), while allocate() adds a region when space runs out. Throughout,
 * the position stays within the length and the length within the allocated size.
 */
#include "VirtualMemoryFile.h"

#include "LastError.h"
#include "SystemInformation.h"

#include "Orv/Exceptions.h"
#include "WinEmu/WinEmu.h"

#include <algorithm>
#include <cstring>

namespace
{

long long checkedGranularity()
{
    // The result becomes m_windowSize, which the code divides by, so zero must be refused.
    const int granularity = GetAllocationGranularity();
    if (granularity <= 0)
        ORV_INTERNAL_ERROR();
    return granularity;
}

void checkBuffer(const void* buffer, int size)
{
    if (size < 0 || (buffer == nullptr && size > 0))
        ORV_INTERNAL_ERROR();
}

} // namespace

CVirtualMemoryFile::CVirtualMemoryFile() : m_windowSize(checkedGranularity())
{
}

CVirtualMemoryFile::~CVirtualMemoryFile()
{
    Close();
}

Orv::CUnicodeString CVirtualMemoryFile::GetFileName() const
{
    return L"CVirtualMemoryFile";
}

// Returns the view for a window's offset, mapping it if needed. A later call may unmap that view,
// so callers copy at once and do not keep the pointer.
unsigned char* CVirtualMemoryFile::window(long long offset)
{
    if (offset % m_windowSize != 0)
        ORV_INTERNAL_ERROR();
    for (int i = 0; i < m_windows.GetSize(); ++i)
    {
        if (m_windows[i].Offset == offset)
        {
            // A copy, because RemoveAt takes the entry out of the array before it goes back in at
            // the front.
            const CWindow found = m_windows[i];
            m_windows.RemoveAt(i);
            m_windows.InsertAt(0, found);
            return found.View;
        }
    }
    if (m_windows.GetSize() == MaxWindows)
    {
        const CWindow& last = m_windows[MaxWindows - 1];
        FlushViewOfFile(last.View, static_cast<SIZE_T>(m_windowSize));
        // The bytes stay in the region's mapping, whose handle is still open, and show again when
        // the window is next mapped.
        UnmapViewOfFile(last.View);
        m_windows.RemoveAt(MaxWindows - 1);
    }
    const CRegion* region = nullptr;
    for (const CRegion& r : m_regions)
        if (offset >= r.Start && offset < r.Start + r.Size)
            region = &r;
    if (region == nullptr || (offset - region->Start) % m_windowSize != 0)
        ORV_INTERNAL_ERROR();
    const auto inRegion = static_cast<unsigned long long>(offset - region->Start);
    void* view =
        MapViewOfFile(region->Mapping, FILE_MAP_READ | FILE_MAP_WRITE, static_cast<DWORD>(inRegion >> 32),
                      static_cast<DWORD>(inRegion), static_cast<SIZE_T>(m_windowSize));
    if (view == nullptr)
        RaiseLastError();
    m_windows.InsertAt(0, CWindow{offset, static_cast<unsigned char*>(view)});
    return static_cast<unsigned char*>(view);
}

void CVirtualMemoryFile::allocate(long long bytes)
{
    if (bytes <= 0)
        ORV_INTERNAL_ERROR();
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        RaiseLastError();
    long long size =
        std::min<long long>(m_allocated / 2, static_cast<long long>(status.ullAvailPageFile / 10));
    // Growth is half of what is allocated, at most a tenth of the available page file, but never
    // less than the request. With windows of 65536 bytes, a first write of 100 bytes gives 0, then
    // 100, then 65536 after rounding up.
    size = std::max(size, bytes);
    size = (size + m_windowSize - 1) / m_windowSize * m_windowSize;
    const auto unsignedSize = static_cast<unsigned long long>(size);
    void* mapping =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                           static_cast<DWORD>(unsignedSize >> 32), static_cast<DWORD>(unsignedSize), nullptr);
    if (mapping == nullptr)
        RaiseLastError();
    m_regions.Add(CRegion{m_allocated, size, mapping});
    m_allocated += size;
}

int CVirtualMemoryFile::Read(void* buffer, int size)
{
    checkBuffer(buffer, size);
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < size && m_position < m_length)
    {
        const long long start = m_position / m_windowSize * m_windowSize;
        const long long inWindow = m_position - start;
        // Stops at the buffer's end, the window's end or the file's end, whichever is nearest.
        // With windows of 65536 bytes, 10 bytes from position 65530 are copied as 6 and then 4.
        const int count = static_cast<int>(
            std::min({static_cast<long long>(size - done), m_windowSize - inWindow, m_length - m_position}));
        std::memcpy(out + done, window(start) + inWindow, static_cast<size_t>(count));
        done += count;
        m_position += count;
    }
    return done;
}

void CVirtualMemoryFile::Write(const void* buffer, int size)
{
    checkBuffer(buffer, size);
    const auto* in = static_cast<const unsigned char*>(buffer);
    int done = 0;
    while (done < size)
    {
        const long long start = m_position / m_windowSize * m_windowSize;
        if (start >= m_allocated)
        {
            if (start != m_allocated)
                ORV_INTERNAL_ERROR();
            // Here the position is exactly m_allocated, at the start of a window, so the bytes
            // still to write are all the space needed.
            allocate(size - done);
        }
        const long long inWindow = m_position - start;
        const int count =
            static_cast<int>(std::min(static_cast<long long>(size - done), m_windowSize - inWindow));
        std::memcpy(window(start) + inWindow, in + done, static_cast<size_t>(count));
        done += count;
        m_position += count;
        // Writing inside the file leaves the length alone. It is updated for each piece, so pieces
        // already copied still count if a later window fails.
        m_length = std::max(m_length, m_position);
    }
}

long long CVirtualMemoryFile::Seek(long long offset, int from)
{
    long long target = 0;
    if (!SeekTarget(offset, from, m_position, m_length, target))
        ORV_INTERNAL_ERROR();
    // The file grows first, so that the position never lies beyond the length.
    if (target > m_length)
        SetLength(target);
    m_position = target;
    return m_position;
}

void CVirtualMemoryFile::SetLength(long long length)
{
    if (length < 0)
        ORV_INTERNAL_ERROR();
    if (m_allocated < length)
        allocate(length - m_allocated);
    // Shrinking keeps the regions, which Close frees, and pulls the position back to the new end.
    m_length = length;
    m_position = std::min(m_position, length);
}

void CVirtualMemoryFile::Close()
{
    for (const CWindow& w : m_windows)
        UnmapViewOfFile(w.View);
    m_windows.SetSize(0);
    for (int i = m_regions.GetSize() - 1; i >= 0; --i)
        CloseHandle(m_regions[i].Mapping);
    m_regions.SetSize(0);
    m_length = 0;
    m_position = 0;
    // With no space allocated, the next write starts again with a region at offset 0. A second
    // Close finds both arrays empty and does nothing more.
    m_allocated = 0;
}
