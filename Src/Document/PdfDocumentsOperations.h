#pragma once

// Combining documents: appending, inserting, copying and extracting pages, merging outlines and embedded
// files, injecting one document's pages under another's. Used by the services object.

#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfProcessingCallback.h"

#include "Orv/String.h"

namespace Pagewright
{

class CCatalogObjectImpl;
class COutlineRootObjectImpl;
class CPdfArray;
class CPdfDictionary;
class CPdfDocument;
class CPdfNameTreeNode;
class CPdfObject;
class CPdfString;
class CPdfTypifiedObject;
class CPdfValue;

// Combines two documents open in memory: appends one to another, inserts, copies and extracts pages,
// merges outlines and embedded files. Made for one call of the services object and dropped after it.
//
// Objects move by identity: a copy keeps the unique id of its source object, so references cloned from
// the source resolve in the target once the objects they name are there. When the target already holds
// objects of the source (the same source added twice, a document added to itself), the source is first
// copied into a document of its own whose objects have new identities, so that the target never gets
// the same page-tree node, page or outline item twice. Every operation checks what it needs of both
// documents before it changes the target.
class CPdfDocumentsOperations
{
public:
    explicit CPdfDocumentsOperations(Orv::CPtr<IPdfProcessingCallback> callback);
    ~CPdfDocumentsOperations();
    CPdfDocumentsOperations(const CPdfDocumentsOperations&) = delete;
    CPdfDocumentsOperations& operator=(const CPdfDocumentsOperations&) = delete;

    // Appends the source's pages after the target's as one subtree, raises the target's version, merges
    // the catalogs and copies the source's objects. False, nothing changed, for a target that is not a
    // library document or a null source.
    bool Merge(IPdfDocument* target, const IPdfDocument* source);

    // Inserts a copy of the source's page before the target's page at the index (at the end when the
    // index is the target's page count), with what the page inherits and needs.
    bool InsertPage(IPdfDocument* target, int targetIndex, const IPdfDocument* source, int sourceIndex);
    // Puts a page object of the document into its page tree at the index; false for a page that is
    // already in the tree.
    bool InsertPageInPageTree(IPdfDocument* document, int index, IPageObject* page);
    // Copies what the source's page needs, and what the source's catalog names, without touching the
    // target's page tree.
    bool CopyAllObjectsFromPage(IPdfDocument* target, const IPdfDocument* source, int sourceIndex);
    // A new one-page document with the source's page, saving parameters, encryption and identifier.
    Orv::CPtr<IPdfDocument> CreateDocumentFromPage(const IPdfDocument* source, int index);

    // Links the source's top-level outline items after the target's.
    bool MergeOutlines(IPdfDocument* target, IPdfDocument* source);
    // Adds every pair of the source's embedded-files tree to the target's; a key the target holds for
    // another value is renamed, so nothing is lost and the tree stays sorted.
    bool MergeEmbeddedFiles(IPdfDocument* target, IPdfDocument* source);

    // Lays each page of the source beneath the target's page of the same index: the source page becomes
    // a form XObject (PI0, or the first free PIn) of the target page's resources that a new first
    // content stream draws. Target pages past the source's last stay as they are. What every page
    // needs is checked before the target changes; the source is only read. False, nothing changed,
    // for a target that is not a library document or a null source.
    bool Inject(IPdfDocument* target, const IPdfDocument* source);

private:
    // The catalog-entry merge rules. Copy if absent: a key the target lacks takes a clone of the
    // source's value. Array append: when both hold arrays, clones of the source's items follow the
    // target's. An empty key or a missing dictionary is an internal error.
    void copyIfAbsent(CPdfDictionary* target, const CPdfDictionary* source, const Orv::CString& key);
    // With heldOnce, a reference to an object the target's array already names is not added again.
    void mergeArrayEntry(CPdfDictionary* target, const CPdfDictionary* source, const Orv::CString& key,
                         bool heldOnce = false);
    // When both catalogs hold /OCProperties or /AcroForm, the source's optional-content groups (with
    // their default states and order) or form fields join the target's.
    void mergeNestedArrays(CPdfDictionary& target, const CPdfDictionary& source, const Orv::CString& key);
    struct CCatalogRule
    {
        const Orv::CString* key;
        bool append;
    };
    // The rules of a merge table in order; /Outlines is the outline merge.
    void mergeCatalogEntries(const CCatalogRule* rules, size_t count);

    // Stores the documents: false for a target that is not a library document or a null source; a
    // source that is not a library document is an internal error.
    bool setDocuments(IPdfDocument* target, const IPdfDocument* source);
    // The same for the page operations, to which a target that is not a library document is an
    // internal error.
    bool setPageDocuments(IPdfDocument* target, const IPdfDocument* source);
    // Replaces the source by a copy whose objects have identities of their own.
    void makeSourceIndependent();
    // Whether the target holds one of the source's objects (the source is the target, or was added to
    // it before).
    bool sourceSharesObjects() const;

    CPdfDictionary& catalogOf(CPdfDocument& document) const;
    CPdfValue* clone(const CPdfValue* value) const;
    void raiseVersion();

    // The catalog's wrapper, through which its page tree, outline and names are had or made.
    CCatalogObjectImpl& catalogItem(CPdfDocument& document) const;

    // The append's steps.
    void mergePageTree();
    void mergeRootDictionary();
    void mergeOutlines(CPdfDictionary& target, const CPdfDictionary& source);
    // Links copies of the source outline's top-level items after the target outline's.
    void appendOutlineItems(COutlineRootObjectImpl& root, const CPdfDictionary& sourceRoot);
    void mergeNamesAPEntry(CPdfDictionary& target, const CPdfDictionary& source);

    // The page operations. The copy of a node or page takes along what it inherits in the source; an
    // independent copy gets an identity of its own.
    Orv::CPtr<IPagesTreeItem> createCopyPagesTreeItemInDestDocument(IPagesTreeItem& item, bool independent);
    // A copy of the page's object, and of its annotations, with identities of their own.
    CPdfObject* independentPageObject(CPdfTypifiedObject& page);
    // The source's page at the index; none is an internal error.
    IPageObject* sourcePage(int index) const;
    // An index outside 0 to the target's page count is an internal error.
    void checkTargetIndex(int index) const;
    void insertPageInPageTree(int index, IPagesTreeItem& item);
    void mergeRootDictionaryForPage();
    // Removes the catalog entries that lead only to objects the new document does not hold.
    void clearDestRoot();

    // Adds the pair under the key, or under the key numbered " (2)", " (3)"... when the target holds
    // another value under it; the same object under the same key is not added again.
    void putPair(CPdfNameTreeNode& target, const CPdfString* key, const CPdfValue* value);

    CPdfDocument* m_target = nullptr;
    CPdfDocument* m_source = nullptr;
    Orv::CPtr<IPdfDocument> m_newDocument;
    Orv::CPtr<IPdfProcessingCallback> m_callback;
    // The source copy with identities of its own, when one was needed.
    Orv::CPtr<CPdfDocument> m_independentSource;
};

} // namespace Pagewright
