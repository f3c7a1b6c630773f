#pragma once

// The file reader: opens a file into a document from its header, tail and cross-reference data, with recovery
// for damaged files. Used by the services' reading.

#include "IPdfParsingParams.h"
#include "IPdfProcessingCallback.h"
#include "IPdfSavingParams.h"
#include "OffsetRecord.h"
#include "OffsetRecordsByNumber.h"
#include "PdfValueCreator.h"
#include "PdfXrefs.h"

#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <unordered_set>
#include <vector>

namespace Pagewright
{

class CPdfArray;
class CPdfDictionary;
class CPdfDocument;
class CPdfObject;
class CPdfObjRef;
class CPdfSyntaxParser;

// Opens a PDF file into a document without parsing its objects: header, tail, the chain of
// cross-reference sections, decryption, and one offset record per object for the objects manager.
class CPdfFileReader
{
public:
    CPdfFileReader(Orv::CBaseFile& file, const IPdfParsingParams* params, CPdfDocument& document,
                   Orv::CPtr<IPdfProcessingCallback> callback);
    CPdfFileReader(const CPdfFileReader&) = delete;
    CPdfFileReader& operator=(const CPdfFileReader&) = delete;
    ~CPdfFileReader();

    // Reads the file structure into the document; failures go to the callback and give false.
    bool Process();
    // The same from a scan of the file's objects, its cross-reference sections passed over as damaged
    // ones are: those the first reader read lead to no page.
    bool ProcessScanned(const CPdfFileReader& first);
    // Whether the objects were found by a scan of the file.
    bool IsReconstructed() const { return m_reconstructed; }
    // Header, tail and the first section position; a file whose sections cannot be found is scanned as
    // opening would rebuild it. Failures give false without a report.
    bool QuickCheck();

    bool IsEncrypted() const { return m_encrypted; }
    bool IsCompressed() const { return m_compressed; }
    bool GetThirdFlag() const { return false; }

private:
    using TLexer = Orv::CPtr<CPdfSyntaxParser>;

    // What gave the position of a section.
    enum TSectionPointer
    {
        pointerStartxref,
        pointerPrev,
        pointerXRefStm,
        // The search for the first "xref" of a linearized file without startxref.
        pointerSearch,
    };

    void clear();
    void parseHeader();
    long long parseTail();
    long long parseEofClause(long long position);
    void findFirstXRef(long long position);
    bool isLinearized();
    long long findLinearizedPdfFirstXRef();
    // A repair told to the callback, the message's text taking the parameters (its places); without a
    // callback nothing is told.
    void structWarning(const Orv::CMessage& message, const Orv::CUnicodeString& p0 = {},
                       const Orv::CUnicodeString& p1 = {}, const Orv::CUnicodeString& p2 = {});
    // Notes the first place where the sections were found damaged, for the warning of their rebuilding.
    void noteDamage(const Orv::CUnicodeString& place);
    bool process(bool scanned);

    // The sections from the tail on; false when they are damaged or lead to no catalog.
    bool readCrossReferences();
    // Whether the newest trailer's /Root names an object the file has.
    bool hasRootObject();
    // Rebuilds the records and the trailer from a scan of the whole file, with a warning.
    void reconstruct();
    // Whether the rebuilt file has a catalog; encryption it cannot open counts as yes.
    bool canReconstruct();
    // Hands the records to the document; a rebuilt file then finds its objects in object streams.
    void registerObjects();
    // The dictionary of the cross-reference stream at the record, or null.
    CPdfDictionary* xrefStreamDictionary(const COffsetRecord& record);
    // Once the records are the document's: the objects of object streams and the root.
    void completeReconstruction();
    void parseXRefTables(long long position, TSectionPointer pointer);
    // Each section step sets `encrypt` to the section's /Encrypt (a reference or a dictionary), if any.
    void parseXRef(long long& position, CPdfValue*& encrypt, TSectionPointer pointer);
    void processXRefTable(long long absolute, long long& position, CPdfValue*& encrypt);
    Orv::CPtr<CPdfXrefTable> parseXRefTable(long long absolute);
    // Adds the rows of the standard's fixed form that follow position; where they end.
    long long readPlainXrefRows(long long position, CPdfXrefSections& sections);
    // Where a comment starts after the white space at the position, or -1.
    long long commentAt(long long position);
    // The trailer of the table at absolute, after its keyword, just past which stands the lexer that started
    // at lexerStart.
    Orv::CPtr<CPdfTrailer> parseXRefTrailer(CPdfSyntaxParser& lexer, long long absolute,
                                            long long lexerStart);
    // Adds the table's records behind those of newer sections; its free entries wait in m_pendingFree. The
    // place is the section's, for reports.
    void addXrefTable(Orv::CPtr<CPdfXrefTable> table, const Orv::CUnicodeString& place);
    // How far a subsection's numbers are off the objects its entries point at, as when a subsection "1 n"
    // starts with the free entry of object 0; 0 for a subsection numbered as its objects' headers are.
    int numberingShift(const COffsetRecordsByNumber& records);
    static COffsetRecordsByNumber renumbered(const COffsetRecordsByNumber& records, int shift);
    bool isXRefObject(long long absolute, Orv::CPtr<CPdfObject>& object);
    void processXRefObject(Orv::CPtr<CPdfObject> object, long long absolute, long long& position,
                           CPdfValue*& encrypt);
    void parseXRefObject(CPdfObject& object, long long absolute, long long& previous);
    void fixupXRefParsePosition(long long& absolute);
    // The number's newest record when it is of that generation and in the file itself.
    bool findInFile(int number, int generation, COffsetRecord& record) const;
    long long findOffset(int number, int generation) const;
    // Numbers of cross-reference streams that no later update gave to another object.
    void skipXrefStreams();
    void noteEncrypt(CPdfValue* value, CPdfValue*& encrypt);

    void buildDecryptor(CPdfValue& encrypt);
    // Drops the record of the referenced object, when it is of the reference's generation.
    void forgetRecord(const CPdfObjRef& reference);
    // False when no known handler serves the dictionary: the file is then read without decryption. The
    // place is the dictionary's, for reports.
    bool buildDecryptorFrom(CPdfDictionary& dictionary, const Orv::CUnicodeString& place);
    // The value, or for a reference the body of the object its record names, read without registering it.
    CPdfValue* resolvedHere(CPdfValue* value);
    void setEncryptionParams();
    void processRootParams();
    TPdfFileVersion versionCode() const;
    // The object of the newest trailer's /Root; a catalog given directly becomes a new object.
    CPdfObject* findRootObject();
    const CPdfObjRef* findInfoNode() const;
    CPdfArray* findIdNode() const;
    Orv::CPtr<CPdfObject> parseObject(const COffsetRecord& record);

    TLexer lexerAt(long long absolute, long long size, int bufferSize);
    int readAt(long long absolute, unsigned char* buffer, int count);

    CPdfValueCreator m_valueCreator;
    Orv::CBaseFile& m_file;
    const IPdfParsingParams* m_params;
    CPdfDocument& m_document;
    Orv::CPtr<IPdfSavingParams> m_savingParams;
    Orv::CPtr<IPdfProcessingCallback> m_callback;
    Orv::CArray<Orv::CPtr<CPdfXrefTable>> m_tables;
    // The newest record of each number so far.
    COffsetRecordsByNumber m_records;
    // Free entries of the table being read, and others that name no object, held back until its /XRefStm
    // has been read, so that they hide older sections but not the stream's entries of the same update.
    std::vector<COffsetRecord> m_pendingFree;
    int m_minorVersion = 0;
    int m_majorVersion = 0;
    long long m_headerOffset = 0;
    bool m_encrypted = false;
    bool m_compressed = false;
    // A section whose rows were cut or garbled: the file is rebuilt by scanning.
    bool m_damaged = false;
    // Where the damage that has the file rebuilt was met.
    Orv::CUnicodeString m_damage;
    // The position of the first section read, or -1.
    long long m_firstSection = -1;
    bool m_reconstructed = false;
    CPdfDictionary* m_reconstructedTrailer = nullptr;
    // The roots the trailers found by the scan give, references or dictionaries, newest first.
    std::vector<CPdfValue*> m_rootCandidates;
    // The cross-reference streams read: number and position. A later update may give the number to
    // another object, which is then read like any other.
    std::vector<COffsetRecord> m_xrefStreams;
    std::unordered_set<int> m_skipped;
    std::unordered_set<long long> m_positionsRead;
};

// Narrowing of a file's number to 32 bits; a value that does not fit makes the file invalid.
int ToInt(long long value);

} // namespace Pagewright
