#include "ProductInfo.h"

#include "Orv/Exceptions.h"

#include <cstdio>

#ifndef PAGEWRIGHT_PRODUCT_NAME
#define PAGEWRIGHT_PRODUCT_NAME "Pagewright"
#endif
#ifndef PAGEWRIGHT_PRODUCT_VERSION
#define PAGEWRIGHT_PRODUCT_VERSION "0.0.0.0"
#endif

Orv::CUnicodeString GetCurrentProductName()
{
    return Orv::CString(PAGEWRIGHT_PRODUCT_NAME).CreateUnicodeString(65001);
}

Orv::CVersion GetCurrentProductVersion()
{
    Orv::CVersion version{{0, 0, 0, 0}};
    Orv::CVersion read;
    char end = 0;
    if (std::sscanf(PAGEWRIGHT_PRODUCT_VERSION, "%d.%d.%d.%d%c", &read.Parts[0], &read.Parts[1],
                    &read.Parts[2], &read.Parts[3], &end) == 4 &&
        read.IsValid())
        version = read;
    return version;
}

Orv::CUnicodeString GetCurrentProductVersionText()
{
    return Orv::CString(PAGEWRIGHT_PRODUCT_VERSION).CreateUnicodeString(65001);
}

Orv::CUnicodeString GetPrivateBuildDescription()
{
    ORV_INTERNAL_ERROR();
}
