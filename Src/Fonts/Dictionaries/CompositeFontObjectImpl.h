/*
 * Declares the wrappers through which a Type 0 font, its CIDFont and the CIDFont's /CIDSystemInfo
 * are read and changed. The Type 0 wrapper hands out the descendant, and the descendant hands out
 * the system info. The code of a CIDFont sits in one base class, and a template on top of it
 * supplies the kind, which the base asks for through the virtual GetType. Short accessors work
 * directly on dictionary keys, while those that derive a value or create an object are in the
 * source file.
 */
#pragma once

// The implementation of Type 0 fonts and their descendant CIDFonts. Made by the font dictionaries of
// resources; filled by the fonts creator.

#include "FontDictImpl.h"
#include "ICompositeFontObject.h"

namespace Pagewright
{

// A Type 0 font.
class CCompositeFontObjectImpl : public TFontDictImpl<ICompositeFontObject>
{
public:
    using TFontDictImpl::TFontDictImpl;

    // The names of the predefined encodings by TCompositEncodingType.
    static const CStringToEnumItem EncodingTable[];

    // Writes /Type and /Subtype, the same two names that CheckTypifiedDict tests.
    void FillRequiredFields() override;
    TFontObjectType GetType() const override { return FontObjectType0; }
    // Answers false together with GetType, so that callers branch to AsCompositeFontObject;
    // AsSimpleFontObject has no result to give.
    bool IsSimpleFontObject() const override { return false; }
    ISimpleFontObject* AsSimpleFontObject() override;
    ICompositeFontObject* AsCompositeFontObject() override { return this; }

    Orv::CString GetBaseFont() const override { return GetName(PdfNames::BaseFont); }
    // Stores the name as given; CalculateBaseFont is the one that derives it and ends here.
    void SetBaseFont(const Orv::CString& name) override { StoreBaseFont(name); }
    // Does not follow later changes: call it again after the descendant, its name or the encoding
    // has changed.
    void CalculateBaseFont() override;
    TCompositEncodingType GetEncodingType() const override;
    void SetEncodingType(TCompositEncodingType type) override;
    // The raw name, useful where GetEncodingType can only answer EncodingOtherCMap.
    Orv::CString GetEncodingName() const override { return GetName(PdfNames::Encoding); }
    // Null when the encoding is a predefined name, so check GetEncodingName as well before taking
    // the font to have no encoding.
    IStreamObject* GetEncoding() override;
    IUnicodeCMapObject* GetEncodingAsCMapObject() override;
    IStreamObject* GetOrCreateEncoding() override;
    // The result is null for an empty array, an unresolved reference or an unknown subtype, so
    // test it before use.
    IDescendantFontObject* GetDescendantFonts() override;
    // May replace the descendant; see that no pointer to the earlier one is still in use.
    IDescendantFontObject* GetOrCreateDescendantFonts(TCompositeFontType type) override;
    IUnicodeCMapObject* GetToUnicode() override;
    IUnicodeCMapObject* GetOrCreateToUnicode() override;

    void BuildTypifiedChildren() override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"CompositeFont"; }
    // Composite fonts came with PDF 1.3.
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
};

// A CIDFont; the two classes below fix its kind.
class CDescendantFontObjectImpl : public TFontCommonImpl<IDescendantFontObject>
{
public:
    using TFontCommonImpl::TFontCommonImpl;

    // The names of the kinds by TCompositeFontType.
    static const CStringToEnumItem TypeTable[];

    // A CIDFont's keys are checked with its Type 0 font.
    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    void FillRequiredFields() override;
    ICIDSystemInfoDict* GetCIDSystemInfo() override;
    ICIDSystemInfoDict* GetOrCreateCIDSystemInfo() override;
    int GetDefaultWidth() const override;
    // Unlike the widths in /W2 and /DW2, this one is stored with its sign unchanged.
    void SetDefaultWidth(int width) override { SetInt(PdfNames::DW, width); }
    bool GetWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const override;
    // Replaces /W as a whole; ranges that share a CID end in an internal error. An empty list
    // leaves an empty array, not a missing key.
    void SetWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths) override;
    // Gives the defaults instead of reporting a failure, so a caller cannot see from it whether
    // /DW2 was there.
    void GetDefaultVertWidth(int& vy, int& width) const override;
    void SetDefaultVertWidth(int vy, int width) override;
    bool GetVertWidths(Orv::CArray<CCIDFontsGlyphMetrics>& widths) const override;
    void SetVertWidths(const Orv::CArray<CCIDFontsGlyphMetrics>& widths) override;
    IStreamObject* GetCIDToGIDMap() override;
    IStreamObject* GetOrCreateCIDToGIDMap() override;
    // Puts a name where a map stream would be referenced, so a stream set earlier is no longer
    // reached through this key.
    void MakeCIDToGIDMapIdentity() override { SetName(PdfNames::CIDToGIDMap, PdfNames::Identity); }

    void BuildTypifiedChildren() override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    const CKeyTable& AllowedKeys() const override;
    // CheckTypifiedDict passes this text to the callback to say which dictionary failed.
    Orv::CUnicodeString GetDictIdentificator() const override { return L"DescendantFonts"; }

    // The metrics of /W (vertical false) or /W2 (true).
    static bool ReadWidths(const CPdfArray& array, bool vertical, Orv::CArray<CCIDFontsGlyphMetrics>& widths);
    // The key and the flag must agree, /W with false and /W2 with true, or the array gets the
    // wrong count of numbers per glyph.
    void WriteWidths(const Orv::CString& key, const Orv::CArray<CCIDFontsGlyphMetrics>& widths,
                     bool vertical);
};

// Fixes the kind at compile time, so a wrapper cannot change it. The base class writes it as
// /Subtype and checks the dictionary against it.
template <TCompositeFontType Type>
class TDescendantFontObjectImpl : public CDescendantFontObjectImpl
{
public:
    using CDescendantFontObjectImpl::CDescendantFontObjectImpl;
    TCompositeFontType GetType() const override { return Type; }
};

// A named class for the kind, so that descendantOf and GetOrCreateDescendantFonts can ask for the
// wrapper by type.
class CDescendantType0FontObjectImpl : public TDescendantFontObjectImpl<CIDFontType0>
{
public:
    using TDescendantFontObjectImpl::TDescendantFontObjectImpl;
};

class CDescendantType2FontObjectImpl : public TDescendantFontObjectImpl<CIDFontType2>
{
public:
    using TDescendantFontObjectImpl::TDescendantFontObjectImpl;
};

// /CIDSystemInfo.
class CCIDSystemInfoDictImpl : public TPdfTypifiedDictImpl<ICIDSystemInfoDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // Read as bytes, not as text, since it is compared as a plain identifier; empty when missing.
    Orv::CString GetRegistry() const override { return byteString(PdfNames::Registry); }
    void SetRegistry(const Orv::CString& registry) override { SetString(PdfNames::Registry, registry); }
    Orv::CString GetOrdering() const override { return byteString(PdfNames::Ordering); }
    void SetOrdering(const Orv::CString& ordering) override { SetString(PdfNames::Ordering, ordering); }
    // Returns -1 when the key is missing.
    int GetSupplement() const override;
    void SetSupplement(int supplement) override { SetInt(PdfNames::Supplement, supplement); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"CIDSystemInfo"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }

private:
    // Shared by the registry and the ordering, which are stored in the same way.
    Orv::CString byteString(const Orv::CString& key) const;
};

} // namespace Pagewright
