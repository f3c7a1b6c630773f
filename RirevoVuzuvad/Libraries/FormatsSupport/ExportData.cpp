#include "ExportData.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Registry.h"

namespace Export
{

CExportData::CExportData(IDocumentSupplier* supplier, Orv::IObject* context, TPageCachingStrategy strategy,
                         int limit)
    : m_documentSupplier(supplier), m_context(context), m_loadedPagesLimit(limit), m_strategy(strategy)
{
    if (supplier == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CPtr<IDocumentStructureCreator> creator =
        Orv::DynamicPtrCast<IDocumentStructureCreator>(Orv::DoCreateObject(L"Text.DocumentStructureCreator"));
    if (!creator)
        ORV_INTERNAL_ERROR();
    m_structuredDocument = supplier->IsAlternate() ? creator->CreateAlternateDocument(supplier)
                                                   : creator->CreateDocument(supplier);
    if (!m_structuredDocument)
        ORV_INTERNAL_ERROR();
    m_structuredDocument->SetMode(2);
    creator = nullptr;
    prepare();
}

CExportData::CExportData(IPageDataSupplier* supplier, Orv::IObject* context)
    : m_context(context), m_pageDataSupplier(supplier)
{
    if (supplier == nullptr)
        ORV_INTERNAL_ERROR();
    prepare();
}

IPdfOutlineExtractor* CExportData::PdfOutlineExtractor() const
{
    return dynamic_cast<IPdfOutlineExtractor*>(m_context.Get());
}

IPdfEmbeddedFileExtractor* CExportData::PdfEmbeddedFileExtractor() const
{
    return dynamic_cast<IPdfEmbeddedFileExtractor*>(m_context.Get());
}

CExportData::~CExportData()
{
    m_pageDataSupplier = nullptr;
    m_context = nullptr;
    m_globalStyleStorage = nullptr;
    m_structuredDocument = nullptr;
    m_documentSupplier = nullptr;
}

void CExportData::prepare()
{
    Orv::CArray<unsigned> ids;
    Orv::CHashTable<unsigned> selected;
    if (m_documentSupplier)
    {
        m_documentSupplier->GetPageIds(ids);
        m_documentSupplier->GetExportPageIds(selected);
    }
    else
    {
        m_pageDataSupplier->GetPageIds(ids);
        m_pageDataSupplier->GetExportPageIds(selected);
    }
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        const unsigned id = ids[i];
        if (!selected.Has(id))
            continue;
        if (m_structuredDocument)
        {
            IPage* page = m_structuredDocument->GetPages()->GetPage(id);
            if (page == nullptr || page->GetPageId() != id || m_pages.GetSize() != m_pagesCount ||
                m_textPages.GetSize() != m_pagesCount)
                ORV_INTERNAL_ERROR();
            m_pages.Add(page);
            m_textPages.Add(page);
        }
        m_indexById.SetAt(id, m_pagesCount);
        m_idByIndex.SetAt(m_pagesCount, id);
        m_positionByIndex.SetAt(m_pagesCount, i);
        ++m_pagesCount;
    }
    if (m_pagesCount != selected.GetCount())
        ORV_INTERNAL_ERROR();
}

void CExportData::checkDocumentVariant() const
{
    if (!m_structuredDocument)
        ORV_INTERNAL_ERROR();
}

void CExportData::checkIndex(int index) const
{
    if (index < 0 || index >= m_pages.GetSize())
        ORV_INTERNAL_ERROR();
}

IPage* CExportData::GetPageByIndex(int index) const
{
    checkDocumentVariant();
    checkIndex(index);
    return m_pages[index];
}

IPageData* CExportData::GetPageData(int index) const
{
    if (m_pageDataSupplier)
        return m_pageDataSupplier->GetPageData(GetPageIdByIndex(index));
    checkIndex(index);
    return m_pages[index]->GetPageData();
}

Orv::CPtr<Orv::IObject> CExportData::GetImportantRects(int index) const
{
    if (m_pageDataSupplier)
        return m_pageDataSupplier->GetImportantRects(GetPageIdByIndex(index));
    return nullptr;
}

Orv::IObject* CExportData::GlobalStyleStorage()
{
    if (m_globalStyleStorage)
        return m_globalStyleStorage;
    if (!m_documentSupplier)
        ORV_INTERNAL_ERROR();
    IStyleStorageSource* source = m_documentSupplier->IsAlternate()
                                      ? m_documentSupplier->GetAlternateStyleStorageSource()
                                      : m_documentSupplier->GetStyleStorageSource();
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    m_globalStyleStorage = source->GetGlobalStyleStorage();
    if (!m_globalStyleStorage)
        ORV_INTERNAL_ERROR();
    return m_globalStyleStorage;
}

Orv::IObject* CExportData::GetPageTextStorage(int index) const
{
    checkDocumentVariant();
    if (m_textPages.GetSize() != m_pages.GetSize())
        ORV_INTERNAL_ERROR();
    checkIndex(index);
    return m_textPages[index]->GetTextStorage();
}

IPage* CExportData::GetPageById(unsigned pageId) const
{
    if (!m_structuredDocument)
        return nullptr;
    for (IPage* page : m_pages)
    {
        if (page->GetPageId() == pageId)
        {
            if (!page->IsLoaded())
                ORV_INTERNAL_ERROR();
            return page;
        }
    }
    ORV_INTERNAL_ERROR();
}

int CExportData::GetPageIndexById(unsigned pageId) const
{
    const int* index = m_indexById.Lookup(pageId);
    if (index == nullptr)
        return -1;
    if (m_structuredDocument && GetPageByIndex(*index)->GetPageId() != pageId)
        ORV_INTERNAL_ERROR();
    return *index;
}

unsigned CExportData::GetPageIdByIndex(int index) const
{
    const unsigned* id = m_idByIndex.Lookup(index);
    if (index < 0 || id == nullptr)
        ORV_INTERNAL_ERROR();
    return *id;
}

bool CExportData::HasPage(const IPage* page) const
{
    checkDocumentVariant();
    for (IPage* p : m_pages)
        if (p->GetPageId() == page->GetPageId())
            return true;
    return false;
}

void CExportData::GetLoadedPages(Orv::CArray<int>& indexes) const
{
    indexes.SetSize(0);
    for (const CLoadedPageInfo& info : m_loadedPages)
        indexes.Add(info.Index);
}

int CExportData::findLoaded(int index) const
{
    for (int i = 0; i < m_loadedPages.GetSize(); ++i)
        if (m_loadedPages[i].Index == index)
            return i;
    return -1;
}

IPage* CExportData::loadPage(int index, bool keep)
{
    IPage* page = nullptr;
    if (m_structuredDocument)
    {
        checkIndex(index);
        page = m_pages[index];
        if (page == nullptr)
            ORV_INTERNAL_ERROR();
    }
    const int loaded = findLoaded(index);
    if (loaded >= 0)
    {
        CLoadedPageInfo info = m_loadedPages[loaded];
        ++info.References;
        info.Keep = keep;
        m_loadedPages.RemoveAt(loaded);
        m_loadedPages.Add(info);
        return page;
    }
    if (m_structuredDocument)
    {
        if (!page->IsLoaded())
        {
            if (!m_structuredDocument->LoadPage(page))
                ORV_INTERNAL_ERROR();
            ++m_pageLoadsCount;
        }
        page->SetReleased(false);
    }
    else
        m_pageDataSupplier->LoadPage(GetPageIdByIndex(index));
    const int* position = m_positionByIndex.Lookup(index);
    if (position == nullptr)
        ORV_INTERNAL_ERROR();
    m_loadedPages.Add(CLoadedPageInfo{index, *position, 1, keep});
    if (m_loadedPages.GetSize() > m_loadedPagesLimit)
    {
        if (m_strategy != PCS_EvictMostRecent && m_strategy != PCS_EvictLeastRecent)
            ORV_INTERNAL_ERROR();
        const int others = m_loadedPages.GetSize() - 1;
        int victim = -1, kept = -1;
        for (int k = 0; k < others && victim < 0; ++k)
        {
            const int i = m_strategy == PCS_EvictMostRecent ? others - 1 - k : k;
            if (m_loadedPages[i].References != 0)
                continue;
            if (!m_loadedPages[i].Keep)
                victim = i;
            else if (kept < 0)
                kept = i;
        }
        if (victim < 0)
            victim = kept;
        if (victim >= 0)
        {
            doUnloadPage(m_loadedPages[victim].Index);
            m_loadedPages.RemoveAt(victim);
        }
    }
    return page;
}

void CExportData::unloadPage(int index)
{
    const int loaded = findLoaded(index);
    if (loaded < 0 || m_loadedPages[loaded].References < 1)
        ORV_INTERNAL_ERROR();
    if (m_structuredDocument && !m_pages[index]->IsHeld())
        ORV_INTERNAL_ERROR();
    if (--m_loadedPages[loaded].References == 0 && m_loadedPages.GetSize() > m_loadedPagesLimit)
    {
        doUnloadPage(index);
        m_loadedPages.RemoveAt(loaded);
    }
}

void CExportData::doUnloadPage(int index)
{
    if (m_pageDataSupplier)
    {
        m_pageDataSupplier->UnloadPage(GetPageIdByIndex(index));
        return;
    }
    IPage* page = m_pages[index];
    page->SetReleased(true);
    if (page->IsHeld())
        ORV_INTERNAL_ERROR();
    m_structuredDocument->UnloadPage(page);
}

void CExportData::ReleaseAllPages()
{
    for (const CLoadedPageInfo& info : m_loadedPages)
        if (info.References != 0)
            ORV_INTERNAL_ERROR();
    for (const CLoadedPageInfo& info : m_loadedPages)
        doUnloadPage(info.Index);
    m_loadedPages.SetSize(0);
    if (m_structuredDocument)
    {
        m_structuredDocument->PagesReleased();
        m_structuredDocument->ReleaseFinished();
    }
    Orv::Trace(
        Orv::Format(L"\r\n########### pageLoadsCount = %3d of %3d\r\n\r\n", m_pageLoadsCount, m_pagesCount));
}

CLoadedPageHolder::CLoadedPageHolder(CExportData& data, int index, bool imageDocument, bool keep)
    : m_data(data), m_index(index), m_imageDocument(imageDocument)
{
    m_page = data.loadPage(index, keep);
    if (!m_page)
    {
        m_pageData = data.GetPageData(index);
        m_pageId = data.GetPageIdByIndex(index);
        m_importantRects = data.GetImportantRects(index);
    }
    else
    {
        m_pageData = m_page->GetPageData();
        m_pageId = m_page->GetPageId();
    }
}

CLoadedPageHolder::CLoadedPageHolder(CExportData& data, const IPage* page, bool imageDocument, bool keep)
    : m_data(data), m_index(-1), m_imageDocument(imageDocument)
{
    IPage* p = const_cast<IPage*>(page);
    m_pageId = p->GetPageId();
    m_pageData = p->GetPageData();
    m_page = p;
    for (int i = 0; i < data.GetPagesCount() && m_index < 0; ++i)
        if (data.GetPageByIndex(i)->GetPageId() == m_pageId)
            m_index = i;
    if (m_index < 0)
        ORV_INTERNAL_ERROR();
    data.loadPage(m_index, keep);
}

CLoadedPageHolder::~CLoadedPageHolder()
{
    try
    {
        m_data.unloadPage(m_index);
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        e->Delete();
    }
}

Orv::IObject* CLoadedPageHolder::GetImageDocument() const
{
    return m_imageDocument ? m_pageData->GetImageDocument().Get() : nullptr;
}

Orv::IObject* CLoadedPageHolder::GetLayout() const
{
    return m_pageData->GetLayout().Get();
}

} // namespace Export
