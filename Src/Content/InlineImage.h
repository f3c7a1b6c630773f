#pragma once

// The typed view of an inline image. Made by the inline image content item.

#include "IInlineImage.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The typed view of an inline image: a dictionary of the document (made from the item's text) and the
// data beside it.
class CInlineImage : public IInlineImage, public CPdfTypifiedDict
{
public:
    CInlineImage(CPdfDictionary* dict, CTypifiedObjectsContainer& container,
                 const Orv::CArray<unsigned char>& data)
        : CPdfTypifiedDict(dict, container), m_data(data)
    {
    }

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return CheckDictIntegrity(callback);
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return CalculateMinItemVersion(); }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"InlineImage"; }

    void Reset() override { WritableDict().Empty(); }
    int GetWidth() const override;
    void SetWidth(int width) override;
    int GetHeight() const override;
    void SetHeight(int height) override;
    TColorSpaceType GetColorSpace() const override;
    void SetColorSpace(TColorSpaceType type) override;
    Orv::CPtr<IColorSpace> GetColorSpaceView() override;
    Orv::CString GetColorSpaceResource() const override;
    bool GetColorSpaceAsIndexed(TColorSpaceType& base, int& highest,
                                Orv::CArray<unsigned char>& lookup) const override;
    // An inline image has no profile object.
    IICCProfileObject* GetICCProfile() override { return nullptr; }
    IICCProfileObject* GetOrCreateICCProfile() override { return nullptr; }
    void SetICCProfile(IICCProfileObject* profile) override;
    int GetBitsPerComponent() const override;
    void SetBitsPerComponent(int bits) override;
    bool IsImageMask() const override;
    void SetImageMask(bool mask) override;
    IImageObject* GetMask() override;
    IImageObject* GetOrCreateMask() override;
    void SetMask(IImageObject* mask) override;
    IImageObject* GetSMask() override;
    IImageObject* GetOrCreateSMask() override;
    void SetSMask(IImageObject* mask) override;
    bool IsInterpolate() const override;
    void SetInterpolate(bool interpolate) override;
    void DeleteOPI() override { DeleteValue(PdfNames::OPI); }
    void DeleteAlternates() override { DeleteValue(PdfNames::Alternates); }
    Orv::CString GetIntent() const override { return GetName(PdfNames::Intent); }
    void SetIntent(const Orv::CString& intent) override { SetName(PdfNames::Intent, intent); }
    void GetDecode(Orv::CArray<float>& decode) const override;
    void SetDecode(const Orv::CArray<float>& decode) override;
    Orv::CUnicodeString DebugDump() const override;
    IOptionalContentGroup* GetOC() override;
    void SetOC(IOptionalContentGroup* group) override;

    Orv::CString GetBodyString() const override;
    const Orv::CArray<unsigned char>& GetData() const override { return m_data; }
    int GetStreamSize() const override { return m_data.GetSize(); }
    void SetStream(const Orv::CArray<unsigned char>& data) override { m_data = data; }
    void AddAsciiFilterIfNeeded() override;
    int GetFiltersCount() const override;
    TFilterType GetFilter(int index) const override;
    IDecodeParamsDict* GetDecodeParms(int index) override;
    IDecodeParamsDict* AddFilter(TFilterType type, bool withParameters) override;

    // The value under the key's abbreviation, else under the key itself.
    CPdfValue* Value(const Orv::CString& key) const;

private:
    // Writes the abbreviated key in place of both spellings.
    void setAbbreviated(const Orv::CString& key, CPdfValue* value);
    // The key (abbreviated or not) that holds a value, or null.
    const Orv::CString* keyOf(const Orv::CString& key) const;

    Orv::CArray<unsigned char> m_data;
};

} // namespace Pagewright
