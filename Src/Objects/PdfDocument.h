#pragma once

// The document in memory, which every layer above the objects works on: values, indirect objects, the file it
// was read from and its encryption.

#include "BlockReadFile.h"
#include "FileObjectsCache.h"
#include "IFilePlaceControler.h"
#include "IPdfDocument.h"
#include "IPdfDocumentWrappers.h"
#include "IPdfEncryptor.h"
#include "IPdfSavingParams.h"
#include "IStructureElementDictUnloadable.h"
#include "PdfCryptionInfo.h"
#include "PdfObjectsManager.h"
#include "PdfReferenceResolver.h"
#include "PdfValueCreator.h"

#include "Orv/Exceptions.h"
#include "Orv/HashTable.h"

#include <memory>

namespace Pagewright
{

// What the accepted password allows (GetDocumentAccessMode): nothing yet, the user's access, full
// access (also the mode of a file that is not encrypted).
enum TDocumentAccessMode : int
{
    AccessNone = 0,
    AccessUser = 1,
    AccessFull = 2,
};
class CPdfFileScan;

// The in-memory PDF document: owns the value creator of every value it holds and the objects manager
// of its indirect objects; references, objects and the file reader call back into it. Its pages, catalog
// and typed wrappers are its wrappers' (IPdfDocumentWrappers), which the layer of the document-level
// dictionaries gives it when it creates it (CPdfDocumentWrappers::CreateDocument).
class CPdfDocument : public IPdfDocument, public IPdfReferenceResolver
{
public:
    // A document of objects alone, as the object model and the syntax need it: until SetWrappers, asking
    // for pages, the catalog or typed wrappers is an internal error. Whole documents come from
    // CPdfDocumentWrappers::CreateDocument.
    static Orv::CPtr<CPdfDocument> CreateOfObjects();
    ~CPdfDocument() override;
    // Takes the document's wrappers, once.
    void SetWrappers(std::unique_ptr<IPdfDocumentWrappers> wrappers);

    Orv::CBaseFile* GetFile() override { return m_file; }
    long long GetBaseOffset() const override { return m_baseOffset; }
    // The file reader's hand-over: the input file (not owned; it must outlive the document) and the
    // offset at which its PDF header begins.
    void SetFile(Orv::CBaseFile* file, long long baseOffset);
    // The input file read through one block, for the small neighbouring reads of loading objects; null
    // for a new document.
    CBlockReadFile* GetObjectsFile() { return m_objectsFile.get(); }
    // Every object header of the input file, found by one scan of it at the first call: where the
    // cross-reference data leads to no object, viewers look for it there.
    const CPdfFileScan& GetFileScan();

    void ReplaceObject(IPdfObject* oldObject, IPdfObject* replacing) override;
    void ExchangeObjects(IPdfObject* first, IPdfObject* second) override;
    IPdfObject* AddObject() override;
    int Count() const override;
    int GetFirstPosition() const override;
    int GetNextPosition(int position) const override;
    IPdfObject* GetObjectW(int position) override;
    int GetMaxObjectNumber() const override;
    void SetMinObjectNumber(int number) override;
    void GetAllObjects(Orv::CArray<IPdfObject*>& objects) override;
    int GetPagesCount() override;
    void GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages) override;
    IPageObject* GetPage(int index) override;
    int GetPageIndex(IPageObject* page) const override;
    int GetPageIndexByObject(IPdfObject* object) const override;
    IPageObject* AddPage() override;
    void SwapPages(int first, int second) override;
    void RenumberPages(const Orv::CArray<int>& order) override;
    void RemovePage(int index) override;
    IResourcesDict& GetOrCreateFakeResources() override;
    IResourcesDict* GetFakeResources() const override;
    IPdfTypifiedTrailer* GetTypifiedTrailer() override;

    // Gives a new document its catalog (/Type /Catalog) and an empty page-tree root.
    void CreateCatalog();
    // The page-tree root: the node the catalog's /Pages names, else the topmost node found among the
    // objects, which the catalog then names. A document without one is an invalid file (check failure).
    IPagesObject* FindPagesRoot();
    // The page-tree root as FindPagesRoot finds it; without one, a new empty root that the catalog names.
    IPagesObject& GetOrCreatePagesRoot();
    // For a save: a catalog that names no page tree, or names what is none, gets an empty one, so that
    // the saved file is whole.
    void MendMissingPagesRoot();
    // Whether the page tree leads to a page, found without changing the tree: the first one ends the
    // search, so a sound tree costs the objects on the way to its first page.
    bool YieldsPage();
    // Whether a scan of the file finds objects that the document does not hold: cross-reference sections
    // that missed part of the file.
    bool ScanFindsOtherObjects();
    // For operations that change the page tree through its nodes: the pages are listed again when next
    // asked for.
    void InvalidatePagesCache();

    // Copies between documents. A copy keeps the unique id of its source and answers to the source's
    // references, so values cloned from the source find the copies; each object is copied once.
    // This document's copy of an object of another document (made now or earlier); null for an
    // object of this document.
    CPdfObject* CopyObjectFromDocument(CPdfObject* object);
    // Every object of the source.
    void CopyObjectsFromDocument(CPdfDocument* source);
    // The page of the source at the index with what it uses (other pages and page-tree nodes left
    // out), and with the catalog's entries but /Pages and /Outlines when asked for. The copy of the
    // page carries the attributes the page inherits in the source. Answers the page's copy.
    CPdfObject* CopyObjectsFromPage(CPdfDocument* source, int index, bool withCatalogEntries);
    // The objects a value of the source reaches (the value itself is the caller's to clone).
    void DeepCopyValue(CPdfDocument* source, const CPdfValue* value);
    // Copies what a finder gathered, in the order it found it.
    void CopyFoundObjects(const Orv::CHashTable<const CPdfObject*>& found);

    // The trailer's /Root and /Info references (null when absent), as the wrapper cache keeps them.
    const CPdfValue* GetRootRef() const;
    const CPdfValue* GetInfoRef() const;

    CPdfValueCreator& GetValueCreator() { return m_valueCreator; }
    CPdfObjectsManager& GetObjectsManager() const;
    // The cache of typed wrappers over the document's dictionaries; it also keeps the trailer's root,
    // information, identifier and version.
    CTypifiedObjectsContainer& GetTypifiedContainer() const
    {
        if (m_typifiedContainer == nullptr)
            ORV_INTERNAL_ERROR(); // a document of objects alone
        return *m_typifiedContainer;
    }

    // Loads every object and keeps every stream's bytes in the temporary file: the document's file is
    // about to be written over.
    void TakeEverythingFromFile();

    // For the object model and the reader.
    void RegisterObject(CPdfObject* object);
    void RegisterObject(CPdfObject* object, const CPdfRefTarget& target);
    void DeleteObject(CPdfObject* object);
    // The target for the number and generation, created when unknown.
    CPdfRefTarget* GetRefTarget(int number, int generation) override;
    long long GetRefTargetId(int number, int generation) override;
    CPdfRefTarget* GetRefTargetById(const long long& id) const override;
    bool GetObjectNumbering(const long long& objectId, int& number, int& generation) const override;
    CPdfObject* GetTargetObject(const CPdfRefTarget& target) const override;
    bool GetTargetNumbering(long long targetId, int& number, int& generation) const override;
    CPdfObject* GetObjectByTargetId(long long targetId, int& number, int& generation) const override;
    CPdfValue* GetObjectBody(CPdfObject& object) const override;

    // The per-object cipher of an encrypted file once a password has been accepted, else null; objects
    // loaded from the file are decrypted with it.
    IPdfEncryptor* GetObjectEncryptor() const { return m_objectEncryptor.Get(); }
    void SetObjectEncryptor(Orv::CPtr<IPdfEncryptor> encryptor) { m_objectEncryptor = std::move(encryptor); }

    // Stream data: the document's temporary file, where decoded and changed data goes, and the
    // controller of the places of stream data in it.
    Orv::CBaseFile& GetTempFile() const { return m_tempFile->GetFile(); }
    IFilePlaceControler* GetFilePlaceControler() const { return m_tempFile.Get(); }
    // The encryption values of an encrypted file, else null.
    const CPdfCryptionInfo* GetCryptionInfo() const override { return m_cryptionInfo.get(); }
    // Stores the values; the document has no access until a password is accepted.
    void SetCryptionInfo(const CPdfCryptionInfo& info);
    // Takes the other document's encryption values with the access its accepted password gave.
    void CopyCryptionFrom(const CPdfDocument& other);
    // For a second reading of the same file: its decryption as the other document has it, the object
    // cipher included, so that no password is asked for again.
    void AdoptDecryption(const CPdfDocument& other);
    // Tries the password as owner, then (while none was accepted) as user password; an accepted one
    // derives the file key and the object encryptor. A rejected one changes nothing.
    void SetPassword(const Orv::CUnicodeString& password) override;
    // A TDocumentAccessMode.
    int GetDocumentAccessMode() const override { return m_accessMode; }
    // False when the accepted password showed that /Perms does not confirm /P.
    bool ArePermissionsConfirmed() const { return m_permissionsConfirmed; }
    // Revisions 2 to 4: the padded user password of the accepted password (empty before); a save keys a
    // file without /ID anew with it.
    const TCryptBytes& GetPaddedUserPassword() const { return m_paddedUserPassword; }

    // Writes the HTML tree view of the values reachable from the catalog and the information
    // dictionary to the file at the path.
    void DebugDump(const Orv::CUnicodeString& path) const override;
    // True when every object reachable from the catalog lies inside one of the pairs of start and
    // length, signature dictionaries and the widgets holding them excepted.
    bool ValidateByteRanges(const Orv::CArray<int>& byteRanges) const override;

    // Structure elements kept out of memory, in a store of the document's own, made at the first call.
    CFileObjectsCache<IStructureElementDictUnloadable>& GetUnloadableItemsStorage() const;

    IPdfSavingParams* GetPdfSavingParams() const { return m_savingParams.Get(); }
    void SetPdfSavingParams(Orv::CPtr<IPdfSavingParams> params) { m_savingParams = std::move(params); }

    // The reader of the object stream with the number; null when there is no such object.
    CPdfCompressedObjectsCollection* GetObjectsStream(int number)
    {
        return GetObjectsManager().GetObjectsStream(number);
    }

private:
    CPdfDocument();

    static CPdfObject* asPdfObject(IPdfObject* object);
    IPdfDocumentWrappers& wrappers() const;

    CPdfValueCreator m_valueCreator;
    Orv::CBaseFile* m_file = nullptr;
    std::unique_ptr<CBlockReadFile> m_objectsFile;
    long long m_baseOffset = -1;
    std::unique_ptr<CPdfObjectsManager> m_objectsManager;
    std::unique_ptr<IPdfDocumentWrappers> m_wrappers;
    // The wrappers' cache, kept at hand for the wrappers' many look-ups.
    CTypifiedObjectsContainer* m_typifiedContainer = nullptr;
    Orv::CPtr<IPdfEncryptor> m_objectEncryptor;
    Orv::CPtr<IFilePlaceControler> m_tempFile;
    std::unique_ptr<CPdfCryptionInfo> m_cryptionInfo;
    TCryptBytes m_paddedUserPassword;
    std::unique_ptr<CPdfFileScan> m_fileScan;
    Orv::CPtr<IPdfSavingParams> m_savingParams;
    int m_accessMode = AccessFull;
    bool m_permissionsConfirmed = true;
    mutable std::unique_ptr<CFileObjectsCache<IStructureElementDictUnloadable>> m_unloadableItems;
};

} // namespace Pagewright
