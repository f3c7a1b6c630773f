#pragma once

#include "FontParams.h"
#include "Fonts/FontFactory.h"
#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FontSupportTesting
{

using TBytes = std::vector<unsigned char>;

// An object created by its registered name and cast to the interface, as clients create them.
template <class T>
Orv::CPtr<T> Create(const wchar_t* name)
{
    Orv::CPtr<T> object = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    EXPECT_TRUE(object != nullptr) << "no class with the interface is registered under that name";
    return object;
}

// The system's face of the family through the font factory, null when the family is not installed.
Orv::CPtr<Fonts::IFontFile> FindFont(const wchar_t* family, int style = 0);

// The package that the bootstrap installs for a test family.
std::string PackageOf(const std::string& family);

TBytes ReadFile(const std::string& path);
TBytes ReadTable(const Fonts::IFontFile& font, uint32_t tag);

} // namespace FontSupportTesting

// Skips the test with the package to install when the family is missing.
#define FONT_OR_SKIP(variable, family, style)                                                                \
    const Orv::CPtr<Fonts::IFontFile> variable = ::FontSupportTesting::FindFont(family, style);              \
    if (!variable)                                                                                           \
    GTEST_SKIP() << "font family missing; install "                                                          \
                 << ::FontSupportTesting::PackageOf(Orv::CString(Orv::CUnicodeString(family)).c_str())       \
                 << " (scripts/bootstrap)"
