/*
 * Loads a Type 1 font in segmented or plain form into three segments: the cleartext, the decrypted
 * private part and the trailer. Names, encoding and glyph lists are read from these bytes on
 * demand, and the editing methods cut or replace ranges in them and keep the segment lengths
 * right. A file or bytes come first, then Read, then queries and edits, and at last one single
 * output. Entries found by the readers are offsets and views into a segment, so they must not be
 * used after that segment has changed.
 */
#include "PFBFileParser.h"

#include "ClassRegistration.h"
#include "OutsideModule.h"
#include "PdfErrors.h"

#include "AdobeSupport/PostscriptNames.h"
#include "Fonts/FontFile.h"
#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Pagewright
{

namespace
{

// The starting keys of two layers: the first covers the whole private part, the second each
// charstring inside it.
constexpr uint16_t EexecKey = 55665;
constexpr uint16_t CharStringKey = 4330;
// Also the largest size that readPlain accepts, since the arrays count their bytes in int.
constexpr int WholeFile = 0x7FFFFFFF;
constexpr unsigned char SegmentText = 1;
constexpr unsigned char SegmentBinary = 2;
constexpr unsigned char SegmentEnd = 3;

// These names carry the slash because entry names are compared as they stand in the font.
const std::string_view NotdefName = "/.notdef";
const std::string_view SpaceName = "/space";

// The whole token must be a decimal number: "12" is accepted, while "12a", "+12" and a number too
// large for int are refused. After a refusal the value may already have been changed, as with
// "12a".
bool toInt(std::string_view token, int& value)
{
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size();
}

bool isHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(unsigned char c)
{
    // Expects a hexadecimal digit. Setting bit 0x20 folds capitals to small letters, so 'F'
    // becomes 'f' and gives 15.
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool isDelimiter(unsigned char c)
{
    return std::string_view("()<>[]{}/%").find(char(c)) != std::string_view::npos;
}

// Each byte is XORed with the high byte of the key; with the starting key 55665 that is 217 for
// the first byte. The key then moves on by the encrypted byte, so decryption has to start at the
// first byte and leave none out.
uint16_t decryptBytes(unsigned char* bytes, int count, uint16_t key)
{
    for (int i = 0; i < count; ++i)
    {
        // The encrypted byte is kept because the line below overwrites it and the next key depends
        // on it.
        const unsigned char c = bytes[i];
        bytes[i] = c ^ (key >> 8);
        key = uint16_t((c + key) * 52845u + 22719u);
    }
    return key;
}

void encryptBytes(unsigned char* bytes, int count, uint16_t key)
{
    for (int i = 0; i < count; ++i)
    {
        // The mirror of decryptBytes: here the encrypted byte is the result of the XOR, and it is
        // again the one that moves the key on.
        const unsigned char c = bytes[i] ^ (key >> 8);
        bytes[i] = c;
        key = uint16_t((c + key) * 52845u + 22719u);
    }
}

Orv::CPtr<Fonts::IPostscriptNames> glyphNames()
{
    return CreateOutsideModule<Fonts::IPostscriptNames>(L"FontSupport.PostscriptNames");
}

// The operators of a charstring that matter for its components: callsubr runs a subroutine, seac names
// the standard codes of a base and an accent glyph.
struct CCharStringScan
{
    // Decrypted charstrings, indexed by subroutine number. It is a reference, so the subroutines
    // must outlive the scan.
    const std::vector<std::vector<unsigned char>>& Subrs;
    std::vector<int> Components; // standard codes
    int Depth = 0;
    // Set once the components are found; it ends the loops of all nested calls.
    bool Done = false;

    // Steps through the bytes as a small interpreter that keeps only the operands. It draws
    // nothing and follows calls just to reach a seac operator.
    void Run(const unsigned char* p, int size)
    {
        // Type 1 interpreters allow ten nested subroutine calls.
        if (Depth >= 10 || Done)
            return;
        ++Depth;
        long stack[24];
        int top = 0;
        for (int i = 0; i < size && !Done;)
        {
            const unsigned char v = p[i++];
            long number = 0;
            bool isNumber = true;
            // One byte holds -107 to 107: 139 is 0, 32 is -107 and 246 is 107.
            if (v >= 32 && v <= 246)
                number = long(v) - 139;
            else if (v >= 247 && v <= 254 && i < size)
            {
                const long w = p[i++];
                // Two bytes hold the next range on both sides: 247 and 0 give 108, 250 and 255
                // give 1131, 251 and 0 give -108, 254 and 255 give -1131.
                number = v <= 250 ? (long(v) - 247) * 256 + w + 108 : -(long(v) - 251) * 256 - w - 108;
            }
            else if (v == 255 && size - i >= 4)
            {
                // Four bytes, highest first, read as a signed 32-bit number.
                number = long(int32_t(uint32_t(p[i]) << 24 | uint32_t(p[i + 1]) << 16 |
                                      uint32_t(p[i + 2]) << 8 | uint32_t(p[i + 3])));
                i += 4;
            }
            else
                isNumber = false;
            if (isNumber)
            {
                // Operands beyond the 24 places are dropped, so the array is not overrun.
                if (top < 24)
                    stack[top++] = number;
                continue;
            }
            if (v == 12 && i < size && p[i] == 6 && top >= 2) // seac: asb adx ady bchar achar
            {
                // The last two operands are the codes: with 0 10 20 65 193 on the stack, 65 and
                // 193 are stored, which are A and grave in the standard encoding.
                Components.push_back(int(stack[top - 2]));
                Components.push_back(int(stack[top - 1]));
                Done = true;
            }
            else if (v == 10 && top >= 1) // callsubr
            {
                // The subroutine number is the top operand. The operands below it stay for the
                // code that follows, and a number without a subroutine is passed over.
                const long index = stack[--top];
                if (index >= 0 && size_t(index) < Subrs.size())
                    Run(Subrs[size_t(index)].data(), int(Subrs[size_t(index)].size()));
                continue;
            }
            else if (v == 11 || v == 14) // return, endchar
                break;
            // Operators that begin with 12 take two bytes; without this step the second one would
            // be read as an operator or number of its own.
            if (v == 12)
                ++i;
            // The other operators use up their operands, so the next one starts with an empty
            // stack.
            top = 0;
        }
        --Depth;
    }
};

} // namespace

CPFBFileParser::CPFBFileParser() = default;

// Opens the file without reading the font; the segments are filled by Read.
CPFBFileParser::CPFBFileParser(const Orv::CUnicodeString& path)
    : m_file(new Orv::CFile(path, Orv::CFile::modeRead | Orv::CFile::shareDenyWrite)), m_openedByPath(true)
{
}

CPFBFileParser::CPFBFileParser(const Orv::CArray<unsigned char>& bytes, const Orv::CUnicodeString& path)
{
    Init(bytes, path);
}

CPFBFileParser::~CPFBFileParser() = default;

// Copies the bytes into a file in memory, so the caller's array is not needed afterwards. The path
// serves for error reports only, and output is allowed again.
void CPFBFileParser::Init(const Orv::CArray<unsigned char>& bytes, const Orv::CUnicodeString& path)
{
    if (bytes.IsEmpty())
        ORV_INTERNAL_ERROR();
    auto file = std::make_unique<Orv::CMemoryFile>();
    file->Write(bytes.GetData(), bytes.GetSize());
    m_file = std::move(file);
    m_openedByPath = false;
    m_written = false;
    m_path = path;
}

// A font from memory reports the path given with its bytes, since its file has no name of its own.
Orv::CUnicodeString CPFBFileParser::fontPath() const
{
    return m_openedByPath ? m_file->GetFileName() : m_path;
}

// Reports the font as unsupported. The callers rely on this not returning: the code after their
// checks uses offsets that are valid only if the check passed.
void CPFBFileParser::parserCheck() const
{
    Orv::GenerateCheck(ERR_PAGEWRIGHT_UNSUPPORTED_FONT, fontPath());
}

// Stores the size in bytes 2 to 5 of the header, lowest byte first: 0x12345 becomes 45 23 01 00.
// Write puts the header out as it stands, so this has to follow every change of a segment's size.
void CPFBFileParser::setLength(int segment)
{
    const uint32_t size = uint32_t(m_segments[segment].Bytes.GetSize());
    for (int i = 0; i < 4; ++i)
        m_segments[segment].Header[2 + i] = static_cast<unsigned char>(size >> (8 * i));
}

// Reads the font from the range start to end of the file; WholeFile as the end means the file's
// length. Given lengths describe segments that follow each other without headers.
void CPFBFileParser::Read(int start, int end, const Orv::CFastArray<int, 3>* lengths)
{
    if (!m_file)
        ORV_INTERNAL_ERROR();
    // Clears what an earlier Read left, since the segments are appended to. Type 0 marks a segment
    // that is not filled yet.
    for (CSegment& segment : m_segments)
    {
        segment.Bytes.RemoveAll();
        segment.Header[1] = 0;
    }
    const long long fileLength = m_file->GetLength();
    const long long last = end == WholeFile ? fileLength : end;
    if (start < 0 || start >= fileLength || last > fileLength || last <= start)
        parserCheck();
    m_file->Seek(start, Orv::CBaseFile::begin);
    unsigned char marker = 0;
    // Without given lengths the first byte selects the form: 0x80 begins a segment header,
    // anything else is taken as the plain form.
    if (lengths == nullptr && (m_file->Read(&marker, 1) != 1 || marker != 0x80))
    {
        m_file->Seek(start, Orv::CBaseFile::begin);
        readPlain(last);
    }
    else
    {
        m_file->Seek(start, Orv::CBaseFile::begin);
        readPFB(last, lengths);
        // Needed for this form only: readPlain has already decrypted the private part in order to
        // find its end, and a second pass would garble it.
        decryptPrivatePart();
    }
    // Runs for both forms, because merged and plain segments have no stored length that fits.
    for (int i = 0; i < 3; ++i)
        setLength(i);
}

// Works with one header per round, read from the file or, when lengths are given, made up as text,
// binary, text and end. The rest of the loop is the same for both.
void CPFBFileParser::readPFB(long long end, const Orv::CFastArray<int, 3>* lengths)
{
    if (lengths != nullptr && lengths->GetSize() != 3)
        ORV_INTERNAL_ERROR();
    int stored = -1;
    for (int i = 0;; ++i)
    {
        unsigned char header[6] = {0x80, 0, 0, 0, 0, 0};
        uint32_t length = 0;
        if (lengths == nullptr)
        {
            // The end-of-file marker has no length.
            if (m_file->Read(header, 2) != 2 || header[0] != 0x80 ||
                (header[1] != SegmentEnd && m_file->Read(header + 2, 4) != 4))
                parserCheck();
            length = uint32_t(header[2]) | uint32_t(header[3]) << 8 | uint32_t(header[4]) << 16 |
                     uint32_t(header[5]) << 24;
        }
        else
        {
            header[1] = i == 3 ? SegmentEnd : (i == 1 ? SegmentBinary : SegmentText);
            if (i < 3)
            {
                if ((*lengths)[i] < 0)
                    parserCheck();
                length = uint32_t((*lengths)[i]);
            }
        }
        const unsigned char type = header[1];
        if (type == SegmentEnd)
        {
            // The data must reach the end of the range exactly. With given lengths two bytes may
            // remain, the size of the marker that Write puts at the end.
            const long long position = m_file->GetPosition();
            if (position < end && !(lengths != nullptr && position == end - 2))
                parserCheck();
            break;
        }
        if (type != SegmentText && type != SegmentBinary)
            continue;
        // Some writers split the private part over several binary segments: one run of a type is one
        // segment.
        if (stored < 0 || m_segments[stored].Header[1] != type)
        {
            // Text, binary, binary, text fill the segments 0, 1, 1 and 2; a fourth run has no
            // place and is refused.
            if (++stored > 2)
                parserCheck();
            m_segments[stored].Header[1] = type;
        }
        CByteStream& bytes = m_segments[stored].Bytes;
        const long long left = end - m_file->GetPosition();
        // Compared in 64 bits and before the array grows, so a false length such as 0xFFFFFFFF is
        // refused instead of turning negative in the cast to int.
        if (left < 0 || length > uint64_t(left))
            parserCheck();
        const int old = bytes.GetSize();
        bytes.SetSize(old + int(length));
        if (m_file->Read(bytes.GetData() + old, int(length)) != int(length))
            parserCheck();
    }
    // The cleartext and the private part are required, while the trailer may be missing.
    if (stored < 1 || m_segments[0].Header[1] != SegmentText || m_segments[1].Header[1] != SegmentBinary)
        parserCheck();
    // A missing trailer thus becomes an empty text segment that Write can still put out with a
    // header of type text.
    m_segments[2].Header[1] = SegmentText;
}

// The plain form: cleartext up to "eexec" and its line end, the private part in binary or in hexadecimal
// digits, then the trailer of zeros and "cleartomark". The private part ends after the "closefile" that
// ends its text.
void CPFBFileParser::readPlain(long long end)
{
    // Read has moved the file back to the start of the range, so the position is the font's first
    // byte.
    const long long size = end - m_file->GetPosition();
    if (size > WholeFile)
        parserCheck();
    CByteStream data;
    data.SetSize(int(size));
    if (m_file->Read(data.GetData(), data.GetSize()) != data.GetSize())
        parserCheck();
    const int keyword = data.Find("eexec");
    if (keyword < 0)
        parserCheck();
    // The keyword's line end, or else one blank.
    const unsigned char* bytes = data.GetData();
    // Stands behind the keyword and moves over CR, LF or both; a blank or tab counts only if there
    // was no line end.
    int cut = keyword + 5;
    if (cut < data.GetSize() && bytes[cut] == '\r')
        ++cut;
    if (cut < data.GetSize() && bytes[cut] == '\n')
        ++cut;
    if (cut == keyword + 5 && cut < data.GetSize() && (bytes[cut] == ' ' || bytes[cut] == '\t'))
        ++cut;
    // Something has to separate the keyword from the private part, or its first byte could not be
    // told.
    if (cut == keyword + 5)
        parserCheck();
    m_segments[0].Bytes.Append(bytes, cut);

    // Skips white space for the test of the digits only. The binary form is copied from the cut
    // itself, because an encrypted byte may happen to look like white space.
    int from = cut;
    while (from < data.GetSize() && CByteStream::IsWhiteSpace(bytes[from]))
        ++from;
    // The format demands that the first four encrypted bytes of the binary form are not all
    // hexadecimal digits, so four digits mean the hexadecimal form.
    const bool hex = data.GetSize() - from >= 4 && std::all_of(bytes + from, bytes + from + 4, isHexDigit);
    CByteStream& priv = m_segments[1].Bytes;
    std::vector<int> hexPlaces; // where each byte's digits begin, and where the last ones end
    if (hex)
    {
        int digitsEnd = from;
        // Takes the digits in pairs, with white space allowed between them, and stops at the first
        // other character or at a digit without a partner. The zeros of the trailer are digits too
        // and are decoded along, which is why the places are recorded.
        for (int i = from; i < data.GetSize(); ++i)
        {
            if (CByteStream::IsWhiteSpace(bytes[i]))
                continue;
            int j = i + 1;
            while (j < data.GetSize() && CByteStream::IsWhiteSpace(bytes[j]))
                ++j;
            if (!isHexDigit(bytes[i]) || j >= data.GetSize() || !isHexDigit(bytes[j]))
                break;
            hexPlaces.push_back(i);
            priv.Add(static_cast<unsigned char>(hexValue(bytes[i]) << 4 | hexValue(bytes[j])));
            i = j;
            digitsEnd = j + 1;
        }
        // The additional place makes a private part that uses all decoded bytes valid as an index.
        // For "A1 B2" at offset 10 the places are 10, 13 and 15.
        hexPlaces.push_back(digitsEnd);
    }
    else
        priv.Append(bytes + cut, data.GetSize() - cut);
    // In the binary form the trailer passes through this as well and becomes meaningless there;
    // segment 2 is therefore taken from the source bytes below.
    decryptBytes(priv.GetData(), priv.GetSize(), EexecKey);
    const std::string_view text = priv.View();
    // The last occurrence counts, so the same word earlier in the private text does not cut it
    // short.
    size_t close = text.rfind("closefile");
    if (close == std::string_view::npos)
        parserCheck();
    close += 9;
    if (close < text.size() && text[close] == '\r')
        ++close;
    if (close < text.size() && text[close] == '\n')
        ++close;
    const int privateSize = int(close);
    // Translates the size of the decrypted text back to an offset in the source, directly for
    // binary and through the recorded places for hexadecimal digits.
    const int trailer = hex ? hexPlaces[size_t(privateSize)] : cut + privateSize;
    priv.SetSize(privateSize);
    m_segments[2].Bytes.Append(bytes + trailer, data.GetSize() - trailer);
    m_segments[0].Header[1] = SegmentText;
    m_segments[1].Header[1] = SegmentBinary;
    m_segments[2].Header[1] = SegmentText;
}

void CPFBFileParser::decryptPrivatePart()
{
    const CByteStream& clear = m_segments[0].Bytes;
    const std::string_view text = clear.View();
    // At least one byte follows the keyword, at most its line end of two.
    size_t found = std::string_view::npos;
    // Stops at the first occurrence, so the cleartext has to contain the word only at its end. The
    // 6 leaves room for the byte that must follow the five letters.
    for (size_t p = 0; p + 6 <= text.size() && found == std::string_view::npos; ++p)
        if (text.compare(p, 5, "eexec") == 0)
            found = p;
    if (found == std::string_view::npos || text.size() - (found + 5) > 2)
        parserCheck();
    decript(m_segments[1].Bytes, EexecKey);
}

// Starts with a fresh key, so it has to be given the complete encrypted run.
void CPFBFileParser::decript(CByteStream& bytes, uint16_t key)
{
    decryptBytes(bytes.GetData(), bytes.GetSize(), key);
}

void CPFBFileParser::encript(CByteStream& bytes, uint16_t key)
{
    encryptBytes(bytes.GetData(), bytes.GetSize(), key);
}

// Returns the value between a key of the cleartext and its "def", without the slash of a name or
// the outer parentheses of a string. A missing key or an empty value makes the font unsupported.
// The position, if asked for, is the offset of the value's first byte.
Orv::CString CPFBFileParser::getDictEntry(std::string_view key, int* position) const
{
    const CByteStream& bytes = m_segments[0].Bytes;
    const unsigned char* data = bytes.GetData();
    int at = -1;
    for (int from = 0;; from = at + 1)
    {
        at = bytes.Find(key, from);
        if (at < 0)
            parserCheck();
        const int after = at + int(key.size());
        // The key itself, not a longer name that begins with it.
        if (after < bytes.GetSize() && (CByteStream::IsWhiteSpace(data[after]) || isDelimiter(data[after])))
            break;
    }
    int p = at + int(key.size());
    int valueStart = p;
    while (valueStart < bytes.GetSize() && CByteStream::IsWhiteSpace(data[valueStart]))
        ++valueStart;
    std::string_view value;
    const bool quoted = valueStart < bytes.GetSize() && data[valueStart] == '(';
    if (quoted)
    {
        // A string, with its nested parentheses and escapes.
        int depth = 0;
        int q = valueStart;
        for (; q < bytes.GetSize(); ++q)
        {
            // Steps over the escaped character, so a parenthesis after a backslash does not count.
            // The backslash itself stays in the value.
            if (data[q] == '\\')
                ++q;
            else if (data[q] == '(')
                ++depth;
            else if (data[q] == ')' && --depth == 0)
                break;
        }
        if (q >= bytes.GetSize())
            parserCheck();
        value = bytes.View().substr(size_t(valueStart + 1), size_t(q - valueStart - 1));
        p = q + 1;
        valueStart += 1;
    }
    std::string_view token;
    int tokenStart = p;
    // Looks for the end of the entry, "def" or "readonly def". After a string nothing else may
    // come first; otherwise the tokens passed on the way belong to the value.
    for (;;)
    {
        tokenStart = p;
        if (!bytes.NextToken(p, token))
            parserCheck();
        if (token == "def")
            break;
        if (token == "readonly")
        {
            if (!bytes.NextToken(p, token) || token != "def")
                parserCheck();
            break;
        }
        if (quoted)
            parserCheck();
    }
    if (!quoted)
    {
        while (tokenStart > valueStart && CByteStream::IsWhiteSpace(data[tokenStart - 1]))
            --tokenStart;
        // With "/FontName def" the token begins before the value would, so the length becomes 0
        // and the check below refuses the entry.
        value = bytes.View().substr(size_t(valueStart), size_t(std::max(0, tokenStart - valueStart)));
        if (!value.empty() && value[0] == '/')
        {
            value.remove_prefix(1);
            // Keeps the position in step with the value, which ChangeFontName needs to leave the
            // slash in place.
            ++valueStart;
        }
    }
    if (value.empty())
        parserCheck();
    if (position != nullptr)
        *position = valueStart;
    return Orv::CString(value.data(), int(value.size()));
}

Orv::CString CPFBFileParser::GetFontName() const
{
    return getDictEntry("/FontName");
}

Orv::CString CPFBFileParser::GetFullFontName() const
{
    return getDictEntry("/FullName");
}

// For a font opened by path the face name in a metrics file beside it or in its "pfm" subfolder
// comes first; the font's own entry is used when there is none. Fonts from memory go straight to
// that entry.
Orv::CString CPFBFileParser::GetFontFamilyName() const
{
    if (m_openedByPath)
    {
        const Orv::CUnicodeString path = m_file->GetFileName();
        if (path.IsEmpty())
            ORV_INTERNAL_ERROR();
        const Orv::CUnicodeString name = Orv::FileSystem::GetNameExt(path);
        const int dot = name.ReverseFind(L'.');
        // Only the extension is exchanged: "abc.pfb" leads to "abc.pfm", and a name without a dot
        // gets the extension added.
        const Orv::CUnicodeString metricsName = (dot < 0 ? name : name.Left(dot)) + L".pfm";
        const Orv::CUnicodeString folder = Orv::FileSystem::GetPath(path);
        for (const Orv::CUnicodeString& candidate :
             {Orv::FileSystem::Merge(folder, metricsName),
              Orv::FileSystem::Merge(Orv::FileSystem::MergePath(folder, L"pfm"), metricsName)})
        {
            if (!Orv::FileSystem::AccessFile(candidate, Orv::FileSystem::AccessExists))
                continue;
            Orv::CFile metrics(candidate, Orv::CFile::modeRead | Orv::CFile::shareDenyWrite);
            unsigned char header[117];
            if (metrics.Read(header, sizeof header) != int(sizeof header))
                Orv::ThrowFileException(Orv::CFileException::endOfFile, candidate);
            // The offset of the face name, lowest byte first. The name ends with a zero byte, and
            // a file that ends before it raises a file error, not a font error.
            const uint32_t offset = uint32_t(header[105]) | uint32_t(header[106]) << 8 |
                                    uint32_t(header[107]) << 16 | uint32_t(header[108]) << 24;
            if (offset >= uint64_t(metrics.GetLength()))
                Orv::ThrowFileException(Orv::CFileException::endOfFile, candidate);
            metrics.Seek(offset, Orv::CBaseFile::begin);
            std::string face;
            for (char c = 0;;)
            {
                if (metrics.Read(&c, 1) != 1)
                    Orv::ThrowFileException(Orv::CFileException::endOfFile, candidate);
                if (c == 0)
                    break;
                face += c;
            }
            if (!face.empty())
                return Orv::CString(face.c_str());
            // The first metrics file that exists settles the matter: if its name is empty, the
            // second folder is not tried.
            break;
        }
    }
    return getDictEntry("/FamilyName");
}

// Reads either the name of a built-in encoding or a list of "dup code /name put" entries. The
// names in the result are views into the cleartext.
CPFBFileParser::CEncoding CPFBFileParser::readEncoding() const
{
    const CByteStream& bytes = m_segments[0].Bytes;
    int p = -1;
    for (int from = 0;; from = p + 1)
    {
        p = bytes.Find("/Encoding", from);
        if (p < 0 || p + 9 >= bytes.GetSize())
            parserCheck();
        if (CByteStream::IsWhiteSpace(bytes[p + 9]))
            break;
    }
    p += 9;
    CEncoding encoding;
    std::string_view token;
    if (!bytes.NextToken(p, token))
        parserCheck();
    int size = 0;
    // A word in place of the array size is the encoding's name, such as StandardEncoding.
    if (!toInt(token, size))
    {
        encoding.Name = token;
        return encoding;
    }
    encoding.Explicit = true;
    if (size < 0 || size > 256)
        parserCheck();
    // Jumps over the code that fills the array with default names, to the first entry.
    int begin = bytes.Find("dup", p);
    if (begin < 0)
        parserCheck();
    while (int(encoding.Entries.size()) < size)
    {
        CEntry entry;
        entry.Begin = begin;
        int q = begin;
        // Another token ends the list, so fewer entries than the array size are normal.
        if (!bytes.NextToken(q, token) || token != "dup")
            break;
        entry.Data = q;
        if (!bytes.NextToken(q, token) || !toInt(token, entry.Code) || !bytes.NextToken(q, entry.Name) ||
            entry.Name.empty() || entry.Name[0] != '/')
            parserCheck();
        const int beforePut = q;
        if (!bytes.NextToken(q, token) || token != "put")
            parserCheck();
        // For "dup 65 /A put" at offset 0, Data is 3 and Length 6, which covers " 65 /A", and End
        // is 13. The next entry begins at this End, so the white space between two entries belongs
        // to the later one.
        entry.Length = beforePut - entry.Data;
        entry.End = begin = q;
        encoding.Entries.push_back(entry);
    }
    return encoding;
}

// Reads one charstring from its length to its closing operator and leaves the position behind
// that. The flag selects the operators of glyphs or of subroutines.
void CPFBFileParser::readCharString(int& position, CEntry& entry, bool glyph) const
{
    const CByteStream& bytes = m_segments[1].Bytes;
    std::string_view token;
    if (!bytes.NextToken(position, token) || !toInt(token, entry.Length) || entry.Length < 0 ||
        !bytes.NextToken(position, token) || (token != "RD" && token != "-|"))
        parserCheck();
    // Exactly one byte separates the operator from the data. White space must not be skipped here,
    // since the encrypted data may begin with a byte that looks like it.
    entry.Data = position + 1;
    // Subtracts instead of adding, so a huge length cannot overflow the sum.
    if (entry.Length > bytes.GetSize() - entry.Data)
        parserCheck();
    position = entry.Data + entry.Length;
    if (!bytes.NextToken(position, token) || (token == "noaccess" && !bytes.NextToken(position, token)))
        parserCheck();
    // Both short spellings and the written-out form are accepted: ND, |- or def after a glyph, and
    // NP, | or put after a subroutine.
    if (token != (glyph ? "ND" : "NP") && token != (glyph ? "|-" : "|") && token != (glyph ? "def" : "put"))
        parserCheck();
}

// Lists the glyph entries in file order, each beginning where the one before ends. The result
// holds at least one entry, on which glyphOrder relies.
std::vector<CPFBFileParser::CEntry> CPFBFileParser::readCharStrings() const
{
    const CByteStream& bytes = m_segments[1].Bytes;
    const int key = bytes.Find("/CharStrings");
    if (key < 0 || key + 12 >= bytes.GetSize() || !CByteStream::IsWhiteSpace(bytes[key + 12]))
        parserCheck();
    int p = key + 12;
    std::string_view token;
    int count = 0;
    if (!bytes.NextToken(p, token) || !toInt(token, count) || count < 1)
        parserCheck();
    const int begin = bytes.Find("dict dup begin", p);
    if (begin < 0)
        parserCheck();
    p = begin + 14;
    // Every entry takes at least six bytes, so the count cannot ask for more entries than the bytes hold.
    std::vector<CEntry> entries;
    entries.reserve(size_t(std::min(count, bytes.GetSize() / 6 + 1)));
    while (int(entries.size()) < count)
    {
        CEntry entry;
        entry.Begin = p;
        int q = p;
        // A name needs the slash and at least one more character.
        if (!bytes.NextToken(q, entry.Name) || entry.Name.size() < 2 || entry.Name[0] != '/')
        {
            if (entries.empty())
                parserCheck();
            break; // "end": the count was larger than the dictionary
        }
        readCharString(q, entry, true);
        entry.End = p = q;
        entries.push_back(entry);
    }
    return entries;
}

// Subroutines are optional: without the key, or with it only after the glyphs, the list is empty.
std::vector<CPFBFileParser::CEntry> CPFBFileParser::readSubrs() const
{
    const CByteStream& bytes = m_segments[1].Bytes;
    std::vector<CEntry> subrs;
    const int key = bytes.Find("/Subrs");
    const int glyphs = bytes.Find("/CharStrings");
    if (key < 0 || (glyphs >= 0 && key > glyphs))
        return subrs;
    int p = key + 6;
    std::string_view token;
    int count = 0;
    if (!bytes.NextToken(p, token) || !toInt(token, count) || count < 0 || !bytes.NextToken(p, token) ||
        token != "array")
        parserCheck();
    // The declared count limits the subroutine numbers, not the entries; the list ends at the
    // first token other than "dup".
    for (;;)
    {
        CEntry entry;
        entry.Begin = p;
        int q = p;
        if (!bytes.NextToken(q, token) || token != "dup")
            break;
        if (!bytes.NextToken(q, token) || !toInt(token, entry.Code) || entry.Code < 0 || entry.Code >= count)
            parserCheck();
        readCharString(q, entry, false);
        entry.End = p = q;
        subrs.push_back(entry);
    }
    return subrs;
}

// Gives for each glyph index the position of its entry, with the missing glyph at index 0. The
// entries A, .notdef, B give 1, 0, 2. Where there is no .notdef, A and B give -1, 1, 0, and -1
// stands for a glyph without an entry.
std::vector<int> CPFBFileParser::glyphOrder(const std::vector<CEntry>& glyphs) const
{
    std::vector<int> order(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        order[i] = int(i);
    const auto notdef = std::find_if(glyphs.begin(), glyphs.end(),
                                     [](const CEntry& glyph) { return glyph.Name == NotdefName; });
    if (notdef == glyphs.end())
    {
        // The font services add the missing glyph at the end and move it to 0.
        order.push_back(-1);
        std::swap(order.front(), order.back());
    }
    else
        std::swap(order[0], order[size_t(notdef - glyphs.begin())]);
    return order;
}

// The names keep their slash and stand in file order, unlike those of GetGlyphNames, which follow
// the glyph indices.
void CPFBFileParser::GetGlyphList(Orv::CArray<Orv::CString>& names) const
{
    if (!names.IsEmpty())
        ORV_INTERNAL_ERROR();
    for (const CEntry& glyph : readCharStrings())
        names.Add(Orv::CString(glyph.Name.data(), int(glyph.Name.size())));
}

void CPFBFileParser::GetGlyphNames(Orv::CArray<Orv::CString>& names) const
{
    names.RemoveAll();
    const std::vector<CEntry> glyphs = readCharStrings();
    for (int entry : glyphOrder(glyphs))
    {
        const std::string_view name = entry < 0 ? NotdefName : glyphs[size_t(entry)].Name;
        names.Add(Orv::CString(name.data(), int(name.size())));
    }
}

// Gives the code and name of each entry followed by a blank, such as "65 /A 66 /B ". A font with a
// built-in encoding gives an empty string.
Orv::CString CPFBFileParser::GetEncodingList() const
{
    std::string list;
    const CEncoding encoding = readEncoding();
    const std::string_view text = m_segments[0].Bytes.View();
    for (const CEntry& entry : encoding.Entries)
    {
        std::string_view between = text.substr(size_t(entry.Data), size_t(entry.Length));
        while (!between.empty() && CByteStream::IsWhiteSpace(static_cast<unsigned char>(between.front())))
            between.remove_prefix(1);
        list.append(between).append(" ");
    }
    return Orv::CString(list.c_str());
}

// Adds to the characters without clearing them, but overwrites all the names. The result is false
// only for a named encoding that is neither the standard nor the ISO Latin 1 one; the standard
// names are then filled in all the same.
bool CPFBFileParser::GetUnicodeSet(Orv::CUnicodeSet& characters, Orv::CVector<Orv::CString, 256>& names) const
{
    const CEncoding encoding = readEncoding();
    const Orv::CPtr<Fonts::IPostscriptNames> service = glyphNames();
    if (!encoding.Explicit)
    {
        const TPFBEncodingType type =
            encoding.Name == "ISOLatin1Encoding" ? PFBEncodingISOLatin1 : PFBEncodingStandard;
        FillPFBEncoding(type, names);
        for (const Orv::CString& name : names)
            if (!name.IsEmpty())
                if (const uint32_t c = service->NameToUnicode(name); c != 0)
                    characters.Add(c);
        return encoding.Name == "StandardEncoding" || encoding.Name == "ISOLatin1Encoding";
    }
    // Needed because an explicit encoding sets only the codes it lists.
    for (Orv::CString& name : names)
        name.Empty();
    for (const CEntry& entry : encoding.Entries)
    {
        const Orv::CString name(entry.Name.data(), int(entry.Name.size()));
        if (const uint32_t c = service->NameToUnicode(name); c != 0)
            characters.Add(c);
        // An entry outside 0 to 255 has no place among the names, though its character has been
        // added above.
        if (entry.Code >= 0 && entry.Code <= 255)
            names[entry.Code] = name;
    }
    return true;
}

// Extends the kept glyphs by those that accented glyphs are composed of. Without them a kept
// accented glyph would refer to a base or accent that has been cut out.
void CPFBFileParser::keepSeacComponents(const std::vector<CEntry>& glyphs, std::vector<bool>& keep) const
{
    const CByteStream& bytes = m_segments[1].Bytes;
    // lenIV: the random bytes that begin every charstring (-1: charstrings are not encrypted).
    int lenIV = 4;
    if (const int key = bytes.Find("/lenIV"); key >= 0)
    {
        int p = key + 6;
        std::string_view token;
        if (!bytes.NextToken(p, token) || !toInt(token, lenIV) || lenIV < -1)
            parserCheck();
    }
    // Decrypts into a copy, because the charstrings in the segment have to stay encrypted for
    // output.
    auto plain = [&](const CEntry& entry)
    {
        std::vector<unsigned char> code(bytes.GetData() + entry.Data,
                                        bytes.GetData() + entry.Data + entry.Length);
        if (lenIV >= 0)
        {
            decryptBytes(code.data(), int(code.size()), CharStringKey);
            // A charstring shorter than its leading random bytes becomes empty.
            code.erase(code.begin(), code.begin() + std::min<ptrdiff_t>(lenIV, ptrdiff_t(code.size())));
        }
        return code;
    };
    std::vector<std::vector<unsigned char>> subrs;
    for (const CEntry& subr : readSubrs())
    {
        // Numbers left out in the font become empty subroutines, which the scan runs without
        // effect.
        if (size_t(subr.Code) >= subrs.size())
            subrs.resize(size_t(subr.Code) + 1);
        subrs[size_t(subr.Code)] = plain(subr);
    }
    std::unordered_map<std::string_view, size_t> byName;
    // Of two glyphs with the same name the first is found.
    for (size_t i = 0; i < glyphs.size(); ++i)
        byName.emplace(glyphs[i].Name, i);
    std::vector<Orv::CString> standard(256);
    // The built-in names have no slash, so it is added to match the names in the font.
    for (const CPFBEncodingEntry& entry : GetPFBEncoding(PFBEncodingStandard))
        standard[size_t(entry.Code)] = Orv::CString("/") + entry.Name;
    // A work list, since a component may itself be composed. A glyph enters it when it is first
    // marked as kept, so it is scanned once and glyphs that refer to each other do not loop.
    std::vector<size_t> pending;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (keep[i])
            pending.push_back(i);
    while (!pending.empty())
    {
        const size_t i = pending.back();
        pending.pop_back();
        CCharStringScan scan{subrs, {}};
        const std::vector<unsigned char> code = plain(glyphs[i]);
        scan.Run(code.data(), int(code.size()));
        for (int component : scan.Components)
        {
            if (component < 0 || component > 255 || standard[size_t(component)].IsEmpty())
                continue;
            // Code 193, for example, leads through "/grave" to that glyph's entry; a component
            // that the font lacks is passed over.
            const auto found = byName.find(standard[size_t(component)].GetView());
            if (found != byName.end() && !keep[found->second])
            {
                keep[found->second] = true;
                pending.push_back(found->second);
            }
        }
    }
}

// Rebuilds a segment from the bytes before the first entry, the kept entries and the bytes after
// the last. The entries must be in file order and touch each other, as the readers deliver them.
// The count written before the glyphs stays as it was, which readCharStrings allows for.
void CPFBFileParser::removeEntries(int segment, const std::vector<CEntry>& entries,
                                   const std::vector<bool>& keep)
{
    // Without entries there is no first or last one to measure from.
    if (entries.empty())
        return;
    CByteStream& bytes = m_segments[segment].Bytes;
    CByteStream kept;
    kept.Append(bytes.GetData(), entries.front().Begin);
    for (size_t i = 0; i < entries.size(); ++i)
        if (keep[i])
            kept.Append(bytes.GetData() + entries[i].Begin, entries[i].End - entries[i].Begin);
    const int end = entries.back().End;
    kept.Append(bytes.GetData() + end, bytes.GetSize() - end);
    // From here on the offsets and names of the entries no longer refer to valid bytes.
    bytes = std::move(kept);
    setLength(segment);
}

void CPFBFileParser::removeEncodingEntries(const std::unordered_set<std::string_view>& keptNames)
{
    const CEncoding encoding = readEncoding();
    // A built-in encoding has no entries to cut, and names without a glyph do no harm in it.
    if (!encoding.Explicit)
        return;
    std::vector<bool> keep(encoding.Entries.size());
    for (size_t i = 0; i < keep.size(); ++i)
        keep[i] = keptNames.contains(encoding.Entries[i].Name);
    removeEntries(0, encoding.Entries, keep);
}

// Reduces the font to the given glyph indices, counted as in GetGlyphNames, plus what they need.
// The remaining glyphs close up, so indices from before do not fit the font afterwards.
void CPFBFileParser::RestrictTo(const Orv::CPagedBitSet& glyphSet)
{
    if (glyphSet.IsEmpty())
        ORV_INTERNAL_ERROR();
    const std::vector<CEntry> glyphs = readCharStrings();
    std::vector<bool> keep(glyphs.size());
    const std::vector<int> order = glyphOrder(glyphs);
    for (int g = glyphSet.GetFirst(); g >= 0 && size_t(g) < order.size(); g = glyphSet.GetNext(g))
        if (order[size_t(g)] >= 0)
            keep[size_t(order[size_t(g)])] = true;
    // The missing glyph and the space stay even if they were not asked for.
    for (size_t i = 0; i < glyphs.size(); ++i)
        keep[i] = keep[i] || glyphs[i].Name == NotdefName || glyphs[i].Name == SpaceName;
    keepSeacComponents(glyphs, keep);

    // Copies of the names, since cutting segment 1 ends the views in the glyph entries while the
    // encoding still has to be compared with them.
    std::vector<std::string> names;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (keep[i])
            names.emplace_back(glyphs[i].Name);
    removeEntries(1, glyphs, keep);
    removeEncodingEntries(std::unordered_set<std::string_view>(names.begin(), names.end()));
}

// Expects the name with its slash. An unknown glyph or the missing glyph is an internal error, not
// a fault of the font.
void CPFBFileParser::RemoveGlyph(const Orv::CString& name)
{
    if (name.GetView() == NotdefName || name.IsEmpty() || name[0] != '/')
        ORV_INTERNAL_ERROR();
    const std::vector<CEntry> glyphs = readCharStrings();
    std::vector<bool> keep(glyphs.size(), true);
    const auto found = std::find_if(glyphs.begin(), glyphs.end(),
                                    [&](const CEntry& glyph) { return glyph.Name == name.GetView(); });
    if (found == glyphs.end())
        ORV_INTERNAL_ERROR();
    keep[size_t(found - glyphs.begin())] = false;
    removeEntries(1, glyphs, keep);

    // The encoding lies in the other segment, so its entries are not touched by the cut above.
    const CEncoding encoding = readEncoding();
    if (!encoding.Explicit)
        return;
    std::vector<bool> keepCodes(encoding.Entries.size(), true);
    const auto code = std::find_if(encoding.Entries.begin(), encoding.Entries.end(),
                                   [&](const CEntry& entry) { return entry.Name == name.GetView(); });
    if (code != encoding.Entries.end())
    {
        keepCodes[size_t(code - encoding.Entries.begin())] = false;
        removeEntries(0, encoding.Entries, keepCodes);
    }
}

// Expects the name without its slash. White space or a delimiter would end the name early when the
// font is read again, so such a name is refused.
void CPFBFileParser::ChangeFontName(const Orv::CString& name)
{
    if (name.IsEmpty() || std::any_of(name.GetView().begin(), name.GetView().end(),
                                      [](char c)
                                      {
                                          return CByteStream::IsWhiteSpace(static_cast<unsigned char>(c)) ||
                                                 isDelimiter(static_cast<unsigned char>(c));
                                      }))
        ORV_INTERNAL_ERROR();
    int position = 0;
    const Orv::CString old = getDictEntry("/FontName", &position);
    if (old == name)
        return;
    // The new name may be longer or shorter, which moves the bytes after it and makes the new
    // length necessary.
    m_segments[0].Bytes.Replace(position, old.GetLength(), name.GetView());
    setLength(0);
}

// Writes the cleartext and the encrypted private part without segment headers and reports their
// sizes. The trailer is left out and reported as 0, which PDF permits for an embedded Type 1 font.
void CPFBFileParser::PDFWrite(Fonts::IWriteObject& output, Orv::CArray<int>& lengths)
{
    if (m_written)
        ORV_INTERNAL_ERROR();
    lengths.RemoveAll();
    lengths.SetSize(3);
    // Encrypts a copy, so the segment stays readable for the other methods.
    CByteStream encrypted(m_segments[1].Bytes);
    encript(encrypted, EexecKey);
    output.Write(m_segments[0].Bytes.GetData(), m_segments[0].Bytes.GetSize());
    lengths[0] = m_segments[0].Bytes.GetSize();
    output.Write(encrypted.GetData(), encrypted.GetSize());
    lengths[1] = encrypted.GetSize();
    lengths[2] = 0;
    m_written = true;
}

// With a nonzero flag the segments go out with their headers, the private part encrypted. With 0
// the bytes go out as they are held, so the private part appears decrypted.
void CPFBFileParser::Write(Orv::CFile& file, signed char pfb)
{
    if (m_written)
        ORV_INTERNAL_ERROR();
    if (pfb != 0)
    {
        CByteStream encrypted(m_segments[1].Bytes);
        encript(encrypted, EexecKey);
        for (int i = 0; i < 3; ++i)
        {
            // The stored length holds for the encrypted copy too, because encryption does not
            // change the size.
            file.Write(m_segments[i].Header, 6);
            const CByteStream& bytes = i == 1 ? encrypted : m_segments[i].Bytes;
            file.Write(bytes.GetData(), bytes.GetSize());
        }
        // The closing marker has no length field, just as readPFB expects it.
        const unsigned char endOfFile[2] = {0x80, SegmentEnd};
        file.Write(endOfFile, 2);
    }
    else
        for (const CSegment& segment : m_segments)
            file.Write(segment.Bytes.GetData(), segment.Bytes.GetSize());
    m_written = true;
}

} // namespace Pagewright

// An object created through this registration starts without a file, so Init must come before
// Read.
PAGEWRIGHT_REGISTER_CLASS(Pagewright::CPFBFileParser, L"Pagewright.IPFBFileParser");
