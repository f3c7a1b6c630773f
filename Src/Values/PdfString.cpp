#include "IPdfEncryptor.h"
#include "PdfDocEncoding.h"
#include "PdfValueArchive.h"
#include "PdfValueCreator.h"

#include <cstring>

namespace Pagewright
{

namespace
{

void appendUtf16(Orv::CFastArray<unsigned char, 32>& bytes, unsigned unit)
{
    bytes.Add(static_cast<unsigned char>(unit >> 8));
    bytes.Add(static_cast<unsigned char>(unit & 0xFF));
}

wchar_t zeroAsSpace(unsigned c)
{
    return c == 0 ? L' ' : wchar_t(c);
}

Orv::CUnicodeString decodeUtf16(const unsigned char* bytes, int count)
{
    Orv::CUnicodeString text;
    for (int i = 0; i + 1 < count; i += 2)
    {
        unsigned unit = (unsigned(bytes[i]) << 8) | bytes[i + 1];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < count)
        {
            const unsigned low = (unsigned(bytes[i + 2]) << 8) | bytes[i + 3];
            if (low >= 0xDC00 && low < 0xE000)
            {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        text += zeroAsSpace(unit);
    }
    return text;
}

// Malformed sequences become U+FFFD.
Orv::CUnicodeString decodeUtf8(const unsigned char* bytes, int count)
{
    Orv::CUnicodeString text;
    int i = 0;
    while (i < count)
    {
        const unsigned b = bytes[i];
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        unsigned c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + length <= count;
        for (int k = 1; valid && k < length; ++k)
        {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (bytes[i + k] & 0x3F);
        }
        static const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        text += valid ? zeroAsSpace(c) : wchar_t(0xFFFD);
        i += valid ? length : 1;
    }
    return text;
}

} // namespace

CPdfStringBytes::operator Orv::CFastArray<unsigned char, 32>() const
{
    Orv::CFastArray<unsigned char, 32> bytes;
    bytes.Append(m_data, m_size);
    return bytes;
}

namespace
{
// What an empty string points at.
const unsigned char noBytes[1] = {};
} // namespace

CPdfString::CPdfString(CPdfValueCreator* creator) : m_data(noBytes), m_creator(creator)
{
}

CPdfString::~CPdfString()
{
    if (m_ownsCreator)
        delete m_creator;
}

void CPdfString::Decrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    cipher(encryptor, number, generation, &IPdfEncryptor::Decrypt);
}

void CPdfString::Encrypt(IPdfEncryptor& encryptor, int number, int generation)
{
    cipher(encryptor, number, generation, &IPdfEncryptor::Encrypt);
}

// The cipher runs on a copy on the runtime heap, so that its working buffers stay out of the arena.
void CPdfString::cipher(IPdfEncryptor& encryptor, int number, int generation,
                        void (IPdfEncryptor::*direction)(Orv::CFastArray<unsigned char, 32>&))
{
    encryptor.InitForPDFObj(number, generation);
    Orv::CMemoryManagerSwitcher heap(nullptr);
    Orv::CFastArray<unsigned char, 32> data;
    data.Append(m_data, m_size);
    (encryptor.*direction)(data);
    store(data.GetData(), data.GetSize());
}

CPdfValue* CPdfString::Clone(CPdfValueCreator* creator) const
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    return creator->CreateString(*this);
}

void CPdfString::Serialize(Orv::CArchive& archive)
{
    ValueArchive::SerializeVersion(archive);
    ValueArchive::SerializeFlag(archive, m_unicode);
    if (archive.IsStoring())
    {
        archive.WriteByteArray(m_data, m_size);
        return;
    }
    Orv::CMemoryManagerSwitcher heap(nullptr);
    Orv::CArray<unsigned char> loaded;
    archive.ReadByteArray(loaded);
    store(loaded.GetData(), loaded.GetSize());
}

void CPdfString::GetText(Orv::CArray<unsigned char>& out) const
{
    out.SetSize(0);
    out.Append(m_data, m_size);
}

void CPdfString::GetText(Orv::CFastArray<unsigned char, 32>& out) const
{
    out.SetSize(0);
    out.Append(m_data, m_size);
}

void CPdfString::SetBytes(const unsigned char* bytes, int count)
{
    store(bytes, count);
    m_unicode = false;
}

// Bytes no longer than the present ones overwrite them; longer ones take new room, the old bytes staying
// behind in the arena.
void CPdfString::store(const unsigned char* bytes, int count)
{
    if (count < 0 || (bytes == nullptr && count > 0))
        ORV_INTERNAL_ERROR();
    if (count > m_size)
    {
        unsigned char* room = CPdfValueCreator::Ensure(m_creator, m_ownsCreator).PlaceBytes(size_t(count));
        std::memcpy(room, bytes, size_t(count));
        m_data = room;
    }
    else if (count > 0)
        std::memmove(const_cast<unsigned char*>(m_data), bytes, size_t(count));
    m_size = count;
}

Orv::CUnicodeString CPdfString::GetTextString() const
{
    return bytesToUnicodeString(m_data, m_size);
}

void CPdfString::SetTextString(const Orv::CUnicodeString& text, bool forceUnicode)
{
    Orv::CMemoryManagerSwitcher heap(nullptr);
    Orv::CFastArray<unsigned char, 32> bytes;
    m_unicode = unicodeStringToBytes(text, forceUnicode, bytes);
    store(bytes.GetData(), bytes.GetSize());
}

Orv::CString CPdfString::GetWriteableString(bool asHex) const
{
    return asHex ? createHexString(m_data, m_size) : createAscii7String(m_data, m_size);
}

bool CPdfString::unicodeStringToBytes(const Orv::CUnicodeString& text, bool forceUnicode,
                                      Orv::CFastArray<unsigned char, 32>& bytes)
{
    bytes.SetSize(0);
    if (text.IsEmpty())
        return false;
    if (!forceUnicode)
    {
        bool encodable = true;
        for (int i = 0; i < text.GetLength() && encodable; ++i)
            encodable = UnicodeToPdfDocEncoding(text[i]) >= 0;
        if (encodable)
        {
            for (int i = 0; i < text.GetLength(); ++i)
                bytes.Add(static_cast<unsigned char>(UnicodeToPdfDocEncoding(text[i])));
            return false;
        }
    }
    bytes.Add(0xFE);
    bytes.Add(0xFF);
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = static_cast<unsigned>(text[i]);
        if (c <= 0xFFFF)
            appendUtf16(bytes, c);
        else if (c <= 0x10FFFF)
        {
            appendUtf16(bytes, 0xD800 + ((c - 0x10000) >> 10));
            appendUtf16(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            appendUtf16(bytes, 0xFFFD);
    }
    return true;
}

Orv::CUnicodeString CPdfString::bytesToUnicodeString(const unsigned char* bytes, int count)
{
    if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return count < 4 ? Orv::CUnicodeString() : decodeUtf16(bytes + 2, count - 2);
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return decodeUtf8(bytes + 3, count - 3);
    Orv::CUnicodeString text;
    for (int i = 0; i < count; ++i)
        text += bytes[i] == 0 ? L' ' : PdfDocEncodingToUnicode(bytes[i]);
    return text;
}

Orv::CString CPdfString::createHexString(const unsigned char* bytes, int count)
{
    static const char digits[] = "0123456789ABCDEF";
    Orv::CString out("<");
    for (int i = 0; i < count; ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    out += '>';
    return out;
}

Orv::CString CPdfString::createAscii7String(const unsigned char* bytes, int count)
{
    Orv::CString out("(");
    for (int i = 0; i < count; ++i)
    {
        const unsigned char b = bytes[i];
        const char* escape = b == '\\'  ? "\\\\"
                             : b == '(' ? "\\("
                             : b == ')' ? "\\)"
                             : b == 8   ? "\\b"
                             : b == 9   ? "\\t"
                             : b == 10  ? "\\n"
                             : b == 12  ? "\\f"
                             : b == 13  ? "\\r"
                                        : nullptr;
        if (escape != nullptr)
            out += escape;
        else if (b >= 32 && b <= 127)
            out += char(b);
        else
        {
            // Three digits when an octal digit follows, so that it is not read as part of the escape.
            const bool octalNext = i + 1 < count && bytes[i + 1] >= '0' && bytes[i + 1] <= '7';
            out += '\\';
            if (octalNext || b >= 64)
                out += char('0' + (b >> 6));
            if (octalNext || b >= 8)
                out += char('0' + ((b >> 3) & 7));
            out += char('0' + (b & 7));
        }
    }
    out += ')';
    return out;
}

bool CPdfString::isReallyUnicode(const Orv::CUnicodeString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned>(text[i]) >= 128)
            return true;
    return false;
}

} // namespace Pagewright
