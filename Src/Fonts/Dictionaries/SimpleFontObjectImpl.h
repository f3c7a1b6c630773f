#pragma once

// The implementation of simple fonts (Type 1, TrueType, Type 3). Made by the font dictionaries of resources;
// filled by the fonts creator.

#include "FontDictImpl.h"
#include "IFontObject.h"

namespace Pagewright
{

// A simple font (Type1, MMType1, TrueType or Type3); the classes below fix its kind.
class CSimpleFontObjectImpl : public TFontCommonImpl<ISimpleFontObject>
{
public:
    using TFontCommonImpl::TFontCommonImpl;

    // The names of a simple font's /Encoding by TEncodingType.
    static const CStringToEnumItem EncodingTable[];

    void FillRequiredFields() override;
    bool IsSimpleFontObject() const override { return true; }
    ISimpleFontObject* AsSimpleFontObject() override { return this; }
    ICompositeFontObject* AsCompositeFontObject() override;

    void SetOtherType(TFontObjectType type) override;
    unsigned char GetFirstChar() const override;
    void SetFirstChar(unsigned char code) override { SetInt(PdfNames::FirstChar, code); }
    unsigned char GetLastChar() const override;
    void SetLastChar(unsigned char code) override { SetInt(PdfNames::LastChar, code); }
    int GetWidthsItem(int index) const override;
    void RemoveWidthsItem(int index) override;
    void RemoveAllWidthsItems() override;
    void AddWidthsItem(int width) override;
    TEncodingType GetEncodingType() const override;
    void SetEncodingType(TEncodingType type) override;
    IEncodingDict* GetEncoding() override;
    IEncodingDict* GetOrCreateEncoding() override;
    void RemoveEncoding() override { DeleteValue(PdfNames::Encoding); }
    IUnicodeCMapObject* GetToUnicode() override;
    IUnicodeCMapObject* GetOrCreateToUnicode() override;

    void BuildTypifiedChildren() override;
    // /Type /Font and /Subtype the class's own.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;

protected:
    // The /Subtype name of the class.
    virtual const Orv::CString& SubtypeName() const = 0;

private:
    // /LastChar after the widths changed, or no range at all when none are left.
    void updateLastChar();
};

// One class per kind of simple font.
template <int Type, const Orv::CString& Subtype, const wchar_t* Identificator>
class TSimpleFontObjectImpl : public CSimpleFontObjectImpl
{
public:
    using CSimpleFontObjectImpl::CSimpleFontObjectImpl;
    TFontObjectType GetType() const override { return static_cast<TFontObjectType>(Type); }
    Orv::CUnicodeString GetDictIdentificator() const override { return Identificator; }

protected:
    const Orv::CString& SubtypeName() const override { return Subtype; }
};

inline constexpr wchar_t Type1FontIdentificator[] = L"Type1Font";
inline constexpr wchar_t MMType1FontIdentificator[] = L"MMType1Font";
inline constexpr wchar_t TrueTypeFontIdentificator[] = L"TrueTypeFont";
inline constexpr wchar_t Type3FontIdentificator[] = L"Type3Font";

class CType1FontObjectImpl : public TSimpleFontObjectImpl<0, PdfNames::Type1, Type1FontIdentificator>
{
public:
    using TSimpleFontObjectImpl::TSimpleFontObjectImpl;
};

class CMMType1FontObjectImpl : public TSimpleFontObjectImpl<1, PdfNames::MMType1, MMType1FontIdentificator>
{
public:
    using TSimpleFontObjectImpl::TSimpleFontObjectImpl;
};

class CTrueTypeFontObjectImpl : public TSimpleFontObjectImpl<2, PdfNames::TrueType, TrueTypeFontIdentificator>
{
public:
    using TSimpleFontObjectImpl::TSimpleFontObjectImpl;
};

// A Type 3 font: glyphs drawn by content streams, with its own box, matrix and resources.
class CType3FontObjectImpl : public TSimpleFontObjectImpl<3, PdfNames::Type3, Type3FontIdentificator>,
                             public IType3FontObject
{
public:
    using TSimpleFontObjectImpl::TSimpleFontObjectImpl;

    bool GetFontBBox(CFloatRect& box) const override { return GetRect(PdfNames::FontBBox, box); }
    void SetFontBBox(const CFloatRect& box) override { SetRect(PdfNames::FontBBox, box); }
    bool GetFontMatrix(Orv::CArray<float>& matrix) const override;
    void SetFontMatrix(const Orv::CArray<float>& matrix) override;

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
