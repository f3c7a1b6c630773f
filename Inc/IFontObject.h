#pragma once

// Public interface of font dictionaries: what every font has, simple fonts and Type 3 fonts. Reached through
// IFontsDict; composite fonts are in ICompositeFontObject.h.

#include "IPdfTypifiedItem.h"
#include "PdfFloatRect.h"

#include "Orv/Array.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

// The font kinds of /Subtype.
enum TFontObjectType : int
{
    FontObjectType1 = 0,
    FontObjectMMType1 = 1,
    FontObjectTrueType = 2,
    FontObjectType3 = 3,
    FontObjectType0 = 4,
};

// The encoding a simple font names by /Encoding; 3 for none named (the font's own or the standard
// encoding), -1 for an encoding dictionary.
enum TEncodingType : int
{
    EncodingWinAnsi = 0,
    EncodingMacRoman = 1,
    EncodingMacExpert = 2,
    EncodingNone = 3,
    EncodingDictionary = -1,
};

class IFontDescriptorDict;
class IEncodingDict;
class IUnicodeCMapObject;
class ISimpleFontObject;
class ICompositeFontObject;

// Any font dictionary.
class ORV_INTERFACE IFontObject : public IPdfTypifiedItem
{
public:
    // The wrapper class's kind (not read from /Subtype).
    virtual TFontObjectType GetType() const = 0;
    virtual bool IsSimpleFontObject() const = 0;
    // The font as the other interface; asking a font of the other family is an internal error.
    virtual ISimpleFontObject* AsSimpleFontObject() = 0;
    virtual ICompositeFontObject* AsCompositeFontObject() = 0;
    ~IFontObject() override = default;
};

// /BaseFont and the font descriptor, shared by simple fonts and CIDFonts.
class ORV_INTERFACE IFontObjectsCommonOperations : public virtual Orv::IObject
{
public:
    virtual Orv::CString GetBaseFont() const = 0;
    // Stores the name without its blanks, and as the descriptor's /FontName when there is one.
    virtual void SetBaseFont(const Orv::CString& name) = 0;
    virtual IFontDescriptorDict* GetFontDescriptor() = 0;
    virtual IFontDescriptorDict* GetFontDescriptor() const = 0;
    // A new descriptor is indirect when asObject (and then a direct one is moved into an object).
    virtual IFontDescriptorDict* GetOrCreateFontDescriptor(bool asObject) = 0;
    // Refers to an indirect descriptor of this library; a direct one changes nothing and answers null.
    virtual IFontDescriptorDict* SetFontDescriptor(IFontDescriptorDict* descriptor) = 0;
    ~IFontObjectsCommonOperations() override = default;
};

// A font of single-byte codes: Type1, MMType1, TrueType or Type3.
class ORV_INTERFACE ISimpleFontObject : public IFontObject, public IFontObjectsCommonOperations
{
public:
    // Writes /Subtype only; the wrapper keeps its class.
    virtual void SetOtherType(TFontObjectType type) = 0;
    virtual unsigned char GetFirstChar() const = 0;
    virtual void SetFirstChar(unsigned char code) = 0;
    virtual unsigned char GetLastChar() const = 0;
    virtual void SetLastChar(unsigned char code) = 0;
    // /Widths of the codes FirstChar to LastChar; /LastChar follows the count. A width past code 255
    // is an internal error; removing the last width removes /FirstChar, /LastChar and /Widths.
    virtual int GetWidthsItem(int index) const = 0;
    virtual void RemoveWidthsItem(int index) = 0;
    virtual void RemoveAllWidthsItems() = 0;
    virtual void AddWidthsItem(int width) = 0;
    virtual TEncodingType GetEncodingType() const = 0;
    virtual void SetEncodingType(TEncodingType type) = 0;
    virtual IEncodingDict* GetEncoding() = 0;
    virtual IEncodingDict* GetOrCreateEncoding() = 0;
    virtual void RemoveEncoding() = 0;
    virtual IUnicodeCMapObject* GetToUnicode() = 0;
    virtual IUnicodeCMapObject* GetOrCreateToUnicode() = 0;
    ~ISimpleFontObject() override = default;
};

// What a Type 3 font adds.
class ORV_INTERFACE IType3FontObject : public virtual Orv::IObject
{
public:
    virtual bool GetFontBBox(CFloatRect& box) const = 0;
    virtual void SetFontBBox(const CFloatRect& box) = 0;
    // Six numbers; false otherwise, with the numbers read before a non-number. A non-empty array on
    // entry is an internal error.
    virtual bool GetFontMatrix(Orv::CArray<float>& matrix) const = 0;
    virtual void SetFontMatrix(const Orv::CArray<float>& matrix) = 0;
    ~IType3FontObject() override = default;
};

} // namespace Pagewright
