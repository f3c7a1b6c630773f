#pragma once

// The image module's extensions, set up once by a program that uses the image streams. Used by the platform's
// start-up.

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
