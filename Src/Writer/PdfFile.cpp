#include "PdfFile.h"

#include "IParentNumberTreeDictUnloadable.h"
#include "IPdfObjectStream.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectsManager.h"
#include "PdfStoredObjects.h"
#include "PdfStoredXrefSection.h"
#include "PdfSyntaxFormatting.h"
#include "StructureTypes.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Sort.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Pagewright
{

namespace
{

// Keys of the order below that the library reads nowhere, so that its vocabulary does not hold them.
const Orv::CString ExtendsKey("Extends");
const Orv::CString IndexKey("Index");
const Orv::CString ColorTransformKey("ColorTransform");
const Orv::CString TrappedKey("Trapped");
const Orv::CString EFFKey("EFF");

// The keys that come first in a sorted dictionary, in their order.
const Orv::CString* const standardKeyNamesArray[] = {
    &PdfNames::Type,
    &PdfNames::Subtype,
    &PdfNames::Linearized,
    &PdfNames::Length,
    &PdfNames::Filter,
    &PdfNames::DecodeParms,
    &PdfNames::F,
    &PdfNames::FFilter,
    &PdfNames::FDecodeParms,
    &PdfNames::DL,
    &PdfNames::N,
    &PdfNames::First,
    &ExtendsKey,
    &PdfNames::XRefStm,
    &PdfNames::Size,
    &IndexKey,
    &PdfNames::Prev,
    &PdfNames::W,
    &PdfNames::S,
    &PdfNames::P,
    &PdfNames::Pg,
    &PdfNames::K,
    &PdfNames::Predictor,
    &PdfNames::Colors,
    &PdfNames::BitsPerComponent,
    &PdfNames::Columns,
    &PdfNames::EarlyChange,
    &PdfNames::EndOfLine,
    &PdfNames::EncodedByteAlign,
    &PdfNames::Rows,
    &PdfNames::EndOfBlock,
    &PdfNames::BlackIs1,
    &PdfNames::DamagedRowsBeforeError,
    &PdfNames::JBIG2Globals,
    &ColorTransformKey,
    &PdfNames::Name,
    &PdfNames::Title,
    &PdfNames::Author,
    &PdfNames::Subject,
    &PdfNames::Keywords,
    &PdfNames::Creator,
    &PdfNames::Producer,
    &PdfNames::CreationDate,
    &PdfNames::ModDate,
    &TrappedKey,
    &PdfNames::SubFilter,
    &PdfNames::V,
    &PdfNames::CF,
    &PdfNames::StmF,
    &PdfNames::StrF,
    &EFFKey,
    &PdfNames::Width,
    &PdfNames::Height,
    &PdfNames::ColorSpace,
    &PdfNames::Intent,
    &PdfNames::ImageMask,
    &PdfNames::Mask,
    &PdfNames::Decode,
    &PdfNames::Interpolate,
    &PdfNames::Alternates,
    &PdfNames::SMask,
    &PdfNames::SMaskInData,
    &PdfNames::StructParent,
    &PdfNames::ID,
    &PdfNames::OPI,
    &PdfNames::Metadata,
    &PdfNames::OC,
    &PdfNames::Root,
    &PdfNames::Encrypt,
    &PdfNames::Info,
};
static_assert(sizeof(standardKeyNamesArray) / sizeof(standardKeyNamesArray[0]) == 70);

const char pdf8bitComment[] = "%\xE2\xE3\xCF\xD3";
const char structureItemTemplate[] = "<< /Type /StructElem /S /%0 /Pg %1 0 R /P %2 0 R %3>>";
const char structureItemDocumentTemplate[] = "<< /Type /StructElem /S /%0 /P %1 0 R %2>>";
constexpr long long BigPosition = 1111111111;
constexpr int StyleCount = 5;
constexpr int ByteRangeGap = 40;
// Stream data goes from the input to the output in blocks this large.
constexpr int StreamCopyBlock = 131072;
// Names of at most this many bytes are escaped on the stack.
constexpr int ShortName = 128;
constexpr int MaxLineLengthCap = 300;
constexpr int MinLineLength = 80;

enum TAction : unsigned char
{
    actNothing,
    actSeparate,
    actLineStart,
    actBreakWhenFull,
    actIndent,
    actSpace,
};

// The layout hooks of the writing styles 0 to 4, by hook.
constexpr TAction Hooks[][StyleCount] = {
    // before the object header, before the body
    {actSeparate, actLineStart, actLineStart, actLineStart, actLineStart},
    {actSeparate, actLineStart, actLineStart, actLineStart, actLineStart},
    // before "<<", before each key, between key and value, before ">>"
    {actBreakWhenFull, actBreakWhenFull, actLineStart, actIndent, actIndent},
    {actBreakWhenFull, actBreakWhenFull, actLineStart, actIndent, actIndent},
    {actBreakWhenFull, actBreakWhenFull, actSpace, actSpace, actSpace},
    {actBreakWhenFull, actBreakWhenFull, actLineStart, actIndent, actIndent},
    // before "[", before each item, before "]", after "]"
    {actBreakWhenFull, actBreakWhenFull, actBreakWhenFull, actBreakWhenFull, actIndent},
    {actNothing, actNothing, actSeparate, actSeparate, actIndent},
    {actNothing, actNothing, actNothing, actNothing, actIndent},
    {actBreakWhenFull, actBreakWhenFull, actBreakWhenFull, actBreakWhenFull, actBreakWhenFull},
    // before "stream", before "endobj"
    {actSeparate, actLineStart, actLineStart, actLineStart, actLineStart},
    {actSeparate, actLineStart, actLineStart, actLineStart, actLineStart},
};

// Two decimal digits for each value below 100.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The value's decimal digits ending just before end, two a step; answers where they start.
char* digitsBefore(char* end, unsigned value)
{
    for (; value >= 100; value /= 100)
    {
        const unsigned pair = value % 100 * 2;
        *--end = DigitPairs[pair + 1];
        *--end = DigitPairs[pair];
    }
    if (value >= 10)
    {
        *--end = DigitPairs[value * 2 + 1];
        *--end = DigitPairs[value * 2];
    }
    else
        *--end = static_cast<char>('0' + value);
    return end;
}

int decimalLength(unsigned value)
{
    int length = 1;
    for (; value >= 10000; value /= 10000)
        length += 4;
    return length + (value >= 10) + (value >= 100) + (value >= 1000);
}

// "number generation keyword", as in an object header or a reference, both numbers at least 0; answers
// its length (at most NumbersCapacity). Nearly every generation is 0.
constexpr int NumbersCapacity = 28;
// The decimal text of any 64-bit integer.
constexpr int IntegerCapacity = 20;
template <size_t KeywordSize>
int formatNumbers(char* out, int number, int generation, const char (&keyword)[KeywordSize])
{
    static_assert(KeywordSize <= 4);
    char* at = out + decimalLength(static_cast<unsigned>(number));
    digitsBefore(at, static_cast<unsigned>(number));
    *at++ = ' ';
    if (generation == 0)
        *at++ = '0';
    else
    {
        at += decimalLength(static_cast<unsigned>(generation));
        digitsBefore(at, static_cast<unsigned>(generation));
    }
    *at++ = ' ';
    // The terminating zero goes too, overwritten or beyond the length.
    std::memcpy(at, keyword, KeywordSize);
    return static_cast<int>(at - out) + static_cast<int>(KeywordSize) - 1;
}

// The value, below 100000, as exactly five decimal digits, zeros before.
void putFiveDigits(char* out, unsigned value)
{
    const unsigned high = value / 1000, low = value % 1000, middle = low / 10;
    out[0] = DigitPairs[high * 2];
    out[1] = DigitPairs[high * 2 + 1];
    out[2] = DigitPairs[middle * 2];
    out[3] = DigitPairs[middle * 2 + 1];
    out[4] = static_cast<char>('0' + low % 10);
}

// The rank of each standard key, found by a hash of its length and its first and last bytes: a few
// compares a key, where a map of strings hashed every byte of every key written.
class CStandardKeyRanks
{
public:
    CStandardKeyRanks()
    {
        for (auto& bucket : m_ranks)
            std::fill(std::begin(bucket), std::end(bucket), -1);
        for (int rank = 0; rank < static_cast<int>(std::size(standardKeyNamesArray)); ++rank)
        {
            const Orv::CString& key = *standardKeyNamesArray[rank];
            if (key.IsEmpty() || Find(key) != -1)
                ORV_INTERNAL_ERROR();
            signed char* bucket = m_ranks[bucketOf(key.GetBuffer(), key.GetLength())];
            int slot = 0;
            while (slot < Slots && bucket[slot] != -1)
                ++slot;
            if (slot == Slots)
                ORV_INTERNAL_ERROR(); // the hash needs changing
            bucket[slot] = static_cast<signed char>(rank);
        }
    }

    // The key's rank, -1 when it is no standard key.
    int Find(const Orv::CString& key) const
    {
        const int length = key.GetLength();
        if (length == 0)
            return -1;
        const signed char* bucket = m_ranks[bucketOf(key.GetBuffer(), length)];
        for (int slot = 0; slot < Slots && bucket[slot] != -1; ++slot)
        {
            const Orv::CString& standard = *standardKeyNamesArray[bucket[slot]];
            if (standard.GetLength() == length &&
                std::memcmp(standard.GetBuffer(), key.GetBuffer(), static_cast<size_t>(length)) == 0)
                return bucket[slot];
        }
        return -1;
    }

private:
    static constexpr int Buckets = 256;
    static constexpr int Slots = 4;

    static unsigned bucketOf(const char* text, int length)
    {
        const auto first = static_cast<unsigned char>(text[0]);
        const auto last = static_cast<unsigned char>(text[length - 1]);
        return (static_cast<unsigned>(length) * 37u + first * 11u + last) % Buckets;
    }

    signed char m_ranks[Buckets][Slots];
};

const CStandardKeyRanks& standardKeyRanks()
{
    static const CStandardKeyRanks ranks;
    return ranks;
}

CPdfDocument* asPdfDocument(const IPdfDocument* document)
{
    auto* pdf = dynamic_cast<const CPdfDocument*>(document);
    if (pdf == nullptr)
        ORV_INTERNAL_ERROR();
    return const_cast<CPdfDocument*>(pdf);
}

} // namespace

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const Orv::CString& key, const CPdfValue* value,
                                                     bool reportPosition)
    : CPdfDictionaryRecord(key, CPdfSlot(value), reportPosition)
{
}

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const Orv::CString& key, CPdfSlot value,
                                                     bool reportPosition)
    : Key(&key), Value(value), ReportPosition(reportPosition)
{
    if (value.IsEmpty())
        ORV_INTERNAL_ERROR();
}

CPdfFile::CPdfDictionaryRecord::CPdfDictionaryRecord(const CPdfKey& key, CPdfSlot value)
    : CPdfDictionaryRecord(key.Text, value, false)
{
    KeyAsIs = key.WrittenAsIs;
}

CPdfFile::CPdfFile(const IPdfDocument* document, const IPdfSavingParams& params,
                   const IRenumberingInfo& renumbering, Image::IWriteStream& output,
                   IStringEncryptor* encryptor, bool objectStreamContent, const IPdfDocument* secondDocument)
    : m_document(asPdfDocument(document)), m_secondDocument(asPdfDocument(secondDocument)), m_params(params),
      m_renumbering(renumbering), m_output(output), m_objectStreamContent(objectStreamContent),
      m_encryptor(encryptor), m_style(params.GetWritingStyle())
{
    switch (params.GetEndOfLineSymbols())
    {
    case 0:
        m_endOfLine[0] = '\r', m_endOfLine[1] = '\n', m_endOfLineLength = 2;
        break;
    case 1:
        m_endOfLine[0] = '\n', m_endOfLineLength = 1;
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    std::memcpy(m_lineStart, m_endOfLine, sizeof m_endOfLine);
    std::memset(m_lineStart + m_endOfLineLength, '\t', sizeof m_lineStart - size_t(m_endOfLineLength));
    m_maxLineLength =
        params.GetMaxLineLength() > MaxLineLengthCap ? MaxLineLengthCap : params.GetMaxLineLength();
    if (m_maxLineLength < MinLineLength || m_style < 0 || m_style >= StyleCount)
        ORV_INTERNAL_ERROR();
}

CPdfFile::~CPdfFile() = default;

// ---- writing primitives

void CPdfFile::putBytesBeyondRoom(const void* data, int count)
{
    flushPending();
    if (count >= PendingSize)
    {
        m_output.Write(data, count);
        return;
    }
    std::memcpy(m_pending, data, static_cast<size_t>(count));
    m_pendingLength = count;
}

void CPdfFile::flushPending()
{
    if (m_pendingLength == 0)
        return;
    // The bytes are dropped even when the write fails: the failure is the caller's.
    const int count = m_pendingLength;
    m_pendingLength = 0;
    m_output.Write(m_pending, count);
}

void CPdfFile::writeText(const Orv::CString& text, TSymbolWritingState state)
{
    writeText(text.GetBuffer(), text.GetLength(), state);
}

inline void CPdfFile::lineBreakWhenFull()
{
    if (m_column < m_maxLineLength)
        return;
    if (m_symbol != symbolLineEmpty)
        endOfLine();
    else if (m_column != 0)
        ORV_INTERNAL_ERROR();
}

inline void CPdfFile::separate()
{
    if (m_column >= m_maxLineLength)
        lineBreakWhenFull();
    else if (m_symbol == symbolNeedsSeparator || m_symbol == symbolToken)
        writeText(" ", 1, symbolSpace);
}

void CPdfFile::deepIndent()
{
    if (m_symbol != symbolLineEmpty)
        endOfLine();
    for (int left = m_depth; left > 0; left -= TabsAtOnce)
    {
        std::memcpy(pendingRoom(TabsAtOnce), m_lineStart + 2, TabsAtOnce);
        commitRoom(left < TabsAtOnce ? left : TabsAtOnce, symbolIndent);
    }
}

// Inline: most hooks place a byte or two, and the writing style's action is a load from the table.
inline void CPdfFile::runHook(THook hook)
{
    switch (Hooks[hook][m_style])
    {
    case actNothing:
        break;
    case actSeparate:
        separate();
        break;
    case actLineStart:
        ensureLineStart();
        break;
    case actBreakWhenFull:
        lineBreakWhenFull();
        break;
    case actIndent:
        indent();
        break;
    case actSpace:
        if (m_symbol != symbolNeedsSeparator && m_symbol != symbolToken)
            ORV_INTERNAL_ERROR();
        writeText(" ", 1, symbolSpace);
        break;
    }
}

void CPdfFile::checkNotAfterToken() const
{
    if (m_symbol == symbolToken)
        ORV_INTERNAL_ERROR();
}

void CPdfFile::Write(const void* data, int count)
{
    if (data == nullptr || count < 0)
        ORV_INTERNAL_ERROR();
    writeText(static_cast<const char*>(data), count, symbolToken);
}

void CPdfFile::Seek(int, Image::TSeekPosition)
{
    ORV_INTERNAL_ERROR();
}

// ---- values

long long CPdfFile::writeToken(const char* text, int length)
{
    separate();
    const long long start = m_position;
    writeText(text, length, symbolToken);
    return start;
}

long long CPdfFile::writeToken(const Orv::CString& text)
{
    return writeToken(text.GetBuffer(), text.GetLength());
}

long long CPdfFile::writeNull()
{
    return writeToken("null", 4);
}

long long CPdfFile::writeName(const Orv::CString& bytes)
{
    lineBreakWhenFull();
    const long long start = m_position;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.GetBuffer());
    if (bytes.GetLength() <= ShortName)
    {
        const int capacity = WritableNameCapacity(ShortName);
        commitRoom(PdfNameToWritableName(raw, bytes.GetLength(), pendingRoom(capacity)), symbolToken);
    }
    else
        writeText(PdfNameToWritableName(raw, bytes.GetLength()), symbolToken);
    return start;
}

long long CPdfFile::writeNameAsIs(const Orv::CString& bytes)
{
    const int length = bytes.GetLength();
    if (length > ShortName)
        return writeName(bytes);
    lineBreakWhenFull();
    const long long start = m_position;
    char* at = pendingRoom(1 + ShortName);
    at[0] = '/';
    std::memcpy(at + 1, bytes.GetBuffer(), static_cast<size_t>(length));
    commitRoom(1 + length, symbolToken);
    return start;
}

bool CPdfFile::writeIndentedKey(const Orv::CString& key)
{
    // What indent(), writeNameAsIs() and the space after the key write, when the indent is the line
    // start's copy and the key cannot reach the line's end.
    const int length = key.GetLength();
    const int breakLength = m_symbol != symbolLineEmpty ? m_endOfLineLength : 0;
    const int column = (breakLength != 0 ? 0 : m_column) + m_depth + 1 + length + 1;
    if (m_symbol == symbolIndent || m_depth > TabsAtOnce || length > ShortName ||
        column - length - 2 >= m_maxLineLength)
        return false;
    char* at = pendingRoom(LineStartCopy + 1 + ShortName + 1);
    std::memcpy(at, m_lineStart + (m_endOfLineLength - breakLength), LineStartCopy);
    at += breakLength + m_depth;
    *at++ = '/';
    std::memcpy(at, key.GetBuffer(), static_cast<size_t>(length));
    at[length] = ' ';
    const int written = breakLength + m_depth + 1 + length + 1;
    m_pendingLength += written;
    m_position += written;
    m_column = column;
    m_symbol = symbolSpace;
    return true;
}

long long CPdfFile::writeValue(const CPdfValue& value)
{
    switch (value.GetValueType())
    {
    case pdfNull:
        if (dynamic_cast<const CPdfNull*>(&value) == nullptr)
            ORV_INTERNAL_ERROR();
        return writeNull();
    case pdfRef:
        return writeReference(value.AsRef()->GetTargetId());
    case pdfDict:
        return value.AsDict()->IsActiveSignature() ? writeSignatureDictionary(*value.AsDict())
                                                   : writeDictionary(*value.AsDict());
    case pdfArray:
        return writeArray(*value.AsArray());
    case pdfString:
        return writeString(*value.AsString(), false);
    case pdfFloat:
        return writeReal(value.AsFloat()->GetValue());
    case pdfInt:
        return writeInteger(value.AsInt()->GetValue());
    case pdfName:
        return writeName(value.AsName()->GetKey());
    case pdfBool:
        return value.AsBool()->GetValue() ? writeToken("true", 4) : writeToken("false", 5);
    }
    ORV_INTERNAL_ERROR();
}

long long CPdfFile::writeSlot(CPdfSlot slot)
{
    if (const CPdfValue* value = slot.GetValue())
        return writeValue(*value);
    switch (slot.GetType())
    {
    case pdfRef:
        return writeReference(slot.GetTargetId());
    case pdfInt:
        return writeInteger(slot.GetInt());
    case pdfFloat:
        return writeReal(slot.GetFloat());
    case pdfName:
        return writeName(slot.GetKey());
    default:
        ORV_INTERNAL_ERROR();
    }
}

long long CPdfFile::writeInteger(long long value)
{
    separate();
    const long long start = m_position;
    char* text = pendingRoom(IntegerCapacity);
    commitRoom(static_cast<int>(std::to_chars(text, text + IntegerCapacity, value).ptr - text), symbolToken);
    return start;
}

long long CPdfFile::writeReal(float value)
{
    // A real gets the fewest digits that read back as the same value: a rewrite must not move a
    // coordinate or turn a small scale into 0. One PDF cannot express (an overflowing real of a damaged
    // file) is 0.
    unsigned bits;
    std::memcpy(&bits, &value, sizeof bits);
    CRealText& known = m_realTexts[(bits * 2654435761u) >> 24];
    if (known.Length == 0 || known.Bits != bits)
    {
        char text[NumberCapacity];
        const int length = DoubleToString(value, MaxNumberPrecision, numberExact, text);
        if (length > static_cast<int>(sizeof known.Text))
            return writeToken(text, length);
        known.Bits = bits;
        known.Length = static_cast<unsigned char>(length);
        std::memcpy(known.Text, text, static_cast<size_t>(length));
    }
    return writeToken(known.Text, known.Length);
}

long long CPdfFile::writeString(const CPdfString& string, bool exemptFromEncryption)
{
    lineBreakWhenFull();
    const long long start = m_position;
    const CPdfStringBytes bytes = string.GetBytes();
    if (m_encryptor != nullptr && !exemptFromEncryption)
    {
        Orv::CArray<unsigned char> plain, encrypted;
        plain.Append(bytes.GetData(), bytes.GetSize());
        m_encryptor->Encrypt(plain, encrypted);
        writeStringText(encrypted.GetData(), encrypted.GetSize(), pdfStringLiteral);
    }
    else
        writeStringText(bytes.GetData(), bytes.GetSize(),
                        m_hexStrings || string.IsUnicode() ? pdfStringHex : pdfStringLiteral);
    return start;
}

void CPdfFile::writeStringText(const unsigned char* bytes, int count, TPdfStringConverterMode mode)
{
    const size_t capacity = PdfStringCapacity(count);
    if (capacity <= static_cast<size_t>(PendingSize))
    {
        char* text = pendingRoom(static_cast<int>(capacity));
        commitRoom(ConvertStringToPdfString(bytes, count, text, mode), symbolDelimiter);
        return;
    }
    if (capacity > static_cast<size_t>(INT_MAX))
        Orv::ThrowMemoryException();
    std::unique_ptr<char[]> text(new char[capacity]);
    writeText(text.get(), ConvertStringToPdfString(bytes, count, text.get(), mode), symbolDelimiter);
}

long long CPdfFile::writeArray(const CPdfArray& array)
{
    runHook(hookBeforeArray);
    ++m_depth;
    const long long start = m_position;
    if (m_linearizationArray)
        writeText("[ ", 2, symbolDelimiter);
    else
        writeText("[", 1, symbolSpace);
    for (int i = 0; i < array.GetSize(); ++i)
    {
        runHook(hookBeforeArrayItem);
        writeSlot(array.GetSlot(i));
    }
    --m_depth;
    runHook(hookAfterLastItem);
    writeText("]", 1, symbolDelimiter);
    runHook(hookAfterArray);
    return start;
}

long long CPdfFile::writeReference(long long targetId)
{
    // The target is looked up once in the written document, and when it has no number there, once in the
    // working one; neither makes a target it makes only on demand.
    int number = -1, generation = 0;
    const CPdfObject* object =
        m_document->GetObjectsManager().GetObjectByTargetId(targetId, number, generation);
    if (number == -1)
    {
        if (m_secondDocument == nullptr)
            ORV_INTERNAL_ERROR();
        object = m_secondDocument->GetObjectsManager().GetObjectByTargetId(targetId, number, generation);
    }
    // A target outside both documents, deleted or not loadable has no object in the written file.
    if (number < 1 || object == nullptr || const_cast<CPdfObject*>(object)->IsMarkedAsDeleted())
        return writeNull();
    const int renumbered = m_renumbering.GetRenumberedRefId(number);
    if (renumbered < 1)
        return writeNull();
    // Numbering read from a file may be unusable (a negative generation): such a reference is null.
    if (generation < 0)
        return writeNull();
    separate();
    const long long start = m_position;
    commitRoom(formatNumbers(pendingRoom(NumbersCapacity), renumbered,
                             m_renumbering.KeepsGenerations() ? generation : 0, "R"),
               symbolToken);
    return start;
}

// ---- dictionaries

void CPdfFile::collectRecords(const CPdfDictionary& dictionary, CRecords& records,
                              const Orv::CString& leftOut, const Orv::CString& alsoLeftOut) const
{
    for (int position = dictionary.GetFirstPosition(); position != -1;
         position = dictionary.GetNextPosition(position))
    {
        const Orv::CString& key = dictionary.GetKey(position);
        const CPdfSlot value = dictionary.GetSlot(position);
        if ((leftOut != nullptr && key == leftOut) || (alsoLeftOut != nullptr && key == alsoLeftOut))
            continue;
        if (std::memchr(key.GetBuffer(), 0, static_cast<size_t>(key.GetLength())) != nullptr &&
            writesAsEarlierKey(dictionary, records, key))
            continue;
        records.Add(CPdfDictionaryRecordToSort(key, value, false));
    }
}

bool CPdfFile::writesAsEarlierKey(const CPdfDictionary& dictionary, const CRecords& records,
                                  const Orv::CString& key)
{
    // Names are written without their zero bytes: such a key would be written as another key of the
    // dictionary, a duplicate that readers resolve each their own way. The key without zeros wins, else
    // the first met.
    const Orv::CString written = PdfNameToWritableName(key);
    Orv::CString stripped;
    for (int i = 0; i < key.GetLength(); ++i)
        if (key[i] != 0)
            stripped += key[i];
    if (dictionary.GetValue(stripped) != nullptr)
        return true;
    for (int i = 0; i < records.GetSize(); ++i)
        if (PdfNameToWritableName(*records[i].Key) == written)
            return true;
    return false;
}

void CPdfFile::sortDictionaryRecords(CRecords& records)
{
    if (records.GetSize() < 2 || m_style < 2)
        return;
    // Standard keys by rank, then the others by their bytes; keys are unique, so the order is total. The
    // first seven bytes of a key, zeros after its end, order as its whole bytes do wherever they differ:
    // only keys alike in them are compared whole.
    constexpr unsigned long long Other = 1ULL << 63;
    constexpr int Packed = 7;
    const CStandardKeyRanks& ranks = standardKeyRanks();
    for (int i = 0; i < records.GetSize(); ++i)
    {
        const Orv::CString& key = *records[i].Key;
        const int rank = ranks.Find(key);
        if (rank >= 0)
        {
            records[i].SortKey = static_cast<unsigned long long>(rank);
            continue;
        }
        unsigned long long packed = 0;
        for (int b = 0; b < Packed; ++b)
            packed = packed << 8 | (b < key.GetLength() ? static_cast<unsigned char>(key[b]) : 0u);
        records[i].SortKey = Other | packed;
    }
    Orv::doQuickSort(records,
                     [](const CPdfDictionaryRecordToSort& a, const CPdfDictionaryRecordToSort& b)
                     {
                         if (a.SortKey != b.SortKey)
                             return a.SortKey < b.SortKey;
                         if (a.SortKey < Other)
                             return false;
                         const Orv::CString& x = *a.Key;
                         const Orv::CString& y = *b.Key;
                         const int common = x.GetLength() < y.GetLength() ? x.GetLength() : y.GetLength();
                         const int order =
                             std::memcmp(x.GetBuffer(), y.GetBuffer(), static_cast<size_t>(common));
                         return order != 0 ? order < 0 : x.GetLength() < y.GetLength();
                     });
}

void CPdfFile::openDictionary()
{
    runHook(hookBeforeDictionary);
    ++m_depth;
}

void CPdfFile::closeDictionary()
{
    --m_depth;
    runHook(hookAfterLastValue);
}

long long CPdfFile::writeDictionaryRecords(const CRecords& records, bool withBrackets,
                                           const Orv::CString* clear)
{
    openDictionary();
    const long long start = m_position;
    if (withBrackets)
        writeText("<<", 2, symbolDelimiter);
    long long reported = -1;
    const bool indentedKeys =
        Hooks[hookBeforeKey][m_style] == actIndent && Hooks[hookBetweenKeyAndValue][m_style] == actSpace;
    for (const CPdfDictionaryRecord& record : records)
    {
        if (!indentedKeys || !record.KeyAsIs || !writeIndentedKey(*record.Key))
        {
            runHook(hookBeforeKey);
            if (record.KeyAsIs)
                writeNameAsIs(*record.Key);
            else
                writeName(*record.Key);
            runHook(hookBetweenKeyAndValue);
        }
        // Strings never wait in their slots.
        const CPdfValue* value = record.Value.GetValue();
        const long long at = clear != nullptr && *record.Key == *clear && value != nullptr &&
                                     value->GetValueType() == pdfString
                                 ? writeString(*value->AsString(), true)
                                 : writeSlot(record.Value);
        if (record.ReportPosition && reported == -1)
            reported = at;
    }
    closeDictionary();
    if (withBrackets)
        writeText(">>", 2, symbolDelimiter);
    return reported != -1 ? reported : start;
}

unsigned CPdfFile::keyOrderSlot(const CPdfKey* const* keys)
{
    const auto bits = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(keys) >> 3);
    return (bits * 2654435761u) >> 25;
}

bool CPdfFile::takeKnownOrder(const CPdfDictionary& dictionary, CRecords& records) const
{
    const CPdfKey* const* keys = dictionary.GetSharedKeys();
    if (keys == nullptr)
        return false;
    const CKeyOrder& order = m_keyOrders[keyOrderSlot(keys)];
    if (order.Keys != keys || order.Count != dictionary.GetSize())
        return false;
    for (int i = 0; i < order.Count; ++i)
    {
        const int position = order.Positions[i];
        records.Add(CPdfDictionaryRecordToSort(*keys[position], dictionary.GetSlot(position)));
    }
    return true;
}

void CPdfFile::keepOrder(const CPdfDictionary& dictionary, const CRecords& records)
{
    const CPdfKey* const* keys = dictionary.GetSharedKeys();
    const int count = dictionary.GetSize();
    CKeyOrder order;
    // A key left out (one written as another) keeps the list unknown. Only the lists of the two documents'
    // creators are kept: they outlive the emitter, so that no other list can come to the same address.
    if (keys == nullptr || count > static_cast<int>(sizeof order.Positions) || records.GetSize() != count ||
        (keys[0]->Creator != &m_document->GetValueCreator() &&
         keys[0]->Creator != &m_secondDocument->GetValueCreator()))
        return;
    order.Keys = keys;
    order.Count = count;
    for (int i = 0; i < count; ++i)
    {
        int position = 0;
        while (position < count && &keys[position]->Text != records[i].Key)
            ++position;
        if (position == count)
            return;
        order.Positions[i] = static_cast<unsigned char>(position);
    }
    m_keyOrders[keyOrderSlot(keys)] = order;
}

long long CPdfFile::writeDictionary(const CPdfDictionary& dictionary)
{
    CRecords records;
    if (!takeKnownOrder(dictionary, records))
    {
        collectRecords(dictionary, records, nullptr, nullptr);
        sortDictionaryRecords(records);
        keepOrder(dictionary, records);
    }
    // A signature keeps its value readable, as every reader expects it; only encryption could hide it.
    return writeDictionaryRecords(records, true,
                                  m_encryptor != nullptr ? dictionary.GetClearEntry() : nullptr);
}

long long CPdfFile::writeSignatureDictionary(const CPdfDictionary& dictionary)
{
    const CPdfValue* contents = dictionary.GetValue(PdfNames::Contents);
    const CPdfValue* byteRange = dictionary.GetValue(PdfNames::ByteRange);
    if (contents == nullptr || byteRange == nullptr || contents->GetValueType() != pdfString ||
        byteRange->GetValueType() != pdfArray)
        ORV_INTERNAL_ERROR();
    CRecords records;
    collectRecords(dictionary, records, PdfNames::Contents, PdfNames::ByteRange);
    sortDictionaryRecords(records);

    openDictionary();
    const long long start = m_position;
    writeText("<<", 2, symbolDelimiter);
    for (int i = 0; i < records.GetSize(); ++i)
    {
        runHook(hookBeforeKey);
        writeName(*records[i].Key);
        runHook(hookBetweenKeyAndValue);
        writeSlot(records[i].Value);
    }
    runHook(hookBeforeKey);
    writeName(PdfNames::Contents);
    runHook(hookBetweenKeyAndValue);
    m_hexStrings = true;
    const long long contentsStart = writeString(*contents->AsString(), true);
    m_hexStrings = false;
    const long long contentsEnd = m_position;

    runHook(hookBeforeKey);
    writeName(PdfNames::ByteRange);
    runHook(hookBetweenKeyAndValue);
    writeText("[", 1, symbolSpace);
    const long long gapStart = m_position;
    // The gap is patched by the caller; it counts in the position only.
    const char spaces[ByteRangeGap + 1] = "                                        ";
    putBytes(spaces, ByteRangeGap);
    m_position += ByteRangeGap;
    const long long gapEnd = m_position;
    writeText("]", 1, symbolSpace);

    CPdfArray* offsets = const_cast<CPdfArray*>(byteRange->AsArray());
    offsets->RemoveAll();
    CPdfValueCreator& creator = m_document->GetValueCreator();
    offsets->Add(creator.CreateInt(contentsStart + 1));
    offsets->Add(creator.CreateInt(contentsEnd - 1));
    offsets->Add(creator.CreateInt(gapStart));
    offsets->Add(creator.CreateInt(gapEnd));

    closeDictionary();
    writeText(">>", 2, symbolDelimiter);
    return start;
}

// ---- object frames

long long CPdfFile::StartObject(int number, int generation)
{
    if ((m_fileState != fileEnded && m_fileState != fileBetweenObjects) || number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    if (m_fileState == fileEnded)
        ensureLineStart();
    if (!m_inPlace)
    {
        runHook(hookBeforeHeader);
        checkNotAfterToken();
    }
    const long long start = m_position;
    commitRoom(formatNumbers(pendingRoom(NumbersCapacity), number, generation, "obj"), symbolToken);
    runHook(hookBeforeBody);
    checkNotAfterToken();
    m_fileState = fileObjectStarted;
    return start;
}

long long CPdfFile::WriteObjectValue(const CPdfValue& value)
{
    if (!m_objectStreamContent && m_fileState != fileObjectStarted)
        ORV_INTERNAL_ERROR();
    writeValue(value);
    if (m_objectStreamContent)
        ensureLineStart();
    m_fileState = fileBodyWritten;
    return m_position;
}

long long CPdfFile::WriteObjectWithStream(const CPdfDictionary& dictionary, const IPdfObjectStream& stream)
{
    startStreamData(dictionary);
    unsigned char* buffer = copyBlock();
    long long offset = 0;
    for (int read = stream.Read(offset, buffer, StreamCopyBlock); read > 0;
         read = stream.Read(offset, buffer, StreamCopyBlock))
    {
        Write(buffer, read);
        offset += read;
    }
    return finishStreamData();
}

long long CPdfFile::WriteObjectWithStream(const CPdfDictionary& dictionary, Image::CReadImageStream& data,
                                          long long length)
{
    startStreamData(dictionary);
    unsigned char* buffer = copyBlock();
    long long written = 0;
    for (int read = data.Read(buffer, StreamCopyBlock); read > 0; read = data.Read(buffer, StreamCopyBlock))
    {
        written += read;
        if (written > length)
            ORV_INTERNAL_ERROR();
        Write(buffer, read);
    }
    if (written != length)
        ORV_INTERNAL_ERROR();
    return finishStreamData();
}

unsigned char* CPdfFile::copyBlock()
{
    if (m_copyBlock == nullptr)
        m_copyBlock.reset(new unsigned char[StreamCopyBlock]);
    return m_copyBlock.get();
}

void CPdfFile::startStreamData(const CPdfDictionary& dictionary)
{
    if (m_fileState != fileObjectStarted)
        ORV_INTERNAL_ERROR();
    writeValue(dictionary);
    runHook(hookBeforeStream);
    writeText("stream", 6, symbolToken);
    endOfLine();
}

long long CPdfFile::finishStreamData()
{
    ensureLineStart();
    writeText("endstream", 9, symbolToken);
    m_fileState = fileStreamWritten;
    return m_position;
}

long long CPdfFile::FinishObject()
{
    if (m_fileState != fileBodyWritten && m_fileState != fileStreamWritten)
        ORV_INTERNAL_ERROR();
    runHook(hookBeforeEndobj);
    checkNotAfterToken();
    writeText("endobj", 6, symbolToken);
    m_fileState = fileBetweenObjects;
    return m_position;
}

// ---- file-structure records

void CPdfFile::WriteFileHeader(int major, int minor)
{
    if (m_fileState != fileEmpty || major != 1 || minor < 0 || minor >= 8)
        ORV_INTERNAL_ERROR();
    writeText(Orv::Format("%%PDF-%d.%d", major, minor), symbolToken);
    endOfLine();
    writeText(pdf8bitComment, static_cast<int>(std::strlen(pdf8bitComment)), symbolToken);
    endOfLine();
    m_fileState = fileBetweenObjects;
}

long long CPdfFile::WriteStructureItem(const CPdfStructureItemStoredObject& item)
{
    Orv::CString kids;
    if (item.GetKidsCount() > 0)
    {
        kids = "/K [ ";
        for (int i = 0; i < item.GetKidsCount(); ++i)
        {
            const CPdfStructureItemStoredObject::CKid& kid = item.GetKid(i);
            if (kid.ObjectNumber == -1)
                kids += Orv::Format("%d ", kid.MarkedContentId);
            else
                kids += Orv::Format("%d 0 R ", m_renumbering.GetRenumberedRefId(kid.ObjectNumber));
        }
        kids += "]";
    }
    const TStructureElementType type = item.GetType();
    if (type < 0 || type >= StructureElementTypeCount)
        ORV_INTERNAL_ERROR();
    const Orv::CString typeName = CStructureElementTypeMapperHolder::GetMapper()[type];
    if (item.GetParent() < 1)
        ORV_INTERNAL_ERROR();
    const Orv::CString parent = Orv::Format("%d", m_renumbering.GetRenumberedRefId(item.GetParent()));
    Orv::CString text;
    // The document element, and any element that lies on no page, carries no /Pg.
    if (type == steDocument || item.GetPage() < 1)
    {
        text = structureItemDocumentTemplate;
        text.SubstParam(typeName, parent, kids);
    }
    else
    {
        text = structureItemTemplate;
        text.SubstParam(typeName, Orv::Format("%d", m_renumbering.GetRenumberedRefId(item.GetPage())), parent,
                        kids);
    }
    writeText(text, symbolDelimiter);
    m_fileState = fileBodyWritten;
    return m_position;
}

Orv::CString CPdfFile::parentTreeText(const CPdfStructureRootStoredObject& root) const
{
    const IParentNumberTreeDictUnloadable* tree = root.GetParentTreeSource();
    if (tree == nullptr)
        ORV_INTERNAL_ERROR();
    // A number tree lists its keys in ascending order, whatever order the producer added them in.
    Orv::CArray<int> order;
    for (int i = 0; i < tree->GetCount(); ++i)
        order.Add(i);
    Orv::doQuickSort(
        order, [tree](int a, int b)
        { return tree->GetKey(a) != tree->GetKey(b) ? tree->GetKey(a) < tree->GetKey(b) : a < b; });
    Orv::CString text("/ParentTree << /Nums [");
    for (int i = 0; i < order.GetSize(); ++i)
    {
        const int entry = order[i];
        if (i > 0 && tree->GetKey(order[i - 1]) == tree->GetKey(entry))
            ORV_INTERNAL_ERROR();
        const bool single = tree->IsObjectParent(entry);
        if (single && tree->GetValuesCount(entry) != 1)
            ORV_INTERNAL_ERROR();
        text += Orv::Format(single ? "%d " : "%d [", tree->GetKey(entry));
        for (int j = 0; j < tree->GetValuesCount(entry); ++j)
        {
            const int element = static_cast<int>(tree->GetValue(entry, j));
            if (element == -1)
                text += "null ";
            else
                text +=
                    Orv::Format("%d 0 R ", m_renumbering.GetRenumberedRefId(root.GetNumberBase() + element));
        }
        if (!single)
            text += "] ";
    }
    text += "] >> ";
    return text;
}

long long CPdfFile::WriteStructureRootItem(const CPdfStructureRootStoredObject& root)
{
    const CPdfValue* body = root.ObjectBody();
    if (body->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    // /K and /ParentTree are rebuilt below; the root's own would be duplicate keys.
    CRecords records;
    collectRecords(*body->AsDict(), records, PdfNames::K, PdfNames::ParentTree);
    sortDictionaryRecords(records);
    Orv::CString tail =
        Orv::Format("/K [ %d 0 R ]", m_renumbering.GetRenumberedRefId(root.GetDocumentElementNumber()));
    tail += parentTreeText(root);
    tail += ">>";
    writeText("<<", 2, symbolDelimiter);
    writeDictionaryRecords(records, false);
    writeText(tail, symbolDelimiter);
    if (m_objectStreamContent)
        ensureLineStart();
    m_fileState = fileBodyWritten;
    return m_position;
}

long long CPdfFile::StartXrefTable(int first, int count)
{
    if ((m_fileState != fileEnded && m_fileState != fileBetweenObjects) || first < 0 || count < 1)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    const long long start = m_position;
    writeText("xref", 4, symbolToken);
    endOfLine();
    writeText(Orv::Format("%d %d", first, count), symbolToken);
    endOfLine();
    return start;
}

void CPdfFile::WriteXrefRecord(long long offset, int generation, bool inUse)
{
    putXrefRecord(offset, generation, inUse);
}

void CPdfFile::WriteXrefRecords(const CPdfStoredXrefSection& section, int count)
{
    for (int row = 0; row < count; ++row)
    {
        const CXrefSectionItem item = section.GetRecord(row);
        putXrefRecord(item.Position, item.Generation, item.Type != CXrefSectionItem::rowFree);
    }
}

void CPdfFile::putXrefRecord(long long offset, int generation, bool inUse)
{
    if (offset < 0 || generation < 0)
        ORV_INTERNAL_ERROR();
    // "oooooooooo ggggg n", a space when the line ends in one byte, and the end of line: 20 bytes.
    if (offset > 9999999999LL || generation > 99999)
        ORV_INTERNAL_ERROR();
    char* row = pendingRoom(20);
    putFiveDigits(row, static_cast<unsigned>(offset / 100000));
    putFiveDigits(row + 5, static_cast<unsigned>(offset % 100000));
    row[10] = ' ';
    putFiveDigits(row + 11, static_cast<unsigned>(generation));
    row[16] = ' ';
    row[17] = inUse ? 'n' : 'f';
    if (m_endOfLineLength == 1)
        row[18] = ' ', row[19] = m_endOfLine[0];
    else
        row[18] = m_endOfLine[0], row[19] = m_endOfLine[1];
    commitRoom(20, symbolLineEmpty);
    m_column = 0;
}

long long CPdfFile::WriteTrailer(int size, const CPdfObjRef* root, const CPdfObjRef* info,
                                 const CPdfArray* id, const CPdfObjRef* encrypt, long long previous,
                                 bool previousPending)
{
    if (size < 1)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    writeText("trailer", 7, symbolToken);
    CRecords records;
    records.Add(CPdfDictionaryRecordToSort(PdfNames::Size, m_valueCreator.CreateInt(size), false));
    if (root != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Root, root, false));
    if (info != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Info, info, false));
    if (id != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::ID, id, false));
    if (encrypt != nullptr)
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Encrypt, encrypt, false));
    if (previousPending)
    {
        // Ten digits one, overwritten once the previous section's position is known.
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Prev, m_valueCreator.CreateInt(BigPosition), true));
    }
    else if (previous != -1)
    {
        if (previous < 1)
            ORV_INTERNAL_ERROR();
        records.Add(CPdfDictionaryRecordToSort(PdfNames::Prev, m_valueCreator.CreateInt(previous), false));
    }
    sortDictionaryRecords(records);
    const long long reported = writeDictionaryRecords(records, true);
    return reported;
}

void CPdfFile::WriteEofRecord(long long position)
{
    if (m_fileState != fileBetweenObjects || position < 0)
        ORV_INTERNAL_ERROR();
    ensureLineStart();
    writeText("startxref", 9, symbolToken);
    endOfLine();
    writeText(Orv::Format("%lld", position), symbolToken);
    endOfLine();
    writeText("%%EOF", 5, symbolToken);
    m_fileState = fileEnded;
}

void CPdfFile::WritePendingPosition(long long value)
{
    const Orv::CString text = Orv::Format("%10lld", value);
    if (text.GetLength() > 10)
        ORV_INTERNAL_ERROR();
    writeText(text, symbolNeedsSeparator);
}

void CPdfFile::SeekAbsolute(int position, bool lineEmpty)
{
    if (position < 0)
        ORV_INTERNAL_ERROR();
    flushPending();
    m_output.Seek(position, Image::SeekFromBegin);
    m_position = position;
    m_symbol = lineEmpty ? symbolLineEmpty : symbolNeedsSeparator;
    // The column of the earlier bytes is not known here: a line counted empty starts at 0.
    if (lineEmpty)
        m_column = 0;
}

void CPdfFile::SeekForward(int count, bool lineEmpty)
{
    if (count < 1)
        ORV_INTERNAL_ERROR();
    const Orv::CString spaces(' ', count);
    writeText(spaces, symbolSpace);
    m_symbol = lineEmpty ? symbolLineEmpty : symbolNeedsSeparator;
    if (lineEmpty)
        m_column = 0;
}

void CPdfFile::WriteLineBreak(bool force)
{
    if (force || m_symbol != symbolLineEmpty)
        endOfLine();
    m_column = 0;
}

} // namespace Pagewright
