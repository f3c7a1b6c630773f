/*
 * Finds fonts through a factory created by its registered name and hands them out by index. The
 * manager keeps m_families parallel to m_fonts: both grow together and nothing is removed, so an
 * index it returned stays valid.
 */
#include "ShapingFonts.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

namespace ShapingFonts
{

Orv::CPtr<Fonts::IFontFactory> SystemFontFactory()
{
    return Orv::DynamicPtrCast<Fonts::IFontFactory>(Orv::DoCreateObject(L"FontSupport.SystemFontFactory"));
}

Orv::CPtr<Fonts::IFontFile> SystemFont(const wchar_t* family, int style)
{
    const Orv::CPtr<Fonts::IFontFactory> factory = SystemFontFactory();
    Pagewright::CFontParams request;
    request.FamilyName = family;
    return factory ? factory->CreateFontFile(request, style, 2) : nullptr;
}

int CFontsManager::CreatePhysicalFontDescriptor(const Pagewright::CFontParams& request)
{
    ++Requests;
    // Only the family name is compared, so the first request's style decides the file that later
    // requests for that family share.
    for (size_t i = 0; i < m_families.size(); ++i)
        if (m_families[i] == request.FamilyName)
            return int(i);
    Orv::CPtr<Fonts::IFontFile> file = m_fixed;
    // A font given to SetFont wins over the factory. Bold and italic together give style 1 | 2 =
    // 3.
    if (!file)
        file = m_factory->CreateFontFile(request, (request.Bold ? 1 : 0) | (request.Italic ? 2 : 0), 2);
    if (!file)
        ORV_INTERNAL_ERROR();
    m_fonts.push_back(Orv::CPtr<CPhysicalFont>(new CPhysicalFont(file)));
    m_families.push_back(request.FamilyName);
    return int(m_fonts.size()) - 1;
}

Pagewright::IPhysicalFontDescriptor* CFontsManager::GetPhysicalFontDescriptor(int index) const
{
    return m_fonts.at(size_t(index)).Get();
}

} // namespace ShapingFonts
