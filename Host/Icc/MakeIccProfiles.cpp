// Writes the library's built-in ICC profiles, made with LittleCMS, as a C++ source of byte arrays:
//   make_icc_profiles OUTPUT.cpp
// sRGB (IEC 61966-2.1 primaries, white and transfer curve), grey (gamma 1.8, D50 white) and a CMYK output
// profile with a CIELAB connection space whose tables model simple subtractive inks over sRGB, the three
// intents sharing one table each way. All are ICC version 2.1 profiles, as PDF/A-1 asks.

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

std::vector<unsigned char> bytesOf(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<unsigned char> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

void describe(cmsHPROFILE profile, const char* description)
{
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUsetASCII(text, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, text);
    cmsMLUfree(text);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetHeaderRenderingIntent(profile, INTENT_PERCEPTUAL);
}

std::vector<unsigned char> srgb()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    describe(profile, "sRGB IEC61966-2.1");
    return bytesOf(profile);
}

std::vector<unsigned char> grey()
{
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    describe(profile, "Grey, gamma 1.8, D50");
    return bytesOf(profile);
}

struct CConversions
{
    cmsHTRANSFORM RgbToLab;
    cmsHTRANSFORM LabToRgb;
};

// CMYK to Lab: each ink takes its share of red, green or blue, black of all three.
cmsInt32Number cmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto& conversions = *static_cast<const CConversions*>(cargo);
    const double k = in[3] / 65535.0;
    const float rgb[3] = {float((1 - in[0] / 65535.0) * (1 - k)), float((1 - in[1] / 65535.0) * (1 - k)),
                          float((1 - in[2] / 65535.0) * (1 - k))};
    cmsCIELab lab;
    cmsDoTransform(conversions.RgbToLab, rgb, &lab, 1);
    cmsFloat2LabEncodedV2(out, &lab);
    return TRUE;
}

// Lab to CMYK: the inverse, with all the grey component in black.
cmsInt32Number labToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const auto& conversions = *static_cast<const CConversions*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2FloatV2(&lab, in);
    float rgb[3];
    cmsDoTransform(conversions.LabToRgb, &lab, rgb, 1);
    double cmy[3];
    for (int i = 0; i < 3; ++i)
        cmy[i] = 1 - std::fmin(1.0, std::fmax(0.0, rgb[i]));
    const double k = std::fmin(cmy[0], std::fmin(cmy[1], cmy[2]));
    for (int i = 0; i < 3; ++i)
        out[i] = cmsUInt16Number(std::lround(65535 * (k < 1 ? (cmy[i] - k) / (1 - k) : 0)));
    out[3] = cmsUInt16Number(std::lround(65535 * k));
    return TRUE;
}

cmsPipeline* table(int inputs, int outputs, int points, cmsSAMPLER16 sampler, CConversions& conversions)
{
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), cmsUInt32Number(outputs));
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), cmsUInt32Number(inputs),
                                            cmsUInt32Number(outputs), nullptr);
    cmsStageSampleCLut16bit(clut, sampler, &conversions, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    return pipeline;
}

std::vector<unsigned char> cmyk()
{
    cmsHPROFILE rgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab2Profile(cmsD50_xyY());
    CConversions conversions{
        cmsCreateTransform(rgb, TYPE_RGB_FLT, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0),
        cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_FLT, INTENT_RELATIVE_COLORIMETRIC, 0)};
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* toLab = table(4, 3, 9, cmykToLab, conversions);
    cmsPipeline* toCmyk = table(3, 4, 15, labToCmyk, conversions);
    cmsWriteTag(profile, cmsSigAToB0Tag, toLab);
    cmsWriteTag(profile, cmsSigBToA0Tag, toCmyk);
    for (cmsTagSignature tag : {cmsSigAToB1Tag, cmsSigAToB2Tag})
        cmsLinkTag(profile, tag, cmsSigAToB0Tag);
    for (cmsTagSignature tag : {cmsSigBToA1Tag, cmsSigBToA2Tag})
        cmsLinkTag(profile, tag, cmsSigBToA0Tag);
    cmsPipelineFree(toLab);
    cmsPipelineFree(toCmyk);
    describe(profile, "CMYK, simple inks, Lab connection");
    cmsDeleteTransform(conversions.RgbToLab);
    cmsDeleteTransform(conversions.LabToRgb);
    cmsCloseProfile(rgb);
    cmsCloseProfile(lab);
    return bytesOf(profile);
}

void write(std::FILE* out, const char* name, const std::vector<unsigned char>& bytes)
{
    std::fprintf(out, "const unsigned char %s[] = {", name);
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", bytes[i]);
    std::fprintf(out, "\n};\nconst int %sSize = %zu;\n\n", name, bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_icc_profiles OUTPUT.cpp\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "// Made by Host/Icc/MakeIccProfiles.cpp with LittleCMS; do not edit.\n\n"
                      "#include \"IccProfileData.h\"\n\nnamespace Pagewright::IccProfiles\n{\n\n");
    write(out, "Rgb", srgb());
    write(out, "Grey", grey());
    write(out, "Cmyk", cmyk());
    std::fprintf(out, "} // namespace Pagewright::IccProfiles\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
