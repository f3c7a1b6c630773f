/*
 * Turns a document held in memory into one PDF file: header, objects, cross-reference data and
 * trailer, with optional encryption, compression, object streams and linearization. The
 * constructor settles the encryption, then builds the emitter around the resulting encryptor.
 * Write gathers the output as a list of stored entities, either under a single cross-reference
 * section or through the linearizer, and emits them in list order. Positions learned on the way go
 * back into the stored objects and sections, and places written before their values were known are
 * filled at the end by seeking back. The key selected in the encryptor is shared state, so it has
 * to be chosen anew before an object's strings are written. A save that throws leaves no partial
 * file behind.
 */
#include "PdfFileWriter.h"

#include "CommonStreams.h"
#include "CryptDecoder.h"
#include "CryptEncoder.h"
#include "IPdfObjectStream.h"
#include "IStructureTreeRootDict.h"
#include "InvalidFileReport.h"
#include "PdfCompositeFilter.h"
#include "PdfCompressionAhead.h"
#include "PdfDataCipher.h"
#include "PdfDocument.h"
#include "PdfEncryption.Utils.h"
#include "PdfEncryptor.h"
#include "PdfErrors.h"
#include "PdfFile.h"
#include "PdfLinearizer.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfObjectsPackager.h"
#include "PdfSavingParamsImpl.h"
#include "PdfSyntaxFormatting.h"
#include "ReadImageStreamCreator.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Random.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_set>

namespace Pagewright
{

namespace
{

constexpr int MemoryFileGrowth = 1024;
// Minor number of the header, which is written as 1.x: code 7 gives 1.7, and a requested code
// outside 0 to 7 is refused in writeHeader.
constexpr int MaxVersionCode = 7;
// A row of a classic cross-reference table has this fixed length, line end included. That is what
// lets writeXrefSectionAsTable leave room for rows and fill it later.
constexpr int XrefRowLength = 20;
// The whole file goes through one buffer of this size: few, large writes.
constexpr int OutputBufferSize = 131072;

// Smallest number of whole bytes that hold the value: 255 gives 1, 256 gives 2, 70000 gives 3.
// Zero gives 0, so a caller that needs a field even for zero has to widen the result itself.
int bytesFor(long long value)
{
    int width = 0;
    for (; value > 0; value >>= 8)
        ++width;
    return width;
}

void setName(CPdfValueCreator& creator, CPdfDictionary& dictionary, const Orv::CString& key,
             const Orv::CString& name)
{
    dictionary.SetValue(Orv::CString(key), creator.CreateName(Orv::CString(name)));
}

bool sameBytes(const TCryptBytes& a, const TCryptBytes& b)
{
    // Sizes are compared first so that memcmp stays within both arrays. Empty arrays skip it,
    // because their data pointers may be null, which memcmp does not accept even for zero bytes.
    return a.GetSize() == b.GetSize() &&
           (a.GetSize() == 0 || std::memcmp(a.GetData(), b.GetData(), size_t(a.GetSize())) == 0);
}

// An /ID of two strings, the first not empty: the only form whose first string can key an encryption
// and identify the file.
bool isUsableId(const CPdfArray* id)
{
    // The order of the tests matters: items are fetched after the size is known to be 2, and
    // AsString is reached after the type has been checked.
    return id != nullptr && id->GetSize() == 2 && id->GetItem(0)->GetValueType() == pdfString &&
           id->GetItem(1)->GetValueType() == pdfString &&
           id->GetItem(0)->AsString()->GetBytes().GetSize() > 0;
}

} // namespace

// Puts the archive's buffering behind the stream interface that the emitter writes to. An archive
// opened for loading is refused at once rather than at the first write.
CPdfFileWriter::CArchiveWriteStream::CArchiveWriteStream(Orv::CArchive& archive) : m_archive(archive)
{
    if (!archive.IsStoring())
        ORV_INTERNAL_ERROR();
}

void CPdfFileWriter::CArchiveWriteStream::Write(const void* data, int count)
{
    m_archive.Write(data, count);
}

void CPdfFileWriter::CArchiveWriteStream::Seek(int offset, Image::TSeekPosition from)
{
    if (from != Image::SeekFromBegin && from != Image::SeekFromCurrent && from != Image::SeekFromEnd)
        ORV_INTERNAL_ERROR();
    // The origin is handed on as a plain number, so the values of TSeekPosition have to agree with
    // the origin codes of the archive. The test above keeps other values from reaching the cast.
    m_archive.Seek(offset, static_cast<int>(from));
}

namespace
{

// The bytes of an object stream's body, in memory.
class CFileWriteStream : public Image::IWriteStream
{
public:
    // Holds a reference, so the file must outlive the stream; writePackage declares the file first
    // for that reason.
    explicit CFileWriteStream(Orv::CBaseFile& file) : m_file(file) {}
    void Write(const void* data, int count) override { m_file.Write(data, count); }
    bool HasRandomAccess() const override { return true; }
    void Seek(int offset, Image::TSeekPosition from) override
    {
        // Offsets in this interface are int, so a position that no longer fits one is refused.
        if (m_file.Seek(offset, static_cast<int>(from)) > INT_MAX)
            ORV_INTERNAL_ERROR();
    }

private:
    Orv::CBaseFile& m_file;
};

} // namespace

// The new file starts at the output's position at this moment, which need not be 0. With a start
// of 100 and a file of 5000 bytes, Write cuts the output at 5100. Object packing forces a
// cross-reference stream, since a classic table has no row for an object inside an object stream.
CPdfFileWriter::CPdfFileWriter(CPdfDocument& document, const IPdfSavingParams& params, Orv::CBaseFile& output,
                               Orv::CPtr<IPdfProcessingCallback> callback)
    : m_document(document), m_params(params), m_outputFile(output), m_outputStart(output.GetPosition()),
      m_archive(new Orv::CArchive(&output, Orv::CArchive::store, OutputBufferSize)),
      m_output(new CArchiveWriteStream(*m_archive)), m_callback(std::move(callback)),
      m_compress(params.GetUseFlateCompression()), m_packaging(params.GetUseObjectPackaging()),
      m_xrefStream(params.GetWriteXrefAsStream() || params.GetUseObjectPackaging())
{
    if (document.Count() == 0)
        ORV_INTERNAL_ERROR();
    try
    {
        prepareEncryption();
    }
    catch (Orv::CException* e)
    {
        Orv::CallExceptionHook(e);
        throw;
    }
    // Has to follow prepareEncryption: the emitter takes the encryptor pointer as it is now, null
    // when the file is not encrypted or its key is not known.
    m_file = new CPdfFile(&document, params, m_stored, *m_output, m_encryptor.get(), false,
                          &m_stored.GetWorkingDocument());
    // The contents of object streams are emitted with these parameters instead of the caller's;
    // writePackage passes them to an emitter of its own.
    Orv::CPtr<CPdfSavingParamsImpl> objectStreamParams(new CPdfSavingParamsImpl);
    objectStreamParams->SetWritingStyle(static_cast<TWritingStyle>(2));
    m_objectStreamParams = objectStreamParams.Get();
}

// The file key was copied or computed for this save, so its bytes are overwritten before the
// memory is released. An unencrypted save has no m_cryption and nothing to wipe.
CPdfFileWriter::~CPdfFileWriter()
{
    if (m_cryption != nullptr)
        WipeBytes(m_cryption->FileKey);
}

// Leaves one of three states that the rest of the writer tells apart. Both m_cryption and
// m_encryptor null: a file without encryption. Both set: strings and streams are enciphered here.
// m_cryption set but m_encryptor null: the encryption dictionary is written, yet bytes that are
// still enciphered pass through as they were read.
void CPdfFileWriter::prepareEncryption()
{
    // const by contract; the getter of the parameters is not.
    const CPdfEncryptionInfo& request = const_cast<IPdfSavingParams&>(m_params).GetUserEncryptionParams();
    const CPdfCryptionInfo* own = m_document.GetCryptionInfo();
    const bool keep = request.Algorithm == CPdfEncryptionInfo::KeepDocumentEncryption;
    // Only the owner may take a document's encryption away or change it.
    if (own != nullptr && !keep && m_document.GetDocumentAccessMode() != AccessFull)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_OWNER_PASSWORD_NEEDED);
    // Keeping the encryption of a document that has none comes to the same as asking for none, so
    // both members stay null.
    if (request.Algorithm == CPdfEncryptionInfo::NoEncryption || (keep && own == nullptr))
        return;
    if (keep)
    {
        // A copy, because the identifier, key and /U may be replaced below and the document must
        // keep its own values.
        m_cryption.reset(new CPdfCryptionInfo(*own));
        // Keys of revisions 2 to 4 follow from the first /ID string: a file without one gets one, with
        // the key and /U that follow from it and the user password.
        const TCryptBytes& user = m_document.GetPaddedUserPassword();
        // Later revisions do not draw the key from /ID, so a missing identifier changes nothing
        // there. Without the padded user password the key cannot be computed again, and the
        // information stays as it was read.
        if (m_cryption->R <= 4 && m_cryption->FileId.GetSize() == 0 && user.GetSize() > 0)
        {
            m_cryption->FileId.SetSize(16);
            Orv::GetSecureRandomBytes(m_cryption->FileId.GetData(), 16);
            CalculateFileKey(user, *m_cryption, m_cryption->EncryptMetadata, m_cryption->FileId,
                             m_cryption->FileKey);
            // Must come after the key, from which /U is computed. A reader that checks the user
            // password against the new identifier then finds a match. /O does not depend on the
            // identifier and stays.
            CalculateUValue(m_cryption->FileKey, m_cryption->R, m_cryption->FileId, m_cryption->U);
        }
    }
    else
    {
        // m_cryption is still null here, so fileId returns the document's usable identifier or a
        // random one, not null. It also remembers the result, which makes the identifier written
        // later the very one this key was made with.
        CPDFEncryptor encryptor(request, fileId()->GetItem(0)->AsString()->GetBytes());
        m_cryption.reset(new CPdfCryptionInfo);
        encryptor.GetCryptionInfo(*m_cryption);
    }
    m_encryptMetadata = m_cryption->EncryptMetadata;
    // Opened without the password of its embedded files, the document keeps their bytes as the file
    // holds them: under keys of revisions 2 to 4 they stay right only under their own object numbers.
    if (m_cryption->FileKey.GetSize() == 0)
    {
        // Linearization renumbers objects, which would break bytes whose key includes the object
        // number. Later revisions use the file key alone, so their bytes survive a new number.
        if (m_cryption->R <= 4 && m_params.GetLinearizationEnabled())
            Orv::GenerateCheck(ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND);
        return;
    }
    m_encryptor.reset(new CEncryptor(m_cryption->FileKey, m_cryption->IsAES, m_cryption->R));
}

// Makes the encryption dictionary a stored object of its own. Until this has run
// m_encryptionObject is null, and the trailers name no encryption.
void CPdfFileWriter::createEncryptionObject()
{
    Orv::CPtr<CPdfStoredObject> object;
    CPdfDictionary& dictionary = m_stored.CreateDictObject(object);
    // A reader needs this dictionary before it can have a key, so its strings must stay in the
    // clear.
    object->SetEncrypt(false);
    fillEncryptionDict(dictionary);
    m_encryptionObject = object;
}

// Requires m_cryption to be set. Which entries appear depends on the version: up to 3 the basic
// ones suffice, from 4 on crypt filters are described too, and from 5 on the additional key
// strings are written.
void CPdfFileWriter::fillEncryptionDict(CPdfDictionary& dictionary) const
{
    const CPdfCryptionInfo& info = *m_cryption;
    CPdfValueCreator& creator = const_cast<CPdfValueCreator&>(m_valueCreator);
    auto setInt = [&](CPdfDictionary& to, const Orv::CString& key, long long value)
    { to.SetValue(Orv::CString(key), creator.CreateInt(value)); };
    auto setBytes = [&](const Orv::CString& key, const TCryptBytes& bytes)
    { dictionary.SetValue(Orv::CString(key), creator.CreateString(bytes)); };
    // Given in bits while KeyLength is in bytes: 16 becomes 128. Version 1 implies a key of 40
    // bits and needs no entry.
    if (info.V != 1)
        setInt(dictionary, PdfNames::Length, info.KeyLength * 8LL);
    setBytes(PdfNames::O, info.O);
    setBytes(PdfNames::U, info.U);
    setInt(dictionary, PdfNames::R, info.R);
    setInt(dictionary, PdfNames::V, info.V);
    setInt(dictionary, PdfNames::P, info.P);
    if (info.V >= 5)
    {
        setBytes(PdfNames::UE, info.UE);
        setBytes(PdfNames::OE, info.OE);
        setBytes(PdfNames::Perms, info.Perms);
    }
    setName(creator, dictionary, PdfNames::Filter, PdfNames::Standard);
    if (info.V < 4)
        return;
    const auto filterFor = [](bool inClear) { return inClear ? PdfNames::Identity : PdfNames::StdCF; };
    setName(creator, dictionary, PdfNames::StmF, filterFor(info.StreamsInClear));
    setName(creator, dictionary, PdfNames::StrF, filterFor(info.StringsInClear));
    // Embedded files follow the filter for streams by default, so the entry is needed just where
    // the two differ.
    if (info.EmbeddedFilesInClear != info.StreamsInClear)
        setName(creator, dictionary, Orv::CString("EFF"), filterFor(info.EmbeddedFilesInClear));
    // True is the default in the format, so the entry is written only to turn it off.
    if (!info.EncryptMetadata)
        dictionary.SetValue(PdfNames::EncryptMetadata, creator.CreateBool(false));
    CPdfDictionary* filter = creator.CreateDictionary();
    // Without AES the method is V2; with AES it is AESV2 for version 4 and AESV3 from version 5
    // on.
    setName(creator, *filter, PdfNames::CFM,
            !info.IsAES   ? PdfNames::V2
            : info.V >= 5 ? PdfNames::AESV3
                          : PdfNames::AESV2);
    // Here the length is in bytes, unlike the entry of the same name in the outer dictionary: a
    // 16-byte key gives 16 here and 128 there.
    if (info.IsAES)
        setInt(*filter, PdfNames::Length, info.KeyLength);
    // Tells the reader to ask for the password when an embedded file is opened, not when the
    // document is.
    if (info.OpensWithoutPassword)
        setName(creator, *filter, Orv::CString("AuthEvent"), Orv::CString("EFOpen"));
    CPdfDictionary* filters = creator.CreateDictionary();
    filters->SetValue(PdfNames::StdCF, filter);
    dictionary.SetValue(PdfNames::CF, filters);
}

// Meant to run once per writer, since it ends by closing or aborting the archive. Failures are
// rethrown to the caller after the output has been discarded.
void CPdfFileWriter::Write()
{
    try
    {
        // Listing the pages first mends the tree (a page listed twice gets its copy) before what is
        // written is gathered.
        const int pages = m_document.GetPagesCount();
        m_document.MendMissingPagesRoot();
        // A linearized file is arranged around its first page, so a document without pages is
        // written the ordinary way even when linearization was asked for.
        const bool linearize = m_params.GetLinearizationEnabled() && pages > 0;
        if (!versionAllows(linearize))
            ORV_INTERNAL_ERROR();
        writeHeader();
        std::unique_ptr<PdfLinearizer::CPdfLinearizer> linearizer;
        if (linearize)
        {
            // A linearized file has two cross-reference tables and no object streams.
            m_packaging = m_xrefStream = false;
            // The save's own objects take numbers above the document's and the generated structure
            // elements' until the renumbering, so that no two objects come to it with one number.
            IStructureTreeRootDict* tree = nullptr;
            const CPdfObject* structureRoot = structureRootBuiltOutOfMemory(tree);
            const int highest = m_document.GetMaxObjectNumber();
            const long long reserved = tree != nullptr ? tree->GetStructureElementsTotalCount() + 10LL : 0;
            // Written as a subtraction so that the check itself cannot overflow: with a highest
            // number of 2147483600 there is room for 47 more, and a reservation of 48 is refused.
            if (reserved > INT_MAX - highest)
                ORV_INTERNAL_ERROR();
            // With a highest number of 500 and 40 structure elements, 50 numbers are reserved and
            // the minimum is set to 550.
            m_stored.GetWorkingDocument().SetMinObjectNumber(highest + static_cast<int>(reserved));
            // Before the linearizer is built, because its constructor takes m_encryptionObject.
            if (m_cryption != nullptr)
                createEncryptionObject();
            linearizer.reset(new PdfLinearizer::CPdfLinearizer(m_document, m_encryptionObject,
                                                               m_encryptMetadata, m_stored));
            if (structureRoot != nullptr)
            {
                Orv::CArray<Orv::CPtr<IPdfStoredEntity>> structure;
                // No section is passed, unlike in the single-section case. The entities go to the
                // linearizer, which has to know them before PrepareStoredDocument runs.
                prepareStructureEntities(highest, *structureRoot, *tree, nullptr, structure);
                linearizer->SetStructureEntities(*structureRoot, structure);
            }
            linearizer->PrepareStoredDocument();
        }
        else
            prepareEntities_SingleXref();
        // An object, or a package of objects, and a cross-reference section are the least a file
        // can consist of.
        if (m_stored.GetEntitiesCount() < 2)
            ORV_INTERNAL_ERROR();
        checkNothingLost();
        // The order of the entities is the order of the file. The index is a member because
        // writeObject passes it to the compression done ahead, together with the place inside a
        // run.
        for (m_entity = 0; m_entity < m_stored.GetEntitiesCount(); ++m_entity)
            writeEntity(m_stored.GetEntity(m_entity));
        m_entity = -1;
        // Taken before the first seek back, while the position still equals the length of the
        // file.
        m_stored.SetFileLength(m_file->GetPosition());
        // By now the objects have positions, so rows left open and placeholders for the previous
        // section can be filled.
        for (int i = 0; i < m_pendingSections.GetSize(); ++i)
            finalizeXrefSection(*m_pendingSections[i]);
        if (linearizer)
        {
            Orv::CPtr<CPdfStoredObject> parameters, hints;
            // These two objects describe offsets and lengths of the finished file, so their
            // contents can be settled only now. They are written again inside the room kept for
            // them, which leaves the rest of the file in place.
            linearizer->FinalizeLinearizationData(parameters, hints);
            if (!parameters || !hints)
                ORV_INTERNAL_ERROR();
            finalizeObject(*parameters, linearizer->GetRoomEnd(*parameters));
            finalizeObject(*hints, linearizer->GetRoomEnd(*hints));
        }
        // A repair the callback refused fails the save, even where what it raised was caught on the way.
        if (Orv::IsWarningRouteStopped())
            Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE);
        // The order follows the data: the emitter hands its bytes to the archive, and closing the
        // archive hands them to the output. Before that the output's length could not be compared
        // with the file's.
        m_file->Flush();
        m_archive->Close();
        // Written over a longer file, the new one ends where its own bytes end.
        if (m_outputFile.GetLength() > m_outputStart + m_stored.GetFileLength())
            m_outputFile.SetLength(m_outputStart + m_stored.GetFileLength());
        m_outputFile.Flush();
    }
    catch (Orv::CException* e)
    {
        discardOutput();
        Orv::CallExceptionHook(e);
        throw;
    }
    catch (...)
    {
        discardOutput();
        throw;
    }
}

// Runs after the entities are gathered and before the first one is written. Starts from the
// identities of the pages and the catalog and removes those found in the store: if 9 of 10 pages
// are found, one identity remains and the save fails.
void CPdfFileWriter::checkNothingLost()
{
    // A file without its catalog or with fewer pages than the document is no copy of it: the save fails
    // rather than pass it off as one. What must be written is crossed off as the write order holds it.
    const CPdfObjRef* root = m_document.GetTypifiedContainer().GetRootRef();
    const CPdfObject* catalog = root != nullptr ? root->GetObjectW(&m_document) : nullptr;
    if (catalog == nullptr)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND.UnicodeStr());
    std::unordered_set<long long> missing;
    Orv::CArray<IPdfObject*> pages;
    m_document.GetAllPagesPdfObjects(pages);
    // A set, so a page object that occurs twice in the list is expected once.
    for (int i = 0; i < pages.GetSize(); ++i)
        missing.insert(pages[i]->GetUniqueId());
    missing.insert(catalog->GetUniqueId());
    // Entities that are neither stored objects nor runs, such as cross-reference sections, match
    // neither cast and are passed over.
    for (int i = 0; i < m_stored.GetEntitiesCount(); ++i)
    {
        const IPdfStoredEntity& entity = m_stored.GetEntity(i);
        if (const auto* object = dynamic_cast<const CPdfStoredObject*>(&entity))
            missing.erase(object->GetSource().GetUniqueId());
        else if (const auto* run = dynamic_cast<const CPdfStoredObjectsRun*>(&entity))
            for (int j = 0; j < run->GetCount(); ++j)
                missing.erase(run->GetSource(j).GetUniqueId());
    }
    // Objects packed into object streams are found through their packages.
    for (int i = 0; i < m_stored.GetPackagesCount(); ++i)
        for (int j = 0; j < m_stored.GetPackage(i).GetCount(); ++j)
            missing.erase(m_stored.GetPackage(i).GetContained(j).GetSource().GetUniqueId());
    // Tested apart from the pages so that a lost catalog gets its own message.
    if (missing.count(catalog->GetUniqueId()) != 0)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND.UnicodeStr());
    if (!missing.empty())
        ThrowInvalidFile();
}

bool CPdfFileWriter::versionAllows(bool linearize) const
{
    if (!linearize)
        return m_params.CheckParamsAgainstVersion();
    // Checked as written: a linearized file packs nothing and has no cross-reference stream.
    Orv::CPtr<CPdfSavingParamsImpl> written(new CPdfSavingParamsImpl);
    // Works on a copy, so the caller's parameters keep their settings for packing and
    // cross-reference streams.
    written->CopyFrom(&m_params, ~0u);
    written->SetUseObjectPackaging(false);
    written->SetWriteXrefAsStream(false);
    return written->CheckParamsAgainstVersion();
}

// Writes an object a second time over its earlier text, within the room that ends at roomEnd. With
// a start of 200 and a room end of 600, the new text may reach 600 at most, and what is left up to
// there is filled.
void CPdfFileWriter::finalizeObject(CPdfStoredObject& object, long long roomEnd)
{
    const long long start = object.GetStartPos();
    // A packed object has no place of its own in the file to go back to, and the emitter seeks
    // with int offsets. The room must also reach beyond the text written the first time.
    if (object.GetPackage() != nullptr || start > INT_MAX || roomEnd <= object.GetFinishPos())
        ORV_INTERNAL_ERROR();
    m_file->SeekAbsolute(static_cast<int>(start), true);
    m_file->SetInPlace(true);
    writeObject(object, false);
    m_file->SetInPlace(false);
    const long long end = object.GetFinishPos();
    // The cross-reference rows already hold the start, so it must not move. Text past the room
    // would have overwritten the next entity.
    if (object.GetStartPos() != start || end > roomEnd)
        ORV_INTERNAL_ERROR();
    // Up to where the next entity starts: an end of line when it fits, then spaces.
    const int lineEnd = m_params.GetEndOfLineSymbols() == 0 ? 2 : 1;
    // If the object ends at 599, the room at 600 and a line end takes two bytes, no line end is
    // written and a single byte of filling closes the gap.
    if (end + lineEnd <= roomEnd)
        m_file->WriteLineBreak(true);
    if (m_file->GetPosition() < roomEnd)
        m_file->SeekForward(static_cast<int>(roomEnd - m_file->GetPosition()), true);
}

// Runs while another exception is being handled. An Orv exception raised here is deleted, so the
// first failure is the one the caller receives.
void CPdfFileWriter::discardOutput() noexcept
{
    // Nothing of a failed save may pass for a file.
    try
    {
        // The archive is given up before the output is emptied; bytes it flushed after the cut
        // would make the file grow again.
        m_archive->Abort();
        m_outputFile.SetLength(0);
    }
    catch (Orv::CException* e)
    {
        e->Delete();
    }
}

// The higher of the requested version and the document's own is written, the latter capped.
// Requested 4 with a document of 6 gives 1.6; requested 4 with a document of 9 gives 1.7. The
// requested code is checked rather than capped.
void CPdfFileWriter::writeHeader()
{
    int version = m_params.GetVersion();
    if (version > MaxVersionCode || version < 0)
        ORV_INTERNAL_ERROR();
    // A document read as a version above 1.7 is written as 1.7, the highest header written here.
    if (const IPdfSavingParams* own = m_document.GetPdfSavingParams(); own != nullptr)
        version = std::max(version, std::min<int>(own->GetVersion(), MaxVersionCode));
    m_file->WriteFileHeader(1, version);
}

// Fills the store in file order: objects reachable from the trailer's roots, generated structure
// elements, the encryption dictionary, then the section that indexes them.
void CPdfFileWriter::prepareEntities_SingleXref()
{
    Orv::CPtr<CPdfStoredXrefSection> section(new CPdfStoredXrefSection(xrefSectionOrdinary, nullptr, -1, -1));
    const CTypifiedObjectsContainer& trailer = m_document.GetTypifiedContainer();
    if (trailer.GetRootRef() == nullptr)
        ORV_INTERNAL_ERROR();
    // What gets written is what these references lead to. The catalog is required, the information
    // dictionary optional.
    Orv::CArray<const CPdfValue*> roots;
    roots.Add(trailer.GetRootRef());
    if (trailer.GetInfoRef() != nullptr)
        roots.Add(trailer.GetInfoRef());
    std::unique_ptr<CPdfObjectsPackager> packager;
    if (m_packaging)
        packager.reset(new CPdfObjectsPackager(m_stored, *section, m_cryption != nullptr, nullptr));
    // A tree read from a file is written as it stands; only a tree kept out of memory is generated.
    IStructureTreeRootDict* tree = nullptr;
    const CPdfObject* structureRoot = structureRootBuiltOutOfMemory(tree);
    // Read before AddUsedObjects, which is told how many numbers to leave free for generated
    // structure elements: 40 elements ask for 50.
    const int highest = m_document.GetMaxObjectNumber();
    m_stored.AddUsedObjects(m_document, roots, *section, packager.get(), structureRoot,
                            tree != nullptr ? tree->GetStructureElementsTotalCount() + 10 : 0);
    if (structureRoot != nullptr)
    {
        Orv::CArray<Orv::CPtr<IPdfStoredEntity>> structure;
        prepareStructureEntities(highest, *structureRoot, *tree, section.Get(), structure);
        for (int i = 0; i < structure.GetSize(); ++i)
            m_stored.AddEntity(structure[i]);
    }
    // The objects of runs are corrected as they are written.
    for (int i = 0; i < m_stored.GetEntitiesCount(); ++i)
        if (auto* object = dynamic_cast<CPdfStoredObject*>(&m_stored.GetEntity(i)))
            object->CorrectEncryptionAndCompression(m_cryption != nullptr, m_encryptMetadata);
    if (m_cryption != nullptr)
    {
        // Created after the correction loop, which would otherwise go over this object too,
        // although its encryption has been switched off on purpose.
        createEncryptionObject();
        m_encryptionObject->RegisterInSection(*section);
        m_stored.AddEntity(Orv::CPtr<IPdfStoredEntity>(m_encryptionObject.Get()));
    }
    // Goes last because its rows need the positions of the objects before it. A cross-reference
    // stream cannot even be started without them, see writeXrefSectionAsStream.
    m_stored.AddXrefSection(section);
}

// Type and class have to agree: a cast to a reference throws std::bad_cast when they do not, which
// ends the save.
void CPdfFileWriter::writeEntity(IPdfStoredEntity& entity)
{
    switch (entity.Type())
    {
    case IPdfStoredEntity::entityObject:
        writeObject(dynamic_cast<CPdfStoredObject&>(entity), false);
        break;
    case IPdfStoredEntity::entityStructureRoot:
        writeStructureRootObject(dynamic_cast<CPdfStructureRootStoredObject&>(entity));
        break;
    case IPdfStoredEntity::entityStructureItem:
        writeStructureItem(dynamic_cast<CPdfStructureItemStoredObject&>(entity));
        break;
    case IPdfStoredEntity::entityStructureItemPacked:
        writeStructureItemPacked(dynamic_cast<CPdfStructureItemPacked&>(entity));
        break;
    case IPdfStoredEntity::entityPackage:
        writePackage(dynamic_cast<CPdfStoredPackage&>(entity));
        break;
    case IPdfStoredEntity::entityObjectsRun:
        writeObjectsRun(dynamic_cast<CPdfStoredObjectsRun&>(entity));
        break;
    case IPdfStoredEntity::entityXrefSection:
        writeXrefSection(dynamic_cast<CPdfStoredXrefSection&>(entity));
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
}

bool CPdfFileWriter::selectObjectKey(const CPdfStoredObjectBase& object)
{
    return selectObjectKey(object.GetNumber(), object.GetGeneration(), object.GetEncrypt());
}

// Sets the key for the strings of the object about to be written and returns whether its stream
// may be enciphered. The two can differ: with StringsInClear the strings get no key, yet the
// result stays true. It must run for unencrypted objects too, or the key of the previous object
// would remain selected.
bool CPdfFileWriter::selectObjectKey(int number, int generation, bool encrypted)
{
    const bool encrypt = m_encryptor != nullptr && encrypted;
    if (encrypt && !m_cryption->StringsInClear)
        m_encryptor->SetObjectEncryptionParams(number, generation);
    else if (m_encryptor != nullptr)
        m_encryptor->SetObjectUnencrypted();
    return encrypt;
}

// Writes one object with its own header. Pass headerWritten when StartObject has been called and
// the start position recorded already, as for a cross-reference stream. For a stream the order is:
// take off a crypt filter of its own, compress, encipher, fix /Length, write.
void CPdfFileWriter::writeObject(CPdfStoredObject& object, bool headerWritten)
{
    if (object.GetPackage() != nullptr)
        ORV_INTERNAL_ERROR();
    bool encrypt = selectObjectKey(object);
    if (!headerWritten)
        object.SetStartPosition(m_file->StartObject(object.GetNumber(), object.GetGeneration()));
    m_file->SetLinearizationArray(object.IsLinearizationParams());
    IPdfObjectStream* stream = object.ObjectStream();
    if (stream == nullptr)
        m_file->WriteObjectValue(*object.ObjectBody());
    else
    {
        if (object.ObjectBody()->GetValueType() != pdfDict)
            ORV_INTERNAL_ERROR();
        // Stored bytes are taken in their encoded state: the document's own encryption is not ours.
        if (stream->GetState() == StreamStateEncrypted)
            stream->ChangeState(StreamStateEncoded);
        // The entries the write sets go into a copy on the heap that shares every value of the stored
        // dictionary: a private body for them would copy each such stream's whole dictionary into the
        // working document's arena, which frees nothing until the save ends.
        const CPdfDictionary* dictionary = object.ObjectBody()->AsDict();
        // Streams such as unencrypted metadata can be exempt one by one. The left operand guards
        // m_cryption, which is null in an unencrypted save.
        encrypt = encrypt && !CPdfObjectStream::IsLeftInClear(*m_cryption, *dictionary);
        CPdfDictionary changed(nullptr);
        // The first call copies the entries and points dictionary at the copy, so code further
        // down sees the changed values. If no entry needs changing, the stored dictionary is
        // written as it stands and nothing is copied.
        auto set = [&](const Orv::CString& key, CPdfValue* value)
        {
            if (dictionary != &changed)
            {
                for (int p = dictionary->GetFirstPosition(); p != -1; p = dictionary->GetNextPosition(p))
                    changed.SetValue(dictionary->GetKey(p), const_cast<CPdfValue*>(dictionary->GetValue(p)));
                dictionary = &changed;
            }
            changed.SetValue(Orv::CString(key), value);
        };
        // Must precede compression and enciphering, because it may replace the stream they read
        // from.
        takeOwnCryptFilter(*dictionary, stream, object, set);
        // Looks at the stored dictionary and not at the changed copy. A stream whose only filter
        // was a crypt filter still counts as filtered and is not compressed.
        const bool compress = compresses(object);
        // The stored bytes are read as they pass. Compressed data is held until it is written, since the
        // dictionary gives its length first, unless it was compressed ahead (on other threads, for the
        // streams of runs); enciphered data goes to the file as it is enciphered.
        Orv::CPtr<Image::CReadImageStream> direct; // written as it is read, of directSize bytes
        long long directSize = 0;
        // True only while writeObjectsRun is at work; other objects have m_run at -1 and are
        // compressed right here.
        if (compress && m_run != -1)
        {
            // Made when first needed. The callback applies the same rules as this method, so that
            // what is compressed ahead is what will be asked for.
            if (!m_ahead)
                m_ahead = std::make_unique<CPdfCompressionAhead>(m_stored, [this](CPdfStoredObject& next)
                                                                 { return compressedStream(next); });
            direct = m_ahead->Take(m_entity, m_run, directSize);
        }
        if (direct != nullptr)
        {
            // Compressed data has always had an object of the working document: it still takes one (with
            // no data), so that the numbers the save gives its own objects, and the files, stay the same.
            object.GetOrCreateTempStream(nullptr);
            set(PdfNames::Filter, m_valueCreator.CreateName(PdfNames::FlateDecode));
        }
        // Also the way taken when compression ahead returned nothing: the data is then compressed
        // below. The compressor joins the chain before the cipher, since a reader deciphers first
        // and inflates afterwards.
        if ((compress && direct == nullptr) || encrypt)
        {
            CPdfCompositeFilter chain(
                direct != nullptr ? direct
                                  : Orv::CPtr<Image::CReadImageStream>(new CPdfStreamReadStream(*stream)),
                nullptr, nullptr);
            if (compress && direct == nullptr)
                chain.Add(Orv::CPtr<IReadImageStreamCreator>(new CZipEncoderCreator));
            if (encrypt)
            {
                CPDFObjEncryptor& cipher = *m_encryptor->GetObjectEncryptor();
                // The cipher is shared between objects, so it is set for this one before a byte is
                // drawn. selectObjectKey does not cover this: it selects no key when strings stay
                // in the clear while streams do not.
                cipher.InitForPDFObj(object.GetNumber(), object.GetGeneration());
                chain.Add(Orv::CPtr<IReadImageStreamCreator>(new CCryptEncoderCreator(cipher)));
            }
            if (compress && direct == nullptr)
            {
                // The whole chain, enciphering included, runs into memory here, so the final size
                // is that of the result. The object takes over the memory file and gives it up in
                // DeleteTempStream.
                std::unique_ptr<Orv::CMemoryFile> written(new Orv::CMemoryFile(MemoryFileGrowth));
                chain.Decode(*written);
                stream = &object.GetOrCreateTempStream(written.release());
                set(PdfNames::Filter, m_valueCreator.CreateName(PdfNames::FlateDecode));
            }
            else if (encrypt)
            {
                // /Length precedes the data, so the size is computed instead of measured. AES adds
                // a 16-byte initial vector and pads to a full block: 100 bytes become 16 + 112 =
                // 128. The other cipher keeps the size.
                directSize = CPdfDataCipher::EncipheredSize(
                    m_cryption->IsAES, direct != nullptr ? directSize : stream->GetSize());
                direct = chain.GetStream();
            }
        }
        const long long size = direct != nullptr ? directSize : stream->GetSize();
        const CPdfValue* length = dictionary->GetValue(PdfNames::Length);
        // A correct direct number is left alone, which spares copying the dictionary. A /Length
        // given as a reference fails the type test and is replaced by a direct number.
        if (length == nullptr || length->GetValueType() != pdfInt || length->AsInt()->GetValue() != size)
            set(PdfNames::Length, m_valueCreator.CreateInt(size));
        if (direct != nullptr)
            m_file->WriteObjectWithStream(*dictionary, *direct, size);
        else
            m_file->WriteObjectWithStream(*dictionary, *stream);
    }
    m_file->SetLinearizationArray(false);
    object.SetFinishPosition(m_file->FinishObject());
    // Compressed or deciphered data is dropped as soon as it is written, so memory does not grow
    // with the number of streams.
    object.DeleteTempStream();
}

// Deals with a stream whose first filter is /Crypt, which means it is not under the document's
// default encryption. The bytes are brought into the clear and the filter is taken off, after
// which the stream is handled like the others. The result replaces stream for the caller, and the
// entries change through set.
void CPdfFileWriter::takeOwnCryptFilter(const CPdfDictionary& dictionary, IPdfObjectStream*& stream,
                                        CPdfStoredObject& object,
                                        const std::function<void(const Orv::CString&, CPdfValue*)>& set)
{
    const CPdfValue* filter = dictionary.GetValue(PdfNames::Filter);
    const CPdfArray* filters =
        filter != nullptr && filter->GetValueType() == pdfArray ? filter->AsArray() : nullptr;
    // /Filter may be a single name or an array. An empty array yields null and counts as no
    // filter.
    const CPdfValue* first = filters == nullptr       ? filter
                             : filters->GetSize() > 0 ? filters->GetItem(0)
                                                      : nullptr;
    if (first == nullptr || first->GetValueType() != pdfName ||
        !first->AsName()->IsEqual(Orv::CString("Crypt")))
        return;
    const CPdfValue* parms = dictionary.GetValue(PdfNames::DecodeParms);
    const CPdfArray* parmsList =
        parms != nullptr && parms->GetValueType() == pdfArray ? parms->AsArray() : nullptr;
    // Parameters stand in the same order as the filters, so the first entry belongs to the crypt
    // filter. It may be a reference and is resolved before its type is tested.
    const CPdfValue* own = parmsList == nullptr       ? parms
                           : parmsList->GetSize() > 0 ? parmsList->GetItem(0)
                                                      : nullptr;
    own = own != nullptr ? const_cast<CPdfValue*>(own)->ResolveValue(&m_document) : nullptr;
    const CPdfValue* name =
        own != nullptr && own->GetValueType() == pdfDict ? own->AsDict()->GetValue(PdfNames::Name) : nullptr;
    // Without a name the format assumes Identity, so the bytes are in the clear already. A name
    // entry of the wrong type does not count as clear.
    const bool inClear =
        name == nullptr || (name->GetValueType() == pdfName && name->AsName()->IsEqual(PdfNames::Identity));
    // The key is the one the bytes were read with: a stream copied from another document (append,
    // merge) was enciphered under that document's key and its own object number there.
    auto* read = dynamic_cast<CPdfObjectStream*>(stream);
    IPdfEncryptor* cipher = read != nullptr && !inClear ? read->SelectReadKey() : nullptr;
    // Without the key (embedded files of a document opened without their password) the bytes stay as
    // the file holds them, with their filter.
    if (!inClear && cipher == nullptr)
        return;
    CPdfCompositeFilter chain(Orv::CPtr<Image::CReadImageStream>(new CPdfStreamReadStream(*stream)), nullptr,
                              nullptr);
    if (!inClear)
        chain.Add(Orv::CPtr<IReadImageStreamCreator>(new CCryptDecoderCreator(cipher)));
    // Decoded completely into memory, which gives the later steps a stream of known size. The
    // object owns it until DeleteTempStream.
    std::unique_ptr<Orv::CMemoryFile> plain(new Orv::CMemoryFile(MemoryFileGrowth));
    chain.Decode(*plain);
    stream = &object.GetOrCreateTempStream(plain.release());
    // The filters after it stay; where none does, the entries go.
    const auto rest = [&](const CPdfArray* list) -> CPdfValue*
    {
        // A single name or an array of one leaves nothing behind, so null is returned. An array of
        // Crypt and FlateDecode becomes one holding FlateDecode alone; the parameters lose their
        // first entry too, which keeps both lists aligned.
        if (list == nullptr || list->GetSize() < 2)
            return nullptr;
        CPdfArray* after = m_valueCreator.CreateArray();
        for (int i = 1; i < list->GetSize(); ++i)
            after->Add(list->GetItem(i));
        return after;
    };
    set(PdfNames::Filter, rest(filters));
    if (parms != nullptr)
        set(PdfNames::DecodeParms, rest(parmsList));
}

// Only streams without a filter are compressed. Bytes still under an unknown key are excluded,
// since a reader deciphers before it inflates and could not undo compression applied on top of the
// cipher.
bool CPdfFileWriter::compresses(const CPdfStoredObject& object) const
{
    const CPdfValue* body = object.ObjectBody();
    // Bytes still enciphered with a key the save does not know go out as they are.
    const bool enciphered = m_cryption != nullptr && m_encryptor == nullptr;
    return m_compress && object.GetCompress() && object.ObjectStream() != nullptr &&
           body->GetValueType() == pdfDict && body->AsDict()->GetValue(PdfNames::Filter) == nullptr &&
           !(enciphered && !CPdfObjectStream::IsLeftInClear(*m_cryption, *body->AsDict()));
}

// Serves the compression ahead, which asks about objects of runs before writeObject reaches them.
// It has to come to the same decision as writeObject; null means there is nothing to compress.
IPdfObjectStream* CPdfFileWriter::compressedStream(CPdfStoredObject& object)
{
    // As the write sees the object: corrected, and its stored bytes taken in their encoded state.
    object.CorrectEncryptionAndCompression(m_cryption != nullptr, m_encryptMetadata);
    if (!compresses(object))
        return nullptr;
    IPdfObjectStream* stream = object.ObjectStream();
    if (stream->GetState() == StreamStateEncrypted)
        stream->ChangeState(StreamStateEncoded);
    return stream;
}

// Writes many objects that the store keeps as one entity. m_run holds the place in the run, which
// lets writeObject fetch data compressed ahead.
void CPdfFileWriter::writeObjectsRun(const CPdfStoredObjectsRun& run)
{
    for (m_run = 0; m_run < run.GetCount(); ++m_run)
    {
        // Most objects have no stream, and what a stored object corrects and holds concerns streams:
        // such an object is encrypted, as a stored object is by default, and written from its body.
        auto& source = const_cast<CPdfObject&>(run.GetSource(m_run));
        if (source.GetStream() == nullptr)
        {
            const int number = source.GetRefNumber(), generation = source.GetGeneration();
            selectObjectKey(number, generation, true);
            // No stored object exists here to carry the position, so it goes straight into the
            // section for the cross-reference rows.
            run.GetSection().SetObjectPosition(number, generation, m_file->StartObject(number, generation));
            m_file->WriteObjectValue(*source.GetObjectBody());
            m_file->FinishObject();
            continue;
        }
        // Lives for this turn of the loop only, so a long run does not need a stored object for
        // each of its members at once.
        Orv::CStackObject<CPdfStoredObject> object(run, m_run);
        object.CorrectEncryptionAndCompression(m_cryption != nullptr, m_encryptMetadata);
        writeObject(object, false);
    }
    // Back to -1, or objects written later outside a run would ask for data compressed ahead.
    m_run = -1;
}

// Builds an object stream: pairs of object number and offset, followed by the values. Offsets
// count from the first value, whose place is /First. With the pairs "12 0" and "15 34", one line
// each, the header has 11 bytes, so object 15 starts at 11 + 34 = 45.
void CPdfFileWriter::writePackage(CPdfStoredPackage& package)
{
    if (package.GetCount() < 1)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryFile body(MemoryFileGrowth);
    Orv::CPtr<CFileWriteStream> bodyStream(new CFileWriteStream(body));
    Orv::CString header;
    {
        // The emitter gets no encryptor: strings inside an object stream are not enciphered
        // singly, because the stream that holds them is enciphered as a whole.
        Orv::CPtr<CPdfFile> emitter(new CPdfFile(&m_document, *m_objectStreamParams, m_stored, *bodyStream,
                                                 nullptr, true, &m_stored.GetWorkingDocument()));
        for (int i = 0; i < package.GetCount(); ++i)
        {
            const CPdfStoredObject& contained = package.GetContained(i);
            header += Orv::Format("%d %lld\n", contained.GetNumber(), emitter->GetPosition());
            emitter->WriteObjectValue(*contained.ObjectBody());
        }
        // The body's length and buffer are read below, so the emitter has to hand over its last
        // bytes first.
        emitter->Flush();
    }
    // The shortest possible header is "1 0" with its line end, four characters.
    if (header.GetLength() < 4 || body.GetLength() > INT_MAX)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryFile whole(MemoryFileGrowth);
    whole.Write(header.c_str(), header.GetLength());
    whole.Write(body.GetBuffer(), static_cast<int>(body.GetLength()));
    CPdfStoredObject& object = package.GetObject();
    object.CreateObjectStreamFromFile(whole);
    CPdfDictionary& dictionary = package.GetDictionary();
    setName(m_valueCreator, dictionary, PdfNames::Type, PdfNames::ObjStm);
    dictionary.SetValue(PdfNames::N, m_valueCreator.CreateInt(package.GetCount()));
    dictionary.SetValue(PdfNames::First, m_valueCreator.CreateInt(header.GetLength()));
    // From here the package is a stream like others: writeObject compresses and enciphers it as
    // the settings demand.
    writeStreamAndDelete(object, false);
}

// Releases the stream's data whether the write succeeds or throws. Used for object streams and
// cross-reference streams, whose data is built for this one write.
void CPdfFileWriter::writeStreamAndDelete(CPdfStoredObject& object, bool headerWritten)
{
    try
    {
        writeObject(object, headerWritten);
    }
    catch (...)
    {
        object.DeleteStream();
        throw;
    }
    object.DeleteStream();
}

void CPdfFileWriter::writeXrefSection(CPdfStoredXrefSection& section)
{
    long long position;
    if (m_xrefStream)
        position = writeXrefSectionAsStream(section);
    else
        position = writeXrefSectionAsTable(section);
    section.SetPosition(position);
    // A linearized file is read from its first-page table, which the end of the file names.
    switch (section.GetSectionType())
    {
    // The first-page section stands near the start of the file, and the record after it is not the
    // one a reader starts from, so it holds 0 instead of a position.
    case xrefSectionFirstPage:
        m_file->WriteEofRecord(0);
        break;
    case xrefSectionMain:
        m_file->WriteEofRecord(section.GetNextSectionPosition());
        break;
    default:
        m_file->WriteEofRecord(position);
        break;
    }
}

// Writes the table at once when its rows are known. Otherwise it leaves room for the rows, a
// placeholder for the previous section's position, or both, and queues the section for
// finalizeXrefSection.
long long CPdfFileWriter::writeXrefSectionAsTable(CPdfStoredXrefSection& section)
{
    section.CloseRegistration();
    int first = 0, count = 0;
    bool hasFree = false, hasInUse = false, hasCompressed = false, hasUnpositioned = false;
    section.CalcRecordsCount(first, count, hasFree, hasInUse, hasCompressed, hasUnpositioned);
    // A classic table cannot describe an object inside an object stream, so a section with such
    // rows must go out as a stream.
    if (count < 1 || hasCompressed)
        ORV_INTERNAL_ERROR();
    const long long position = m_file->StartXrefTable(first, count);
    // Linearization parameters refer to the byte just before the first row: with rows starting at
    // 1000, the value is 999.
    if (section.GetSectionType() == xrefSectionMain)
        section.SetPositionForLinearizationParams(m_file->GetPosition() - 1);
    const bool rowsKnown = section.AllObjectsHavePositions();
    if (rowsKnown)
        writeXrefRows(section);
    else
    {
        // The rows of objects written later: room now, the rows once they are written.
        section.SetRowsPosition(m_file->GetPosition());
        // Thirty rows take 600 bytes. The room fits exactly because rows have a fixed length.
        m_file->SeekForward(count * XrefRowLength, true);
    }
    const CTypifiedObjectsContainer& trailer = m_document.GetTypifiedContainer();
    // The identifier is written in the clear.
    if (m_encryptor != nullptr)
        m_encryptor->SetObjectUnencrypted();
    const bool prevPending = !section.HasPrevSectionPosition();
    const long long previous = prevPending ? -1 : section.GetPrevSectionPosition();
    long long placeholder;
    // The shorter trailer carries just the size and the previous position; the other also names
    // the catalog, information, identifier and encryption.
    if (section.TrailerUsesAllProperties())
        placeholder = m_file->WriteTrailer(
            first + count, trailer.GetRootRef(), trailer.GetInfoRef(), fileId(),
            m_encryptionObject != nullptr ? m_encryptionObject->GetRef() : nullptr, previous, prevPending);
    else
        placeholder =
            m_file->WriteTrailer(first + count, nullptr, nullptr, nullptr, nullptr, previous, false);
    if (prevPending)
    {
        if (placeholder < 0)
            ORV_INTERNAL_ERROR();
        section.SetPrevPlaceholderPosition(placeholder);
    }
    // The same two conditions that leave something open above. A section missing from this list
    // would keep blank rows or a placeholder in the finished file.
    if (!rowsKnown || prevPending)
        m_pendingSections.Add(&section);
    return position;
}

void CPdfFileWriter::writeXrefRows(CPdfStoredXrefSection& section)
{
    int first = 0, count = 0;
    bool hasFree = false, hasInUse = false, hasCompressed = false, hasUnpositioned = false;
    section.CalcRecordsCount(first, count, hasFree, hasInUse, hasCompressed, hasUnpositioned);
    const long long start = m_file->GetPosition();
    m_file->WriteXrefRecords(section, count);
    // When rows are filled in later, a row of another length would run into the trailer or leave a
    // gap before it.
    if (m_file->GetPosition() - start != static_cast<long long>(count) * XrefRowLength)
        ORV_INTERNAL_ERROR();
}

void CPdfFileWriter::finalizeXrefSection(CPdfStoredXrefSection& section)
{
    // Called after the last entity is written. A section with neither open rows nor a placeholder
    // should not have been queued, and the emitter's seeks take int offsets.
    if (!section.AllObjectsHavePositions() ||
        (section.GetRowsPosition() < 0 && section.GetPrevPlaceholderPosition() < 0) ||
        section.GetRowsPosition() > INT_MAX || section.GetPrevPlaceholderPosition() > INT_MAX)
        ORV_INTERNAL_ERROR();
    if (section.GetRowsPosition() >= 0)
    {
        m_file->SeekAbsolute(static_cast<int>(section.GetRowsPosition()), true);
        writeXrefRows(section);
    }
    if (section.GetPrevPlaceholderPosition() >= 0)
    {
        m_file->SeekAbsolute(static_cast<int>(section.GetPrevPlaceholderPosition()), false);
        m_file->WritePendingPosition(section.GetPrevSectionPosition());
    }
}

// Writes the section as a stream object that lists itself as well. Its object is created before
// registration closes and its position taken before the rows are built, so both are known when its
// own row is made.
long long CPdfFileWriter::writeXrefSectionAsStream(CPdfStoredXrefSection& section)
{
    Orv::CPtr<CPdfStoredObject> object;
    CPdfDictionary& dictionary = m_stored.CreateDictObjectForPackage(object, section);
    // Must be readable without a key, since a reader finds the encryption dictionary through it.
    object->SetEncrypt(false);
    section.CloseRegistration();
    const long long position = m_file->StartObject(object->GetNumber(), object->GetGeneration());
    object->SetStartPosition(position);
    // The rows go through stream encoding and cannot be patched later as those of a table can, so
    // positions must be complete here.
    if (!section.AllObjectsHavePositions())
        ORV_INTERNAL_ERROR();
    int first = 0, count = 0;
    bool hasFree = false, hasInUse = false, hasCompressed = false, hasUnpositioned = false;
    section.CalcRecordsCount(first, count, hasFree, hasInUse, hasCompressed, hasUnpositioned);
    const int kinds = int(hasFree) + int(hasInUse) + int(hasCompressed);
    if (count < 1 || kinds == 0 || (kinds == 1 && !hasInUse))
        ORV_INTERNAL_ERROR();
    // Free rows add nothing to these maxima because both of their fields are written as zero.
    long long largestField2 = 0, largestField3 = 0;
    for (int row = 0; row < count; ++row)
    {
        const CXrefSectionItem item = section.GetRecord(row);
        if (item.Type == CXrefSectionItem::rowInUse)
        {
            largestField2 = std::max(largestField2, item.Position);
            largestField3 = std::max<long long>(largestField3, item.Generation);
        }
        else if (item.Type == CXrefSectionItem::rowCompressed)
        {
            largestField2 = std::max<long long>(largestField2, item.Package);
            largestField3 = std::max<long long>(largestField3, item.Index);
        }
    }
    // If the rows are of a single kind, they are objects in use, which is the type a reader
    // assumes when the first field has width 0.
    const int w1 = kinds > 1 ? 1 : 0;
    const int w2 = std::max(1, bytesFor(largestField2));
    // The widths follow from the maxima: 70000 in the second field needs 3 bytes, a generation of
    // 65535 needs 2. If the third field holds zeros alone, it is dropped unless free or compressed
    // rows are present, which keep one byte.
    const int w3 = largestField3 > 0 ? bytesFor(largestField3) : (hasFree || hasCompressed ? 1 : 0);
    if (w2 > 8 || w3 > 2)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryFile rows(MemoryFileGrowth);
    // Room for the widest row the check above admits: 1 + 8 + 2 bytes.
    unsigned char buffer[11];
    for (int row = 0; row < count; ++row)
    {
        const CXrefSectionItem item = section.GetRecord(row);
        long long field2 = 0, field3 = 0;
        if (item.Type == CXrefSectionItem::rowInUse)
        {
            if (item.Position < 0)
                ORV_INTERNAL_ERROR();
            field2 = item.Position, field3 = item.Generation;
        }
        else if (item.Type == CXrefSectionItem::rowCompressed)
            field2 = item.Package, field3 = item.Index;
        // The type goes into the file as its number, so the enumerators must equal the row types
        // of the format. With widths 1, 3 and 1, an object in use at 70000 with generation 0
        // becomes 01 01 11 70 00 in hexadecimal.
        MakeBigEndian(item.Type, buffer, w1);
        MakeBigEndian(field2, buffer + w1, w2);
        MakeBigEndian(field3, buffer + w1 + w2, w3);
        rows.Write(buffer, w1 + w2 + w3);
    }
    if (rows.GetLength() != static_cast<long long>(w1 + w2 + w3) * count)
        ORV_INTERNAL_ERROR();
    object->CreateObjectStreamFromFile(rows);
    const CTypifiedObjectsContainer& trailer = m_document.GetTypifiedContainer();
    if (trailer.GetRootRef() == nullptr)
        ORV_INTERNAL_ERROR();
    setName(m_valueCreator, dictionary, PdfNames::Type, PdfNames::XRef);
    // One more than the highest object number: rows 0 to 30 give 31.
    dictionary.SetValue(PdfNames::Size, m_valueCreator.CreateInt(first + count));
    CPdfArray* widths = m_valueCreator.CreateArray();
    for (int width : {w1, w2, w3})
        widths->Add(m_valueCreator.CreateInt(width));
    dictionary.SetValue(PdfNames::W, widths);
    // The trailer's values belong to the document, so this dictionary receives clones made by the
    // save's own creator.
    dictionary.SetValue(PdfNames::Root, trailer.GetRootRef()->Clone(&m_valueCreator));
    if (trailer.GetInfoRef() != nullptr)
        dictionary.SetValue(PdfNames::Info, trailer.GetInfoRef()->Clone(&m_valueCreator));
    if (CPdfArray* id = fileId())
        dictionary.SetValue(PdfNames::ID, id->Clone(&m_valueCreator));
    if (m_encryptionObject != nullptr)
        dictionary.SetValue(PdfNames::Encrypt, m_encryptionObject->GetRef());
    // StartObject was called above to learn the position, so the header must not be written again.
    writeStreamAndDelete(*object, true);
    return position;
}

// Decides the identifier once and returns the same array, or null, from then on; key and trailer
// have to agree on it. A new encryption calls this before m_cryption is set, so the branch for
// revisions up to 4 decides for a kept encryption.
CPdfArray* CPdfFileWriter::fileId()
{
    if (m_idMade)
        return m_id;
    m_idMade = true;
    const CPdfArray* own = m_document.GetTypifiedContainer().GetId();
    if (!isUsableId(own))
        own = nullptr;
    if (m_cryption != nullptr && m_cryption->R <= 4)
    {
        // The kept keys were made with this first string: no other one opens the file.
        const TCryptBytes& keyed = m_cryption->FileId;
        // If the document's first string is the one the key was made with, both strings are kept
        // as they are.
        if (own != nullptr && sameBytes(own->GetItem(0)->AsString()->GetBytes(), keyed))
            return m_id = own->Clone(&m_valueCreator)->AsArray();
        // The kept key was made without an identifier, so none is written instead of one that does
        // not match the key.
        if (keyed.GetSize() == 0)
            return m_id = nullptr;
        // Otherwise the string the key was made with has to come first; it serves as the second
        // one too.
        m_id = m_valueCreator.CreateArray();
        m_id->Add(m_valueCreator.CreateString(keyed));
        m_id->Add(m_valueCreator.CreateString(keyed));
        return m_id;
    }
    if (own != nullptr)
        return m_id = own->Clone(&m_valueCreator)->AsArray();
    // Random bytes: equal documents saved twice still get different identifiers and, encrypted, keys.
    unsigned char bytes[16];
    Orv::GetSecureRandomBytes(bytes, sizeof bytes);
    m_id = m_valueCreator.CreateArray();
    m_id->Add(m_valueCreator.CreateString(bytes, sizeof bytes));
    m_id->Add(m_valueCreator.CreateString(bytes, sizeof bytes));
    return m_id;
}

} // namespace Pagewright
