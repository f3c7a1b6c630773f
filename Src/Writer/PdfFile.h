#pragma once

// The syntax emitter that writes values, objects and the file structure. Used by the file writer. Its
// definitions go by concern: PdfFile.cpp (construction, output, line layout), PdfFile.Values.cpp (values,
// strings, arrays, references), PdfFile.Dictionaries.cpp, PdfFile.KeyOrder.cpp (dictionary records and
// their order), PdfFile.Objects.cpp (object frames and stream data) and PdfFile.Records.cpp (the records
// of the file structure around the objects).

#include "IPdfSavingParams.h"
#include "IRenumberingInfo.h"
#include "IStringEncryptor.h"
#include "PdfSyntaxFormatting.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Image/ReadImageStream.h"
#include "Image/WriteStream.h"
#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/FastArray.h"
#include "Orv/String.h"

#include <cstring>
#include <memory>

namespace Pagewright
{

class IPdfDocument;
class CPdfDocument;
class IPdfObjectStream;
class CPdfStructureItemStoredObject;
class CPdfStructureRootStoredObject;
class CPdfStoredXrefSection;

// The syntax emitter: writes values, object frames and the records of the file structure to an output
// stream, counting the bytes so that the writer knows where each object starts. It keeps the length of
// the current line and what was written last, so that it puts nothing, a space or a line break before
// the next token as the writing style asks.
class CPdfFile : public Image::IWriteStream
{
public:
    // What was written last, and so whether a separator must come before the next token.
    enum TSymbolWritingState : int
    {
        symbolNeedsSeparator = 0,
        symbolLineEmpty = 1,
        symbolToken = 2,
        symbolSpace = 3,
        symbolDelimiter = 4,
        symbolIndent = 6,
    };

    // One dictionary entry being written; the flag asks for the position of the written value. The key is
    // the dictionary's own or a constant name: either outlives the write.
    struct CPdfDictionaryRecord
    {
        CPdfDictionaryRecord(const Orv::CString& key, const CPdfValue* value, bool reportPosition);
        CPdfDictionaryRecord(const Orv::CString& key, CPdfSlot value, bool reportPosition);
        CPdfDictionaryRecord(const CPdfKey& key, CPdfSlot value);

        const Orv::CString* Key;
        // The entry as its slot holds it: a waiting scalar is written from the slot.
        CPdfSlot Value;
        bool ReportPosition;
        // The key is written as "/" and its bytes.
        bool KeyAsIs = false;
    };

    // A record with the key it sorts by: a standard key's rank, or for any other key the flag above the
    // ranks and its first bytes.
    struct CPdfDictionaryRecordToSort : CPdfDictionaryRecord
    {
        using CPdfDictionaryRecord::CPdfDictionaryRecord;
        unsigned long long SortKey = 0;
    };

    // Most dictionaries fit inside, so that writing one takes no block of memory.
    using CRecords = Orv::CFastArray<CPdfDictionaryRecordToSort, 16>;

    // Both documents are CPdfDocument objects (internal error otherwise): the one being written and the
    // working document of the save. The encryptor may be null.
    CPdfFile(const IPdfDocument* document, const IPdfSavingParams& params,
             const IRenumberingInfo& renumbering, Image::IWriteStream& output, IStringEncryptor* encryptor,
             bool objectStreamContent, const IPdfDocument* secondDocument);
    ~CPdfFile() override;

    // Object frames; each returns a position (see the definitions).
    long long StartObject(int number, int generation);
    long long WriteObjectValue(const CPdfValue& value);
    // The dictionary and the stream's bytes as they are held (already encoded and encrypted).
    long long WriteObjectWithStream(const CPdfDictionary& dictionary, const IPdfObjectStream& stream);
    // The dictionary and the bytes of data as they are read, which must be length bytes (the dictionary's
    // /Length); other data is an internal error.
    long long WriteObjectWithStream(const CPdfDictionary& dictionary, Image::CReadImageStream& data,
                                    long long length);
    long long FinishObject();

    // The records around the objects.
    void WriteFileHeader(int major, int minor);
    long long WriteStructureItem(const CPdfStructureItemStoredObject& item);
    long long WriteStructureRootItem(const CPdfStructureRootStoredObject& root);
    long long StartXrefTable(int first, int count);
    void WriteXrefRecord(long long offset, int generation, bool inUse);
    // The first count rows of the section, as WriteXrefRecord writes each.
    void WriteXrefRecords(const CPdfStoredXrefSection& section, int count);
    long long WriteTrailer(int size, const CPdfObjRef* root, const CPdfObjRef* info, const CPdfArray* id,
                           const CPdfObjRef* encrypt, long long previous, bool previousPending);
    void WriteEofRecord(long long position);
    void WritePendingPosition(long long value);
    void SeekAbsolute(int position, bool lineEmpty);
    void SeekForward(int count, bool lineEmpty);
    void WriteLineBreak(bool force);

    // Bytes wait in a room of the emitter until it fills, a seek comes or this call: the output holds
    // all that was written only after it, and the writer calls it once the file is written.
    void Flush() { flushPending(); }
    long long GetPosition() const { return m_position; }
    // Set by the writer while it writes the object of the linearization parameters ("[ " opens arrays).
    void SetLinearizationArray(bool on) { m_linearizationArray = on; }
    // Set by the writer while it writes an object again over its first bytes.
    void SetInPlace(bool on) { m_inPlace = on; }

    // Image::IWriteStream: raw bytes, counted like any token.
    void Write(const void* data, int count) override;
    bool HasRandomAccess() const override { return false; }
    void Seek(int offset, Image::TSeekPosition from) override;

private:
    enum THook : int
    {
        hookBeforeHeader,
        hookBeforeBody,
        hookBeforeDictionary,
        hookBeforeKey,
        hookBetweenKeyAndValue,
        hookAfterLastValue,
        hookBeforeArray,
        hookBeforeArrayItem,
        hookAfterLastItem,
        hookAfterArray,
        hookBeforeStream,
        hookBeforeEndobj,
        hookCount,
    };

    static constexpr int StyleCount = 5;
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
    static constexpr TAction Hooks[hookCount][StyleCount] = {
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

    enum TFileState : int
    {
        fileEmpty = 0,
        fileEnded = 1,
        fileBetweenObjects = 2,
        fileObjectStarted = 3,
        fileBodyWritten = 4,
        fileStreamWritten = 5,
    };

    // Bytes to the output, through the pending room (see Flush).
    void putBytes(const void* data, int count)
    {
        // Most tokens are a few bytes that fit the pending room: copied here, without a call.
        if (count <= PendingSize - m_pendingLength)
        {
            std::memcpy(m_pending + m_pendingLength, data, static_cast<size_t>(count));
            m_pendingLength += count;
        }
        else
            putBytesBeyondRoom(data, count);
    }
    void putBytesBeyondRoom(const void* data, int count);
    void flushPending();
    // Room for capacity bytes (at most PendingSize) at the end of the pending bytes, for a token made in
    // place; commitRoom counts the length bytes made there as writeText counts its text.
    char* pendingRoom(int capacity)
    {
        if (capacity > PendingSize - m_pendingLength)
            flushPending();
        return m_pending + m_pendingLength;
    }
    void commitRoom(int length, TSymbolWritingState state)
    {
        if (length <= 0)
            return;
        m_pendingLength += length;
        m_position += length;
        m_column += length;
        m_symbol = state;
    }
    void writeText(const char* text, int length, TSymbolWritingState state)
    {
        if (length <= 0)
            return;
        putBytes(text, length);
        m_position += length;
        m_column += length;
        m_symbol = state;
    }
    void writeText(const Orv::CString& text, TSymbolWritingState state);
    void endOfLine()
    {
        // Both bytes are copied whatever the length: a copy of a length known here takes no call.
        char* at = pendingRoom(2);
        at[0] = m_endOfLine[0];
        at[1] = m_endOfLine[1];
        commitRoom(m_endOfLineLength, symbolLineEmpty);
        m_column = 0;
    }
    void ensureLineStart()
    {
        if (m_symbol != symbolLineEmpty)
            endOfLine();
    }
    void putXrefRecord(long long offset, int generation, bool inUse);
    // The frame around stream data: the dictionary and "stream", then "endstream".
    void startStreamData(const CPdfDictionary& dictionary);
    long long finishStreamData();
    // The block stream data is copied through, made at the first stream.
    unsigned char* copyBlock();
    void lineBreakWhenFull()
    {
        if (m_column < m_maxLineLength)
            return;
        if (m_symbol != symbolLineEmpty)
            endOfLine();
        else if (m_column != 0)
            ORV_INTERNAL_ERROR();
    }
    void separate()
    {
        if (m_column >= m_maxLineLength)
            lineBreakWhenFull();
        else if (m_symbol == symbolNeedsSeparator || m_symbol == symbolToken)
            writeText(" ", 1, symbolSpace);
    }
    void indent()
    {
        if (m_symbol == symbolIndent)
            return;
        if (m_depth > TabsAtOnce)
        {
            deepIndent();
            return;
        }
        // The line break and the depth's tabs are one copy of a length known here, whatever the depth:
        // the line start holds the end of line and as many tabs as fit.
        const int breakLength = m_symbol != symbolLineEmpty ? m_endOfLineLength : 0;
        std::memcpy(pendingRoom(LineStartCopy), m_lineStart + (m_endOfLineLength - breakLength),
                    LineStartCopy);
        const int length = breakLength + m_depth;
        m_pendingLength += length;
        m_position += length;
        m_column = (breakLength != 0 ? 0 : m_column) + m_depth;
        if (breakLength != 0 || m_depth > 0)
            m_symbol = m_depth > 0 ? symbolIndent : symbolLineEmpty;
    }
    // The indent of a depth beyond the line start's tabs.
    void deepIndent();
    // Inline: most hooks place a byte or two, and the writing style's action is a load from the table.
    void runHook(THook hook)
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
    void checkNotAfterToken() const;

    long long writeValue(const CPdfValue& value);
    // A value or a scalar waiting in its slot, written alike.
    long long writeSlot(CPdfSlot slot);
    long long writeInteger(long long value);
    long long writeReal(float value);
    long long writeNull();
    long long writeToken(const char* text, int length);
    long long writeToken(const Orv::CString& text);
    long long writeName(const Orv::CString& bytes);
    long long writeName(const CPdfKey& key)
    {
        return key.WrittenAsIs ? writeNameAsIs(key.Text) : writeName(key.Text);
    }
    // A name none of whose bytes is escaped.
    long long writeNameAsIs(const Orv::CString& bytes);
    // The indent, such a key and the space after it in one copy, for the styles that write them so;
    // false, writing nothing, where the indent or the key needs more.
    bool writeIndentedKey(const Orv::CString& key);
    long long writeString(const CPdfString& string, bool exemptFromEncryption);
    void writeStringText(const unsigned char* bytes, int count, TPdfStringConverterMode mode);
    long long writeArray(const CPdfArray& array);
    long long writeReference(long long targetId);
    long long writeDictionary(const CPdfDictionary& dictionary);
    long long writeSignatureDictionary(const CPdfDictionary& dictionary);
    // A record for every entry but the two keys left out (null for none).
    void collectRecords(const CPdfDictionary& dictionary, CRecords& records, const Orv::CString& leftOut,
                        const Orv::CString& alsoLeftOut) const;
    // The records of a dictionary whose shared key list was written before, in the order found then;
    // false when there is none.
    bool takeKnownOrder(const CPdfDictionary& dictionary, CRecords& records) const;
    // Keeps the order of the records, all of the dictionary's entries, for its shared key list.
    void keepOrder(const CPdfDictionary& dictionary, const CRecords& records);
    static bool writesAsEarlierKey(const CPdfDictionary& dictionary, const CRecords& records,
                                   const Orv::CString& key);
    Orv::CString parentTreeText(const CPdfStructureRootStoredObject& root) const;
    void sortDictionaryRecords(CRecords& records);
    // The string of the entry named clear, when given, is written unencrypted.
    long long writeDictionaryRecords(const CRecords& records, bool withBrackets,
                                     const Orv::CString* clear = nullptr);
    void openDictionary();
    void closeDictionary();

    CPdfValueCreator m_valueCreator;
    CPdfDocument* m_document;
    CPdfDocument* m_secondDocument;
    const IPdfSavingParams& m_params;
    const IRenumberingInfo& m_renumbering;
    Image::IWriteStream& m_output;
    bool m_objectStreamContent;
    long long m_position = 0;
    IStringEncryptor* m_encryptor;
    int m_style;
    TFileState m_fileState = fileEmpty;
    TSymbolWritingState m_symbol = symbolLineEmpty;
    bool m_hexStrings = false;
    int m_column = 0;
    int m_maxLineLength;
    char m_endOfLine[2] = {};
    int m_endOfLineLength;
    int m_depth = 0;
    bool m_linearizationArray = false;
    bool m_inPlace = false;
    std::unique_ptr<unsigned char[]> m_copyBlock;
    // The tokens of an operation gather here: the output sees a few writes per object, not one per token.
    static constexpr int PendingSize = 4096;
    static constexpr int TabsAtOnce = 16;
    static constexpr int LineStartCopy = 2 + TabsAtOnce;
    // The end of line, then tabs (as many as are copied after an end of line of one byte).
    char m_lineStart[2 + LineStartCopy] = {};
    char m_pending[PendingSize];
    int m_pendingLength = 0;
    // The text of reals written lately, by a hash of their bits: files repeat their coordinates and
    // widths, and the shortest text that reads back costs a search each time.
    struct CRealText
    {
        unsigned Bits = 0;
        unsigned char Length = 0; // 0: empty
        char Text[11];
    };
    static constexpr int RealTexts = 256;
    CRealText m_realTexts[RealTexts];
    // The written order of the entries of dictionaries that share a key list (most of a file's), by a
    // hash of the list: its keys are ranked and sorted once, not for every dictionary.
    struct CKeyOrder
    {
        const CPdfKey* const* Keys = nullptr;
        int Count = 0;
        unsigned char Positions[8];
    };
    static constexpr int KeyOrders = 128;
    static unsigned keyOrderSlot(const CPdfKey* const* keys);
    CKeyOrder m_keyOrders[KeyOrders];
};

} // namespace Pagewright
