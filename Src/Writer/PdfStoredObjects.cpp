/*
 * Represents the objects of a save on their way to the file, with their numbers, sections,
 * packages, byte positions and bodies. The base class keeps numbering and positions in step with
 * the owner and the section; CPdfStoredObject adds the body and stream of a source object and can
 * put private versions in front of them. A run stands for many plain objects with only a start and
 * a count, and a stored object can be made from any of its sources. Structure elements can be
 * archived, after which CPdfStructureItemPacked reloads them and restores their pointers.
 */
#include "PdfStoredObjects.h"

#include "ClassRegistration.h"
#include "IParentNumberTreeDictUnloadable.h"
#include "IPdfObjectStream.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfStoredDocument.h"
#include "PdfValueArchive.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <climits>

namespace Pagewright
{

PAGEWRIGHT_REGISTER_CLASS(CPdfStoredObjectBase, L"Pagewright.CPdfStoredObjectBase");
PAGEWRIGHT_REGISTER_CLASS(CPdfStructureItemStoredObject, L"Pagewright.CPdfStructureItemStoredObject");

// The number is kept twice: m_initialNumber stays as the key for the renumbering map while
// SetNumber changes m_number. A section given without registerInSection is remembered but gets no
// row here.
CPdfStoredObjectBase::CPdfStoredObjectBase(CPdfStoredDocument& owner, int number, int generation,
                                           CPdfStoredXrefSection* section, CPdfStoredPackage* package,
                                           bool registerInSection)
    : m_owner(&owner), m_number(number), m_initialNumber(number), m_generation(generation),
      m_section(section), m_package(package)
{
    if (number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    if (registerInSection && section != nullptr)
        section->RegisterObject(number, generation);
}

// Unlike RegisterInSection this makes no row, so an item can be attached each time it is loaded.
void CPdfStoredObjectBase::Attach(CPdfStoredDocument& owner, CPdfStoredXrefSection* section,
                                  CPdfStoredPackage* package)
{
    m_owner = &owner;
    m_section = section;
    m_package = package;
}

void CPdfStoredObjectBase::SetNumber(int number)
{
    if (number < 1 || m_owner == nullptr)
        ORV_INTERNAL_ERROR();
    m_number = number;
    // The key is the first number, so after 8 became 3 and then 5 the owner is told 8 to 5. While
    // the owner renumbers everything, a second call for the same initial number ends in an error.
    m_owner->RegisterStoredObjRenumbering(m_initialNumber, number);
}

void CPdfStoredObjectBase::RegisterInSection(CPdfStoredXrefSection& section)
{
    if (m_section != nullptr)
        ORV_INTERNAL_ERROR();
    // The row is made for the current number; a SetNumber after this does not move it.
    section.RegisterObject(m_number, m_generation);
    m_section = &section;
}

void CPdfStoredObjectBase::SetStartPosition(long long position)
{
    if (m_section == nullptr || position < 0)
        ORV_INTERNAL_ERROR();
    // Only the first position reaches the section; later calls change just the stored value.
    if (m_startPosition == -1)
        m_section->SetObjectPosition(m_number, m_generation, position);
    m_startPosition = position;
}

void CPdfStoredObjectBase::SetFinishPosition(long long position)
{
    if (m_startPosition == -1 || position < 1)
        ORV_INTERNAL_ERROR();
    m_finishPosition = position;
}

long long CPdfStoredObjectBase::GetStartPos() const
{
    if (m_startPosition == -1)
        ORV_INTERNAL_ERROR();
    return m_startPosition;
}

long long CPdfStoredObjectBase::GetFinishPos() const
{
    if (m_finishPosition == -1)
        ORV_INTERNAL_ERROR();
    return m_finishPosition;
}

void CPdfStoredObjectBase::SetIndexInPackage(int index)
{
    if (m_package == nullptr || index < 0)
        ORV_INTERNAL_ERROR();
    m_indexInPackage = index;
}

void CPdfStoredObjectBase::Serialize(Orv::CArchive& archive)
{
    // Reading has to follow the order of writing, field by field. Owner, section and package are
    // pointers and are left out; Attach puts them back.
    if (archive.IsStoring())
        archive << m_number << m_initialNumber << m_generation;
    else
        archive >> m_number >> m_initialNumber >> m_generation;
    ValueArchive::SerializeFlag(archive, m_linearizationParams);
    ValueArchive::SerializeFlag(archive, m_encrypt);
    ValueArchive::SerializeFlag(archive, m_compress);
    if (archive.IsStoring())
        archive << m_startPosition << m_finishPosition << m_indexInPackage;
    else
        archive >> m_startPosition >> m_finishPosition >> m_indexInPackage;
}

// ---- stored objects

const CPdfValue& CPdfStoredObject::bodyOf(const CPdfObject& source)
{
    // Called from the constructors' initializers, so a constructed object always has a body in
    // m_body.
    const CPdfValue* body = const_cast<CPdfObject&>(source).GetObjectBody();
    if (body == nullptr)
        ORV_INTERNAL_ERROR();
    return *body;
}

CPdfStoredObject::CPdfStoredObject(const CPdfObject& source, CPdfStoredDocument& owner,
                                   CPdfStoredXrefSection* section)
    : CPdfStoredObject(source, source.GetRefNumber(), source.GetGeneration(), owner, section)
{
}

// The given number also becomes m_initialNumber, so a later SetNumber maps from it and not from
// the source's number.
CPdfStoredObject::CPdfStoredObject(const CPdfObject& source, int number, int generation,
                                   CPdfStoredDocument& owner, CPdfStoredXrefSection* section)
    : CPdfStoredObjectBase(owner, number, generation, section, nullptr, true), m_source(&source),
      m_body(&bodyOf(source))
{
}

// Owner and section come from the package, whose own object must therefore have an owner. The
// section is remembered, but no row is made here.
CPdfStoredObject::CPdfStoredObject(const CPdfObject& source, int number, CPdfStoredPackage& package)
    : CPdfStoredObjectBase(*package.GetObject().GetOwner(), number, source.GetGeneration(),
                           &package.GetSection(), &package, false),
      m_source(&source), m_body(&bodyOf(source))
{
}

CPdfStoredObject::CPdfStoredObject(const CPdfStoredObjectsRun& run, int index)
    : CPdfStoredObject(run, run.GetSource(index))
{
}

// AddNext has already registered the source, so registering here would repeat it; the section is
// still passed because SetStartPosition needs one.
CPdfStoredObject::CPdfStoredObject(const CPdfStoredObjectsRun& run, const CPdfObject& source)
    : CPdfStoredObjectBase(run.GetOwner(), source.GetRefNumber(), source.GetGeneration(), &run.GetSection(),
                           nullptr, false),
      m_source(&source), m_body(&bodyOf(source))
{
}

CPdfStoredObject::CPdfStoredObject(CPdfStoredDocument& owner, CPdfStoredXrefSection* section,
                                   CPdfObject& writable)
    : CPdfStoredObjectBase(owner, writable.GetRefNumber(), writable.GetGeneration(), section, nullptr, true),
      m_source(&writable), m_writableSource(&writable), m_body(&bodyOf(writable))
{
}

CPdfStoredObject::~CPdfStoredObject()
{
    DeleteTempStream();
}

// A temporary stream hides the source's own one until DeleteTempStream; the result is null when
// neither exists.
IPdfObjectStream* CPdfStoredObject::ObjectStream() const
{
    return m_tempStream ? m_tempStream.Get() : const_cast<CPdfObject*>(m_source)->GetStream();
}

IPdfObjectStream& CPdfStoredObject::GetOrCreateTempStream(Orv::CBaseFile* file)
{
    if (!m_tempStream)
    {
        if (GetOwner() == nullptr)
            ORV_INTERNAL_ERROR();
        // A null file means a memory file. Either kind belongs to this object from here on and is
        // deleted in DeleteTempStream, so the caller passes one made with new.
        m_tempFile = file != nullptr ? file : new Orv::CMemoryFile;
        m_tempStream = &GetOwner()->CreateObjectWithStream(*m_tempFile, m_tempObject);
    }
    return *m_tempStream;
}

void CPdfStoredObject::DeleteTempStream()
{
    if (!m_tempStream)
        return;
    // The order matters: the reference to the stream goes first, then the stream itself, and only
    // then the file it was created over. The pointer to the object goes last because DeleteStream
    // is called through it.
    m_tempStream = nullptr;
    m_tempObject->DeleteStream();
    delete m_tempFile;
    m_tempFile = nullptr;
    m_tempObject = nullptr;
}

IPdfObjectStream& CPdfStoredObject::CreateObjectStreamFromFile(Orv::CBaseFile& file)
{
    const long long length = file.GetLength();
    if (m_writableSource == nullptr || length > INT_MAX)
        ORV_INTERNAL_ERROR();
    IPdfObjectStream* stream = m_writableSource->CreateStream(file, 0, static_cast<int>(length));
    if (stream == nullptr)
        ORV_INTERNAL_ERROR();
    return *stream;
}

void CPdfStoredObject::DeleteStream()
{
    if (m_writableSource == nullptr || m_writableSource->GetStream() == nullptr)
        ORV_INTERNAL_ERROR();
    m_writableSource->DeleteStream();
}

void CPdfStoredObject::CorrectEncryptionAndCompression(bool fileEncrypted, bool metadataEncrypted)
{
    if (ObjectStream() == nullptr || ObjectBody()->GetValueType() != pdfDict)
        return;
    const CPdfDictionary* dictionary = ObjectBody()->AsDict();
    auto isName = [dictionary](const Orv::CString& key, const Orv::CString& name)
    {
        const CPdfValue* value = dictionary->GetValue(Orv::CString(key));
        return value != nullptr && value->GetValueType() == pdfName &&
               value->AsName()->IsEqual(Orv::CString(name));
    };
    // XML metadata streams alone get past this point. They are left uncompressed, and unencrypted
    // too when the file is encrypted but its metadata is not; with both flags true just the
    // compression is turned off.
    if (!isName(PdfNames::Type, PdfNames::Metadata) || !isName(PdfNames::Subtype, PdfNames::XML))
        return;
    SetCompress(false);
    if (fileEncrypted && !metadataEncrypted)
        SetEncrypt(false);
}

const CPdfValue* CPdfStoredObject::ObjectBody() const
{
    return m_privateBody != nullptr ? m_privateBody : m_body;
}

CPdfValue* CPdfStoredObject::ObjectBodyRW()
{
    // The first call clones the body, so edits do not reach the source document. From then on
    // ObjectBody returns the clone, and a body pointer fetched earlier does not show the changes.
    if (m_privateBody == nullptr)
        m_privateBody = GetValueCreator().Clone(m_body);
    return m_privateBody;
}

// The reference carries the source's own number, not one set by SetNumber; the owner's map leads
// from old to new. The working document creates the value, but it refers to the source document.
CPdfObjRef* CPdfStoredObject::GetRef()
{
    CPdfValueCreator& creator = GetValueCreator();
    CPdfDocument* document = m_source->GetPdfDocument();
    return creator.CreateRef(m_source->GetRefNumber(), m_source->GetGeneration(), *document);
}

CPdfValueCreator& CPdfStoredObject::GetValueCreator() const
{
    if (GetOwner() == nullptr)
        ORV_INTERNAL_ERROR();
    return GetOwner()->GetWorkingDocument().GetValueCreator();
}

// ---- runs of objects

CPdfStoredObjectsRun::CPdfStoredObjectsRun(CPdfStoredDocument& owner, CPdfStoredXrefSection& section,
                                           int first)
    : m_owner(owner), m_section(section), m_first(first)
{
    if (first < 0)
        ORV_INTERNAL_ERROR();
}

void CPdfStoredObjectsRun::AddNext()
{
    // Reads the slot just after the run's last object, so the owner must have filled it first:
    // with a start of 4 and 2 objects, slot 6 is read.
    const CPdfObject& source = m_owner.GetRunObject(m_first + m_count);
    const int number = source.GetRefNumber(), generation = source.GetGeneration();
    if (number < 1 || generation < 0 || const_cast<CPdfObject&>(source).GetObjectBody() == nullptr)
        ORV_INTERNAL_ERROR();
    m_section.RegisterObject(number, generation);
    ++m_count;
}

const CPdfObject& CPdfStoredObjectsRun::GetSource(int index) const
{
    // Checked against this run's own count, since a larger index could still be a valid slot that
    // belongs to the next run.
    if (index < 0 || index >= m_count)
        ORV_INTERNAL_ERROR();
    return m_owner.GetRunObject(m_first + index);
}

// ---- structure elements

CPdfStructureRootStoredObject::CPdfStructureRootStoredObject(
    const CPdfObject& root, CPdfStoredDocument& owner, CPdfStoredXrefSection* section, int documentElement,
    int numberBase, Orv::CPtr<IParentNumberTreeDictUnloadable> parentTree)
    : CPdfStoredObject(root, owner, section), m_documentElement(documentElement), m_numberBase(numberBase),
      m_parentTree(std::move(parentTree))
{
    if (documentElement < 1 || numberBase < 1)
        ORV_INTERNAL_ERROR();
}

CPdfStructureItemStoredObject::CPdfStructureItemStoredObject(CPdfStoredDocument& owner, int number,
                                                             int generation, CPdfStoredXrefSection* section,
                                                             CPdfStoredPackage* package,
                                                             TStructureElementType type, int page, int parent,
                                                             int id)
    : CPdfStoredObjectBase(owner, number, generation, section, package, true), m_type(type), m_page(page),
      m_parent(parent), m_id(id)
{
}

// Without a section nothing is registered yet; RegisterInSection can do it later.
CPdfStructureItemStoredObject::CPdfStructureItemStoredObject(CPdfStoredDocument& owner, int number,
                                                             int generation, CPdfStoredPackage* package,
                                                             TStructureElementType type, int page, int parent,
                                                             int id)
    : CPdfStructureItemStoredObject(owner, number, generation, nullptr, package, type, page, parent, id)
{
}

void CPdfStructureItemStoredObject::AddKid(int value, bool isObjectNumber)
{
    CKid kid;
    (isObjectNumber ? kid.ObjectNumber : kid.MarkedContentId) = value;
    m_kids.Add(kid);
}

void CPdfStructureItemStoredObject::Serialize(Orv::CArchive& archive)
{
    CPdfStoredObjectBase::Serialize(archive);
    if (archive.IsStoring())
    {
        archive.WriteSmallValue(m_type);
        archive << m_page << m_parent << m_id << static_cast<unsigned>(m_kids.GetSize());
        for (int i = 0; i < m_kids.GetSize(); ++i)
            archive << m_kids[i].MarkedContentId << m_kids[i].ObjectNumber;
        return;
    }
    const int type = archive.ReadSmallValue();
    // Checked while still an int, so a value out of range never reaches m_type.
    if (type < steNone || type >= StructureElementTypeCount)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    m_type = static_cast<TStructureElementType>(type);
    int count = 0;
    archive >> m_page >> m_parent >> m_id >> count;
    if (count < 0)
        Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
    // Loading replaces the kids the item already has instead of adding to them.
    m_kids.RemoveAll();
    for (int i = 0; i < count; ++i)
    {
        CKid kid;
        archive >> kid.MarkedContentId >> kid.ObjectNumber;
        // Exactly one of the two has to be set: content id 7 with object number -1 passes, while
        // -1 with -1 or 7 with 12 is reported as a bad archive.
        if ((kid.MarkedContentId == -1) == (kid.ObjectNumber == -1))
            Orv::GenerateCheck(Orv::ERR_BAD_ARCHIVE, archive.GetName());
        m_kids.Add(kid);
    }
}

// ---- structure elements out of memory

CPdfStructureItemPacked::CPdfStructureItemPacked(const Orv::CPtr<CPdfStructureItemStoredObject>& item)
    : m_section(item ? item->GetSection() : nullptr), m_package(item ? item->GetPackage() : nullptr)
{
    // The initializers run before this check, which is why they test the item for null themselves.
    if (!item || item->GetOwner() == nullptr)
        ORV_INTERNAL_ERROR();
    m_index = item->GetOwner()->AddStructureItemToPack(item);
}

Orv::CPtr<CPdfStructureItemStoredObject> CPdfStructureItemPacked::LoadItem(CPdfStoredDocument& stored) const
{
    Orv::CPtr<CPdfStructureItemStoredObject> item = stored.LoadStructureItem(m_index);
    // Done before the item is handed out, because SetNumber needs the owner and SetStartPosition
    // the section.
    item->Attach(stored, m_section, m_package);
    return item;
}

void CPdfStructureItemPacked::UpdateItem(CPdfStoredDocument& stored,
                                         const Orv::CPtr<CPdfStructureItemStoredObject>& item) const
{
    stored.UpdateStructureItem(m_index, item);
    // A renumbering registers the item after it was packed: later loads attach it there.
    m_section = item->GetSection();
}

} // namespace Pagewright
