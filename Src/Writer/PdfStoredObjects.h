#pragma once

// The entries of a save's write order: objects, structure items and their stored forms. Used by the file
// writer, the stored document and the linearizer.

#include "StructureTypes.h"

#include "Orv/Array.h"
#include "Orv/Object.h"

namespace Orv
{
class CArchive;
class CBaseFile;
} // namespace Orv

namespace Pagewright
{

class CPdfDocument;
class CPdfObject;
class IPdfObject;
class IPdfObjectStream;
class CPdfObjRef;
class CPdfStoredDocument;
class CPdfStoredObjectsRun;
class CPdfStoredPackage;
class CPdfStoredXrefSection;
class CPdfValue;
class CPdfValueCreator;
class IParentNumberTreeDictUnloadable;

// One entry of the write order of a save; the writer dispatches on Type().
class IPdfStoredEntity : public virtual Orv::IObject
{
public:
    enum TEntityType : int
    {
        entityObject = 0,
        entityStructureRoot = 1,
        entityStructureItem = 2,
        entityStructureItemPacked = 3,
        entityPackage = 4,
        entityXrefSection = 5,
        entityObjectsRun = 6,
    };

    virtual int Type() const = 0;
    ~IPdfStoredEntity() override = default;
};

// What every written object has: numbering, its section and package, flags and written positions.
class CPdfStoredObjectBase : public IPdfStoredEntity
{
public:
    // For re-creation from an archive: no owner, section or package; numbers -1.
    CPdfStoredObjectBase() = default;
    // Number at least 1, generation at least 0; registered in the section when asked and one is given.
    CPdfStoredObjectBase(CPdfStoredDocument& owner, int number, int generation,
                         CPdfStoredXrefSection* section, CPdfStoredPackage* package, bool registerInSection);

    int Type() const override { return entityStructureItem; }
    // The fields in order; owner, section and package are not stored: a loaded record is re-attached by
    // whoever loads it.
    void Serialize(Orv::CArchive& archive) override;

    CPdfStoredDocument* GetOwner() const { return m_owner; }
    // Gives an entity re-created from a record its owner, section and package back.
    void Attach(CPdfStoredDocument& owner, CPdfStoredXrefSection* section, CPdfStoredPackage* package);
    int GetNumber() const { return m_number; }
    int GetInitialNumber() const { return m_initialNumber; }
    int GetGeneration() const { return m_generation; }
    // Records the pair in the owner's renumbering.
    void SetNumber(int number);
    CPdfStoredXrefSection* GetSection() const { return m_section; }
    void RegisterInSection(CPdfStoredXrefSection& section);
    CPdfStoredPackage* GetPackage() const { return m_package; }
    void SetPackage(CPdfStoredPackage* package) { m_package = package; }
    bool IsLinearizationParams() const { return m_linearizationParams; }
    void SetLinearizationParams(bool on) { m_linearizationParams = on; }
    bool GetEncrypt() const { return m_encrypt; }
    void SetEncrypt(bool on) { m_encrypt = on; }
    bool GetCompress() const { return m_compress; }
    void SetCompress(bool on) { m_compress = on; }
    void SetStartPosition(long long position);
    void SetFinishPosition(long long position);
    long long GetStartPos() const;
    long long GetFinishPos() const;
    int GetIndexInPackage() const { return m_indexInPackage; }
    void SetIndexInPackage(int index);

private:
    CPdfStoredDocument* m_owner = nullptr;
    int m_number = -1;
    int m_initialNumber = -1;
    int m_generation = -1;
    CPdfStoredXrefSection* m_section = nullptr;
    CPdfStoredPackage* m_package = nullptr;
    bool m_linearizationParams = false;
    bool m_encrypt = true;
    bool m_compress = true;
    long long m_startPosition = -1;
    long long m_finishPosition = -1;
    int m_indexInPackage = -1;
};

// An indirect object to write: an object of the document or of the working document. Its body is the
// source's until someone asks to change it; then a private copy in the working document is changed.
class CPdfStoredObject : public CPdfStoredObjectBase
{
public:
    // Numbered as the source; registered in the section when one is given.
    CPdfStoredObject(const CPdfObject& source, CPdfStoredDocument& owner, CPdfStoredXrefSection* section);
    CPdfStoredObject(const CPdfObject& source, int number, int generation, CPdfStoredDocument& owner,
                     CPdfStoredXrefSection* section);
    // Inside an object stream: owner and section are the package's; the package's section records it.
    CPdfStoredObject(const CPdfObject& source, int number, CPdfStoredPackage& package);
    // An object of the working document, which the save may change in place.
    CPdfStoredObject(CPdfStoredDocument& owner, CPdfStoredXrefSection* section, CPdfObject& writable);
    // The object at index of a run, numbered as the source and registered in the run's section already.
    CPdfStoredObject(const CPdfStoredObjectsRun& run, int index);

    ~CPdfStoredObject() override;

    int Type() const override { return entityObject; }

    const CPdfObject& GetSource() const { return *m_source; }
    CPdfObject* GetWritableSource() const { return m_writableSource; }
    const CPdfValue* ObjectBody() const;
    // The private copy of the body, made on first call.
    CPdfValue* ObjectBodyRW();
    // The temporary stream when there is one, else the source's stream (null for none).
    IPdfObjectStream* ObjectStream() const;
    // The stream the writer puts the encoded and encrypted bytes into: over file (now owned), or over a
    // new memory file when file is null; made once.
    IPdfObjectStream& GetOrCreateTempStream(Orv::CBaseFile* file);
    void DeleteTempStream();
    // For an object of the working document: a stream over the whole file.
    IPdfObjectStream& CreateObjectStreamFromFile(Orv::CBaseFile& file);
    void DeleteStream();
    // An XML metadata stream is not compressed, and not encrypted when the file keeps metadata in clear.
    void CorrectEncryptionAndCompression(bool fileEncrypted, bool metadataEncrypted);
    // A new reference to the source object, made in the working document.
    CPdfObjRef* GetRef();
    CPdfValueCreator& GetValueCreator() const;

private:
    CPdfStoredObject(const CPdfStoredObjectsRun& run, const CPdfObject& source);
    static const CPdfValue& bodyOf(const CPdfObject& source);

    const CPdfObject* m_source;
    CPdfObject* m_writableSource = nullptr;
    const CPdfValue* m_body;
    CPdfValue* m_privateBody = nullptr;
    Orv::CPtr<IPdfObjectStream> m_tempStream;
    Orv::CBaseFile* m_tempFile = nullptr;
    Orv::CPtr<IPdfObject> m_tempObject;
};

// Objects of the document written one after another under their own numbers: a stretch of the owner's
// run objects (CPdfStoredDocument::GetRunObject). Only their places are kept until the write: each gets
// its record while it is written, and loses it right after.
class CPdfStoredObjectsRun : public IPdfStoredEntity
{
public:
    // The run starts at index first of the owner's run objects.
    CPdfStoredObjectsRun(CPdfStoredDocument& owner, CPdfStoredXrefSection& section, int first);

    int Type() const override { return entityObjectsRun; }

    // Takes the owner's next run object, which must have a body, and registers it in the section.
    void AddNext();
    int GetCount() const { return m_count; }
    const CPdfObject& GetSource(int index) const;
    CPdfStoredDocument& GetOwner() const { return m_owner; }
    CPdfStoredXrefSection& GetSection() const { return m_section; }

private:
    CPdfStoredDocument& m_owner;
    CPdfStoredXrefSection& m_section;
    int m_first;
    int m_count = 0;
};

// The structure tree root of a tree built out of memory: written with the root's entries but /K and
// /ParentTree, then /K with the Document element and /ParentTree rebuilt from the source.
class CPdfStructureRootStoredObject : public CPdfStoredObject
{
public:
    // The element of unique id v is the object base + v.
    CPdfStructureRootStoredObject(const CPdfObject& root, CPdfStoredDocument& owner,
                                  CPdfStoredXrefSection* section, int documentElement, int numberBase,
                                  Orv::CPtr<IParentNumberTreeDictUnloadable> parentTree);

    int Type() const override { return entityStructureRoot; }

    int GetDocumentElementNumber() const { return m_documentElement; }
    int GetNumberBase() const { return m_numberBase; }
    // Null only for a broken root, which the emitter refuses.
    const IParentNumberTreeDictUnloadable* GetParentTreeSource() const { return m_parentTree.Get(); }

private:
    int m_documentElement;
    int m_numberBase;
    Orv::CPtr<IParentNumberTreeDictUnloadable> m_parentTree;
};

// A structure element generated for the save, written from a template.
class CPdfStructureItemStoredObject : public CPdfStoredObjectBase
{
public:
    // Exactly one of the two is -1.
    struct CKid
    {
        int MarkedContentId = -1;
        int ObjectNumber = -1;
    };

    CPdfStructureItemStoredObject() = default;
    // Registered in the section.
    CPdfStructureItemStoredObject(CPdfStoredDocument& owner, int number, int generation,
                                  CPdfStoredXrefSection* section, CPdfStoredPackage* package,
                                  TStructureElementType type, int page, int parent, int id);
    // Without a section: nothing is registered.
    CPdfStructureItemStoredObject(CPdfStoredDocument& owner, int number, int generation,
                                  CPdfStoredPackage* package, TStructureElementType type, int page,
                                  int parent, int id);

    void Serialize(Orv::CArchive& archive) override;

    TStructureElementType GetType() const { return m_type; }
    int GetPage() const { return m_page; }
    int GetParent() const { return m_parent; }
    int GetId() const { return m_id; }
    void AddKid(int value, bool isObjectNumber);
    int GetKidsCount() const { return m_kids.GetSize(); }
    const CKid& GetKid(int index) const { return m_kids[index]; }

private:
    TStructureElementType m_type = steNone;
    int m_page = -1;
    int m_parent = -1;
    int m_id = -1;
    Orv::CArray<CKid> m_kids;
};

// A generated structure element parked in the stored document's structure cache: only its index stays
// in memory. The record holds no addresses; the element is re-attached to the owner and the section on
// loading.
class CPdfStructureItemPacked : public IPdfStoredEntity
{
public:
    // The element must have its owner.
    explicit CPdfStructureItemPacked(const Orv::CPtr<CPdfStructureItemStoredObject>& item);

    int Type() const override { return entityStructureItemPacked; }
    int GetIndex() const { return m_index; }

    Orv::CPtr<CPdfStructureItemStoredObject> LoadItem(CPdfStoredDocument& stored) const;
    void UpdateItem(CPdfStoredDocument& stored, const Orv::CPtr<CPdfStructureItemStoredObject>& item) const;

private:
    int m_index = -1;
    mutable CPdfStoredXrefSection* m_section;
    CPdfStoredPackage* m_package;
};

} // namespace Pagewright
