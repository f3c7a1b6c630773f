/*
 * Decides for each object offered whether it can be stored inside a package, and adds it to the
 * latest package of its category. Packages are made on demand and stay in m_openPackages until
 * they are handed to the stored document, either when an object arrives for a full one or in
 * CompleteAll. CompleteAll has to follow the last TryCompressObject, because m_packageMap still
 * points at packages already handed over.
 */
#include "PdfObjectsPackager.h"
#include "PdfNames.h"

#include "PdfObject.h"
#include "PdfValueVisitor.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

// Category -1 keeps an object out of packages, -2 is an ordinary category of its own, and anything
// lower is an internal error.
constexpr int NeverPacked = -1;
constexpr int DefaultCategory = -2;

// Finds a signature dictionary among the direct values of a body: its byte range offsets would point
// into the compressed stream, where nobody can patch them.
class CSignatureFinder : public CPdfValueVisitor
{
public:
    using CPdfValueVisitor::CPdfValueVisitor;
    bool Found = false;

protected:
    // References are not followed, so an object that merely points to a signature can still be
    // packed.
    bool UniqueVisitReference(const CPdfObjRef*) override { return false; }
    bool UniqueVisitDictionary(const CPdfDictionary* dictionary) override
    {
        Found = Found || dictionary->IsActiveSignature();
        return !Found;
    }
};

} // namespace

CPdfObjectsPackager::CPdfObjectsPackager(CPdfStoredDocument& stored, CPdfStoredXrefSection& section,
                                         bool encrypted, const CPdfObject* encryptionDictionary)
    : m_stored(stored), m_section(section), m_encrypted(encrypted),
      m_encryptionDictionary(encryptionDictionary)
{
}

bool CPdfObjectsPackager::isPackable(const CPdfObject& object, const CPdfValue& body) const
{
    const TPdfValueType type = body.GetValueType();
    // A length written after its stream must stay where it can be overwritten.
    if (&object == m_encryptionDictionary || type == pdfRef || type == pdfInt)
        return false;
    CSignatureFinder signatures(object.GetPdfDocument());
    signatures.VisitValue(&body);
    if (signatures.Found)
        return false;
    if (type != pdfDict)
        return true;
    const CPdfDictionary* dictionary = body.AsDict();
    const CPdfValue* typeName = dictionary->GetValue(PdfNames::Type);
    const bool catalog = typeName != nullptr && typeName->GetValueType() == pdfName &&
                         typeName->AsName()->IsEqual(PdfNames::Catalog);
    // The catalog is kept out only when the file is encrypted; otherwise it is packed like other
    // dictionaries.
    return !(m_encrypted && catalog);
}

// Returns false when the object cannot go into a package. True also covers an object without a
// body, which is added to none.
bool CPdfObjectsPackager::TryCompressObject(const CPdfObject& object)
{
    CPdfObject& source = const_cast<CPdfObject&>(object);
    const int category = object.GetPackageId();
    if (category < DefaultCategory)
        ORV_INTERNAL_ERROR();
    // An object stream can hold neither streams nor objects with a generation other than 0.
    if (category == NeverPacked || source.GetStream() != nullptr || object.GetGeneration() != 0)
        return false;
    const CPdfValue* body = source.GetObjectBody();
    if (body == nullptr)
        return true;
    if (!isPackable(object, *body))
        return false;
    getPackageForCategory(category).AddObject(object);
    return true;
}

CPdfStoredPackage& CPdfObjectsPackager::getPackageForCategory(int category)
{
    if (category < 0 && category != DefaultCategory)
        ORV_INTERNAL_ERROR();
    CPdfStoredPackage** latest = m_packageMap.Lookup(category);
    if (latest == nullptr)
        return createPackage(category);
    if (*latest == nullptr)
        ORV_INTERNAL_ERROR();
    if ((*latest)->GetCount() < MaxPackageSize)
        return **latest;
    // This must precede createPackage: latest points into the map, whose entry createPackage
    // replaces, so the new package would be completed instead of the full one.
    markPackageComplete(**latest);
    return createPackage(category);
}

CPdfStoredPackage& CPdfObjectsPackager::createPackage(int category)
{
    Orv::CPtr<CPdfStoredObject> object;
    CPdfDictionary& dictionary = m_stored.CreateDictObjectForPackage(object, m_section);
    Orv::CPtr<CPdfStoredPackage> package(new CPdfStoredPackage(m_stored, object, dictionary, m_section));
    m_allPackages.Add(package);
    m_packageMap.SetAt(category, package.Get());
    m_openPackages.Add(package.Get());
    return *package;
}

// The package must still be open; completing one twice ends in the internal error.
void CPdfObjectsPackager::markPackageComplete(CPdfStoredPackage& package)
{
    for (int i = 0; i < m_openPackages.GetSize(); ++i)
        if (m_openPackages[i] == &package)
        {
            m_stored.AddPackage(Orv::CPtr<CPdfStoredPackage>(&package));
            m_openPackages.RemoveAt(i);
            return;
        }
    ORV_INTERNAL_ERROR();
}

void CPdfObjectsPackager::CompleteAll()
{
    // Each call removes the entry it completes, so index 0 is the next open package until none
    // remain.
    while (m_openPackages.GetSize() > 0)
        markPackageComplete(*m_openPackages[0]);
}

} // namespace Pagewright
