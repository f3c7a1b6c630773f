#pragma once

// The engine's image extensions manager.

#include "Image/ExtensionsManager.h"

namespace Image
{

// The stand-in has no extensions to set up.
class CExtensionsManager final : public IExtensionsManager
{
public:
    void InitializeExtensions() override {}
};

} // namespace Image
