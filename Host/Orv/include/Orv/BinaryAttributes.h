#pragma once

// The interface of objects with one attribute word. Used by engine parameter objects and page-content items.

#include "Orv/Api.h"
#include "Orv/Object.h"

// An object with one 32-bit attribute word: engine parameter objects and page-content items.
class ORV_INTERFACE IBinaryAttributes : public virtual Orv::IObject
{
public:
    virtual unsigned int GetAllAttributes() const = 0;
    // The word becomes (word AND NOT mask) OR value, so bits of value outside the mask are set too.
    virtual void ChangeAttributes(unsigned int mask, unsigned int value) = 0;
    ~IBinaryAttributes() override = default;
};
