#pragma once

#include "IFontsManager.h"
#include "IPdfRenderingUniscribe.h"
#include "ShapingFonts.h"

#include "Fonts/FontFactory.h"
#include "Orv/Registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace ShapingTesting
{

using ShapingFonts::CFontsManager;
using ShapingFonts::CFormatting;
using ShapingFonts::CPhysicalFont;

// A font file whose record and metrics the test sets.
class CFakeFontFile final : public Fonts::IFontFile
{
public:
    Fonts::CFontParams Params;
    Fonts::CGlyphMetrics Metrics;

    Orv::CString GetName() const override { return "Fake"; }
    Orv::CUnicodeString GetDisplayName(int) const override { return L"Fake"; }
    void GetFontParams(Fonts::CFontParams& params) const override { params = Params; }
    int GetStyle() const override { return 0; }
    int GetKind() const override { return 0; }
    int GetGlyphIndex(wchar_t c, bool vertical) const override { return int(c) + (vertical ? 1000 : 0); }
    void GetGlyphMetrics(int, Fonts::CGlyphMetrics& metrics) const override { metrics = Metrics; }
    bool CanBeEmbedded() const override { return true; }
    Orv::CPtr<Fonts::IFontData> GetFontData() const override { return nullptr; }
    Orv::CUnicodeString GetFileName() const override { return {}; }
    int GetFaceIndex() const override { return 0; }
};

template <class T>
Orv::CPtr<T> Create(const wchar_t* name)
{
    Orv::CPtr<T> object = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    EXPECT_TRUE(object != nullptr) << "no class with the interface is registered under that name";
    return object;
}

// The service over a manager of the system's fonts. The static library gives the service's registration
// only with the class, which this support names.
struct CShaping
{
    Orv::CPtr<CFontsManager> Manager;
    Orv::CPtr<Pagewright::IPdfRenderingUniscribe> Service;

    CShaping();
};

} // namespace ShapingTesting
