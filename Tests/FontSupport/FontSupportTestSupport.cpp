/*
 * Finds installed fonts through the registered factory and reads files and font tables into byte
 * vectors. A file that cannot be opened and a table that is absent both give an empty vector,
 * which callers test for.
 */
#include "FontSupportTestSupport.h"

#include <fstream>
#include <iterator>

namespace FontSupportTesting
{

Orv::CPtr<Fonts::IFontFile> FindFont(const wchar_t* family, int style)
{
    const Orv::CPtr<Fonts::IFontFactory> factory =
        Create<Fonts::IFontFactory>(L"FontSupport.SystemFontFactory");
    Pagewright::CFontParams request;
    request.FamilyName = family;
    return factory->CreateFontFile(request, style, 2);
}

std::string PackageOf(const std::string& family)
{
    // Searching backwards from position 0 matches only at the start, so DejaVu Sans Mono counts
    // too.
    if (family.rfind("DejaVu", 0) == 0)
        return family.find("Condensed") != std::string::npos ? "fonts-dejavu-extra" : "fonts-dejavu-core";
    if (family == "Amiri")
        return "fonts-hosny-amiri";
    if (family.rfind("Noto Sans CJK", 0) == 0)
        return "fonts-noto-cjk";
    if (family == "Droid Sans Fallback")
        return "fonts-droid-fallback";
    // Every other family falls through to here, so a new test family from another package needs
    // its own branch.
    return "fonts-urw-base35";
}

TBytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TBytes ReadTable(const Fonts::IFontFile& font, uint32_t tag)
{
    Orv::CArray<unsigned char> data;
    if (!font.GetFontData()->ReadTable(data, tag))
        return {};
    return TBytes(data.begin(), data.end());
}

} // namespace FontSupportTesting
