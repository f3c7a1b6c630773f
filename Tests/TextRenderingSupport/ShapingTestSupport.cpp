#include "ShapingTestSupport.h"

#include "RenderingUniscribe.h"

#include "Orv/Exceptions.h"

namespace ShapingTesting
{

int CFontsManager::CreatePhysicalFontDescriptor(const Pagewright::CFontParams& request)
{
    ++Requests;
    for (size_t i = 0; i < m_families.size(); ++i)
        if (m_families[i] == request.FamilyName)
            return int(i);
    Orv::CPtr<Fonts::IFontFile> file = m_fixed;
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

CShaping::CShaping()
    : Manager(new CFontsManager(Create<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory"))),
      Service(new Pagewright::CRenderingUniscribe)
{
    Service->Init(Manager.Get(), Pagewright::FontsEmbeddedSubset);
}

} // namespace ShapingTesting
