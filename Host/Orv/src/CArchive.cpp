#include "Orv/Archive.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Messages.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Orv
{

static_assert(std::endian::native == std::endian::little, "the archive copies values as they lie in memory");

namespace
{

constexpr int smallValueEscape = 0xFF;
// The flag that marks an object record's class name (it keeps the first small value from being -1).
constexpr unsigned objectNameFlag = 0x80000000u;
// Length-prefixed data is read in steps of this size.
constexpr int readStep = 65536;

} // namespace

CArchive::CArchive(CBaseFile* file, TDirection direction, int bufferSize)
    : m_file(file), m_direction(direction)
{
    if (file == nullptr || (direction != load && direction != store) || bufferSize <= 0)
        ORV_INTERNAL_ERROR();
    m_buffer.SetSize(bufferSize);
}

CArchive::~CArchive()
{
    if (m_file == nullptr || !IsStoring() || m_used == 0)
        return;
    try
    {
        WriteBuffer_();
    }
    catch (CException* e)
    {
        Warning(e);
        e->Delete();
    }
}

CUnicodeString CArchive::GetName() const
{
    return m_file != nullptr ? m_file->GetFileName() : CUnicodeString();
}

void CArchive::BadArchive_() const
{
    GenerateCheck(ERR_BAD_ARCHIVE, GetName());
}

void CArchive::CheckStoring_() const
{
    if (m_file == nullptr || !IsStoring())
        ORV_INTERNAL_ERROR();
}

void CArchive::CheckLoading_() const
{
    if (m_file == nullptr || !IsLoading())
        ORV_INTERNAL_ERROR();
}

void CArchive::WriteBuffer_()
{
    const int count = m_used;
    // The bytes are dropped even when the write fails: the failure is raised once, here, and a
    // destructor that found them again would only report it a second time.
    m_used = 0;
    if (count > 0)
        m_file->Write(m_buffer.GetData(), count);
}

bool CArchive::FillBuffer_()
{
    m_next = 0;
    m_used = 0;
    m_used = m_file->Read(m_buffer.GetData(), m_buffer.GetSize());
    return m_used > 0;
}

void CArchive::Flush()
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    if (IsStoring())
        WriteBuffer_();
}

void CArchive::Close()
{
    Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_used = 0;
    m_next = 0;
    m_file = nullptr;
}

long long CArchive::GetPosition() const
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    const long long position = m_file->GetPosition();
    return IsStoring() ? position + m_used : position - (m_used - m_next);
}

long long CArchive::Seek(long long offset, int origin)
{
    if (m_file == nullptr)
        ORV_INTERNAL_ERROR();
    if (IsStoring())
    {
        WriteBuffer_();
        return m_file->Seek(offset, origin);
    }
    // The file stands after the bytes read ahead; a relative seek counts from the logical position.
    const int readAhead = m_used - m_next;
    m_next = m_used = 0;
    if (origin == CBaseFile::current && readAhead > 0)
        offset -= readAhead;
    return m_file->Seek(offset, origin);
}

void CArchive::Write(const void* data, int count)
{
    CheckStoring_();
    if (count < 0 || (data == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    if (count == 0)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const int capacity = m_buffer.GetSize();
    if (count <= capacity - m_used)
    {
        std::memcpy(m_buffer.GetData() + m_used, bytes, static_cast<size_t>(count));
        m_used += count;
        return;
    }
    // Fill the buffer up, write it, and send whole buffers' worth straight to the file.
    const int first = capacity - m_used;
    std::memcpy(m_buffer.GetData() + m_used, bytes, static_cast<size_t>(first));
    m_used = capacity;
    WriteBuffer_();
    bytes += first;
    count -= first;
    if (count >= capacity)
    {
        m_file->Write(bytes, count);
        return;
    }
    std::memcpy(m_buffer.GetData(), bytes, static_cast<size_t>(count));
    m_used = count;
}

int CArchive::Read(void* buffer, int count)
{
    CheckLoading_();
    if (count < 0 || (buffer == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int total = 0;
    while (total < count)
    {
        if (m_next == m_used)
        {
            // A large rest goes straight from the file.
            if (count - total >= m_buffer.GetSize())
            {
                const int got = m_file->Read(out + total, count - total);
                total += got;
                break;
            }
            if (!FillBuffer_())
                break;
        }
        const int n = std::min(count - total, m_used - m_next);
        std::memcpy(out + total, m_buffer.GetData() + m_next, static_cast<size_t>(n));
        m_next += n;
        total += n;
    }
    return total;
}

void CArchive::ReadExact(void* buffer, int count)
{
    if (Read(buffer, count) != count)
        BadArchive_();
}

template <class T>
void CArchive::WriteFixed_(T value)
{
    CheckStoring_();
    if (m_buffer.GetSize() - m_used >= static_cast<int>(sizeof(T)))
    {
        std::memcpy(m_buffer.GetData() + m_used, &value, sizeof(T));
        m_used += static_cast<int>(sizeof(T));
        return;
    }
    Write(&value, sizeof(T));
}

template <class T>
T CArchive::ReadFixed_()
{
    CheckLoading_();
    T value;
    if (m_used - m_next >= static_cast<int>(sizeof(T)))
    {
        std::memcpy(&value, m_buffer.GetData() + m_next, sizeof(T));
        m_next += static_cast<int>(sizeof(T));
        return value;
    }
    ReadExact(&value, sizeof(T));
    return value;
}

void CArchive::WriteSmallValue(int value)
{
    if (value >= 0 && value < smallValueEscape)
        return WriteFixed_(static_cast<unsigned char>(value));
    WriteFixed_(static_cast<unsigned char>(smallValueEscape));
    WriteFixed_(value);
}

int CArchive::ReadSmallValue()
{
    const unsigned char first = ReadFixed_<unsigned char>();
    return first != smallValueEscape ? first : ReadFixed_<int>();
}

template <class Grow>
void CArchive::ReadGrowing_(int count, Grow grow)
{
    if (count < 0)
        BadArchive_();
    for (int done = 0; done < count;)
    {
        const int step = std::min(count - done, readStep);
        ReadExact(grow(done + step) + done, step);
        done += step;
    }
}

void CArchive::ReadCounted_(CString& out, int count)
{
    out.Empty();
    ReadGrowing_(count, [&out](int size) { return out.GetBufferSetLength(size); });
}

void CArchive::ReadCounted_(CArray<unsigned char>& out, int count)
{
    out.SetSize(0);
    ReadGrowing_(count,
                 [&out](int size)
                 {
                     out.SetSize(size);
                     return out.GetData();
                 });
}

void CArchive::WriteByteArray(const void* data, int count)
{
    if (count < 0)
        ORV_INTERNAL_ERROR();
    WriteFixed_(count);
    Write(data, count);
}

void CArchive::ReadByteArray(CArray<unsigned char>& bytes)
{
    ReadCounted_(bytes, ReadFixed_<int>());
}

void CArchive::WriteExternalName(const CUnicodeString& name, unsigned flags)
{
    CheckStoring_();
    const CString bytes = UnicodeToMultiByte(name, 65001);
    if (static_cast<unsigned>(bytes.GetLength()) >= 0x7FFFFFFFu)
        ORV_INTERNAL_ERROR();
    WriteSmallValue(static_cast<int>(flags | static_cast<unsigned>(bytes.GetLength())));
    Write(bytes.c_str(), bytes.GetLength());
}

CUnicodeString CArchive::ReadExternalName(int first)
{
    CheckLoading_();
    CString bytes;
    ReadCounted_(bytes, first);
    return MultiByteToUnicode(bytes, 65001);
}

void CArchive::WriteObject(const IObject* object)
{
    CheckStoring_();
    CUnicodeString name;
    if (object != nullptr)
    {
        name = GetObjectClassName(object);
        if (name.IsEmpty())
            ORV_INTERNAL_ERROR();
    }
    WriteExternalName(name, objectNameFlag);
    if (object != nullptr)
        const_cast<IObject*>(object)->Serialize(*this);
}

CPtr<IObject> CArchive::ReadObject()
{
    return ReadObject(nullptr);
}

CPtr<IObject> CArchive::ReadObject(bool (*accept)(const CUnicodeString& name))
{
    CheckLoading_();
    const unsigned first = static_cast<unsigned>(ReadSmallValue());
    if ((first & objectNameFlag) == 0 || first == 0xFFFFFFFFu)
        BadArchive_();
    const CUnicodeString name = ReadExternalName(static_cast<int>(first & ~objectNameFlag));
    if (name.IsEmpty())
        return nullptr;
    if (accept != nullptr && !accept(name))
        BadArchive_();
    CPtr<IObject> object = IsRegisteredClassName(name) ? DoCreateObject(name) : nullptr;
    if (!object)
        GenerateCheck(ERR_BAD_ARCHIVE_VERSION, GetName());
    object->Serialize(*this);
    return object;
}

bool CArchive::ReadString(CString& line)
{
    CheckLoading_();
    line.Empty();
    bool any = false;
    for (;;)
    {
        if (m_next == m_used && !FillBuffer_())
            return any;
        any = true;
        const unsigned char* start = m_buffer.GetData() + m_next;
        const unsigned char* stop = start;
        const unsigned char* limit = m_buffer.GetData() + m_used;
        while (stop < limit && *stop != '\n' && *stop != '\r')
            ++stop;
        line.Append(reinterpret_cast<const char*>(start), static_cast<int>(stop - start));
        m_next += static_cast<int>(stop - start);
        if (stop == limit)
            continue;
        const unsigned char end = *stop;
        ++m_next;
        if (end == '\r' && (m_next < m_used || FillBuffer_()) && m_buffer[m_next] == '\n')
            ++m_next;
        return true;
    }
}

CArchive& CArchive::operator<<(bool v)
{
    WriteFixed_(static_cast<unsigned char>(v ? 1 : 0));
    return *this;
}

#define ORV_ARCHIVE_FIXED(T)                                                                                 \
    CArchive& CArchive::operator<<(T v)                                                                      \
    {                                                                                                        \
        WriteFixed_(v);                                                                                      \
        return *this;                                                                                        \
    }                                                                                                        \
    CArchive& CArchive::operator>>(T& v)                                                                     \
    {                                                                                                        \
        v = ReadFixed_<T>();                                                                                 \
        return *this;                                                                                        \
    }

ORV_ARCHIVE_FIXED(char)
ORV_ARCHIVE_FIXED(signed char)
ORV_ARCHIVE_FIXED(unsigned char)
ORV_ARCHIVE_FIXED(short)
ORV_ARCHIVE_FIXED(unsigned short)
ORV_ARCHIVE_FIXED(int)
ORV_ARCHIVE_FIXED(unsigned)
ORV_ARCHIVE_FIXED(long long)
ORV_ARCHIVE_FIXED(unsigned long long)
ORV_ARCHIVE_FIXED(float)
ORV_ARCHIVE_FIXED(double)

#undef ORV_ARCHIVE_FIXED

CArchive& CArchive::operator>>(bool& v)
{
    const unsigned char byte = ReadFixed_<unsigned char>();
    if (byte > 1)
        BadArchive_();
    v = byte == 1;
    return *this;
}

CArchive& CArchive::operator<<(const CString& v)
{
    WriteSmallValue(v.GetLength());
    Write(v.c_str(), v.GetLength());
    return *this;
}

CArchive& CArchive::operator>>(CString& v)
{
    ReadCounted_(v, ReadSmallValue());
    return *this;
}

CArchive& CArchive::operator<<(const CUnicodeString& v)
{
    return *this << UnicodeToMultiByte(v, 65001);
}

CArchive& CArchive::operator>>(CUnicodeString& v)
{
    CString bytes;
    *this >> bytes;
    v = MultiByteToUnicode(bytes, 65001);
    return *this;
}

} // namespace Orv
