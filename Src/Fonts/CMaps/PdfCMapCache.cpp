#include "PdfCMapCache.h"

#include "ClassRegistration.h"
#include "PdfCMap.h"
#include "PdfErrors.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

PAGEWRIGHT_REGISTER_SINGLETON(CPdfCMapCache, L"Pagewright.IPdfCMapCreator");

Orv::CPtr<const IPdfCMap> CPdfCMapCache::GetCMap(const Orv::CString& name) const
{
    // The cache and its CMaps live on the process heap, whatever manager the caller has made current.
    Orv::CMemoryManagerSwitcher heap(nullptr);
    const std::string key(name.GetView());
    if (const auto found = m_cmaps.find(key); found != m_cmaps.end())
        return found->second;
    if (!m_building.insert(key).second)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_CMAP_CORRUPTED, name.CreateUnicodeString(0));
    Orv::CPtr<const IPdfCMap> cmap;
    try
    {
        cmap = new CPdfCMap(name, this, false);
    }
    catch (...)
    {
        m_building.erase(key);
        throw;
    }
    m_building.erase(key);
    m_cmaps.emplace(key, cmap);
    return cmap;
}

} // namespace Pagewright
