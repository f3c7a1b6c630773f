#pragma once

// The base of the font dictionary wrappers.

#include "FontDescriptorDictImpl.h"
#include "IFontObject.h"
#include "PdfNames.h"
#include "PdfTypifiedDictOrObject.h"

namespace Pagewright
{

// The base of font dictionaries (simple fonts, Type 0 fonts and CIDFonts): /BaseFont, which also names
// the font descriptor.
template <class Interface>
class TFontDictImpl : public TPdfTypifiedDictOrObjectImpl<Interface>
{
public:
    using TPdfTypifiedDictOrObjectImpl<Interface>::TPdfTypifiedDictOrObjectImpl;

    // Blanks are dropped, as a TrueType font's name is written in PDF.
    void StoreBaseFont(const Orv::CString& name)
    {
        Orv::CString stored = name;
        stored.ReplaceAll(Orv::CString(" "), Orv::CString());
        this->SetName(PdfNames::BaseFont, stored);
        if (CFontDescriptorDictImpl* descriptor = descriptorOf())
            descriptor->SetFontName(stored);
    }

protected:
    CFontDescriptorDictImpl* descriptorOf()
    {
        return this->template GetTypifiedDictOrObject<CFontDescriptorDictImpl>(PdfNames::FontDescriptor);
    }
};

// A font with /BaseFont and a font descriptor of its own: simple fonts and CIDFonts.
template <class Interface>
class TFontCommonImpl : public TFontDictImpl<Interface>
{
public:
    using TFontDictImpl<Interface>::TFontDictImpl;

    Orv::CString GetBaseFont() const override { return this->GetName(PdfNames::BaseFont); }
    void SetBaseFont(const Orv::CString& name) override { this->StoreBaseFont(name); }
    IFontDescriptorDict* GetFontDescriptor() override { return this->descriptorOf(); }
    IFontDescriptorDict* GetFontDescriptor() const override
    {
        return const_cast<TFontCommonImpl*>(this)->GetFontDescriptor();
    }
    IFontDescriptorDict* GetOrCreateFontDescriptor(bool asObject) override
    {
        const bool existed = this->descriptorOf() != nullptr;
        CFontDescriptorDictImpl& descriptor =
            this->template GetOrCreateTypifiedDictOrObject<CFontDescriptorDictImpl>(PdfNames::FontDescriptor,
                                                                                    asObject);
        if (!existed)
            descriptor.SetFontName(GetBaseFont());
        return &descriptor;
    }
    // The font's name comes from the new descriptor, which alone is changed: the old one may be
    // shared by other fonts.
    IFontDescriptorDict* SetFontDescriptor(IFontDescriptorDict* descriptor) override
    {
        auto* wrapper = dynamic_cast<CFontDescriptorDictImpl*>(descriptor);
        if (wrapper == nullptr)
            ORV_INTERNAL_ERROR();
        CPdfObject* object = wrapper->Object();
        if (object == nullptr)
            return nullptr;
        this->SetRef(PdfNames::FontDescriptor, *object);
        SetBaseFont(wrapper->GetFontName());
        return &this->template GetOrCreateTypifiedObject<CFontDescriptorDictImpl>(object);
    }
};

} // namespace Pagewright
