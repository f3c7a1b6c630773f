#pragma once

// The built-in ICC profiles, made at build time with LittleCMS by Host/Icc/MakeIccProfiles.cpp (see
// IccProfiles.md beside this file).
namespace Pagewright::IccProfiles
{

extern const unsigned char Rgb[];
extern const int RgbSize;
extern const unsigned char Grey[];
extern const int GreySize;
extern const unsigned char Cmyk[];
extern const int CmykSize;

} // namespace Pagewright::IccProfiles
