#pragma once

// What an export run sees of the document it exports. Part of the export library.

#include "ExportInterfaces.h"

#include "Orv/Map.h"

namespace Export
{

// What an export run sees of the document it exports: the pages to export by index and identifier,
// their data, and a cache of loaded pages with a limit and an eviction rule. It reads either an engine
// document (through a document supplier and a structured document) or pages of a page-data supplier.
class CExportData
{
public:
    enum TPageCachingStrategy
    {
        PCS_EvictMostRecent = 0,
        PCS_EvictLeastRecent = 1,
    };

    // The document variant.
    CExportData(IDocumentSupplier* supplier, Orv::IObject* context, TPageCachingStrategy strategy, int limit);
    // The page-data variant: least recent eviction, limit 0.
    CExportData(IPageDataSupplier* supplier, Orv::IObject* context);
    // Does not unload loaded pages.
    ~CExportData();
    CExportData(const CExportData&) = delete;
    CExportData& operator=(const CExportData&) = delete;

    int GetPagesCount() const { return m_pagesCount; }
    IPage* GetPageByIndex(int index) const;
    IPageData* GetPageData(int index) const;
    Orv::CPtr<Orv::IObject> GetImportantRects(int index) const;
    Orv::IObject* GlobalStyleStorage();
    Orv::IObject* GetPageTextStorage(int index) const;
    IPage* GetPageById(unsigned pageId) const;
    // -1 for an identifier of no exported page.
    int GetPageIndexById(unsigned pageId) const;
    unsigned GetPageIdByIndex(int index) const;
    bool HasPage(const IPage* page) const;
    IStructuredDocument* GetStructuredDocument() const { return m_structuredDocument; }
    Orv::IObject* GetContext() const { return m_context; }
    // The context as an extractor; null without a context or when it is none.
    IPdfOutlineExtractor* PdfOutlineExtractor() const;
    IPdfEmbeddedFileExtractor* PdfEmbeddedFileExtractor() const;
    int GetPageLoadsCount() const { return m_pageLoadsCount; }
    // The export indexes of the loaded pages, least recently used first.
    void GetLoadedPages(Orv::CArray<int>& indexes) const;
    // Unloads every page; none may be referenced.
    void ReleaseAllPages();

private:
    friend class CLoadedPageHolder;

    struct CLoadedPageInfo
    {
        int Index;
        int Position;
        int References;
        bool Keep;
    };

    void prepare();
    IPage* loadPage(int index, bool keep);
    void unloadPage(int index);
    void doUnloadPage(int index);
    int findLoaded(int index) const;
    void checkIndex(int index) const;
    void checkDocumentVariant() const;

    Orv::CPtr<IDocumentSupplier> m_documentSupplier;
    Orv::CPtr<IStructuredDocument> m_structuredDocument;
    Orv::CPtr<Orv::IObject> m_globalStyleStorage;
    Orv::CPtr<Orv::IObject> m_context;
    Orv::CPtr<IPageDataSupplier> m_pageDataSupplier;
    Orv::CArray<IPage*> m_pages;
    Orv::CArray<IPage*> m_textPages;
    int m_pagesCount = 0;
    int m_loadedPagesLimit = 0;
    TPageCachingStrategy m_strategy = PCS_EvictLeastRecent;
    Orv::CArray<CLoadedPageInfo> m_loadedPages;
    Orv::CMap<unsigned, int> m_indexById;
    Orv::CMap<int, unsigned> m_idByIndex;
    Orv::CMap<int, int> m_positionByIndex;
    int m_pageLoadsCount = 0;
};

// Keeps one page loaded for as long as it lives.
class CLoadedPageHolder
{
public:
    CLoadedPageHolder(CExportData& data, int index, bool imageDocument, bool keep);
    // Document variant only: a page among the exported ones.
    CLoadedPageHolder(CExportData& data, const IPage* page, bool imageDocument, bool keep);
    ~CLoadedPageHolder();
    CLoadedPageHolder(const CLoadedPageHolder&) = delete;
    CLoadedPageHolder& operator=(const CLoadedPageHolder&) = delete;

    int GetIndex() const { return m_index; }
    unsigned GetPageId() const { return m_pageId; }
    IPageData* GetPageData() const { return m_pageData; }
    Orv::IObject* GetImportantRects() const { return m_importantRects; }
    // Null without the image-document flag.
    Orv::IObject* GetImageDocument() const;
    virtual Orv::IObject* GetLayout() const;

private:
    CExportData& m_data;
    int m_index;
    unsigned m_pageId = 0;
    bool m_imageDocument;
    Orv::CPtr<IPageData> m_pageData;
    Orv::CPtr<IPage> m_page;
    Orv::CPtr<Orv::IObject> m_importantRects;
};

} // namespace Export
