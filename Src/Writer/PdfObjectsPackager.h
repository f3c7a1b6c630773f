#pragma once

// Placing a save's objects into object streams. Used by the file writer.

#include "PdfStoredDocument.h"

#include "Orv/Array.h"
#include "Orv/Map.h"

namespace Pagewright
{

class CPdfObject;
class CPdfValue;

// Places the eligible objects of a save into object streams, by category (the object's package id), at
// most MaxPackageSize to a stream. Objects of different categories never share a stream.
class CPdfObjectsPackager
{
public:
    static constexpr int MaxPackageSize = 200;

    // The encryption dictionary, when the document holds one as an object, is never packed.
    CPdfObjectsPackager(CPdfStoredDocument& stored, CPdfStoredXrefSection& section, bool encrypted,
                        const CPdfObject* encryptionDictionary);

    // True when the object went into a package, or has no body and is left out of the file; false when
    // it must be written as an object of its own.
    bool TryCompressObject(const CPdfObject& object);
    // Places every package still open in the write order, in the order they were made.
    void CompleteAll();

private:
    bool isPackable(const CPdfObject& object, const CPdfValue& body) const;
    CPdfStoredPackage& getPackageForCategory(int category);
    CPdfStoredPackage& createPackage(int category);
    void markPackageComplete(CPdfStoredPackage& package);

    CPdfStoredDocument& m_stored;
    CPdfStoredXrefSection& m_section;
    bool m_encrypted;
    const CPdfObject* m_encryptionDictionary;
    Orv::CArray<Orv::CPtr<CPdfStoredPackage>> m_allPackages;
    Orv::CArray<CPdfStoredPackage*> m_openPackages;
    Orv::CMap<int, CPdfStoredPackage*> m_packageMap;
};

} // namespace Pagewright
