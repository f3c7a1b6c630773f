/*
 * Writes dictionaries as runs of key and value pairs, with the spacing between them left to the
 * hooks of the current style. An ordinary dictionary gets its records in write order, either from
 * the order remembered for its shared key list or by collecting and sorting, and
 * writeDictionaryRecords then puts them out. An active signature takes a path of its own, because
 * Contents and ByteRange must come last and their offsets in the output are recorded while they
 * are written.
 */
#include "PdfFile.h"

#include "PdfDocument.h"
#include "PdfNames.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

constexpr int ByteRangeGap = 40;

} // namespace

// The depth rises after the opening hook and falls before the closing one, so both hooks run at
// the depth of the enclosing value and just the entries lie one level deeper.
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

// Returns where the value of the first record marked ReportPosition begins, or where the
// dictionary itself begins when no record is marked. WriteTrailer relies on this to find its Prev
// number again.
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
        // writeIndentedKey writes break, indent, key and space in one go. When it refuses it has
        // written nothing, so the separate steps below can start from the same state.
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
        // The clear entry is exempt from encryption when it is a string; with any other type it is
        // written like the rest.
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

long long CPdfFile::writeDictionary(const CPdfDictionary& dictionary)
{
    CRecords records;
    // A refused lookup leaves the records empty, so collecting starts afresh. The order is kept
    // after the sort, since the positions stored are those of the sorted records.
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
    // Contents goes out as hex digits and unencrypted. The flag holds for this one string and must
    // be reset, or later strings would turn to hex too.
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

    // The document's own ByteRange array is overwritten with four positions in the output, for the
    // caller to read. The first two enclose the hex digits without their angle brackets: a
    // Contents written from 1000 to 1010 gives 1001 and 1009. The last two enclose the 40 spaces
    // between the square brackets.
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

} // namespace Pagewright
