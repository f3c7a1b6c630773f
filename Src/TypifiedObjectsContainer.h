#pragma once

#include "IPdfTypifiedItem.h"
#include "PdfValues.h"

#include "Orv/Array.h"
#include "Orv/Map.h"
#include "Orv/Memory.h"
#include "Orv/Object.h"

namespace Pagewright
{

class CPdfDictionary;
class CPdfDocument;

// The document's cache of typed wrappers, keyed by the unique id of the dictionary each wrapper binds.
// It holds the only lasting reference to every wrapper; everybody else gets plain pointers.
class CTypifiedObjectsContainer
{
public:
    explicit CTypifiedObjectsContainer(CPdfDocument* document);
    CTypifiedObjectsContainer(const CTypifiedObjectsContainer&) = delete;
    CTypifiedObjectsContainer& operator=(const CTypifiedObjectsContainer&) = delete;
    ~CTypifiedObjectsContainer();

    CPdfDocument* GetDocument() const { return m_document; }

    // Adds a wrapper beside any cached under the same id; a null wrapper is an internal error.
    void AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem> item, long long id);
    // The first wrapper cached for the dictionary, or null.
    IPdfTypifiedItem* GetTypifiedItem(const CPdfDictionary* dict) const;
    // The wrapper of class T cached for the dictionary, or null; wrappers of other classes never count.
    template <class T>
    T* GetTypifiedItemOf(const CPdfDictionary* dict) const
    {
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

    // The document's version code; -1 until set.
    TPdfFileVersion GetVersion() const { return m_version; }
    void SetVersion(TPdfFileVersion version) { m_version = version; }

private:
    template <class F>
    void forEachItem(const CPdfDictionary* dict, F&& f) const
    {
        if (dict != nullptr)
            m_items.ForEachValue(dict->GetUniqueId(),
                                 [&f](const Orv::CPtr<IPdfTypifiedItem>& item) { f(item.Get()); });
    }

    CPdfDocument* m_document;
    Orv::CMap<long long, Orv::CPtr<IPdfTypifiedItem>, Orv::RuntimeHeap> m_items;
    Orv::CArray<Orv::CPtr<IPdfTypifiedItem>, Orv::RuntimeHeap> m_dropped;
    TPdfFileVersion m_version = static_cast<TPdfFileVersion>(-1);
};

} // namespace Pagewright
