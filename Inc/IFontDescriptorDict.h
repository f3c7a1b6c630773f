#pragma once

// Public interface of font descriptors and the embedded font programs they hold (/FontFile, /FontFile2,
// /FontFile3). Reached through the font wrappers.

#include "IPdfTypifiedItem.h"
#include "PdfFloatRect.h"

#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

class IStreamObject;

// The numeric weight of /FontWeight (400 normal, 700 bold).
enum TFontWeight : int
{
    FontWeightNormal = 400,
    FontWeightBold = 700,
};

// The /Subtype of a FontFile3 stream; -1 for an absent or unknown one.
enum TFontFile3Type : int
{
    FontFile3Type1C = 0,
    FontFile3CIDFontType0C = 1,
    FontFile3OpenType = 2,
};

// An embedded TrueType program (/FontFile2), and the base of the other two kinds.
class ORV_INTERFACE IFontFile2Object : public IPdfTypifiedObject
{
public:
    // /Length1; -1 when absent or not an integer.
    virtual int GetLength1() const = 0;
    virtual void SetLength1(int length) = 0;
    ~IFontFile2Object() override = default;
};

// An embedded Type 1 program (/FontFile): its clear-text, encrypted and trailer lengths.
class ORV_INTERFACE IFontFile1Object : public IFontFile2Object
{
public:
    virtual int GetLength2() const = 0;
    virtual void SetLength2(int length) = 0;
    virtual int GetLength3() const = 0;
    virtual void SetLength3(int length) = 0;
    ~IFontFile1Object() override = default;
};

// An embedded compact or OpenType program (/FontFile3).
class ORV_INTERFACE IFontFile3Object : public virtual Orv::IObject
{
public:
    virtual TFontFile3Type GetType() const = 0;
    // A value outside the three is an internal error.
    virtual void SetType(TFontFile3Type type) = 0;
    ~IFontFile3Object() override = default;
};

// A font descriptor: metrics, style flags and the embedded program.
class ORV_INTERFACE IFontDescriptorDict : public IPdfTypifiedItem
{
public:
    virtual Orv::CString GetFontName() const = 0;
    // /FontWeight; 400 when absent or not a number (a real is rounded).
    virtual TFontWeight GetFontWeight() const = 0;
    virtual void SetFontWeight(TFontWeight weight) = 0;
    virtual unsigned int GetFlags() const = 0;
    virtual void SetFlags(unsigned int flags) = 0;
    virtual bool GetFontBBox(CFloatRect& box) const = 0;
    virtual void SetFontBBox(const CFloatRect& box) = 0;

    // Metrics; 0 when absent or not a number.
    virtual double GetItalicAngle() const = 0;
    virtual void SetItalicAngle(double value) = 0;
    virtual double GetAscent() const = 0;
    virtual void SetAscent(double value) = 0;
    virtual double GetDescent() const = 0;
    virtual void SetDescent(double value) = 0;
    virtual double GetLeading() const = 0;
    virtual void SetLeading(double value) = 0;
    virtual double GetCapHeight() const = 0;
    virtual void SetCapHeight(double value) = 0;
    virtual double GetXHeight() const = 0;
    virtual void SetXHeight(double value) = 0;
    virtual double GetStemV() const = 0;
    virtual void SetStemV(double value) = 0;
    virtual double GetStemH() const = 0;
    virtual void SetStemH(double value) = 0;
    virtual double GetMissingWidth() const = 0;
    virtual void SetMissingWidth(double value) = 0;

    // The embedded programs, each only by reference. Set with null removes the key.
    virtual IFontFile1Object* GetFontFile() = 0;
    virtual IFontFile1Object* GetOrCreateFontFile() = 0;
    virtual IFontFile1Object* SetFontFile(IFontFile1Object* file) = 0;
    virtual IFontFile2Object* GetFontFile2() = 0;
    virtual IFontFile2Object* GetOrCreateFontFile2() = 0;
    virtual IFontFile2Object* SetFontFile2(IFontFile2Object* file) = 0;
    virtual IFontFile3Object* GetFontFile3() = 0;
    virtual IFontFile3Object* GetOrCreateFontFile3() = 0;
    virtual IFontFile3Object* SetFontFile3(IFontFile3Object* file) = 0;

    // /CharSet bytes; setting an empty string removes it.
    virtual Orv::CString GetCharSet() const = 0;
    virtual void SetCharSet(const Orv::CString& charSet) = 0;
    ~IFontDescriptorDict() override = default;
};

// The descriptor of a CID font: its /CIDSet stream too.
class ORV_INTERFACE ICompositFontDescriptorDict : public IFontDescriptorDict
{
public:
    virtual IStreamObject* GetCIDSet() = 0;
    virtual IStreamObject* GetOrCreateCIDSet() = 0;
    virtual void DeleteCIDSet() = 0;
    ~ICompositFontDescriptorDict() override = default;
};

} // namespace Pagewright
