/*
 * Builds the shaping service over the system's fonts and initialises it, so tests can use it at
 * once.
 */
#include "ShapingTestSupport.h"

#include "RenderingUniscribe.h"

namespace ShapingTesting
{

CShaping::CShaping()
    : Manager(new CFontsManager(Create<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory"))),
      Service(new Pagewright::CRenderingUniscribe)
{
    Service->Init(Manager.Get(), Pagewright::FontsEmbeddedSubset);
}

} // namespace ShapingTesting
