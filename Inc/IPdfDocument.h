#pragma once

// Public interface of a document in memory: its objects, pages, trailer and encryption. Made by IPdfServices
// and used by every client and by the library's own layers above the objects.

#include "IPageObject.h"
#include "IPdfObject.h"
#include "IPdfTypifiedTrailer.h"
#include "PdfCryptionInfo.h"

#include "Orv/Array.h"
#include "Orv/Files.h"

namespace Pagewright
{

// An in-memory PDF document. Unlike the other interfaces it derives from Orv::IObject directly.
class IPdfDocument : public Orv::IObject
{
public:
    // The file the document was read from (not owned), null for a new document.
    virtual Orv::CBaseFile* GetFile() = 0;
    // Where the PDF header begins in that file; every offset of the file counts from it. -1 when none.
    virtual long long GetBaseOffset() const = 0;
    // Makes the old object a copy of the replacing one.
    virtual void ReplaceObject(IPdfObject* oldObject, IPdfObject* replacing) = 0;
    // Swaps the contents of two objects.
    virtual void ExchangeObjects(IPdfObject* first, IPdfObject* second) = 0;
    // A new empty object with the next free number and generation 0, held by the document.
    virtual IPdfObject* AddObject() = 0;
    // Registered objects, those marked deleted included.
    virtual int Count() const = 0;
    // Iteration over the objects not marked deleted; -1 ends it. The first position loads every object
    // that is still unparsed. Positions are valid until an object is added or removed.
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    // The object at an iteration position (not an object number).
    virtual IPdfObject* GetObjectW(int position) = 0;
    virtual int GetMaxObjectNumber() const = 0;
    // Numbers handed out afterwards lie above the given one.
    virtual void SetMinObjectNumber(int number) = 0;
    // Appends every object in position order to an empty array.
    virtual void GetAllObjects(Orv::CArray<IPdfObject*>& objects) = 0;
    // A diagnostic HTML page of the values reachable from the catalog and information dictionary.
    virtual void DebugDump(const Orv::CUnicodeString& path) const = 0;
    // Whether every object reachable from the catalog lies inside the signed byte ranges (pairs of
    // start and length); only signature dictionaries and the widgets holding them may lie outside.
    virtual bool ValidateByteRanges(const Orv::CArray<int>& byteRanges) const = 0;
    // The leaves of the page tree in page order, found by one walk from the catalog's /Pages that
    // visits every node once: a damaged tree (wrong /Count, cycles, unreadable kids) gives the pages
    // that can be reached, and a document without page tree none.
    virtual int GetPagesCount() = 0;
    virtual void GetAllPagesPdfObjects(Orv::CArray<IPdfObject*>& pages) = 0;
    // The page at the index, null outside [0, GetPagesCount()).
    virtual IPageObject* GetPage(int index) = 0;
    // The index of the page bound to the same object, or -1; a null argument is an internal error.
    virtual int GetPageIndex(IPageObject* page) const = 0;
    virtual int GetPageIndexByObject(IPdfObject* object) const = 0;
    // A new page after the last one, a kid of the page-tree root (made when the catalog has none).
    virtual IPageObject* AddPage() = 0;
    // The page operations below take indices in [0, GetPagesCount()); others are internal errors. A
    // page that changes its parent node takes its inherited attributes along.
    virtual void SwapPages(int first, int second) = 0;
    // Entry i is the new index of the page now at index i; a permutation of the page indices.
    virtual void RenumberPages(const Orv::CArray<int>& order) = 0;
    // Takes the page out of the tree (nodes left empty go too) and marks its object deleted.
    virtual void RemovePage(int index) = 0;
    // A resource dictionary of no object, made at the first call and kept for the document's life.
    virtual IResourcesDict& GetOrCreateFakeResources() = 0;
    // It, or null before the first GetOrCreateFakeResources.
    virtual IResourcesDict* GetFakeResources() const = 0;
    // The trailer: information dictionary, identifier and version.
    virtual IPdfTypifiedTrailer* GetTypifiedTrailer() = 0;
    // Of an encrypted document: tries the password as the owner password, then, while none was accepted,
    // as the user password; an accepted one raises the access mode, a rejected one changes nothing.
    virtual void SetPassword(const Orv::CUnicodeString& password) = 0;
    // 0 no password accepted yet, 1 the user password, 2 full access (also: not encrypted).
    virtual int GetDocumentAccessMode() const = 0;
    // The encryption values of an encrypted file, else null.
    virtual const CPdfCryptionInfo* GetCryptionInfo() const = 0;
};

} // namespace Pagewright
