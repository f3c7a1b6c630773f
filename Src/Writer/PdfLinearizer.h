#pragma once

// The layout of a linearized file. Used by the file writer when a save is linearized.

#include "PdfHintStream.h"
#include "PdfStoredDocument.h"

#include "Orv/Array.h"
#include "Orv/Files.h"
#include "Orv/Map.h"

#include <memory>

namespace Pagewright
{
class CPdfDictionary;
class CPdfDocument;
class CPdfObject;
} // namespace Pagewright

namespace PdfLinearizer
{

// The part of a linearized file an object is written in.
enum TLinearizedObjectType : int
{
    lotNone = -1,
    lotCatalog = 0,
    lotFirstPage = 1,
    // Used by exactly one page after the first, and by nothing else.
    lotOtherPage = 2,
    // Used by several pages after the first.
    lotShared = 3,
    // Reached from the catalog entries a viewer needs to open the document, or the encryption.
    lotOpenDocument = 4,
    lotOutlines = 5,
    lotUnreferenced = 13,
};

// Lays out a linearized file: sorts the document's objects into the parts of the file (catalog and
// what opening needs, first page, each other page, shared objects, the rest), puts them in the write
// order with the first-page and main cross-reference sections, renumbers them so that the first-page
// part carries the highest numbers, and makes the linearization dictionary and the hint stream. Page
// attributes inherited from the page tree are given to every page in the save's copy. One linearizer
// serves one save.
class CPdfLinearizer
{
public:
    // The encryption dictionary is null when the file is not encrypted.
    CPdfLinearizer(Pagewright::CPdfDocument& document, Orv::CPtr<Pagewright::CPdfStoredObject> encryption,
                   bool encryptMetadata, Pagewright::CPdfStoredDocument& stored);
    ~CPdfLinearizer();
    CPdfLinearizer(const CPdfLinearizer&) = delete;
    CPdfLinearizer& operator=(const CPdfLinearizer&) = delete;

    // The generated structure elements and the root written over the structure tree root object, in
    // write order, registered nowhere; the object itself is then not written as it stands.
    void SetStructureEntities(const Pagewright::CPdfObject& root,
                              const Orv::CArray<Orv::CPtr<Pagewright::IPdfStoredEntity>>& entities);
    // Fills the empty stored document with the linearized write order and the final numbers.
    void PrepareStoredDocument();
    // After every entity was written: gives the linearization dictionary and the hint stream their final
    // values, for the writer to write again over their first bytes.
    void FinalizeLinearizationData(Orv::CPtr<Pagewright::CPdfStoredObject>& parameters,
                                   Orv::CPtr<Pagewright::CPdfStoredObject>& hints);

    // Where a stored object may end when written again: where the entity after it starts.
    long long GetRoomEnd(const Pagewright::CPdfStoredObject& object) const;

private:
    struct CObjectData
    {
        Pagewright::CPdfObject* Object = nullptr;
        Orv::CPtr<Pagewright::CPdfStoredObject> Stored;
        TLinearizedObjectType Group = lotNone;
        bool IsPage = false;
        bool Root = false;
        bool Outlines = false;
        bool OpenDocument = false;
        bool FirstPage = false;
        int OtherPages = 0;
        int OtherPage = -1;
        int Thumbs = 0;
        int Others = 0;
    };

    struct CPageData
    {
        int Object = -1;
        // The objects of the page's part, the page first, then its content streams.
        Orv::CArray<int> Part;
        int ContentStreams = 0;
        // Every object the page uses.
        Orv::CArray<int> Used;
    };

    enum TUser : int
    {
        userOpenDocument,
        userOutlines,
        userOther,
        userPage,
        userThumb,
    };

    class CUsersWalk;

    void collectObjects();
    void makeOutlinesRoot();
    void collectPages();
    void walkUsers();
    void record(int index, TUser user, int page);
    void assignGroups();
    void fillPartLists();
    void fillResultDocument();
    void renumberObjects();
    // The hint data the layout fixes, after the renumbering; what the written file gives, after writing.
    void prepareConstHintData();
    void measureHintData();
    // With widest, every length field at its widest, for the first filling.
    void fillHintStream(bool widest);

    CObjectData* dataOf(const Pagewright::CPdfObject* object);
    const Pagewright::CPdfDictionary* bodyOf(const CObjectData& data) const;
    void addEntity(Orv::CPtr<Pagewright::IPdfStoredEntity> entity);
    void addObject(int index);
    long long startOf(int entity) const;
    long long spanOf(int first, int count) const;
    long long adjusted(long long position) const;
    int entityOf(int index) const;

    Pagewright::CPdfDocument& m_document;
    Orv::CPtr<Pagewright::CPdfStoredObject> m_encryption;
    bool m_encryptMetadata;
    Pagewright::CPdfStoredDocument& m_stored;

    Orv::CArray<CObjectData> m_objects;
    Orv::CMap<long long, int> m_index;
    int m_catalog = -1;
    int m_outlinesRoot = -1;
    // The object the save makes of an outline root that stands in the catalog itself, or -1.
    int m_madeOutlinesRoot = -1;
    bool m_outlinesInFirstPage = false;
    bool m_hasOldLinearization = false;
    Orv::CArray<CPageData> m_pages;

    Orv::CArray<int> m_openDocument;
    Orv::CArray<int> m_shared;
    Orv::CArray<int> m_outlines;
    Orv::CArray<int> m_rest;
    Orv::CMap<int, int> m_entityOfObject;
    const Pagewright::CPdfObject* m_structureRoot = nullptr;
    Orv::CArray<Orv::CPtr<Pagewright::IPdfStoredEntity>> m_structure;

    Orv::CPtr<Pagewright::CPdfStoredXrefSection> m_mainSection;
    Orv::CPtr<Pagewright::CPdfStoredXrefSection> m_firstPageSection;
    Orv::CPtr<Pagewright::CPdfStoredObject> m_parameters;
    Orv::CPtr<Pagewright::CPdfStoredObject> m_hints;
    std::unique_ptr<Orv::CMemoryFile> m_hintData;
    int m_hintsEntity = -1;
    int m_firstPageEnd = -1;
    CConstHintData m_constHints;
    CMutableHintData m_mutableHints;
};

} // namespace PdfLinearizer
