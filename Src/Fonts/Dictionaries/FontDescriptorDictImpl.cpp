/*
 * Reads and writes a font descriptor: weight, flags, character set, CID set and the embedded font
 * program. The program may sit under one of three keys, and the public methods for them go through
 * three private helpers that take the key. One wrapper class serves all three keys and is returned
 * through the interface that fits. Getters give null or a default for a missing key, while the
 * creating calls add the stream.
 */
#include "FontDescriptorDictImpl.h"

#include "FontFileObjectImpl.h"
#include "FontNames.h"

#include <cmath>

namespace Pagewright
{

TFontWeight CFontDescriptorDictImpl::GetFontWeight() const
{
    // Weights are whole hundreds; a real such as 700.0 names the same weight.
    double weight = 0;
    // Written as a negated range so that a value that is not a number fails too, because both
    // comparisons are false for it.
    if (!GetFloat(PdfNames::FontWeight, weight) || !(weight >= 1 && weight <= 1000))
        return FontWeightNormal;
    // Rounds instead of cutting off, so 699.9 becomes 700 and not 699.
    return static_cast<TFontWeight>(std::lround(weight));
}

// The flags are a set of bits, so they are handed out unsigned; a missing key reads as no bit set.
unsigned int CFontDescriptorDictImpl::GetFlags() const
{
    return unsigned(TIntKey<PdfNames::Flags, 0>::Get(*this));
}

CFontFileObjectImpl* CFontDescriptorDictImpl::fontFile(const Orv::CString& key)
{
    // A program is a stream, so only a reference can hold one.
    const CPdfDictionary* dict = Dict();
    // The raw value is looked at so that its type can be tested before the reference is followed;
    // a wrapper without a dictionary is treated like a missing key.
    const CPdfValue* value = dict != nullptr ? dict->GetValue(key) : nullptr;
    if (value == nullptr || value->GetValueType() != pdfRef)
        return nullptr;
    return GetTypifiedObject<CFontFileObjectImpl>(value->AsRef()->GetObjectW(Document()));
}

CFontFileObjectImpl& CFontDescriptorDictImpl::createFontFile(const Orv::CString& key)
{
    return GetOrCreateTypifiedObject<CFontFileObjectImpl>(key);
}

// Null removes the key, so the same call both sets and clears a program. Otherwise the key is
// pointed at the given file and the wrapper is returned.
CFontFileObjectImpl* CFontDescriptorDictImpl::setFontFile(const Orv::CString& key, IPdfTypifiedObject* file)
{
    if (file == nullptr)
    {
        DeleteValue(key);
        return nullptr;
    }
    return &SetObject<CFontFileObjectImpl>(key, *file);
}

// Null when the key is missing or is not a reference; the other two getters behave alike for their
// keys.
IFontFile1Object* CFontDescriptorDictImpl::GetFontFile()
{
    return fontFile(PdfNames::FontFile);
}

IFontFile1Object* CFontDescriptorDictImpl::GetOrCreateFontFile()
{
    return &createFontFile(PdfNames::FontFile);
}

IFontFile2Object* CFontDescriptorDictImpl::GetFontFile2()
{
    return fontFile(PdfNames::FontFile2);
}

IFontFile2Object* CFontDescriptorDictImpl::GetOrCreateFontFile2()
{
    return &createFontFile(PdfNames::FontFile2);
}

// Changes this key alone: a program under /FontFile2 or /FontFile3 stays until it is cleared with
// its own setter.
IFontFile1Object* CFontDescriptorDictImpl::SetFontFile(IFontFile1Object* file)
{
    return setFontFile(PdfNames::FontFile, file);
}

IFontFile2Object* CFontDescriptorDictImpl::SetFontFile2(IFontFile2Object* file)
{
    return setFontFile(PdfNames::FontFile2, file);
}

IFontFile3Object* CFontDescriptorDictImpl::GetFontFile3()
{
    return fontFile(PdfNames::FontFile3);
}

IFontFile3Object* CFontDescriptorDictImpl::GetOrCreateFontFile3()
{
    return &createFontFile(PdfNames::FontFile3);
}

IFontFile3Object* CFontDescriptorDictImpl::SetFontFile3(IFontFile3Object* file)
{
    // Handled before the cast, since casting null gives null and would then be taken for a foreign
    // object.
    if (file == nullptr)
        return setFontFile(PdfNames::FontFile3, nullptr);
    // Only this library's own wrapper is accepted here; another implementation of the interface
    // ends in an internal error.
    auto* wrapper = dynamic_cast<CFontFileObjectImpl*>(file);
    if (wrapper == nullptr)
        ORV_INTERNAL_ERROR();
    return setFontFile(PdfNames::FontFile3, wrapper);
}

// An empty result stands for a missing key, which matches SetCharSet removing the key for an empty
// string.
Orv::CString CFontDescriptorDictImpl::GetCharSet() const
{
    Orv::CArray<unsigned char> bytes;
    if (!GetByteString(PdfNames::CharSet, bytes))
        return Orv::CString();
    return Orv::CString(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

void CFontDescriptorDictImpl::SetCharSet(const Orv::CString& charSet)
{
    if (charSet.IsEmpty())
    {
        DeleteValue(PdfNames::CharSet);
        return;
    }
    Orv::CArray<unsigned char> bytes;
    // Copied by length and stored as bytes, so the text goes into the file without conversion.
    bytes.Append(reinterpret_cast<const unsigned char*>(charSet.GetBuffer()), charSet.GetLength());
    SetByteString(PdfNames::CharSet, bytes);
}

// Follows a reference only, because the set is a stream.
IStreamObject* CFontDescriptorDictImpl::GetCIDSet()
{
    const CPdfDictionary* dict = Dict();
    const CPdfValue* value = dict != nullptr ? dict->GetValue(PdfNames::CIDSet) : nullptr;
    if (value == nullptr || value->GetValueType() != pdfRef)
        return nullptr;
    return GetTypifiedObject<CStreamObjectImpl>(value->AsRef()->GetObjectW(Document()));
}

IStreamObject* CFontDescriptorDictImpl::GetOrCreateCIDSet()
{
    return &GetOrCreateTypifiedObject<CStreamObjectImpl>(PdfNames::CIDSet);
}

// Asks for the three programs so that their wrappers exist; normally no more than one of them is
// present.
void CFontDescriptorDictImpl::BuildTypifiedChildren()
{
    GetFontFile();
    GetFontFile2();
    GetFontFile3();
}

// The versions matter here, as several keys are newer than the descriptor itself, such as
// /FontFile3 with 1.2 and /FontWeight with 1.5. One table serves simple fonts and CIDFonts, so the
// keys special to CIDFonts are optional.
const CKeyTable& CFontDescriptorDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, true},
        {&PdfNames::FontName, PdfVersion10, true},
        {&PdfNames::FontFamily, PdfVersion15, false},
        {&PdfNames::FontStretch, PdfVersion15, false},
        {&PdfNames::FontWeight, PdfVersion15, false},
        {&PdfNames::Flags, PdfVersion10, true},
        {&PdfNames::FontBBox, PdfVersion10, false},
        {&PdfNames::ItalicAngle, PdfVersion10, true},
        {&PdfNames::Ascent, PdfVersion10, false},
        {&PdfNames::Descent, PdfVersion10, false},
        {&PdfNames::Leading, PdfVersion10, false},
        {&PdfNames::CapHeight, PdfVersion10, false},
        {&PdfNames::XHeight, PdfVersion10, false},
        {&PdfNames::StemV, PdfVersion10, false},
        {&PdfNames::StemH, PdfVersion10, false},
        {&PdfNames::AvgWidth, PdfVersion10, false},
        {&PdfNames::MaxWidth, PdfVersion10, false},
        {&PdfNames::MissingWidth, PdfVersion10, false},
        {&PdfNames::FontFile, PdfVersion10, false},
        {&PdfNames::FontFile2, PdfVersion11, false},
        {&PdfNames::FontFile3, PdfVersion12, false},
        {&PdfNames::CharSet, PdfVersion11, false},
        {&PdfNames::CIDSet, PdfVersion10, false},
        // The keys of a CIDFont's descriptor.
        {&FontNames::Style, PdfVersion10, false},
        {&PdfNames::Lang, PdfVersion15, false},
        {&FontNames::FD, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
