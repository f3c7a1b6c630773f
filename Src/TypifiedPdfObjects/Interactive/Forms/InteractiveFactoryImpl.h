#pragma once

// The factory of annotation and form wrappers that documents are made with, and the maker of those
// documents. Used by the document services and the tests; the pages, the catalog and the annotations
// reach it through their document's wrapper cache.

#include "InteractiveFactory.h"

#include "Orv/Object.h"

namespace Pagewright
{

class CPdfDocument;

// Wraps annotations by their subtype (a widget as the forms' widget, the others as the annotations' table
// has them), the interactive form and the permissions, for the documents it is handed to. It holds no
// state: one serves every document.
class CInteractiveFactoryImpl final : public IInteractiveFactory
{
public:
    // A new document, as CPdfDocumentWrappers::CreateDocument makes it, with this factory.
    static Orv::CPtr<CPdfDocument> CreateDocument();

    IAnnotationObject* GetAnnotation(CPdfTypifiedItem& owner, CPdfObject* object) override;
    IAnnotationObject& CreateAnnotation(CPdfTypifiedItem& owner, CPdfObject& object,
                                        TAnnotationType type) override;
    Orv::CPtr<IPdfTypifiedObject> WrapCopy(Orv::CPtr<CPdfObject> copy,
                                           CTypifiedObjectsContainer& cache) override;
    IAcroForm* GetAcroForm(CPdfTypifiedItem& catalog) override;
    IAcroForm& GetOrCreateAcroForm(CPdfTypifiedItem& catalog) override;
    IPerms* GetPermissions(CPdfTypifiedItem& catalog) override;
};

} // namespace Pagewright
