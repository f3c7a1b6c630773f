#pragma once

// ICU is loaded at its first use rather than with every program that loads this library. Its names carry
// its major version, as its headers rename them: GLOSSAN_ICU("uc", u_isalpha) is the function of
// libicuuc.so.N under the name the headers give u_isalpha.

#include "Orv/SharedLibrary.h"

#include <unicode/uvernum.h>

#define GLOSSAN_TEXT(x) #x
#define GLOSSAN_NAME(x) GLOSSAN_TEXT(x)
#define GLOSSAN_ICU(library, function)                                                                       \
    Orv::GetSharedLibraryFunction<decltype(&function)>(                                                      \
        "libicu" library ".so." GLOSSAN_NAME(U_ICU_VERSION_MAJOR_NUM), GLOSSAN_NAME(function))
