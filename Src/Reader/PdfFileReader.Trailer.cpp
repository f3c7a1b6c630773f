#include "PdfFileReader.h"

#include "InvalidFileReport.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileReader.Helpers.h"
#include "PdfObject.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Format.h"

#include <algorithm>

namespace Pagewright
{

void CPdfFileReader::registerObjects()
{
    skipXrefStreams();
    m_document.GetObjectsManager().RegisterUnparsedObjects(std::move(m_records), m_skipped);
    if (m_reconstructed)
        completeReconstruction();
}

Orv::CPtr<CPdfObject> CPdfFileReader::parseObject(const COffsetRecord& record)
{
    if (record.Compressed)
    {
        return Orv::CPtr<CPdfObject>(
            new CPdfObject(&m_document, record.Number, 0,
                           CPdfObjectPlace::InObjectStream(ToInt(record.Offset), record.Generation)));
    }
    const long long position = m_headerOffset + record.Offset;
    int number = record.Number;
    int generation = record.Generation;
    int headerSize = 0;
    // A header of another number there is not this object's.
    const bool confirmed =
        IsCorrectObjectOffset(m_file, position, number, generation, &headerSize) && number == record.Number;
    if (!confirmed)
    {
        number = record.Number;
        generation = record.Generation;
    }
    // The place is in the document's file, which is this reader's.
    return Orv::CPtr<CPdfObject>(new CPdfObject(&m_document, number, generation,
                                                CPdfObjectPlace::InFile(position, confirmed, headerSize)));
}

CPdfObject* CPdfFileReader::findRootObject()
{
    const CPdfValue* root = nullptr;
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Root);
        if (value == nullptr)
            continue;
        if (value->GetValueType() != pdfRef && value->GetValueType() != pdfDict)
            ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
        if (root == nullptr)
            root = value;
        else if (root->GetValueType() == pdfRef && value->GetValueType() == pdfRef)
        {
            // The two objects, each as its number and generation.
            const auto numbered = [&](const CPdfValue* reference)
            {
                return Orv::UnicodeStr(reference->AsRef()->GetObjRefNumber(&m_document)) + L" " +
                       Orv::UnicodeStr(reference->AsRef()->GetObjRefGeneration(&m_document));
            };
            if (numbered(value) != numbered(root))
                structWarning(MSG_PAGEWRIGHT_DUPLICATE_ROOT, numbered(root), numbered(value));
        }
    }
    if (root == nullptr)
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    if (root->GetValueType() == pdfRef)
        return root->AsRef()->GetObjectW(&m_document);
    // A catalog given in the trailer itself, as some writers do, becomes an object of its own.
    auto* object = static_cast<CPdfObject*>(m_document.AddObject());
    object->SetObjectBody(const_cast<CPdfValue*>(root));
    return object;
}

// The newest trailer that names an information dictionary decides: an update's new information wins.
const CPdfObjRef* CPdfFileReader::findInfoNode() const
{
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Info);
        if (value != nullptr && value->GetValueType() == pdfRef)
            return value->AsRef();
    }
    return nullptr;
}

// The newest /ID that is an array of two strings; another form names no identifier.
CPdfArray* CPdfFileReader::findIdNode() const
{
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::ID);
        if (value == nullptr || value->GetValueType() != pdfArray)
            continue;
        CPdfArray* id = value->AsArray();
        if (id->GetSize() == 2 && id->GetItem(0)->GetValueType() == pdfString &&
            id->GetItem(1)->GetValueType() == pdfString)
            return id;
    }
    return nullptr;
}

TPdfFileVersion CPdfFileReader::versionCode() const
{
    if (m_majorVersion == 1)
        return static_cast<TPdfFileVersion>(std::min(m_minorVersion, static_cast<int>(PdfVersionLater)));
    // Every version above 1.7 reads as the code of later revisions.
    if (m_majorVersion >= 2)
        return PdfVersionLater;
    return static_cast<TPdfFileVersion>(-1);
}

void CPdfFileReader::processRootParams()
{
    CTypifiedObjectsContainer& container = m_document.GetTypifiedContainer();
    CPdfObject* root = findRootObject();
    // A catalog that cannot be had is no document: nothing of it could be shown or saved.
    if (root == nullptr || !isDictionaryObject(*root))
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    container.SetRoot(root);
    container.SetVersion(versionCode());
    if (CPdfArray* id = findIdNode())
        container.SetId(id);
    // An information entry that leads to no dictionary is damage of the file that costs nothing but
    // the information: it is left out.
    if (const CPdfObjRef* info = findInfoNode())
        if (CPdfObject* object = info->GetObjectW(&m_document);
            object != nullptr && isDictionaryObject(*object))
            container.SetInfoDict(object);
    m_savingParams->SetVersion(versionCode());
}

} // namespace Pagewright
