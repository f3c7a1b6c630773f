#pragma once

#include "IPageObject.h"

namespace Pagewright
{

// /PageMode.
enum TPageMode : int
{
    PageModeUseNone = 0,
    PageModeUseOutlines = 1,
    PageModeUseThumbs = 2,
    PageModeFullScreen = 3,
    PageModeUseOC = 4,
    PageModeUseAttachments = 5,
};

// The document catalog, the dictionary the trailer's /Root names.
class ORV_INTERFACE ICatalogObject : public IPdfTypifiedObject
{
public:
    // The page-tree root that /Pages references, or null (a direct dictionary is not found here).
    virtual IPagesObject* GetPages() = 0;
    // As GetPages; without one, a new node object (/Type /Pages) becomes /Pages. A direct dictionary
    // under /Pages moves into the new object with its kids.
    virtual IPagesObject& GetOrCreatePages() = 0;
    virtual void SetPages(IPagesObject& pages) = 0;
    // UseNone for an absent or unknown /PageMode.
    virtual TPageMode GetPageMode() const = 0;
    virtual void SetPageMode(TPageMode mode) = 0;
    ~ICatalogObject() override = default;
};

} // namespace Pagewright
