#include "TypifiedObjectsContainer.h"

#include "CatalogObjectImpl.h"
#include "DocumentInfoObjectImpl.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

// The trailer's catalog and information dictionary: the wrapper cache makes their wrappers, which stand
// on the document-level dictionaries above the framework.

namespace Pagewright
{

void CTypifiedObjectsContainer::SetRoot(CPdfObject* root)
{
    m_rootRef = referenceTo(root);
    // A catalog that is no dictionary, or too damaged to load, leaves an empty one: the document still
    // opens, and its pages are searched for.
    if (CPdfTypifiedItem::LoadedDict(root) == nullptr)
        root->SetObjectBody(m_document->GetValueCreator().CreateDictionary());
    auto* catalog = new CCatalogObjectImpl(Orv::CPtr<CPdfObject>(root), *this);
    m_root = Orv::CPtr<ICatalogObject>(catalog);
    m_rootItem = catalog;
}

ICatalogObject* CTypifiedObjectsContainer::GetRoot()
{
    if (!m_root)
        ORV_INTERNAL_ERROR();
    return m_root.Get();
}

void CTypifiedObjectsContainer::SetInfoDict(CPdfObject* info)
{
    m_infoRef = referenceTo(info);
    if (info->GetObjectBody() == nullptr || info->GetObjectBody()->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    m_info = Orv::CPtr<IDocumentInfoObject>(new CDocumentInfoObjectImpl(Orv::CPtr<CPdfObject>(info), *this));
}

IDocumentInfoObject* CTypifiedObjectsContainer::GetOrCreateInfoDict()
{
    if (!m_info)
    {
        auto* object = static_cast<CPdfObject*>(m_document->AddObject());
        object->SetObjectBody(m_document->GetValueCreator().CreateDictionary());
        SetInfoDict(object);
    }
    return m_info.Get();
}

void CTypifiedObjectsContainer::SetInfoDict(const IDocumentInfoObject* source)
{
    if (source == nullptr)
        return;
    IDocumentInfoObject* target = GetOrCreateInfoDict();
    // Empty text stands for an absent entry (or one that is no text): nothing to copy.
    const auto copy = [source, target](const Orv::CString& key)
    {
        const Orv::CUnicodeString text = source->Get(key);
        if (!text.IsEmpty())
            target->Set(key, text);
    };
    for (const Orv::CString* key :
         {&PdfNames::Author, &PdfNames::CreationDate, &PdfNames::Creator, &PdfNames::Keywords,
          &PdfNames::ModDate, &PdfNames::Producer, &PdfNames::Subject, &PdfNames::Title})
        copy(*key);
    Orv::CArray<Orv::CString> custom;
    source->GetAllCustomKeys(custom);
    for (const Orv::CString& key : custom)
        copy(key);
}

} // namespace Pagewright
