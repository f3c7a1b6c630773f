#pragma once

// The engine's glyph-name service.

#include "AdobeSupport/PostscriptNames.h"

namespace AdobeSupport
{

class CPostscriptNames : public IPostscriptNames, public Fonts::IPostscriptNames
{
public:
    wchar_t GetUnicode(const Orv::CString& name) const override;
    Orv::CString GetName(wchar_t character) const override;
    std::uint32_t NameToUnicode(const Orv::CString& name) const override;
};

// The same service under its second registered name (a class of its own, so that each name has its type).
class CFontPostscriptNames : public CPostscriptNames
{
};

} // namespace AdobeSupport
