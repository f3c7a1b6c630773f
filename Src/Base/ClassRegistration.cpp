#include "ClassRegistration.h"

// The bounds of the library's class table, which the linker places around the section's entries.
extern "C" const ::Orv::CClassRecord* const __start_pagewright_classes[]
    __attribute__((visibility("hidden")));
extern "C" const ::Orv::CClassRecord* const __stop_pagewright_classes[] __attribute__((visibility("hidden")));
// The section exists, empty, in a link without registered classes too (this layer linked alone).
__asm__(".section pagewright_classes,\"aw\",@progbits\n.previous");

namespace Pagewright::Detail
{

constinit const char ClassTableAnchor = 0;

namespace
{

// Hands the registry the whole table at load, and takes it back at unload.
class CClassTableRegistrar
{
public:
    CClassTableRegistrar() { Orv::RegisterClassTable(__start_pagewright_classes, __stop_pagewright_classes); }
    ~CClassTableRegistrar()
    {
        Orv::UnregisterClassTable(__start_pagewright_classes, __stop_pagewright_classes);
    }
    CClassTableRegistrar(const CClassTableRegistrar&) = delete;
    CClassTableRegistrar& operator=(const CClassTableRegistrar&) = delete;
};

const CClassTableRegistrar classTable __attribute__((init_priority(PAGEWRIGHT_INIT_REGISTRARS)));

} // namespace

} // namespace Pagewright::Detail
