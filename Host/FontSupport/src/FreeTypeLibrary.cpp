#include "FreeTypeLibrary.h"

#include "Orv/Exceptions.h"

namespace Fonts
{

CFreeTypeLibrary& FreeTypeLibrary()
{
    // Never destroyed: font files may outlive every static of this module.
    static CFreeTypeLibrary* instance = []
    {
        auto* l = new CFreeTypeLibrary;
        if (FT_Init_FreeType(&l->Library) != 0)
            ORV_INTERNAL_ERROR();
        return l;
    }();
    return *instance;
}

} // namespace Fonts
