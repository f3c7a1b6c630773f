#pragma once

// An object stream being filled during a save. Used by the stored document and the file writer.

#include "PdfStoredObjects.h"

#include "Orv/Array.h"

namespace Pagewright
{

class CPdfDictionary;

// An object stream being filled: its own stored object and dictionary, its section and the contained
// objects in the order they were added.
class CPdfStoredPackage : public IPdfStoredEntity
{
public:
    CPdfStoredPackage(CPdfStoredDocument& owner, Orv::CPtr<CPdfStoredObject> object,
                      CPdfDictionary& dictionary, CPdfStoredXrefSection& section);

    int Type() const override { return entityPackage; }

    CPdfStoredObject& GetObject() const { return *m_object; }
    CPdfDictionary& GetDictionary() const { return m_dictionary; }
    CPdfStoredXrefSection& GetSection() const { return m_section; }
    int GetCount() const { return m_contained.GetSize(); }
    CPdfStoredObject& GetContained(int index) const { return *m_contained[index]; }

    // Stores the object inside this stream at the next index; the section records it as compressed.
    CPdfStoredObject& AddObject(const CPdfObject& source);

private:
    CPdfStoredDocument& m_owner;
    Orv::CPtr<CPdfStoredObject> m_object;
    CPdfDictionary& m_dictionary;
    CPdfStoredXrefSection& m_section;
    Orv::CArray<Orv::CPtr<CPdfStoredObject>> m_contained;
};

} // namespace Pagewright
