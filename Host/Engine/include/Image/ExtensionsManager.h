#pragma once

#include "Orv/Api.h"
#include "Orv/Object.h"

namespace Image
{

// The image module's extensions. A module that uses the image library initialises them once.
class ORV_INTERFACE IExtensionsManager : public virtual Orv::IObject
{
public:
    virtual void InitializeExtensions() = 0;
    ~IExtensionsManager() override = default;
};

} // namespace Image
