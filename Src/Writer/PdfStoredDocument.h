#pragma once

// The write order of one save. Built by the file writer and the linearizer, walked by the writer.

#include "FileObjectsCache.h"
#include "IRenumberingInfo.h"
#include "PdfStoredObjects.h"
#include "PdfStoredPackage.h"
#include "PdfStoredXrefSection.h"

#include "Orv/Array.h"
#include "Orv/Map.h"

namespace Pagewright
{

class CPdfDictionary;
class CPdfObjectsPackager;

// The write order of one save: the entities the file writer writes from first to last, the object
// streams being filled, the cross-reference sections, the working document in which the save creates
// its own objects, and the map from old to new object numbers.
class CPdfStoredDocument : public IRenumberingInfo
{
public:
    CPdfStoredDocument();
    ~CPdfStoredDocument();
    CPdfStoredDocument(const CPdfStoredDocument&) = delete;
    CPdfStoredDocument& operator=(const CPdfStoredDocument&) = delete;

    void AddEntity(Orv::CPtr<IPdfStoredEntity> entity);
    void AddPackage(Orv::CPtr<CPdfStoredPackage> package);
    void AddXrefSection(Orv::CPtr<CPdfStoredXrefSection> section);
    IPdfStoredEntity& LastEntity() const;

    int GetEntitiesCount() const { return m_entities.GetSize(); }
    IPdfStoredEntity& GetEntity(int index) const { return *m_entities[index]; }
    int GetPackagesCount() const { return m_packages.GetSize(); }
    CPdfStoredPackage& GetPackage(int index) const { return *m_packages[index]; }

    CPdfDocument& GetWorkingDocument() const { return *m_workingDocument; }
    // A new object of the working document with an empty dictionary body, stored without a section.
    CPdfDictionary& CreateDictObject(Orv::CPtr<CPdfStoredObject>& stored);
    // The same, registered in the section: the object of an object stream.
    CPdfDictionary& CreateDictObjectForPackage(Orv::CPtr<CPdfStoredObject>& stored,
                                               CPdfStoredXrefSection& section);

    // A new object of the working document with a new stream and a dictionary body, registered in the
    // section; stream receives the stream.
    CPdfDictionary& CreateDictObjectWithStream(IPdfObjectStream*& stream, Orv::CPtr<CPdfStoredObject>& stored,
                                               CPdfStoredXrefSection& section);
    // A new object of the working document whose stream covers the whole file.
    IPdfObjectStream& CreateObjectWithStream(Orv::CBaseFile& file, Orv::CPtr<IPdfObject>& object);

    // Both numbers at least 1. The map stays empty while numbers do not change.
    void RegisterStoredObjRenumbering(int initial, int renumbered);
    int GetRenumberedRefId(int number) const override;
    bool KeepsGenerations() const override { return !m_renumberingEverything; }
    // From now on every written object gets its number (and generation 0) through the map: a number the
    // map does not hold leads to no object, and a reference to it is written as null.
    void RenumberEverything() { m_renumberingEverything = true; }

    // A stored object for every object reachable from the roots (the trailer's Root and Info), in number
    // order: into an object stream when the packager takes it, else into a run of objects registered in
    // the section. Objects without a body are left out, and so is setAside, which the caller writes
    // itself. The working document numbers its own objects above every number of the document plus
    // reserved.
    // Called once a save.
    void AddUsedObjects(const CPdfDocument& document, const Orv::CArray<const CPdfValue*>& roots,
                        CPdfStoredXrefSection& section, CPdfObjectsPackager* packager,
                        const CPdfObject* setAside = nullptr, int reserved = 0);
    // The objects of the runs, one after another: each run is a stretch of this list.
    const CPdfObject& GetRunObject(int index) const { return *m_runObjects[index]; }

    // The structure cache: generated structure elements kept out of memory, by index.
    int AddStructureItemToPack(const Orv::CPtr<CPdfStructureItemStoredObject>& item);
    Orv::CPtr<CPdfStructureItemStoredObject> LoadStructureItem(int index) const;
    void UpdateStructureItem(int index, const Orv::CPtr<CPdfStructureItemStoredObject>& item);

    long long GetFileLength() const { return m_fileLength; }
    void SetFileLength(long long length) { m_fileLength = length; }

private:
    Orv::CArray<Orv::CPtr<IPdfStoredEntity>> m_entities;
    Orv::CArray<Orv::CPtr<CPdfStoredPackage>> m_packages;
    Orv::CArray<Orv::CPtr<CPdfStoredXrefSection>> m_sections;
    Orv::CPtr<CPdfDocument> m_workingDocument;
    Orv::CMap<int, int> m_renumbering;
    bool m_renumberingEverything = false;
    long long m_fileLength = -1;
    CFileObjectsCache<CPdfStructureItemStoredObject> m_structureCache;
    // The used objects as the walk found them, kept where the runs take theirs: one pointer an object.
    Orv::CArray<CPdfObject*> m_runObjects;
};

} // namespace Pagewright
