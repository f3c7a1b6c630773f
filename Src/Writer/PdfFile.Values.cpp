/*
 * Writes each kind of value as PDF text. writeValue and writeSlot choose the writer by type, and
 * arrays and dictionaries come back to writeSlot for their items, so nesting is plain recursion.
 * Each writer returns the offset of the value's first byte, taken after any separator or line
 * break. Short texts are formatted directly in the pending buffer: pendingRoom gives room for the
 * longest possible text, and commitRoom then counts the bytes actually used.
 */
#include "PdfFile.h"

#include "DecimalDigits.h"
#include "PdfDocument.h"
#include "PdfObject.h"
#include "PdfObjectsManager.h"
#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <memory>

namespace Pagewright
{

namespace
{

// Names of at most this many bytes are escaped on the stack.
constexpr int ShortName = 128;
// The decimal text of any 64-bit integer.
constexpr int IntegerCapacity = 20;

} // namespace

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
    // A name needs no separator before it, since its slash ends the previous token; only a full
    // line calls for a break.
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

// For keys known to need no escaping, which are copied as they are. A long one goes through
// writeName, so the room asked for here stays bounded.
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

// Returns false with nothing written when a condition fails, and the caller then takes the
// separate steps. With a two-byte line end, depth 2 and the key Type on a line not empty, it
// writes 2 + 2 + 1 + 4 + 1 = 10 bytes and leaves the column at 8.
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
    // On a line already empty the copy starts past the line end in m_lineStart. A fixed number of
    // bytes is copied whatever the depth; the key overwrites the surplus, and the room asked for
    // above allows for it.
    std::memcpy(at, m_lineStart + (m_endOfLineLength - breakLength), LineStartCopy);
    at += breakLength + m_depth;
    *at++ = '/';
    std::memcpy(at, key.GetBuffer(), static_cast<size_t>(length));
    at[length] = ' ';
    const int written = breakLength + m_depth + 1 + length + 1;
    // These four fields are updated by hand because commitRoom is not called; they must agree with
    // the bytes just placed.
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
        // An active signature needs its own writer, which records where its contents and byte
        // range land.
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

// A slot holds either a value object or one of four kinds inline. Anything else without an object,
// an empty slot included, is an internal error.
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
    // The longest case, -9223372036854775808, takes exactly 20 characters, so the conversion
    // cannot run out of room. It adds no terminating zero, and the length comes from the returned
    // pointer.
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
    // A small cache of formatted reals, indexed by the top eight bits of a multiplicative hash:
    // 1.0 has the bits 0x3F800000 and falls in slot 103. The bits are compared as well, so values
    // sharing a slot replace each other and never borrow each other's text, and 0 and -0 stay
    // distinct.
    CRealText& known = m_realTexts[(bits * 2654435761u) >> 24];
    if (known.Length == 0 || known.Bits != bits)
    {
        char text[NumberCapacity];
        const int length = DoubleToString(value, MaxNumberPrecision, numberExact, text);
        // A text too long for a cache entry is written from the stack, and the entry keeps what it
        // had.
        if (length > static_cast<int>(sizeof known.Text))
            return writeToken(text, length);
        known.Bits = bits;
        known.Length = static_cast<unsigned char>(length);
        std::memcpy(known.Text, text, static_cast<size_t>(length));
    }
    return writeToken(known.Text, known.Length);
}

// An encrypted string is written as a literal, whatever its kind. The hex form is for unencrypted
// strings that are Unicode or written while m_hexStrings is set.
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
    // The capacity is an upper bound for the converted text, so conversion needs no checks on the
    // way. Strings that could outgrow the pending buffer get a temporary one, and since lengths
    // are passed on as int, a capacity above INT_MAX is refused.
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
    // Lowered before the hook, so that the closing bracket is laid out at the depth of the array
    // itself and not of its items.
    --m_depth;
    runHook(hookAfterLastItem);
    writeText("]", 1, symbolDelimiter);
    runHook(hookAfterArray);
    return start;
}

// Writes a reference, or null where the target will not exist in the output; null keeps the place,
// so later array items do not shift. A target numbered 7 with generation 2 and renumbered to 3
// becomes "3 2 R" if generations are kept and "3 0 R" if not.
long long CPdfFile::writeReference(long long targetId)
{
    // The target is looked up once in the written document, and when it has no number there, once in the
    // working one; neither makes a target it makes only on demand.
    int number = -1, generation = 0;
    const CPdfObject* object =
        m_document->GetObjectsManager().GetObjectByTargetId(targetId, number, generation);
    if (number == -1)
    {
        // A target without a number in the written document is an internal error when there is no
        // second document to look in.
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
    // Reached only once a reference is certain, since writeNull puts in a separator of its own.
    separate();
    const long long start = m_position;
    commitRoom(DecimalDigits::FormatNumbers(pendingRoom(DecimalDigits::NumbersCapacity), renumbered,
                                            m_renumbering.KeepsGenerations() ? generation : 0, "R"),
               symbolToken);
    return start;
}

} // namespace Pagewright
