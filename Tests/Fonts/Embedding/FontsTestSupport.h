/*
 * Lets tests drive Pagewright::CFontsManager without font files on disk and read back what it
 * asked for and produced. CManager creates the manager and hands it a fake factory, a fake creator
 * and a recording callback in its constructor. A test then adds families, passes a Request to the
 * manager and looks at the public vectors of the fakes. Those vectors are filled in call order and
 * never emptied here, so one CManager per scenario keeps the records apart.
 */
#pragma once

#include "FontsManager.h"

#include "Orv/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FontsTesting
{

// A font file whose record, name, kind and file the test sets; every character below U+F000 has the glyph
// of its own number, the vertical form 0xF000 above.
class CFakeFontFile final : public Fonts::IFontFile
{
public:
    explicit CFakeFontFile(const char* name = "Fake", int unitsPerEm = 1000) : Name(name)
    {
        Params.UnitsPerEm = unitsPerEm;
    }
    Orv::CString Name;
    Fonts::CFontParams Params;
    int Style = 0;
    int Kind = Fonts::FontKindTrueType;
    Orv::CUnicodeString File = L"/fonts/fake.ttf";

    Orv::CString GetName() const override { return Name; }
    Orv::CUnicodeString GetDisplayName(int) const override { return L"Fake"; }
    void GetFontParams(Fonts::CFontParams& params) const override { params = Params; }
    int GetStyle() const override { return Style; }
    int GetKind() const override { return Kind; }
    int GetGlyphIndex(wchar_t c, bool vertical) const override
    {
        // The vertical form applies from U+3000 up and adds 0xC000: U+3042 gives 0x3042, or 0xF042
        // when vertical. Below U+3000 the flag changes nothing, and from U+F000 up there is no
        // glyph, which is -1.
        return unsigned(c) < 0xF000 ? int(c) + (vertical && c >= 0x3000 ? 0xF000 - 0x3000 : 0) : -1;
    }
    void GetGlyphMetrics(int glyph, Fonts::CGlyphMetrics& metrics) const override
    {
        metrics = Fonts::CGlyphMetrics();
        metrics.UnitsPerEm = Params.UnitsPerEm;
        metrics.HorizontalAdvance = glyph * 2;
        metrics.VerticalAdvance = Params.UnitsPerEm;
    }
    // Read from Params at each call, so a test can forbid embedding by setting the flag after the
    // file was added.
    bool CanBeEmbedded() const override { return (Params.Flags & Fonts::FontNoEmbedding) == 0; }
    Orv::CPtr<Fonts::IFontData> GetFontData() const override { return nullptr; }
    Orv::CUnicodeString GetFileName() const override { return File; }
    int GetFaceIndex() const override { return 0; }
};

// Answers the font file set for a family, nothing for others, and counts the requests.
class CFakeFactory final : public Fonts::IFontFactory
{
public:
    Orv::CPtr<Fonts::IFontFile> CreateFontFile(const Pagewright::CFontParams& request, int style,
                                               int) const override
    {
        // Recorded before the search, so requests that find no family count too. The method is
        // const, hence the mutable vector.
        Requests.push_back(style);
        // The first entry with the family name wins; a second one added under the same name is
        // never returned.
        for (const auto& [family, file] : Files)
            if (family == request.FamilyName)
                return file;
        return nullptr;
    }
    std::vector<std::pair<Orv::CUnicodeString, Orv::CPtr<Fonts::IFontFile>>> Files;
    mutable std::vector<int> Requests;
};

class CFakeCreator final : public Pagewright::IFontsCreator
{
public:
    void AddPhysicalFont(Pagewright::IPhysicalFontDescriptor* font, bool subset) override
    {
        Embedded.push_back({font, subset});
    }
    // Names run F_0, F_1 and so on, so a test can predict them from the order of calls.
    Orv::CString GenerateFreeFontName() override { return "F_" + Orv::Str(m_next++); }
    void AddFont(Pagewright::IFontDescriptor* font) override { Fonts.push_back(font); }

    std::vector<std::pair<Pagewright::IPhysicalFontDescriptor*, bool>> Embedded;
    std::vector<Pagewright::IFontDescriptor*> Fonts;

private:
    int m_next = 0;
};

class CRecordingCallback final : public Pagewright::IFontsManagerCallback
{
public:
    void OnFontWarning(int code, const Pagewright::CFontParams& request) override
    {
        Codes.push_back(code);
        Families.push_back(request.FamilyName);
    }
    std::vector<int> Codes;
    std::vector<Orv::CUnicodeString> Families;
};

// A manager with the fakes in place.
struct CManager
{
    Orv::CPtr<Pagewright::CFontsManager> Manager{new Pagewright::CFontsManager};
    Orv::CPtr<CFakeFactory> Factory{new CFakeFactory};
    Orv::CPtr<CFakeCreator> Creator{new CFakeCreator};
    CRecordingCallback Callback;

    CManager()
    {
        Orv::CPtr<Pagewright::IFontsManagerParams> params(new Pagewright::CFontsManagerParams);
        // The manager gets the same objects the fields point to, so families added after
        // construction are still found.
        params->SetFontFactory(Factory);
        params->SetFontsCreator(Creator);
        params->SetCallback(&Callback);
        Manager->SetFontsManagerParams(params);
    }
    Orv::CPtr<CFakeFontFile> AddFamily(const wchar_t* family, const char* name = "Fake")
    {
        Orv::CPtr<CFakeFontFile> file(new CFakeFontFile(name));
        // The factory holds the very object returned, so changes a test makes to it show in later
        // requests.
        Factory->Files.push_back({family, Orv::CPtr<Fonts::IFontFile>(file)});
        return file;
    }
};

inline Pagewright::CFontParams Request(const wchar_t* family,
                                       Pagewright::TFontsEmbeddingMode mode = Pagewright::FontsEmbeddedSubset)
{
    Pagewright::CFontParams request;
    request.FamilyName = family;
    request.EmbeddingMode = mode;
    return request;
}

} // namespace FontsTesting
