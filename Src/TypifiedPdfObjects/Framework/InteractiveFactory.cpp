#include "InteractiveFactory.h"

namespace Pagewright
{

namespace
{
IInteractiveFactory* installed = nullptr;
}

IInteractiveFactory& IInteractiveFactory::Get()
{
    if (installed == nullptr)
        ORV_INTERNAL_ERROR();
    return *installed;
}

void IInteractiveFactory::Install(IInteractiveFactory* factory)
{
    installed = factory;
}

} // namespace Pagewright
