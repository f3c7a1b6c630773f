#include "PdfCompressedObjectsCollection.h"

#include "DamagePlace.h"
#include "GeneralObjectsParser.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntax.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Pagewright
{

namespace
{

// Small: many streams may hold their data at once, each in a buffer of at most twice its size.
constexpr int DataGrowth = 4096;
// The first decode, and the margin decoded past the start of the last entry: most object streams are
// decoded once, whole.
constexpr long long DecodeStep = 65536;

// A direct integer of the dictionary; anything else is damage of the file.
long long directInteger(CPdfDictionary& dict, const Orv::CString& key)
{
    CPdfValue* value = dict.GetValue(key);
    if (value == nullptr || value->GetValueType() != pdfInt)
        ThrowInvalidFile();
    return value->AsInt()->GetValue();
}

// The lexer reads a run of digits followed by white space as an integer, unless white space, another
// integer, white space and R follow it (a reference). So a pair of the header is taken here only once the
// two numbers after it have been seen whole, blanks after them: neither of its numbers can begin a
// reference. The scan stops at anything else (a sign, a comment, a number glued to other bytes or of more
// than 18 digits, the end of the bytes) or after count pairs in all. Gives each pair to add, and answers
// where the lexer goes on: the first pair not taken.
template <class TAdd>
long long takePlainPairs(const unsigned char* bytes, long long size, long long count, TAdd&& add)
{
    struct CNumber
    {
        long long Start;
        long long Value;
    };
    CNumber seen[4];
    int held = 0; // numbers seen and not yet taken
    long long position = 0;
    long long start = 0;
    for (long long taken = 0; taken < count;)
    {
        while (position < size && PdfSyntax::IsWhiteSpace(bytes[position]))
            ++position;
        start = position;
        long long value = 0;
        while (position < size && position - start < 18 && PdfSyntax::IsDigit(bytes[position]))
            value = value * 10 + (bytes[position++] - '0');
        if (position == start || position >= size || !PdfSyntax::IsWhiteSpace(bytes[position]))
            break;
        seen[held++] = {start, value};
        if (held == 4)
        {
            add(seen[0].Value, seen[1].Value);
            ++taken;
            seen[0] = seen[2];
            seen[1] = seen[3];
            held = 2;
        }
    }
    return held > 0 ? seen[0].Start : start;
}

} // namespace

// The decoded data of the stream from its start, as far as reads have reached. More is had by decoding
// again from the start with a limit at least twice as large, so the work stays in proportion to the
// bytes held and nothing past them is decoded.
class CPdfCompressedObjectsCollection::CDecodedData
{
public:
    // object: the object stream, whose stream is asked for at each decode, since it may be replaced.
    explicit CDecodedData(CPdfObject& object) : m_object(object) {}

    // Decodes until at least length bytes are held or the data ends; how many are held then.
    long long Reach(long long length)
    {
        if (length > m_bytes->GetLength() && !m_ended)
        {
            const long long limit = std::max({length, 2 * m_bytes->GetLength(), DecodeStep});
            auto bytes = std::make_unique<Orv::CMemoryFile>(DataGrowth);
            if (auto* stream = static_cast<CPdfObjectStream*>(m_object.GetStream()))
                stream->WriteDecodedPrefix(*bytes, limit);
            m_ended = bytes->GetLength() < limit;
            m_bytes = std::move(bytes);
        }
        return m_bytes->GetLength();
    }
    const unsigned char* Bytes() const { return m_bytes->GetBuffer(); }
    long long Held() const { return m_bytes->GetLength(); }
    // Whether the whole data is held: the bytes then stay where they are while this lives.
    bool Whole() const { return m_ended; }

private:
    CPdfObject& m_object;
    std::unique_ptr<Orv::CMemoryFile> m_bytes = std::make_unique<Orv::CMemoryFile>(DataGrowth);
    bool m_ended = false;
};

// Reads the decoded data from a position on, decoding more as the reads go.
class CPdfCompressedObjectsCollection::CDecodedDataReadStream : public Image::CReadImageStream
{
public:
    using CData = std::shared_ptr<CDecodedData>;
    CDecodedDataReadStream(CData data, long long start) : m_data(std::move(data)), m_start(start) {}

    void Reset() override { m_position = m_start; }
    int Read(void* buffer, int count) override
    {
        const int n = Skip(count);
        if (n > 0)
            std::memcpy(buffer, m_data->Bytes() + m_position - n, size_t(n));
        return n;
    }
    int Skip(int count) override
    {
        if (count <= 0)
            return 0;
        const long long held = m_data->Reach(m_position + count);
        const int n = int(std::clamp<long long>(held - m_position, 0, count));
        m_position += n;
        return n;
    }
    Orv::CUnicodeString GetFileName() const override { return L"object stream"; }

private:
    CData m_data;
    long long m_start;
    long long m_position = m_start;
};

CPdfCompressedObjectsCollection::CPdfCompressedObjectsCollection(CPdfObject* object) : m_object(object)
{
    if (m_object == nullptr)
        ORV_INTERNAL_ERROR();
}

int CPdfCompressedObjectsCollection::GetObjectsCount()
{
    parseOnDemand();
    return int(m_entries.size());
}

const CPdfCompressedObjectsCollection::CEntry& CPdfCompressedObjectsCollection::entry(int index)
{
    parseOnDemand();
    if (index < 0 || index >= int(m_entries.size()))
        ORV_INTERNAL_ERROR();
    return m_entries[size_t(index)];
}

int CPdfCompressedObjectsCollection::GetObjectNumber(int index)
{
    return entry(index).Number;
}

int CPdfCompressedObjectsCollection::FindSlot(int number, long long index)
{
    parseOnDemand();
    if (index >= 0 && index < static_cast<long long>(m_entries.size()) &&
        m_entries[size_t(index)].Number == number)
        return static_cast<int>(index);
    if (m_entries.empty())
        return -1;
    if (m_slots.empty())
    {
        // Reported once a stream: a writer that numbers its indexes otherwise does so for all of them.
        WarnInvalidFile(MSG_PAGEWRIGHT_OBJECT_STREAM_INDEX);
        for (size_t slot = 0; slot < m_entries.size(); ++slot)
            m_slots[m_entries[slot].Number] = static_cast<int>(slot);
    }
    const auto found = m_slots.find(number);
    return found != m_slots.end() ? found->second : -1;
}

CPdfObjectByteRange CPdfCompressedObjectsCollection::GetByteRange()
{
    return m_object->GetByteRange();
}

long long CPdfCompressedObjectsCollection::GetHeldBytes() const
{
    return m_data ? m_data->Held() : 0;
}

void CPdfCompressedObjectsCollection::parseOnDemand()
{
    if (m_parsed)
        return;
    // Set first: a damaged header keeps the entries read until then and is not read again.
    m_parsed = true;
    const CDamagePlace place(m_object->GetRefNumber(), m_object->GetGeneration(), -1);
    CPdfValue* body = m_object->GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        return;
    CPdfDictionary& dict = *body->AsDict();
    m_first = directInteger(dict, PdfNames::First);
    if (m_first < 0)
        ThrowInvalidFile();
    std::shared_ptr<CDecodedData> decoded = data();
    if (decoded == nullptr)
        return;
    const long long count = directInteger(dict, PdfNames::N);
    const auto add = [this](long long n, long long o)
    {
        if (n < 0 || n > std::numeric_limits<int>::max() || o < 0)
            ThrowInvalidFile();
        m_entries.push_back({int(n), o});
        m_lastOffset = std::max(m_lastOffset, o);
    };
    // The header is mostly digits and blanks, read straight from the bytes of the first decode; the lexer
    // reads what remains as integer lexemes (they make no values in the document).
    const long long held = decoded->Reach(1);
    const long long rest = takePlainPairs(decoded->Bytes(), held, count, add);
    Orv::CPtr<CPdfSyntaxParser> lexer;
    for (long long i = static_cast<long long>(m_entries.size()); i < count; ++i)
    {
        if (!lexer)
            lexer = new CPdfSyntaxParser(new CDecodedDataReadStream(std::move(decoded), rest),
                                         SyntaxParserCompressedObjectsCollectionBufferSize);
        const CPdfLexeme* number = lexer->NextLexeme();
        const CPdfLexeme* offset =
            number != nullptr && number->GetType() == PdfLexemeInteger ? lexer->NextLexeme() : nullptr;
        if (offset == nullptr || offset->GetType() != PdfLexemeInteger)
        {
            // The header ends early: the objects it lists are kept, the others cannot be found.
            WarnInvalidFile();
            return;
        }
        add(number->GetIntegerNumber(), offset->GetIntegerNumber());
    }
}

std::shared_ptr<CPdfCompressedObjectsCollection::CDecodedData> CPdfCompressedObjectsCollection::data()
{
    if (m_data)
        return m_data;
    if (m_object->GetStream() == nullptr)
        return nullptr;
    m_data = std::make_shared<CDecodedData>(*m_object);
    return m_data;
}

CPdfValue* CPdfCompressedObjectsCollection::GetCompressedObjectBody(int index)
{
    // Both are at least 0 but may be as large as the file writes them: compare before adding.
    const long long offset = entry(index).Offset;
    std::shared_ptr<CDecodedData> decoded = data();
    if (decoded == nullptr)
        return nullptr;
    if (m_read.empty())
    {
        m_read.assign(m_entries.size(), false);
        m_unread = m_entries.size();
    }
    if (!m_read[size_t(index)])
    {
        m_read[size_t(index)] = true;
        // Each object keeps the body read: the data of a stream whose every slot is read is not needed
        // again. This read holds it until it ends.
        if (--m_unread == 0)
            DropData();
    }
    if (offset > std::numeric_limits<int>::max() - m_first)
        ThrowInvalidFile();
    const long long position = m_first + offset;
    // The entries' starts at once, with a margin for the last object: one decode serves most streams.
    if (m_lastOffset <= std::numeric_limits<int>::max() - m_first)
        decoded->Reach(m_first + m_lastOffset + DecodeStep);
    if (decoded->Reach(position) < position)
        return nullptr; // the slot lies beyond the data
    const long long held = decoded->Reach(position);
    if (decoded->Whole() && held - position <= std::numeric_limits<int>::max())
    {
        // Parsed where the bytes lie, by a lexer on the stack: no copy, no read, no block but its arena.
        Orv::CStackObject<CPdfSyntaxParser> lexer(decoded->Bytes() + position, int(held - position));
        CPdfLexemesBufferedSupplier supplier(&lexer);
        return CGeneralObjectsParser(m_object->GetPdfDocument(), supplier).ParseValue();
    }
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CDecodedDataReadStream(std::move(decoded), position),
                             SyntaxParserCompressedObjectsCollectionBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    return CGeneralObjectsParser(m_object->GetPdfDocument(), supplier).ParseValue();
}

} // namespace Pagewright
