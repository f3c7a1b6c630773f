#include "PdfFileReader.h"

#include "GeneralObjectsParser.h"
#include "InvalidFileReport.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"
#include "PdfFileReader.Helpers.h"
#include "PdfFileScanner.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntax.h"
#include "PdfSyntaxParser.h"

#include "Orv/Format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

namespace
{

const Orv::CString tagCompressed("Compressed");
const Orv::CString keyIndex("Index");
constexpr int ObjectProbeBufferSize = 1024;

// Widest field of a cross-reference stream entry that still fits a 64-bit number.
constexpr int MaxXrefFieldWidth = 8;

constexpr long long MaxFileOffset = 1LL << 48;
constexpr long long XrefKeywordLength = 4;
constexpr long long TrailerKeywordLength = 7;

} // namespace

int ToInt(long long value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        ThrowInvalidFile();
    return static_cast<int>(value);
}

void CPdfFileReader::parseXRefTables(long long position, TSectionPointer pointer)
{
    m_records.Clear();
    CPdfValue* encrypt = nullptr;
    while (position != -1)
    {
        CPdfValue* found = nullptr;
        parseXRef(position, found, pointer);
        pointer = pointerPrev;
        // A section's free entries come after its own records, and after those of a hybrid table's
        // stream, but before any older section's: an object a newer update frees stays freed.
        for (const COffsetRecord& record : m_pendingFree)
            m_records.Add(record);
        m_pendingFree.clear();
        if (encrypt == nullptr)
            encrypt = found;
    }
    if (encrypt != nullptr)
        buildDecryptor(*encrypt);
}

void CPdfFileReader::parseXRef(long long& position, CPdfValue*& encrypt, TSectionPointer pointer)
{
    encrypt = nullptr;
    long long absolute = m_headerOffset + position;
    const CDamagePlace place(absolute);
    const long long length = m_file.GetLength();
    // A section found elsewhere than its pointer says: the pointer, its value and where the section is.
    const auto misplaced = [&](long long found)
    {
        static const char* const pointers[] = {"startxref", "/Prev", "/XRefStm", "xref"};
        structWarning(MSG_PAGEWRIGHT_XREF_MISPLACED, Orv::UnicodeStr(Orv::CString(pointers[pointer])),
                      Orv::UnicodeStr(position), offsetPlace(found));
    };
    // The position is read; the section found from it starts at section.
    const auto read = [&](long long stated, long long section)
    {
        m_positionsRead.insert(stated);
        if (m_firstSection == -1)
            m_firstSection = section;
    };
    bool repair = absolute >= length || absolute < 0;
    if (absolute >= length)
        absolute = length;
    if (!repair)
    {
        if (m_positionsRead.count(absolute) != 0)
        {
            // A loop ends the chain; the sections read stand. Where they lead to no page, opening reads
            // the file again from a scan.
            position = -1;
            return;
        }
        TLexer lexer = lexerAt(absolute, length - absolute, SyntaxParserEofBufferSize);
        const CPdfLexeme* first = lexer->NextLexeme();
        if (first == nullptr)
            ThrowInvalidFile();
        if (isKeyword(first, PdfNames::PdfCommand_xref))
        {
            // White space or a comment before the keyword: the section starts after the stated place.
            const long long keyword = absolute + lexer->GetPosition() - XrefKeywordLength;
            if (keyword != absolute)
                misplaced(keyword);
            read(absolute, keyword);
            processXRefTable(keyword, position, encrypt);
            return;
        }
        Orv::CPtr<CPdfObject> object;
        if (isXRefObject(absolute, object))
        {
            read(absolute, absolute);
            m_xrefStreams.push_back({object->GetRefNumber(), object->GetGeneration(), position, false});
            processXRefObject(object, absolute, position, encrypt);
            return;
        }
    }
    fixupXRefParsePosition(absolute);
    if (m_positionsRead.count(absolute) != 0)
    {
        position = -1;
        return;
    }
    misplaced(absolute);
    read(absolute, absolute);
    processXRefTable(absolute, position, encrypt);
}

void CPdfFileReader::skipXrefStreams()
{
    for (const COffsetRecord& stream : m_xrefStreams)
    {
        // The newest entry of the number decides: the stream's own, or one in use at offset 0, as writers
        // give a stream for itself, names no other object.
        COffsetRecord winner;
        if (!m_records.Find(stream.Number, winner) ||
            (!winner.Compressed &&
             (winner.Offset == stream.Offset || winner.Offset == COffsetRecord::ZeroOffsetInUse) &&
             winner.Generation == stream.Generation))
            m_skipped.insert(stream.Number);
    }
}

void CPdfFileReader::noteEncrypt(CPdfValue* value, CPdfValue*& encrypt)
{
    if (value == nullptr)
        return;
    m_encrypted = true;
    // A direct encryption dictionary is legal and read like one in an object of its own.
    if (value->GetValueType() == pdfRef || value->GetValueType() == pdfDict)
        encrypt = value;
}

void CPdfFileReader::processXRefTable(long long absolute, long long& position, CPdfValue*& encrypt)
{
    Orv::CPtr<CPdfXrefTable> table = parseXRefTable(absolute);
    noteEncrypt(table->GetTrailerItem(PdfNames::Encrypt), encrypt);
    addXrefTable(table, absolute);
    const CPdfValue* prev = table->GetPrev();
    const CPdfInt* xrefStm = asInteger(table->GetXrefStm());
    // A hybrid file's stream holds the objects the table lists as free, so it is read with the table,
    // before the table's free entries, whether or not the table has a /Prev.
    if (xrefStm != nullptr)
    {
        long long streamPosition = xrefStm->GetValue();
        CPdfValue* streamEncrypt = nullptr;
        parseXRef(streamPosition, streamEncrypt, pointerXRefStm);
        if (streamEncrypt != nullptr)
            encrypt = streamEncrypt;
    }
    position = prev != nullptr ? requiredInteger(prev) : -1;
}

Orv::CPtr<CPdfXrefTable> CPdfFileReader::parseXRefTable(long long absolute)
{
    TLexer lexer = lexerAt(absolute, m_file.GetLength() - absolute, SyntaxParserXrefBufferSize);
    if (!isKeyword(lexer->NextLexeme(), PdfNames::PdfCommand_xref))
        ThrowInvalidFile();
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    Orv::CPtr<CPdfTrailer> trailer;
    bool inSubsection = false;
    // A lexer keeps every lexeme it made until it goes, so a table of a million rows read by one lexer
    // held them all; a new lexer takes over every few thousand rows.
    constexpr int RowsPerLexer = 4096;
    long long lexerStart = absolute;
    int rows = 0;
    // Damage that ends the table, met at the place, told with the table's place; rows cut or garbled have
    // the file rebuilt.
    const auto damage = [&](const Orv::CMessage& message, long long at, bool rowsLost)
    {
        if (rowsLost)
            m_damaged = true;
        noteDamage(offsetPlace(at));
        structWarning(message, offsetPlace(absolute), offsetPlace(at));
    };
    // Whether the table ends at the lexeme: the data end there, or the trailer starts.
    const auto endsAt = [&](const CPdfLexeme* lexeme)
    {
        if (lexeme == nullptr)
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
        else if (isKeyword(lexeme, PdfNames::PdfCommand_trailer))
            trailer = parseXRefTrailer(*lexer, absolute, lexerStart);
        else
            return false;
        return true;
    };
    const CPdfLexeme* t1 = lexer->NextLexeme();
    for (;;)
    {
        if (endsAt(t1))
            break;
        if (t1->GetType() == PdfLexemeCommand)
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER, lexerStart + lexer->GetPosition(), false);
            break;
        }
        if (!isInteger(t1))
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
            break;
        }
        const CPdfLexeme* t2 = lexer->NextLexeme();
        const CPdfLexeme* t3 = isInteger(t2) ? lexer->NextLexeme() : nullptr;
        if (endsAt(t3))
            break;
        if (t3->GetType() == PdfLexemeCommand)
        {
            // A row before any subsection header has no number: the table is damaged.
            if (!inSubsection)
                ThrowInvalidFile();
            sections->AddXRefItem(t1->GetIntegerNumber(), ToInt(t2->GetIntegerNumber()),
                                  t3->GetCommand() == PdfNames::PdfCommand_f);
            // The rows that follow in the exact form of the standard are read straight from the file;
            // the lexer takes over again where that form ends.
            const long long after = lexerStart + lexer->GetPosition();
            const long long end = readPlainXrefRows(after, *sections);
            // The lexer reads on past a comment among the rows, which a table may not hold.
            if (end != after)
                if (const long long comment = commentAt(end); comment != -1)
                    structWarning(MSG_PAGEWRIGHT_CORRUPTED_XREF, offsetPlace(absolute), offsetPlace(comment));
            if (end != after || ++rows % RowsPerLexer == 0)
            {
                lexerStart = end;
                lexer = lexerAt(lexerStart, m_file.GetLength() - lexerStart, SyntaxParserXrefBufferSize);
            }
            t1 = lexer->NextLexeme();
            continue;
        }
        if (isInteger(t3))
        {
            // Rows take 20 bytes in the standard form, so the file's rest bounds the room they need.
            sections->AddXRefSection(ToInt(t1->GetIntegerNumber()), ToInt(t2->GetIntegerNumber()),
                                     (m_file.GetLength() - lexerStart) / 20 + 1);
            inSubsection = true;
            t1 = t3;
            continue;
        }
        damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
        break;
    }
    // Rows missing from a subsection: the table was cut.
    if (sections->HasMissingEntries())
    {
        m_damaged = true;
        noteDamage(offsetPlace(absolute));
    }
    return Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(sections, trailer));
}

long long CPdfFileReader::readPlainXrefRows(long long position, CPdfXrefSections& sections)
{
    // A row: ten digits of offset, a space, five digits of generation, a space, n or f, and a two-byte
    // end of line (space and CR or LF, or CR LF). Position is just past the last row's keyword.
    constexpr int RowSize = 20;
    constexpr int BlockRows = 4096;
    std::vector<unsigned char> block(static_cast<size_t>(RowSize * BlockRows + 2));
    const auto digits = [](const unsigned char* at, int count, long long& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i)
        {
            const unsigned digit = at[i] - static_cast<unsigned>('0');
            if (digit > 9)
                return false;
            value = value * 10 + digit;
        }
        return true;
    };
    // Eight digits at once: a table of a million rows is most of what opening its file reads.
    const auto eightDigits = [](const unsigned char* at, long long& value)
    {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, at, 8);
        if constexpr (std::endian::native == std::endian::big)
            bytes = __builtin_bswap64(bytes);
        const std::uint64_t d = bytes - 0x3030303030303030ULL;
        // A byte below '0' sets its top bit in d, one above '9' in the sum.
        if (((bytes + 0x4646464646464646ULL) | d) & 0x8080808080808080ULL)
            return false;
        // The first digit is the lowest byte: pairs, then fours, then all eight.
        std::uint64_t x = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
        x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
        value = static_cast<long long>((x * 10000 + (x >> 32)) & 0xFFFFFFFFULL);
        return true;
    };
    const auto endOfLine = [](unsigned char a, unsigned char b)
    { return (a == ' ' && (b == '\r' || b == '\n')) || (a == '\r' && b == '\n'); };
    CPdfXrefItems& items = sections.GetCurrentItems();
    // The last row's own end of line comes first.
    unsigned char eol[2];
    if (readAt(position, eol, 2) != 2 || !endOfLine(eol[0], eol[1]))
        return position;
    long long at = position + 2;
    for (;;)
    {
        const int got = readAt(at, block.data(), RowSize * BlockRows);
        int used = 0;
        for (; used + RowSize <= got; used += RowSize)
        {
            const unsigned char* row = block.data() + used;
            long long high = 0;
            long long low = 0;
            long long generation = 0;
            if (!digits(row, 2, high) || !eightDigits(row + 2, low) || row[10] != ' ' ||
                !digits(row + 11, 5, generation) || row[16] != ' ' || (row[17] != 'n' && row[17] != 'f') ||
                !endOfLine(row[18], row[19]))
                return at + used;
            const long long offset = high * 100000000 + low;
            items.Add(offset, static_cast<int>(generation), row[17] == 'f' ? xrefEntryFree : xrefEntryInUse);
        }
        at += used;
        if (used < RowSize * BlockRows)
            return at;
    }
}

long long CPdfFileReader::commentAt(long long position)
{
    unsigned char bytes[32];
    const int size = readAt(position, bytes, sizeof bytes);
    int i = 0;
    while (i < size && PdfSyntax::IsWhiteSpace(bytes[i]))
        ++i;
    return i < size && bytes[i] == '%' ? position + i : -1;
}

Orv::CPtr<CPdfTrailer> CPdfFileReader::parseXRefTrailer(CPdfSyntaxParser& lexer, long long absolute,
                                                        long long lexerStart)
{
    // The keyword's place: the lexer stands just past it.
    const long long at = lexerStart + lexer.GetPosition() - TrailerKeywordLength;
    CPdfLexemesBufferedSupplier supplier{Orv::CPtr<IPdfLexemesSupplier>(&lexer)};
    CGeneralObjectsParser parser(&m_document, supplier);
    CPdfValue* value = parser.ParseValue();
    if (value == nullptr || value->GetValueType() != pdfDict)
    {
        noteDamage(offsetPlace(at));
        structWarning(MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER, offsetPlace(absolute), offsetPlace(at));
        return nullptr;
    }
    return Orv::CPtr<CPdfTrailer>(new CPdfTrailer(value->AsDict()));
}

void CPdfFileReader::addXrefTable(Orv::CPtr<CPdfXrefTable> table, long long absolute, int number,
                                  int generation)
{
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfXrefSections& sections = table->GetSections();
    for (int i = 0; i < sections.GetCount(); ++i)
    {
        CPdfXrefSection& section = sections.GetSection(i);
        COffsetRecordsByNumber records = section.TakeRecords();
        const int shift = numberingShift(records);
        if (shift != 0)
        {
            records = renumbered(records, shift);
            // The subsection as the file gives it, and the first number its entries were read as.
            COffsetRecord lowest;
            records.NextUntaken(std::numeric_limits<int>::min(), lowest);
            structWarning(
                MSG_PAGEWRIGHT_XREF_RENUMBERED,
                Orv::UnicodeStr(section.GetFirst()) + L" " + Orv::UnicodeStr(section.GetDeclaredCount()),
                CDamagePlace::Describe(number, generation, absolute), Orv::UnicodeStr(lowest.Number));
        }
        // The first table or stream, of one subsection and no stream beside it, becomes the records as
        // it is: its free entries would come right after its own, and packed rows hold no offset beyond a
        // file's.
        if (sections.GetCount() == 1 && table->GetXrefStm() == nullptr && m_records.IsEmpty() &&
            m_pendingFree.empty() && records.IsPacked())
        {
            m_records = std::move(records);
            break;
        }
        m_records.Reserve(section.GetFirst(), section.GetEntryCount());
        records.ForEach(
            [&](COffsetRecord record)
            {
                // An offset no file can have names no object (and keeps position arithmetic from
                // overflowing); an entry in use at offset 0 stays told apart.
                const bool namesNone =
                    !record.Compressed && (record.Offset < 0 || record.Offset > MaxFileOffset);
                if (namesNone && record.Offset != COffsetRecord::ZeroOffsetInUse)
                    record.Offset = 0;
                if (namesNone || (record.Offset == 0 && !record.Compressed))
                    m_pendingFree.push_back(record);
                else
                    m_records.Add(record);
            });
    }
    table->ReleaseEntries();
    m_tables.Add(std::move(table));
}

int CPdfFileReader::numberingShift(const COffsetRecordsByNumber& records)
{
    const auto inFile = [](const COffsetRecord& record) { return !record.Compressed && record.Offset > 0; };
    // A shift takes two headers that agree (below): the subsections of one entry, common in updates and
    // in the indexes of streams, show none and cost no read.
    COffsetRecord lowest;
    if (records.GetCount() < 2 || !records.NextUntaken(std::numeric_limits<int>::min(), lowest))
        return 0;
    COffsetRecord first = lowest;
    while (!inFile(first))
        if (first.Number == std::numeric_limits<int>::max() || !records.NextUntaken(first.Number + 1, first))
            return 0;
    // Most subsections are told by their first entry in use: its offset holds its own header, or no header.
    int number = 0;
    int generation = 0;
    if (!IsCorrectObjectOffset(m_file, m_headerOffset + first.Offset, number, generation) ||
        number == first.Number)
        return 0;
    const long long shift = static_cast<long long>(number) - first.Number;
    if (lowest.Number + shift < 0 || records.HighestNumber() + shift > std::numeric_limits<int>::max())
        return 0;
    // The entries are renumbered only when the headers the scan found at their offsets all number them
    // that far off: an entry or two pointing astray is left to the objects' own search.
    std::unordered_map<long long, int> headers;
    for (const CPdfFileScan::CHeader& header : m_document.GetFileScan().Headers())
        headers.emplace(header.Position, header.Number);
    int agreeing = 0;
    bool contradicted = false;
    records.ForEach(
        [&](const COffsetRecord& record)
        {
            if (!inFile(record))
                return;
            const auto found = headers.find(m_headerOffset + record.Offset);
            if (found == headers.end())
                return;
            if (found->second == record.Number + shift)
                ++agreeing;
            else
                contradicted = true;
        });
    return !contradicted && agreeing >= 2 ? static_cast<int>(shift) : 0;
}

COffsetRecordsByNumber CPdfFileReader::renumbered(const COffsetRecordsByNumber& records, int shift)
{
    COffsetRecordsByNumber result;
    COffsetRecord lowest;
    if (records.NextUntaken(std::numeric_limits<int>::min(), lowest))
        result.Reserve(lowest.Number + shift, static_cast<long long>(records.GetCount()));
    records.ForEach(
        [&](COffsetRecord record)
        {
            record.Number += shift;
            result.Add(record);
        });
    return result;
}

bool CPdfFileReader::isXRefObject(long long absolute, Orv::CPtr<CPdfObject>& object)
{
    TLexer lexer = lexerAt(absolute, m_file.GetLength() - absolute, ObjectProbeBufferSize);
    const CPdfLexeme* number = lexer->NextLexeme();
    const CPdfLexeme* generation = lexer->NextLexeme();
    const CPdfLexeme* keyword = lexer->NextLexeme();
    if (!isInteger(number) || !isInteger(generation) || !isKeyword(keyword, PdfNames::PdfCommand_obj))
        return false;
    const int objectNumber = ToInt(number->GetIntegerNumber());
    const int objectGeneration = ToInt(generation->GetIntegerNumber());
    // Another object of that number may already be registered (a damaged chain); it is not replaced.
    if (objectNumber < 1 || objectGeneration < 0 ||
        m_document.GetObjectsManager().HasObject(objectNumber, objectGeneration))
        return false;
    object = parseObject({objectNumber, objectGeneration, absolute - m_headerOffset, false});
    const CPdfDictionary* body = asDictionary(object->GetObjectBody());
    if (body != nullptr && isName(body->GetValue(PdfNames::Type), PdfNames::XRef))
        return true;
    // Not a cross-reference stream: the probe leaves nothing behind.
    m_document.DeleteObject(object.Get());
    object = nullptr;
    return false;
}

void CPdfFileReader::processXRefObject(Orv::CPtr<CPdfObject> object, long long absolute, long long& position,
                                       CPdfValue*& encrypt)
{
    CPdfValue* value = object->GetObjectBody();
    CPdfDictionary* body = value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
    if (body != nullptr)
        noteEncrypt(body->GetValue(PdfNames::Encrypt), encrypt);
    m_compressed = body != nullptr && body->GetValue(tagCompressed) != nullptr;
    parseXRefObject(*object, absolute, position);
    m_savingParams->SetWriteXrefAsStream(true);
    m_document.DeleteObject(object.Get());
}

void CPdfFileReader::parseXRefObject(CPdfObject& object, long long absolute, long long& previous)
{
    CPdfDictionary* body =
        object.GetObjectBody() != nullptr && object.GetObjectBody()->GetValueType() == pdfDict
            ? object.GetObjectBody()->AsDict()
            : nullptr;
    auto* stream = dynamic_cast<CPdfObjectStream*>(object.GetStream());
    if (body == nullptr || !isName(body->GetValue(PdfNames::Type), PdfNames::XRef) || stream == nullptr)
        ThrowInvalidFile();

    const CPdfValue* w = body->GetValue(PdfNames::W);
    if (w == nullptr || w->GetValueType() != pdfArray || w->AsArray()->GetSize() != 3)
        ThrowInvalidFile();
    int widths[3];
    int entryLength = 0;
    for (int i = 0; i < 3; ++i)
    {
        widths[i] = ToInt(requiredInteger(w->AsArray()->GetItem(i)));
        if (widths[i] < 0 || widths[i] > MaxXrefFieldWidth)
            ThrowInvalidFile();
        entryLength += widths[i];
    }

    const CPdfInt* size = asInteger(body->GetValue(PdfNames::Size));
    const CPdfValue* index = body->GetValue(keyIndex);
    if (index == nullptr)
    {
        if (size == nullptr)
            ThrowInvalidFile();
        CPdfArray* made = m_valueCreator.CreateArray();
        made->Add(m_valueCreator.CreateInt(0));
        made->Add(m_valueCreator.CreateInt(size->GetValue()));
        index = made;
    }
    if (index->GetValueType() != pdfArray || index->AsArray()->GetSize() % 2 != 0)
        ThrowInvalidFile();
    // Only the rows the dictionary describes are decoded: a small stream that inflates to gigabytes
    // holds no more entries than its /Index names.
    long long needed = 0;
    for (int pair = 1; pair < index->AsArray()->GetSize(); pair += 2)
        if (const CPdfInt* count = asInteger(index->AsArray()->GetItem(pair)); count != nullptr)
            needed = std::min(needed + std::clamp(count->GetValue(), 0LL, 0xFFFFFFFFLL) * entryLength,
                              MaxFileOffset);
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    // The decoded data goes before the entries become records.
    {
        Orv::CMemoryFile data;
        stream->WriteDecodedPrefix(data, needed);

        const unsigned char* bytes = data.GetBuffer();
        const long long dataLength = data.GetLength();
        long long cursor = 0;
        const CPdfArray& pairs = *index->AsArray();
        for (int pair = 0; pair < pairs.GetSize(); pair += 2)
        {
            const int first = static_cast<int>(requiredInteger(pairs.GetItem(pair)));
            const long long count = requiredInteger(pairs.GetItem(pair + 1));
            if (count < 0 || count > 0xFFFFFFFFLL)
                ThrowInvalidFile();
            // Entries must lie inside the data; with widths of 0 they would take none, so such a stream
            // describes nothing and is refused rather than read without bound.
            if (count > 0 && (entryLength == 0 || count > (dataLength - cursor) / entryLength))
                ThrowInvalidFile();
            Orv::CPtr<CPdfXrefSection> section(
                new CPdfXrefSection(first, static_cast<int>(count), new CPdfXrefItems));
            section->Reserve(count);
            sections->AddNewSection(section);
            for (long long entry = 0; entry < count; ++entry)
            {
                long long fields[3];
                for (int f = 0; f < 3; ++f)
                {
                    unsigned long long value = 0;
                    for (int b = 0; b < widths[f]; ++b)
                        value = (value << 8) | bytes[cursor++];
                    fields[f] = static_cast<long long>(value);
                }
                const long long type = widths[0] == 0 ? 1 : fields[0];
                // The entry kinds are numbered like the stream's types.
                if (type < xrefEntryFree || type > xrefEntryCompressed)
                    ThrowInvalidFile();
                const int absentGeneration = type == xrefEntryFree ? -1 : 0;
                const long long offset = widths[1] == 0 ? -1 : fields[1];
                section->Add(offset, widths[2] == 0 ? absentGeneration : ToInt(fields[2]),
                             static_cast<TXrefEntryKind>(type));
            }
        }
    }

    CPdfValueCreator& creator = m_document.GetValueCreator();
    CPdfDictionary* trailer = creator.CreateDictionary();
    for (const Orv::CString* key : {&PdfNames::ID, &PdfNames::Root, &PdfNames::Size, &PdfNames::Encrypt,
                                    &PdfNames::Prev, &PdfNames::Info})
        if (const CPdfValue* value = body->GetValue(*key))
            trailer->SetValue(*key, value->Clone(&creator));

    previous = -1;
    if (const CPdfValue* prev = body->GetValue(PdfNames::Prev))
        previous = requiredInteger(prev);
    addXrefTable(Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(sections, new CPdfTrailer(trailer))), absolute,
                 object.GetRefNumber(), object.GetGeneration());
}

void CPdfFileReader::fixupXRefParsePosition(long long& absolute)
{
    const long long start = std::max(m_headerOffset, absolute - XrefSearchAreaSize / 2);
    unsigned char window[XrefSearchAreaSize];
    const int size = readAt(start, window, XrefSearchAreaSize);
    if (size <= 0)
        ThrowInvalidFile();
    for (long long at = findBytes(window, size, "xref", 1); at != -1;
         at = findBytes(window, size, "xref", at + 1))
        if (PdfSyntax::IsWhiteSpace(window[at - 1]))
        {
            absolute = start + at;
            return;
        }
    ThrowInvalidFile();
}

bool CPdfFileReader::findInFile(int number, int generation, COffsetRecord& record) const
{
    return m_records.Find(number, record) && record.Generation == generation && !record.Compressed &&
           record.Offset > 0;
}

long long CPdfFileReader::findOffset(int number, int generation) const
{
    COffsetRecord record;
    if (!findInFile(number, generation, record))
        ThrowInvalidFile();
    return record.Offset;
}

} // namespace Pagewright
