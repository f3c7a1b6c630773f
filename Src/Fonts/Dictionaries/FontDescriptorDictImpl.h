/*
 * Gives typed access to a PDF font descriptor. The inline getters and setters work straight on
 * named entries of the dictionary held by the base class, so no value is cached in a member here.
 * Font programs and streams are handed out as interfaces of their own. The font wrappers create or
 * attach the descriptor and copy names between its /FontName and their /BaseFont. A wrapper made
 * over an indirect object keeps that object, which lets a font refer to it.
 */
#pragma once

// The implementation of font descriptors. Made by the font wrappers.

#include "IFontDescriptorDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDictOrObject.h"
#include "TypedKeys.h"

namespace Pagewright
{

// A font descriptor, direct or the value of an indirect object.
class CFontDescriptorDictImpl : public TPdfTypifiedDictOrObjectImpl<ICompositFontDescriptorDict>
{
public:
    using TPdfTypifiedDictOrObjectImpl::TPdfTypifiedDictOrObjectImpl;

    // Writes the same /Type that CheckTypifiedDict tests. /FontName is not filled here: the font
    // that creates the descriptor sets it afterwards.
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::FontDescriptor); }

    Orv::CString GetFontName() const override { return GetName(PdfNames::FontName); }
    // Called by TFontDictImpl::StoreBaseFont with the blanks already dropped, so that /FontName
    // equals /BaseFont. Calling it alone leaves the font's /BaseFont as it was.
    void SetFontName(const Orv::CString& name) { SetName(PdfNames::FontName, name); }
    TFontWeight GetFontWeight() const override;
    void SetFontWeight(TFontWeight weight) override { SetInt(PdfNames::FontWeight, weight); }
    unsigned int GetFlags() const override;
    void SetFlags(unsigned int flags) override { SetInt(PdfNames::Flags, flags); }
    bool GetFontBBox(CFloatRect& box) const override { return GetRect(PdfNames::FontBBox, box); }
    void SetFontBBox(const CFloatRect& box) override { SetRect(PdfNames::FontBBox, box); }

    // In the metrics from here on, a getter and its setter must name the same key, since nothing
    // else ties the two together.
    double GetItalicAngle() const override { return Metric<PdfNames::ItalicAngle>::Get(*this); }
    void SetItalicAngle(double value) override { Metric<PdfNames::ItalicAngle>::Set(*this, value); }
    double GetAscent() const override { return Metric<PdfNames::Ascent>::Get(*this); }
    void SetAscent(double value) override { Metric<PdfNames::Ascent>::Set(*this, value); }
    double GetDescent() const override { return Metric<PdfNames::Descent>::Get(*this); }
    void SetDescent(double value) override { Metric<PdfNames::Descent>::Set(*this, value); }
    double GetLeading() const override { return Metric<PdfNames::Leading>::Get(*this); }
    void SetLeading(double value) override { Metric<PdfNames::Leading>::Set(*this, value); }
    double GetCapHeight() const override { return Metric<PdfNames::CapHeight>::Get(*this); }
    void SetCapHeight(double value) override { Metric<PdfNames::CapHeight>::Set(*this, value); }
    double GetXHeight() const override { return Metric<PdfNames::XHeight>::Get(*this); }
    void SetXHeight(double value) override { Metric<PdfNames::XHeight>::Set(*this, value); }
    double GetStemV() const override { return Metric<PdfNames::StemV>::Get(*this); }
    void SetStemV(double value) override { Metric<PdfNames::StemV>::Set(*this, value); }
    double GetStemH() const override { return Metric<PdfNames::StemH>::Get(*this); }
    void SetStemH(double value) override { Metric<PdfNames::StemH>::Set(*this, value); }
    double GetMissingWidth() const override { return Metric<PdfNames::MissingWidth>::Get(*this); }
    void SetMissingWidth(double value) override { Metric<PdfNames::MissingWidth>::Set(*this, value); }

    IFontFile1Object* GetFontFile() override;
    IFontFile1Object* GetOrCreateFontFile() override;
    IFontFile1Object* SetFontFile(IFontFile1Object* file) override;
    IFontFile2Object* GetFontFile2() override;
    IFontFile2Object* GetOrCreateFontFile2() override;
    IFontFile2Object* SetFontFile2(IFontFile2Object* file) override;
    IFontFile3Object* GetFontFile3() override;
    IFontFile3Object* GetOrCreateFontFile3() override;
    IFontFile3Object* SetFontFile3(IFontFile3Object* file) override;

    Orv::CString GetCharSet() const override;
    void SetCharSet(const Orv::CString& charSet) override;

    IStreamObject* GetCIDSet() override;
    IStreamObject* GetOrCreateCIDSet() override;
    void DeleteCIDSet() override { DeleteValue(PdfNames::CIDSet); }

    void BuildTypifiedChildren() override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::FontDescriptor);
    }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"FontDescriptor"; }

private:
    // Binds a metric's key at compile time, with 0 as the default for a missing entry. The
    // reference parameter needs an object with static storage, such as the PdfNames constants.
    template <const Orv::CString& Key>
    using Metric = TFloatKey<Key, 0>;

    // The key tells which font program entry is meant. Writing "class" in the return type also
    // declares CFontFileObjectImpl in this namespace, so its header need not be included here.
    class CFontFileObjectImpl* fontFile(const Orv::CString& key);
    class CFontFileObjectImpl& createFontFile(const Orv::CString& key);
    class CFontFileObjectImpl* setFontFile(const Orv::CString& key, IPdfTypifiedObject* file);
};

} // namespace Pagewright
