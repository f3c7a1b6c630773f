#pragma once

// The file writer: saves a document as a complete new file. Used by the services' writing.

#include "Encryptor.h"
#include "IPdfProcessingCallback.h"
#include "IPdfSavingParams.h"
#include "PdfCompressionAhead.h"
#include "PdfCryptionInfo.h"
#include "PdfStoredDocument.h"
#include "PdfValueCreator.h"

#include "Image/WriteStream.h"
#include "Orv/Archive.h"
#include "Orv/Files.h"

#include <functional>
#include <memory>

namespace Pagewright
{

class CPdfDocument;
class CPdfFile;
class CPdfArray;
class IStructureElementDictUnloadable;
class IStructureTreeRootDict;

// Saves one document as a complete new file: the objects reachable from the trailer under their own
// numbers, optionally packed into object streams and encrypted (with the document's own encryption or a
// new one), then one cross-reference table or stream with the trailer; or, linearized, every object in
// the order and under the numbers the linearizer gives, with its two tables. Built, written once and
// destroyed by the services object. Nothing goes to the processing callback: failures are exceptions, shown
// to the object library's exception hook on their way out.
class CPdfFileWriter
{
public:
    // Bytes into an archive in the store direction.
    class CArchiveWriteStream : public Image::IWriteStream
    {
    public:
        explicit CArchiveWriteStream(Orv::CArchive& archive);
        void Write(const void* data, int count) override;
        bool HasRandomAccess() const override { return true; }
        void Seek(int offset, Image::TSeekPosition from) override;

    private:
        Orv::CArchive& m_archive;
    };

    CPdfFileWriter(CPdfDocument& document, const IPdfSavingParams& params, Orv::CBaseFile& output,
                   Orv::CPtr<IPdfProcessingCallback> callback);
    ~CPdfFileWriter();
    CPdfFileWriter(const CPdfFileWriter&) = delete;
    CPdfFileWriter& operator=(const CPdfFileWriter&) = delete;

    // Writes the whole file and flushes it to the output. On failure the output is emptied, so that no
    // partial file is taken for a good one, and the exception passes on.
    void Write();

private:
    // Chooses no encryption, the document's own or a new one; makes the string encryptor.
    void prepareEncryption();
    // The encryption dictionary, after every object of the document has its place; the caller places it.
    void createEncryptionObject();
    void fillEncryptionDict(CPdfDictionary& dictionary) const;
    void discardOutput() noexcept;
    // Whether the parameters' version suits the file as it will be written.
    // The prepared entities hold the catalog and every page of the document; otherwise the save fails.
    void checkNothingLost();
    bool versionAllows(bool linearize) const;
    void writeHeader();
    void prepareEntities_SingleXref();
    // The structure tree root object and its wrapper when the tree was built out of memory; else null.
    const CPdfObject* structureRootBuiltOutOfMemory(IStructureTreeRootDict*& tree) const;
    // The Document element, the generated elements and the root, appended to entities in write order
    // and registered in the section when one is given.
    void prepareStructureEntities(int highest, const CPdfObject& root, IStructureTreeRootDict& tree,
                                  CPdfStoredXrefSection* section,
                                  Orv::CArray<Orv::CPtr<IPdfStoredEntity>>& entities);
    // Answers the element's number, base + its unique id, at most last; its children come before it in
    // entities.
    int addStructureItem(IStructureElementDictUnloadable& element, int parent, CPdfStoredXrefSection* section,
                         int base, long long last, Orv::CArray<Orv::CPtr<IPdfStoredEntity>>& entities);
    void writeStructureRootObject(CPdfStructureRootStoredObject& root);
    void writeStructureItem(CPdfStructureItemStoredObject& item);
    void writeStructureItemPacked(const CPdfStructureItemPacked& packed);
    void writeEntity(IPdfStoredEntity& entity);
    // Selects the object's key in the string encryptor, or marks it unencrypted; true when encrypted.
    bool selectObjectKey(const CPdfStoredObjectBase& object);
    bool selectObjectKey(int number, int generation, bool encrypted);
    void writeObject(CPdfStoredObject& object, bool headerWritten);
    // Whether the write compresses the object's stored stream.
    bool compresses(const CPdfStoredObject& object) const;
    // A stream's own /Crypt filter, first in its chain, comes off: its bytes are deciphered with the key
    // they were read with into a stream of the save, and enciphered or not as the output's encryption
    // says. Without that key they stay as they are.
    void takeOwnCryptFilter(const CPdfDictionary& dictionary, IPdfObjectStream*& stream,
                            CPdfStoredObject& object,
                            const std::function<void(const Orv::CString&, CPdfValue*)>& set);
    // For the compression ahead: the stream the write will compress, taken in its encoded state; or null.
    IPdfObjectStream* compressedStream(CPdfStoredObject& object);
    void writePackage(CPdfStoredPackage& package);
    // Each object with a stream with a record of its own for the time it is written; an object without one
    // is its frame and body only.
    void writeObjectsRun(const CPdfStoredObjectsRun& run);
    // Writes the object with the stream made for it, then drops the stream.
    void writeStreamAndDelete(CPdfStoredObject& object, bool headerWritten);
    void writeXrefSection(CPdfStoredXrefSection& section);
    // Each answers the section's position.
    long long writeXrefSectionAsTable(CPdfStoredXrefSection& section);
    long long writeXrefSectionAsStream(CPdfStoredXrefSection& section);
    void writeXrefRows(CPdfStoredXrefSection& section);
    // Fills in the rows and the /Prev a table was written without.
    void finalizeXrefSection(CPdfStoredXrefSection& section);
    // Writes the object again over its first bytes, with its final values; it may not reach roomEnd,
    // where the next entity starts. What is left is padded with white space.
    void finalizeObject(CPdfStoredObject& object, long long roomEnd);
    // The trailer's /ID, or a new one of random bytes when the document has none; the one the kept
    // encryption's keys were made with; null only when those keys were made without an /ID.
    CPdfArray* fileId();

    CPdfValueCreator m_valueCreator;
    CPdfDocument& m_document;
    const IPdfSavingParams& m_params;
    Orv::CBaseFile& m_outputFile;
    // Where the file begins in the output.
    long long m_outputStart;
    std::unique_ptr<Orv::CArchive> m_archive;
    Orv::CPtr<CArchiveWriteStream> m_output;
    CPdfStoredDocument m_stored;
    std::unique_ptr<CPdfCryptionInfo> m_cryption;
    bool m_encryptMetadata = false;
    std::unique_ptr<CEncryptor> m_encryptor;
    Orv::CPtr<CPdfStoredObject> m_encryptionObject;
    Orv::CPtr<CPdfFile> m_file;
    Orv::CPtr<IPdfProcessingCallback> m_callback;
    bool m_compress;
    bool m_packaging;
    bool m_xrefStream;
    CPdfArray* m_id = nullptr;
    bool m_idMade = false;
    Orv::CArray<CPdfStoredXrefSection*> m_pendingSections;
    Orv::CPtr<IPdfSavingParams> m_objectStreamParams;
    // Where the write is: the entity and, in a run, the object's index (else -1).
    int m_entity = -1;
    int m_run = -1;
    std::unique_ptr<CPdfCompressionAhead> m_ahead; // made at the first compressed stream of a run
};

} // namespace Pagewright
