#pragma once

// The implementation of a simple font's encoding dictionary.

#include "IEncodingDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// An encoding dictionary of a simple font.
class CEncodingDictImpl : public TPdfTypifiedDictImpl<IEncodingDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // The names of /BaseEncoding by TEncodingType (StandardEncoding as 3).
    static const CStringToEnumItem BaseEncodingTable[];

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::Encoding); }
    TEncodingType GetBaseEncoding() const override;
    void SetBaseEncoding(TEncodingType type) override;
    void GetDifferences(CEncodingCharacters& characters) const override;
    void SetDifferences(TEncodingType base, const CEncodingCharacters& characters) override;
    void SetGlyphNames(const Orv::CArray<Orv::CString>& names) override;

    CPdfDictionary* GetDict() const { return Dict(); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Encoding"; }

    // The 256 characters of a base encoding; the standard encoding for 3 and any other value.
    static const wchar_t* BaseCharacters(TEncodingType type);

private:
    // Writes /Differences of the codes below the count with a name, empty names left out; removes it when
    // none has one.
    template <class NameOf>
    void writeDifferences(int count, NameOf nameOf);
};

} // namespace Pagewright
