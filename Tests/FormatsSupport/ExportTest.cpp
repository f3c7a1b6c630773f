// The export callback, the export data's page cache and the font-matching switch against doubles of the
// engine's objects.

#include "ExportCallback.h"
#include "ExportData.h"
#include "FontMatchingModeSwitcher.h"

#include "Orv/Messages.h"
#include "Orv/Registrars.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Keeps what reaches the client in arrival order, so a test can tell a call that was dropped from
// one that was passed on.
class CCallbackDouble : public Export::IExporterCallback
{
public:
    void ReportProgress(int percentage) override { Progress.push_back(percentage); }
    void ReportWarning(Export::TExportEvent event, const Orv::CUnicodeString& text) override
    {
        // Joins event and text into one string, so event 5 with text x is stored as "5:x" and a
        // single comparison checks both.
        Warnings.push_back(std::to_string(event) + ":" + OrvTesting::Utf8(text));
    }

    std::vector<int> Progress;
    std::vector<std::string> Warnings;
};

// The weights 1 and 3 add up to 4, so stage 1 covers 0 to 25 percent and stage 2 covers 25 to 100.
// Half of stage 1 is 12.5, which is reported as 13; a third of stage 2 is 25 + 75 / 3 = 50.
TEST(ExportCallback, WeightedStages)
{
    Orv::CPtr<CCallbackDouble> client(new CCallbackDouble);
    Export::CExportCallback callback(client);
    callback.AddStage(1, 1);
    callback.AddStage(2, 3);
    callback.ReportPercentage(1, 1, 2);
    callback.ReportPercentage(1, 2, 2);
    callback.ReportPercentage(2, 1, 3);
    callback.ReportPercentage(2, 3, 3);
    // Repeating the same position is accepted and reaches the client again, hence the two entries
    // of 100.
    callback.ReportPercentage(2, 3, 3);
    EXPECT_EQ(client->Progress, (std::vector<int>{13, 25, 50, 100, 100}));
    // Two of three parts of stage 2 would be 75 after 100 was reported, and a stage report may not
    // move progress back.
    ORV_EXPECT_INTERNAL_ERROR(callback.ReportPercentage(2, 2, 3));
    // Stage 9 was never added; the next two lines refuse a stage number that is already taken and
    // a weight of zero.
    ORV_EXPECT_INTERNAL_ERROR(callback.ReportPercentage(9, 1, 3));
    ORV_EXPECT_INTERNAL_ERROR(callback.AddStage(1, 1));
    ORV_EXPECT_INTERNAL_ERROR(callback.AddStage(3, 0));
    // A part count of zero fails with a check error of its own kind, not with the internal error
    // of the lines above.
    ORV_EXPECT_CHECK(callback.ReportPercentage(1, 1, 0), Orv::ERR_DIVIDE_ZERO);
}

// The four-argument form maps a zero-based index onto a range by Start + (End - Start) * (Index +
// 1) / Count, rounded. For 20 to 60 with index 0 of 3 this is 20 + 13.3, so 33. The range may also
// run downwards: 100 to 0 with index 0 of 4 gives 75.
TEST(ExportCallback, RangesAndWarnings)
{
    Orv::CPtr<CCallbackDouble> client(new CCallbackDouble);
    Export::CExportCallback callback(client);
    const struct
    {
        int Start, End, Index, Count, Reported;
    } cases[] = {
        {20, 60, 0, 3, 33}, {20, 60, 1, 3, 47}, {20, 60, 2, 3, 60}, {0, 100, 0, 8, 13}, {100, 0, 0, 4, 75}};
    for (auto c : cases)
    {
        // Progress falls from 60 to 13 between two cases and no error comes: the rule against
        // going back that the stages follow does not bind explicit ranges.
        callback.ReportPercentage(c.Start, c.End, c.Index, c.Count);
        EXPECT_EQ(client->Progress.back(), c.Reported) << c.Start << " " << c.End << " " << c.Index;
    }
    ORV_EXPECT_INTERNAL_ERROR(callback.ReportPercentage(101));
    ORV_EXPECT_INTERNAL_ERROR(callback.ReportPercentage(-1));
    // The index must stay below the count, so 3 of 3 is refused.
    ORV_EXPECT_INTERNAL_ERROR(callback.ReportPercentage(0, 100, 3, 3));
    callback.ReportWarning(5, L"x");
    // The same event with the same text is passed on once; the next line shows that another event
    // with equal text still gets through.
    callback.ReportWarning(5, L"x");
    callback.ReportWarning(6, L"x");
    EXPECT_EQ(client->Warnings, (std::vector<std::string>{"5:x", "6:x"}));

    // Without a client, progress and warnings go nowhere, but the arguments are still checked. The
    // last call fails because parts of a stage count from 1, unlike the zero-based index of a
    // range.
    Export::CExportCallback silent(nullptr);
    silent.AddStage(1, 2);
    silent.ReportPercentage(1, 1, 2);
    silent.ReportWarning(5, L"x");
    ORV_EXPECT_INTERNAL_ERROR(silent.ReportPercentage(1, 0, 2));
}

// Pages with identifiers; the supplier logs what it is asked.
class CPageDataSupplierDouble : public Export::IPageDataSupplier
{
public:
    Export::IPageData* GetPageData(unsigned) override { return nullptr; }
    Orv::CPtr<Orv::IObject> GetImportantRects(unsigned) override { return nullptr; }
    void GetPageIds(Orv::CArray<unsigned>& ids) override
    {
        for (unsigned id : All)
            ids.Add(id);
    }
    void GetExportPageIds(Orv::CHashTable<unsigned>& ids) override
    {
        for (unsigned id : Selected)
            ids.Add(id);
    }
    void LoadPage(unsigned id) override { Log.push_back("load " + std::to_string(id)); }
    void UnloadPage(unsigned id) override { Log.push_back("unload " + std::to_string(id)); }

    std::vector<unsigned> All;
    std::vector<unsigned> Selected;
    std::vector<std::string> Log;
};

// Copies the indexes into a standard vector, which gtest can compare and print.
std::vector<int> loaded(const Export::CExportData& data)
{
    Orv::CArray<int> indexes;
    data.GetLoadedPages(indexes);
    return std::vector<int>(indexes.begin(), indexes.end());
}

// Indexes count the selected pages in the order of the full list, not in the order of the
// selection. All is 7, 3, 9 and the selection is 9, 7, so page 7 gets index 0 and page 9 gets
// index 1.
TEST(ExportData, IndexesFollowTheSupplierList)
{
    Orv::CPtr<CPageDataSupplierDouble> supplier(new CPageDataSupplierDouble);
    supplier->All = {7, 3, 9};
    supplier->Selected = {9, 7};
    Export::CExportData data(supplier.Get(), nullptr);
    EXPECT_EQ(data.GetPagesCount(), 2);
    EXPECT_EQ(data.GetPageIdByIndex(0), 7u);
    EXPECT_EQ(data.GetPageIdByIndex(1), 9u);
    // Page 3 is known but not selected, so the lookup by identifier returns -1, whereas an index
    // out of range is an internal error.
    EXPECT_EQ(data.GetPageIndexById(3), -1);
    EXPECT_EQ(data.GetPageIndexById(9), 1);
    ORV_EXPECT_INTERNAL_ERROR(data.GetPageIdByIndex(2));
    ORV_EXPECT_INTERNAL_ERROR(data.GetPageByIndex(0)); // document variant only

    // Page 4 is missing from the full list, and a selection that names such a page makes the
    // constructor fail.
    supplier->Selected = {9, 4};
    ORV_EXPECT_INTERNAL_ERROR(Export::CExportData(supplier.Get(), nullptr));
}

class COutlineContext : public Export::IPdfOutlineExtractor
{
};

class CBothExtractorsContext : public Export::IPdfOutlineExtractor, public Export::IPdfEmbeddedFileExtractor
{
};

class CPlainContext : public virtual Orv::IObject
{
};

// The extractors are not passed separately: the export data finds them by the interfaces the
// context object implements and gives null for those it lacks, also when there is no context.
TEST(ExportData, TheContextGivesTheExtractorsItImplements)
{
    Orv::CPtr<CPageDataSupplierDouble> supplier(new CPageDataSupplierDouble);
    Export::CExportData bare(supplier.Get(), nullptr);
    EXPECT_EQ(bare.PdfOutlineExtractor(), nullptr);
    EXPECT_EQ(bare.PdfEmbeddedFileExtractor(), nullptr);

    Orv::CPtr<COutlineContext> outline(new COutlineContext);
    Export::CExportData outlineOnly(supplier.Get(), outline.Get());
    EXPECT_EQ(outlineOnly.PdfOutlineExtractor(), outline.Get());
    EXPECT_EQ(outlineOnly.PdfEmbeddedFileExtractor(), nullptr);

    Orv::CPtr<CBothExtractorsContext> both(new CBothExtractorsContext);
    Export::CExportData full(supplier.Get(), both.Get());
    // The two interfaces are separate bases of one object and can have different addresses, so
    // each result is compared with the matching base.
    EXPECT_EQ(full.PdfOutlineExtractor(), static_cast<Export::IPdfOutlineExtractor*>(both.Get()));
    EXPECT_EQ(full.PdfEmbeddedFileExtractor(), static_cast<Export::IPdfEmbeddedFileExtractor*>(both.Get()));

    Orv::CPtr<CPlainContext> plain(new CPlainContext);
    Export::CExportData neither(supplier.Get(), plain.Get());
    EXPECT_EQ(neither.PdfOutlineExtractor(), nullptr);
    EXPECT_EQ(neither.PdfEmbeddedFileExtractor(), nullptr);
}

// An engine document: pages, a structured document that loads them, and its creator.
class CPageDouble : public Export::IPage
{
public:
    explicit CPageDouble(unsigned id) : Id(id) {}
    unsigned GetPageId() const override { return Id; }
    bool IsLoaded() const override { return Loaded; }
    bool IsHeld() const override { return Held; }
    // Held is the opposite of released, so SetReleased(false) marks the page as held.
    void SetReleased(bool released) override { Held = !released; }
    Orv::IObject* GetTextStorage() override { return nullptr; }
    Export::IPageData* GetPageData() override { return nullptr; }

    unsigned Id;
    bool Loaded = false;
    bool Held = false;
};

// Sets records only what goes through the setter. A test that assigns Mode directly plays an
// outside change and leaves no entry.
class CFontSettingsDouble : public Export::IFontMatchingSettings
{
public:
    int GetFontMatchingMode() override { return Mode; }
    void SetFontMatchingMode(int mode) override
    {
        Mode = mode;
        Sets.push_back(mode);
    }
    int Mode = 0;
    std::vector<int> Sets;
};

// One object plays both the document and its page collection, so mode, load, unload and release
// calls land in a single log and their order can be checked.
class CStructuredDocumentDouble : public Export::IStructuredDocument, public Export::IPageCollection
{
public:
    void SetMode(int mode) override { Calls.push_back("mode " + std::to_string(mode)); }
    Export::IPageCollection* GetPages() override { return this; }
    Export::IFontMatchingSettings* GetFontMatchingSettings() override { return Settings; }
    bool LoadPage(Export::IPage* page) override
    {
        // The cast holds because the pages handed in come from this object's own GetPage, which
        // gives out nothing but CPageDouble.
        static_cast<CPageDouble*>(page)->Loaded = true;
        Calls.push_back("load " + std::to_string(page->GetPageId()));
        return true;
    }
    void UnloadPage(Export::IPage* page) override
    {
        static_cast<CPageDouble*>(page)->Loaded = false;
        Calls.push_back("unload " + std::to_string(page->GetPageId()));
    }
    void PagesReleased() override { Calls.push_back("released"); }
    void ReleaseFinished() override { Calls.push_back("finished"); }
    Export::IPage* GetPage(unsigned id) override
    {
        for (auto& p : Pages)
            if (p->Id == id)
                return p;
        return nullptr;
    }

    std::vector<Orv::CPtr<CPageDouble>> Pages;
    std::vector<std::string> Calls;
    Orv::CPtr<CFontSettingsDouble> Settings{new CFontSettingsDouble};
};

// Points at the document created last and does not own it. Read it only while the export data that
// caused its creation is alive, and before another one is constructed.
CStructuredDocumentDouble* lastDocument = nullptr;

class CCreatorDouble : public Export::IDocumentStructureCreator
{
public:
    Orv::CPtr<Export::IStructuredDocument> CreateDocument(Export::IDocumentSupplier*) override
    {
        Orv::CPtr<CStructuredDocumentDouble> document(new CStructuredDocumentDouble);
        // These identifiers must match the ones CDocumentSupplierDouble lists, since pages are
        // looked up here by the identifiers given there.
        for (unsigned id : {10u, 11u, 12u})
            document->Pages.push_back(Orv::CPtr<CPageDouble>(new CPageDouble(id)));
        lastDocument = document;
        return Orv::CPtr<Export::IStructuredDocument>(document.Get());
    }
    Orv::CPtr<Export::IStructuredDocument> CreateAlternateDocument(Export::IDocumentSupplier* s) override
    {
        return CreateDocument(s);
    }
};

// The tests never hand a creator to the export data; it is reached through this registered name.
// At namespace scope the registration is done before the first test runs.
const Orv::CClassRegistrar<CCreatorDouble> creatorRegistrar(L"Text.DocumentStructureCreator");

class CDocumentSupplierDouble : public Export::IDocumentSupplier
{
public:
    bool IsAlternate() override { return false; }
    Export::IStyleStorageSource* GetStyleStorageSource() override { return nullptr; }
    Export::IStyleStorageSource* GetAlternateStyleStorageSource() override { return nullptr; }
    void GetPageIds(Orv::CArray<unsigned>& ids) override
    {
        for (unsigned id : {10u, 11u, 12u})
            ids.Add(id);
    }
    void GetExportPageIds(Orv::CHashTable<unsigned>& ids) override
    {
        for (unsigned id : {10u, 11u, 12u})
            ids.Add(id);
    }
};

// Pages 0, 1, 2 each held and released in turn under a limit of 2; the table gives the rule, the keep
// preferences and what stays loaded.
TEST(ExportData, EvictionRules)
{
    const struct
    {
        Export::CExportData::TPageCachingStrategy Strategy;
        bool Keep[3];
        std::vector<int> Loaded;
    } cases[] = {
        {Export::CExportData::PCS_EvictLeastRecent, {false, false, false}, {1, 2}},
        {Export::CExportData::PCS_EvictMostRecent, {false, false, false}, {0, 2}},
        {Export::CExportData::PCS_EvictLeastRecent, {true, false, false}, {0, 2}},
        {Export::CExportData::PCS_EvictMostRecent, {false, true, false}, {1, 2}},
    };
    for (const auto& c : cases)
    {
        Orv::CPtr<CDocumentSupplierDouble> supplier(new CDocumentSupplierDouble);
        Export::CExportData data(supplier.Get(), nullptr, c.Strategy, 2);
        // The holder dies at the end of each pass, so a page is already released, and may be
        // evicted, when the next one is loaded.
        for (int i = 0; i < 3; ++i)
            Export::CLoadedPageHolder holder(data, i, false, c.Keep[i]);
        EXPECT_EQ(loaded(data), c.Loaded) << c.Strategy << c.Keep[0] << c.Keep[1];
        // Counts loads, not pages in memory, so eviction does not lower it.
        EXPECT_EQ(data.GetPageLoadsCount(), 3);
        data.ReleaseAllPages();
        // Releasing everything ends with the notice that the pages are released and then the
        // finishing call, while the mode is set before any page is loaded.
        EXPECT_EQ(lastDocument->Calls.back(), "finished");
        EXPECT_EQ(lastDocument->Calls[lastDocument->Calls.size() - 2], "released");
        EXPECT_EQ(lastDocument->Calls.front(), "mode 2");
    }
}

TEST(ExportData, SharedHoldersLoadOnceAndLimitZeroUnloadsAtOnce)
{
    Orv::CPtr<CDocumentSupplierDouble> supplier(new CDocumentSupplierDouble);
    Export::CExportData data(supplier.Get(), nullptr, Export::CExportData::PCS_EvictLeastRecent, 1);
    {
        Export::CLoadedPageHolder a(data, 1, false, false);
        // Takes the same page by pointer instead of by index. The page is already loaded through
        // the first holder, so no second load is counted.
        Export::CLoadedPageHolder b(data, data.GetPageByIndex(1), false, false);
        EXPECT_EQ(data.GetPageLoadsCount(), 1);
    }
    // With both holders gone the page stays loaded, as one page fits the limit of 1; only
    // ReleaseAllPages removes it.
    EXPECT_EQ(loaded(data), std::vector<int>{1});
    data.ReleaseAllPages();
    EXPECT_TRUE(loaded(data).empty());

    Orv::CPtr<CPageDataSupplierDouble> pages(new CPageDataSupplierDouble);
    pages->All = {1, 2};
    pages->Selected = {1, 2};
    // Built on a page data supplier and without a limit, this data caches nothing: page 1 is
    // unloaded as soon as its holder ends.
    Export::CExportData direct(pages.Get(), nullptr);
    {
        Export::CLoadedPageHolder holder(direct, 0, false, false);
    }
    EXPECT_EQ(pages->Log, (std::vector<std::string>{"load 1", "unload 1"}));
    EXPECT_TRUE(loaded(direct).empty());

    std::vector<std::string> trace;
    // The sink refers to the local trace vector, so the previous one must be back before the test
    // returns.
    const Orv::TTraceSink previous =
        Orv::SetTraceSink([&](const Orv::CUnicodeString& text) { trace.push_back(OrvTesting::Utf8(text)); });
    direct.ReleaseAllPages();
    Orv::SetTraceSink(previous);
    // Both numbers are padded to three places. The first is 0 although page 1 was loaded above
    // through the supplier; the second is the number of selected pages.
    EXPECT_EQ(trace, std::vector<std::string>{"\r\n########### pageLoadsCount =   0 of   2\r\n\r\n"});
}

// The switcher remembers the mode found at construction, and each Switch exchanges it with the
// current one. Its destructor puts back the mode that was in force before the first switch.
TEST(FontMatchingModeSwitcher, SwitchesAndRestores)
{
    Orv::CPtr<CDocumentSupplierDouble> supplier(new CDocumentSupplierDouble);
    Export::CExportData data(supplier.Get(), nullptr, Export::CExportData::PCS_EvictLeastRecent, 2);
    CFontSettingsDouble& settings = *lastDocument->Settings;
    {
        ExportUtils::CFontMatchingModeSwitcher untouched(data);
        // The mode has not changed since construction, so neither the switch nor the destructor
        // calls the setter.
        untouched.Switch();
    }
    EXPECT_TRUE(settings.Sets.empty());
    settings.Mode = 1; // A
    {
        ExportUtils::CFontMatchingModeSwitcher switcher(data);
        settings.Mode = 2; // B
        switcher.Switch();
        EXPECT_EQ(settings.Mode, 1);
        switcher.Switch();
        EXPECT_EQ(settings.Mode, 2);
        // The third switch leaves mode 1 in force, so the destructor adds the final 2. The log
        // therefore has four entries for three switches.
        switcher.Switch();
    }
    EXPECT_EQ(settings.Sets, (std::vector<int>{1, 2, 1, 2}));
}

} // namespace
