#pragma once

// The document's cache of typed wrappers. Made by the document's wrappers; used by every wrapper and by
// the writer.

#include "IDocumentLevelWrappers.h"
#include "IPdfTypifiedItem.h"
#include "IPdfTypifiedTrailer.h"
#include "InteractiveFactory.h"
#include "PdfValues.h"

#include "Orv/Array.h"
#include "Orv/Map.h"
#include "Orv/Memory.h"
#include "Orv/Object.h"

namespace Pagewright
{

class CPdfArray;
class CPdfDictionary;
class CPdfDocument;
class CPdfObject;
class CPdfObjRef;
class CPdfTypifiedItem;

// The document's cache of typed wrappers, keyed by the unique id of the dictionary each wrapper binds.
// It holds the only lasting reference to every wrapper; everybody else gets plain pointers. The catalog
// and information wrappers it holds are made by the document-level wrappers it is given, the annotations
// and forms by the interactive factory it is given (none for a document that never wraps them).
class CTypifiedObjectsContainer : public IPdfTypifiedTrailer
{
public:
    CTypifiedObjectsContainer(CPdfDocument* document, IDocumentLevelWrappers& documentLevel,
                              IInteractiveFactory* interactive);
    CTypifiedObjectsContainer(const CTypifiedObjectsContainer&) = delete;
    CTypifiedObjectsContainer& operator=(const CTypifiedObjectsContainer&) = delete;
    ~CTypifiedObjectsContainer() override;

    CPdfDocument* GetDocument() const { return m_document; }
    // The maker of the catalog, information and page wrappers.
    IDocumentLevelWrappers& GetDocumentLevelWrappers() const { return m_documentLevel; }
    // The maker of the annotation and form wrappers; an internal error for a document made without one.
    IInteractiveFactory& GetInteractiveFactory() const;

    // Adds a wrapper beside any cached under the same id; a null wrapper is an internal error.
    void AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem> item, long long id);
    // The first wrapper cached for the dictionary, or null.
    IPdfTypifiedItem* GetTypifiedItem(const CPdfDictionary* dict) const;
    // The wrapper of class T cached for the dictionary, or null; wrappers of other classes never count.
    template <class T>
    T* GetTypifiedItemOf(const CPdfDictionary* dict) const
    {
        if (IPdfTypifiedItem* root = rootItemOf(dict))
            return dynamic_cast<T*>(root);
        T* found = nullptr;
        forEachItem(dict,
                    [&found](IPdfTypifiedItem* item)
                    {
                        if (found == nullptr)
                            found = dynamic_cast<T*>(item);
                    });
        return found;
    }
    // Drops every wrapper of the dictionary from the cache. The wrappers stay alive until the container
    // goes, so plain pointers that callers still hold do not dangle.
    void DeleteItem(const CPdfDictionary* dict);
    int GetCount() const { return m_items.GetCount(); }

    // Makes the object the catalog: an object without a dictionary gets an empty one, and the catalog
    // wrapper, kept apart from the cache, is made over it. The catalog and a reference to it are null
    // until then; GetRoot without a catalog is an internal error.
    void SetRoot(CPdfObject* root);
    ICatalogObject* GetRoot() override;
    bool HasRoot() const { return m_root.Get() != nullptr; }
    CPdfObjRef* GetRootRef() const { return m_rootRef; }
    // The information dictionary's wrapper and a reference to its object; null until SetInfoDict.
    void SetInfoDict(CPdfObject* info);
    IDocumentInfoObject* GetInfoDict() override { return m_info.Get(); }
    CPdfObjRef* GetInfoRef() const { return m_infoRef; }
    // The information wrapper, made over a new empty dictionary object when there is none.
    IDocumentInfoObject* GetOrCreateInfoDict() override;
    // Copies another document's information into this one's (made when missing): the standard
    // entries, then the custom ones. Entries the source lacks are not created; null does nothing.
    void SetInfoDict(const IDocumentInfoObject* source);
    // The file identifier: the trailer's own /ID array, or two copies of the given bytes.
    void SetId(CPdfArray* id) { m_id = id; }
    void SetId(const Orv::CFastArray<unsigned char, 32>& id);
    CPdfArray* GetId() const { return m_id; }
    void GetId(TCryptBytes& first, TCryptBytes& second) const override;

    // Checks the document as a whole: the version, the presence of a catalog, then every cached
    // wrapper, wrappers cached while the check runs included; a wrapper's check that answers false
    // ends it. Reports go to the callback.
    void CheckStructureIntegrity(const IPdfCheckingCallback& callback) const;

    // The document's version code; -1 until set.
    TPdfFileVersion GetVersion() const override { return m_version; }
    void SetVersion(TPdfFileVersion version) { m_version = version; }

private:
    // The catalog wrapper when the dictionary is the catalog's, else null.
    IPdfTypifiedItem* rootItemOf(const CPdfDictionary* dict) const;
    CPdfObjRef* referenceTo(CPdfObject* object) const;

    template <class F>
    void forEachItem(const CPdfDictionary* dict, F&& f) const
    {
        if (dict != nullptr)
            m_items.ForEachValue(dict->GetUniqueId(),
                                 [&f](const Orv::CPtr<IPdfTypifiedItem>& item) { f(item.Get()); });
    }

    CPdfDocument* m_document;
    IDocumentLevelWrappers& m_documentLevel;
    IInteractiveFactory* m_interactive;
    Orv::CMap<long long, Orv::CPtr<IPdfTypifiedItem>, Orv::RuntimeHeap> m_items;
    Orv::CArray<Orv::CPtr<IPdfTypifiedItem>, Orv::RuntimeHeap> m_dropped;
    Orv::CPtr<ICatalogObject> m_root;
    // The catalog's wrapper as the framework knows it: its dictionary tells the root among the items.
    CPdfTypifiedItem* m_rootItem = nullptr;
    CPdfObjRef* m_rootRef = nullptr;
    CPdfObjRef* m_infoRef = nullptr;
    Orv::CPtr<IDocumentInfoObject> m_info;
    CPdfArray* m_id = nullptr;
    TPdfFileVersion m_version = static_cast<TPdfFileVersion>(-1);
};

} // namespace Pagewright
