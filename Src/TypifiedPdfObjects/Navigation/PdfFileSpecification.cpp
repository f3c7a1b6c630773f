/*
 * Supplies the parts of file specifications, embedded file streams and associated files that need
 * more than a typed getter or setter: the tables of accepted keys, the type check of a stream, and
 * the lookup or creation of the streams under /EF and /RF. An enum key is first turned into a
 * name, the name picks an entry of the sub-dictionary, and the object referenced there is wrapped
 * as an embedded file stream. A specification made over an object remembers it, so that the /AF
 * list of an owner can refer to it; one made over a plain dictionary is added as that dictionary.
 */
#include "PdfFileSpecification.h"

#include "CheckReport.h"
#include "StringToEnumFastConverter.h"

namespace Pagewright
{

namespace
{

const Orv::CString keyCI("CI");
const Orv::CString typeEmbeddedFile("EmbeddedFile");

} // namespace

// --- parameters and stream --------------------------------------------------------------------------

const CKeyTable& CEmbeddedFileParams::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Size, PdfVersion10, false},     {&PdfNames::CreationDate, PdfVersion10, false},
        {&PdfNames::ModDate, PdfVersion10, false},  {&PdfNames::Mac, PdfVersion10, false},
        {&PdfNames::CheckSum, PdfVersion10, false},
    };
    // Static because the method hands out a reference: the table is built on the first call and
    // shared by later ones.
    static const CKeyTable table{rows};
    return table;
}

const CKeyTable& CEmbeddedFileStream::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::Type, PdfVersion13, false},
                                              {&PdfNames::Subtype, PdfVersion13, false},
                                              {&PdfNames::Params, PdfVersion13, false}};
    // Built from StreamKeys plus the rows above, so the general stream entries are accepted beside
    // the three of its own.
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

bool CEmbeddedFileStream::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    const CPdfDictionary* dict = Dict();
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
    const CPdfValue* type = dict->GetValue(PdfNames::Type);
    // A missing /Type passes. One that is present must be the expected name: another name is
    // reported as out of range, while a string or number is reported as the wrong kind.
    if (type == nullptr || CheckNameField(PdfNames::Type, typeEmbeddedFile))
        return true;
    // The answer does not change the result: a stream of another kind is no embedded file.
    callback.OnCheckMessage(CheckSeverityNotice,
                            type->GetValueType() == pdfName ? CheckValueOutOfRange : CheckWrongKind,
                            Orv::CUnicodeString());
    return false;
}

// --- file specification -----------------------------------------------------------------------------

CFileSpecificationImpl::CFileSpecificationImpl(Orv::CPtr<CPdfObject> object,
                                               CTypifiedObjectsContainer& container)
    : TPdfTypifiedDictImpl(object->GetObjectBody()->AsDict(), container), m_object(std::move(object))
{
}

const CKeyTable& CFileSpecificationImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false}, {&PdfNames::FS, PdfVersion10, false},
        {&PdfNames::F, PdfVersion10, false},    {&PdfNames::UF, PdfVersion17, false},
        {&PdfNames::DOS, PdfVersion10, false},  {&PdfNames::Mac, PdfVersion10, false},
        {&PdfNames::Unix, PdfVersion10, false}, {&PdfNames::ID, PdfVersion10, false},
        {&PdfNames::V, PdfVersion12, false},    {&PdfNames::EF, PdfVersion13, false},
        {&PdfNames::RF, PdfVersion13, false},   {&PdfNames::Desc, PdfVersion16, false},
        {&keyCI, PdfVersion17, false},
    };
    static const CKeyTable table{rows};
    return table;
}

Orv::CString CFileSpecificationImpl::GetF() const
{
    Orv::CString name;
    GetString(PdfNames::F, name);
    return name;
}

Orv::CString CFileSpecificationImpl::entryName(TEmbeddedFileKey name)
{
    const Orv::CString text =
        CStringToEnumFastConverter<TEmbeddedFileKey>::GetInstance(PdfNames::EmbeddedFileKeyTable)
            ->GetStringByEnumItem(name);
    // An enum value without a row in the table stops here, before an empty name could be used as a
    // dictionary key.
    if (text.IsEmpty())
        ORV_INTERNAL_ERROR();
    return text;
}

// Looks up and wraps, but creates nothing, which is what separates GetEF and GetRF from their
// GetOrCreate forms.
CEmbeddedFileStream* CFileSpecificationImpl::entry(const Orv::CString& key, TEmbeddedFileKey name)
{
    return GetTypifiedObject<CEmbeddedFileStream>(GetDictPdfObject(key, entryName(name)));
}

IEmbeddedFileStream& CFileSpecificationImpl::GetOrCreateEF(TEmbeddedFileKey key)
{
    // Resolved before anything is created, so an enum value without a name fails while the
    // document is still unchanged.
    const Orv::CString name = entryName(key);
    if (CEmbeddedFileStream* found = entry(PdfNames::EF, key))
        return *found;
    // A missing entry, one that is no reference, dangles or leads to no dictionary gets a new stream
    // object; an object of another kind is left to whoever else refers to it.
    CPdfObject& object = NewObject();
    SetDictValue(PdfNames::EF, name, NewRef(object));
    return GetOrCreateTypifiedObject<CEmbeddedFileStream>(&object);
}

IEmbeddedFileStream* CFileSpecificationImpl::GetOrCreateRF(TEmbeddedFileKey key)
{
    const Orv::CString name = entryName(key);
    // Unlike /EF, nothing is added where no reference exists: the result is null. A new stream
    // object is made only when the entry holds a reference that leads to no object.
    if (GetDictRef(PdfNames::RF, name) == nullptr)
        return nullptr;
    if (GetDictPdfObject(PdfNames::RF, name) != nullptr)
        return entry(PdfNames::RF, key); // a related-files array stays what it is
    CPdfObject& object = NewObject();
    SetDictValue(PdfNames::RF, name, NewRef(object));
    return &GetOrCreateTypifiedObject<CEmbeddedFileStream>(&object);
}

// --- associated files -------------------------------------------------------------------------------

void CAssociatedFiles::Add(CPdfTypifiedItem& owner, IFileSpecification* file)
{
    auto* impl = dynamic_cast<CFileSpecificationImpl*>(file);
    // The cast yields null for a null file too, so that test must come first. The document must
    // match because a reference has a meaning only inside the document that owns the object.
    if (impl == nullptr || impl->Document() != owner.Document() || impl->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    if (impl->Object() != nullptr)
        owner.AddArrayPdfObject(PdfNames::AF, impl->Object());
    else
        owner.AddArrayValue(PdfNames::AF, impl->Dict());
}

} // namespace Pagewright
