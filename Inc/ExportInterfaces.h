#pragma once

// What the export classes know of the engine's outside objects: only the operations they call, in the
// order the engine declares them.

#include "Orv/Array.h"
#include "Orv/HashTable.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Export
{

// The engine's event codes of export warnings, passed through unchanged.
using TExportEvent = int;

// The client's progress-and-warning callback of an export run.
class IExporterCallback : public virtual Orv::IObject
{
public:
    // 0 to 100.
    virtual void ReportProgress(int percentage) = 0;
    virtual void ReportWarning(TExportEvent event, const Orv::CUnicodeString& text) = 0;
};

class IFontMatchingSettings : public virtual Orv::IObject
{
public:
    virtual int GetFontMatchingMode() = 0;
    virtual void SetFontMatchingMode(int mode) = 0;
};

class IPageData : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<Orv::IObject> GetImageDocument() = 0;
    virtual Orv::CPtr<Orv::IObject> GetLayout() = 0;
};

class IPage : public virtual Orv::IObject
{
public:
    virtual unsigned GetPageId() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsHeld() const = 0;
    // Releases the page (true) or holds it (false).
    virtual void SetReleased(bool released) = 0;
    virtual Orv::IObject* GetTextStorage() = 0;
    virtual IPageData* GetPageData() = 0;
};

class IPageCollection : public virtual Orv::IObject
{
public:
    // Null when no page has the identifier.
    virtual IPage* GetPage(unsigned pageId) = 0;
};

// The document as the document structure creator makes it.
class IStructuredDocument : public virtual Orv::IObject
{
public:
    virtual void SetMode(int mode) = 0;
    virtual IPageCollection* GetPages() = 0;
    virtual IFontMatchingSettings* GetFontMatchingSettings() = 0;
    virtual bool LoadPage(IPage* page) = 0;
    virtual void UnloadPage(IPage* page) = 0;
    // Called in this order when all pages were released.
    virtual void PagesReleased() = 0;
    virtual void ReleaseFinished() = 0;
};

class IStyleStorageSource
{
public:
    virtual Orv::IObject* GetGlobalStyleStorage() = 0;

protected:
    ~IStyleStorageSource() = default;
};

class IDocumentSupplier : public virtual Orv::IObject
{
public:
    // Selects the creator's operation and the style-storage source.
    virtual bool IsAlternate() = 0;
    virtual IStyleStorageSource* GetStyleStorageSource() = 0;
    virtual IStyleStorageSource* GetAlternateStyleStorageSource() = 0;
    virtual void GetPageIds(Orv::CArray<unsigned>& pageIds) = 0;
    virtual void GetExportPageIds(Orv::CHashTable<unsigned>& pageIds) = 0;
};

// "Text.DocumentStructureCreator".
class IDocumentStructureCreator : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<IStructuredDocument> CreateDocument(IDocumentSupplier* supplier) = 0;
    virtual Orv::CPtr<IStructuredDocument> CreateAlternateDocument(IDocumentSupplier* supplier) = 0;
};

class IPageDataSupplier : public virtual Orv::IObject
{
public:
    virtual IPageData* GetPageData(unsigned pageId) = 0;
    virtual Orv::CPtr<Orv::IObject> GetImportantRects(unsigned pageId) = 0;
    virtual void GetPageIds(Orv::CArray<unsigned>& pageIds) = 0;
    virtual void GetExportPageIds(Orv::CHashTable<unsigned>& pageIds) = 0;
    virtual void LoadPage(unsigned pageId) = 0;
    virtual void UnloadPage(unsigned pageId) = 0;
};

// The extractors of a PDF's outline and of its embedded files that an export run's context may offer.
// The export data only hands them on, so they declare no operation of their own here.
class IPdfOutlineExtractor : public virtual Orv::IObject
{
};

class IPdfEmbeddedFileExtractor : public virtual Orv::IObject
{
};

} // namespace Export
