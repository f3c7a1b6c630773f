/*
 * Carries the longer parts of the catalog wrapper: its key and page mode tables, the building of
 * its child wrappers, and the handling of metadata and output intents. Wrappers of output intents
 * live in the document's wrapper cache, so removing an intent has to clear the cache as well as
 * the array. The form and the permissions are fetched from the cache's interactive factory, with
 * the catalog passed along as their owner.
 */
#include "CatalogObjectImpl.h"

#include "TypifiedObjectsContainer.h"

namespace Pagewright
{

// Pairs each page mode with its PDF name for conversion in both directions. The row with the null
// name ends the table, so new modes must go before it.
const CEnumToStringItem CCatalogObjectImpl::pageModeToNames[] = {
    {PageModeUseNone, "UseNone"},
    {PageModeUseOutlines, "UseOutlines"},
    {PageModeUseThumbs, "UseThumbs"},
    {PageModeFullScreen, "FullScreen"},
    {PageModeUseOC, "UseOC"},
    {PageModeUseAttachments, "UseAttachments"},
    {0, nullptr},
};

// The last column is true for /Type and /Pages, the two entries PDF requires in a catalog. The
// middle one is the version that goes with the key, such as 1.5 for /OCProperties.
const CKeyTable& CCatalogObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::Version, PdfVersion14, false},
        {&PdfNames::Extensions, PdfVersion10, false},
        {&PdfNames::Pages, PdfVersion10, true},
        {&PdfNames::PageLabels, PdfVersion13, false},
        {&PdfNames::Names, PdfVersion12, false},
        {&PdfNames::Dests, PdfVersion11, false},
        {&PdfNames::ViewerPreferences, PdfVersion12, false},
        {&PdfNames::PageLayout, PdfVersion10, false},
        {&PdfNames::PageMode, PdfVersion10, false},
        {&PdfNames::Outlines, PdfVersion10, false},
        {&PdfNames::Threads, PdfVersion11, false},
        {&PdfNames::OpenAction, PdfVersion11, false},
        {&PdfNames::AA, PdfVersion14, false},
        {&PdfNames::URI, PdfVersion11, false},
        {&PdfNames::AcroForm, PdfVersion12, false},
        {&PdfNames::Metadata, PdfVersion14, false},
        {&PdfNames::StructTreeRoot, PdfVersion13, false},
        {&PdfNames::MarkInfo, PdfVersion14, false},
        {&PdfNames::Lang, PdfVersion14, false},
        {&PdfNames::SpiderInfo, PdfVersion13, false},
        {&PdfNames::OutputIntents, PdfVersion14, false},
        {&PdfNames::PieceInfo, PdfVersion14, false},
        {&PdfNames::OCProperties, PdfVersion15, false},
        {&PdfNames::Perms, PdfVersion15, false},
        {&PdfNames::Legal, PdfVersion15, false},
        {&PdfNames::Requirements, PdfVersion17, false},
        {&PdfNames::Collection, PdfVersion17, false},
        {&PdfNames::NeedsRendering, PdfVersion17, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CCatalogObjectImpl::BuildTypifiedChildren()
{
    // The results are ignored because the getters are called for their effect: each child that is
    // present gets its wrapper.
    GetPages();
    GetMetadata();
    for (int i = 0; i < GetOutputIntentsCount(); ++i)
        GetOutputIntentsItem(i);
    GetOutlineRoot();
}

void CCatalogObjectImpl::SetMetadata(IMetadataObject* metadata)
{
    // Null is a valid argument and means that the catalog shall have no metadata.
    if (metadata == nullptr)
        RemoveMetadata();
    else
        TMetadata::Set(*this, *metadata);
}

IOutputIntentsDict* CCatalogObjectImpl::GetOutputIntentsItem(int index)
{
    // An index without a dictionary behind it gives null instead of an error.
    CPdfDictionary* dict = GetArrayDict(PdfNames::OutputIntents, index);
    return dict != nullptr ? &GetTypifiedDict<COutputIntentsDictImpl>(dict, false) : nullptr;
}

void CCatalogObjectImpl::RemoveOutputIntentsItem(int index)
{
    // Direct entries (as AddOutputIntentsItem makes them) go as well as references.
    if (CPdfDictionary* dict = GetArrayDict(PdfNames::OutputIntents, index))
        Container().DeleteItem(dict);
    // The array entry goes last, because the lookup above depends on the index. With entries 0, 1
    // and 2, removing 1 first would put the old entry 2 at that index, and the wrong wrapper would
    // be dropped.
    RemoveArrayItem(PdfNames::OutputIntents, index);
}

Orv::CPtr<IPdfTypifiedObject> CCatalogObjectImpl::CreateCopy()
{
    ORV_INTERNAL_ERROR();
}

IPagesObject& CCatalogObjectImpl::SetPages(CPdfObject& object)
{
    SetRef(PdfNames::Pages, object);
    // An object that already has a page-tree wrapper keeps it; otherwise one is made here.
    return GetOrCreateTypifiedObject<CPagesObjectImpl>(&object);
}

IAcroForm* CCatalogObjectImpl::GetAcroForm()
{
    // The factory supplies the wrapper, so the catalog deals with the form through its interface
    // and needs no child slot for it.
    return Container().GetInteractiveFactory().GetAcroForm(*this);
}

IAcroForm& CCatalogObjectImpl::GetOrCreateAcroForm()
{
    return Container().GetInteractiveFactory().GetOrCreateAcroForm(*this);
}

IPerms* CCatalogObjectImpl::GetPerms()
{
    return Container().GetInteractiveFactory().GetPermissions(*this);
}

} // namespace Pagewright
