#pragma once

// The process-wide cache of predefined CMaps, registered for the fonts to create.

#include "IPdfCMap.h"

#include "Orv/Memory.h"

#include <map>
#include <set>
#include <string>

namespace Pagewright
{

// The registered name of the predefined-CMap cache.
inline constexpr const wchar_t* PdfCMapCreatorClass = L"Pagewright.IPdfCMapCreator";

// Every predefined CMap loaded so far, by name, for the life of the process.
class CPdfCMapCache : public IPdfCMapCreator
{
public:
    Orv::CPtr<const IPdfCMap> GetCMap(const Orv::CString& name) const override;

private:
    mutable std::map<std::string, Orv::CPtr<const IPdfCMap>> m_cmaps;
    // The names being built: a usecmap chain that comes back to one of them is refused.
    mutable std::set<std::string> m_building;
};

} // namespace Pagewright
