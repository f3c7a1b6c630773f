/*
 * Converts bytes to Base64 text and back, using a decoding table that the constructor fills from
 * the alphabet. Encode and Decode go through file objects in groups of three bytes and four
 * characters, and treat the last group apart because it may be short or padded. IsEncodedString
 * applies the same acceptance rules without producing bytes. The free functions wrap a coder with
 * the standard alphabet and "=" around strings and memory files.
 */
#include "Base64Coder.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

namespace OrvExt
{

const Orv::CError ERR_TOOLS_BASE64_INVALID_TEXT("ERR_TOOLS_BASE64_INVALID_TEXT");

namespace
{

constexpr char mimeBase64Symbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks bytes that are not in the alphabet. It cannot be mistaken for a symbol's value, which is 0
// to 63.
constexpr unsigned char outside = 255;

} // namespace

const Orv::CString CBase64Coder::mimeBase64Alphabet(mimeBase64Symbols);

CBase64Coder::CBase64Coder(const Orv::CString& alphabet, char padding)
    : m_alphabet(alphabet), m_padding(padding)
{
    generateDecodingTable();
}

void CBase64Coder::generateDecodingTable()
{
    if (m_alphabet.GetLength() != 64)
        ORV_INTERNAL_ERROR();
    for (unsigned char& entry : m_decoding)
        entry = outside;
    for (int i = 0; i < 64; ++i)
    {
        unsigned char& entry = m_decoding[static_cast<unsigned char>(m_alphabet[i])];
        // An entry that is already filled means the alphabet repeats a character, so decoding
        // would be ambiguous.
        if (entry != outside)
            ORV_INTERNAL_ERROR();
        entry = static_cast<unsigned char>(i);
    }
    // Padding inside the alphabet could not be told from data. This check needs the filled table.
    if (m_padding != 0 && value(m_padding) != outside)
        ORV_INTERNAL_ERROR();
}

Orv::CString CBase64Coder::Encode(Orv::CBaseFile& file) const
{
    const long long length = file.GetLength();
    if (length >= (1LL << 31))
        ORV_INTERNAL_ERROR();
    const int count = static_cast<int>(length);
    const int groups = count / 3;
    const int rest = count % 3;
    Orv::CString result;
    // Reserves four characters for a short last group even without padding; n counts those really
    // written. Four bytes reserve 8 characters, of which 6 are used when there is no padding.
    char* out = result.GetBufferSetLength((groups + (rest != 0)) * 4);
    int n = 0;
    const auto emit = [&](unsigned v, int characters)
    {
        // Takes six bits at a time from the top of a 24-bit value: 0x4D616E starts with 19, which
        // is "T" in the standard alphabet.
        for (int k = 0; k < characters; ++k)
            out[n++] = m_alphabet[static_cast<int>(v >> (18 - 6 * k) & 63)];
    };
    unsigned char b[3];
    for (int g = 0; g < groups; ++g)
    {
        if (file.Read(b, 3) != 3)
            ORV_INTERNAL_ERROR();
        emit(unsigned(b[0]) << 16 | unsigned(b[1]) << 8 | b[2], 4);
    }
    if (rest != 0)
    {
        // With one byte left, b[1] would otherwise be stale or unset and leak into the second
        // character. The single byte 0x4D gives 19 and 16, so "TQ==" with padding.
        b[1] = 0;
        if (file.Read(b, rest) != rest)
            ORV_INTERNAL_ERROR();
        emit(unsigned(b[0]) << 16 | unsigned(b[1]) << 8, rest + 1);
        if (m_padding != 0)
            for (int k = rest + 1; k < 4; ++k)
                out[n++] = m_padding;
    }
    return Orv::CString(out, n);
}

bool CBase64Coder::Decode(const Orv::CString& text, Orv::CBaseFile& file) const
{
    const int n = text.GetLength();
    // Padded text comes in whole groups of four. Without padding a remainder of 1 is impossible,
    // since one character carries six bits, less than a byte.
    if (n % 4 != 0 && (m_padding != 0 || n % 4 == 1))
        return false;
    if (n == 0)
        return true;
    // The last group is never empty: it starts at 4 both for 8 characters and for 6.
    const int lastStart = (n - 1) / 4 * 4;
    for (int g = 0; g < lastStart; g += 4)
    {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k)
        {
            const int c = value(text[g + k]);
            // Padding is also outside the alphabet, so it is refused in every group before the
            // last.
            if (c == outside)
                return false;
            v = v << 6 | unsigned(c);
        }
        const unsigned char bytes[3] = {static_cast<unsigned char>(v >> 16),
                                        static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        file.Write(bytes, 3);
    }
    int characters = n - lastStart;
    if (m_padding != 0)
    {
        // Padding in the third place requires it in the fourth as well, and leaves two characters
        // of data.
        if (text[lastStart + 2] == m_padding)
        {
            if (text[lastStart + 3] != m_padding)
                return false;
            characters = 2;
        }
        else if (text[lastStart + 3] == m_padding)
            characters = 3;
    }
    unsigned v = 0;
    for (int k = 0; k < characters; ++k)
    {
        const int c = value(text[lastStart + k]);
        if (c == outside)
            return false;
        v |= unsigned(c) << (18 - 6 * k);
    }
    const unsigned char bytes[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v)};
    // Two characters hold one byte, three hold two, four hold three.
    file.Write(bytes, characters - 1);
    return true;
}

bool CBase64Coder::IsEncodedString(const Orv::CString& text) const
{
    int n = text.GetLength();
    if (n == 0)
        return true;
    if (n % 4 != 0 && (m_padding != 0 || n % 4 == 1))
        return false;
    if (m_padding != 0)
    {
        if (text[n - 1] == m_padding)
            --n;
        // A remainder of 3 shows that one padding character has just been dropped, so at most two
        // are removed. Any further one fails the table check below.
        if (text[n - 1] == m_padding && n % 4 == 3)
            --n;
    }
    for (int i = 0; i < n; ++i)
        if (value(text[i]) == outside)
            return false;
    return true;
}

Orv::CString EncodeStringAsBase64(const Orv::CString& bytes)
{
    Orv::CMemoryFileEx file(1024);
    file.Write(bytes.c_str(), bytes.GetLength());
    // Encode reads from the current position, which writing has left at the end.
    file.Seek(0, Orv::CBaseFile::begin);
    return CBase64Coder(CBase64Coder::mimeBase64Alphabet, '=').Encode(file);
}

Orv::CString DecodeStringAsBase64(const Orv::CString& text)
{
    Orv::CMemoryFileEx file(1024);
    if (!CBase64Coder(CBase64Coder::mimeBase64Alphabet, '=').Decode(text, file))
        Orv::GenerateCheck(ERR_TOOLS_BASE64_INVALID_TEXT);
    return Orv::CString(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<int>(file.GetLength()));
}

bool IsCorrectBase64EncodedString(const Orv::CString& text)
{
    return CBase64Coder(CBase64Coder::mimeBase64Alphabet, '=').IsEncodedString(text);
}

} // namespace OrvExt
