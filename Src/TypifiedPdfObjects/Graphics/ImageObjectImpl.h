#pragma once

// The implementation of image XObjects.

#include "ICCProfileObjectImpl.h"
#include "IXObjectObject.h"
#include "StreamEngine.h"

namespace Pagewright
{

// An image XObject. Every operation reads or writes the bound dictionary at once.
class CImageObjectImpl : public TPdfTypifiedObjectImpl<CImageObjectImpl, IImageObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    void FillRequiredFields() override;
    const CKeyTable& AllowedKeys() const override;
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Subtype, PdfNames::Image);
    }
    void BuildTypifiedChildren() override;
    TXObjectType GetType() const override { return static_cast<TXObjectType>(0); }

    void Reset() override;
    int GetWidth() const override;
    void SetWidth(int width) override { SetInt(PdfNames::Width, width); }
    int GetHeight() const override;
    void SetHeight(int height) override { SetInt(PdfNames::Height, height); }
    TColorSpaceType GetColorSpace() const override;
    void SetColorSpace(TColorSpaceType type) override;
    Orv::CPtr<IColorSpace> GetColorSpaceView() override;
    bool GetColorSpaceAsIndexed(TColorSpaceType& base, int& highest,
                                Orv::CArray<unsigned char>& lookup) const override;
    IICCProfileObject* GetICCProfile() override;
    IICCProfileObject* GetOrCreateICCProfile() override;
    void SetICCProfile(IICCProfileObject* profile) override;
    int GetBitsPerComponent() const override;
    void SetBitsPerComponent(int bits) override { SetInt(PdfNames::BitsPerComponent, bits); }
    bool IsImageMask() const override;
    void SetImageMask(bool mask) override { SetBool(PdfNames::ImageMask, mask); }
    IImageObject* GetMask() override { return imageUnder(PdfNames::Mask); }
    IImageObject* GetOrCreateMask() override;
    void SetMask(IImageObject* mask) override { setImage(PdfNames::Mask, mask); }
    IImageObject* GetSMask() override { return imageUnder(PdfNames::SMask); }
    IImageObject* GetOrCreateSMask() override;
    void SetSMask(IImageObject* mask) override { setImage(PdfNames::SMask, mask); }
    bool IsInterpolate() const override;
    void SetInterpolate(bool interpolate) override { SetBool(PdfNames::Interpolate, interpolate); }
    void DeleteOPI() override { DeleteValue(PdfNames::OPI); }
    void DeleteAlternates() override { DeleteValue(PdfNames::Alternates); }
    Orv::CString GetIntent() const override { return GetName(PdfNames::Intent); }
    void SetIntent(const Orv::CString& intent) override { SetName(PdfNames::Intent, intent); }
    void GetDecode(Orv::CArray<float>& decode) const override;
    void SetDecode(const Orv::CArray<float>& decode) override;
    Orv::CUnicodeString DebugDump() const override;
    IOptionalContentGroup* GetOC() override;
    void SetOC(IOptionalContentGroup* group) override;

    // The image XObject of the reference stored under the key of another wrapper's dictionary; null for
    // a direct value or a reference that leads nowhere.
    static CImageObjectImpl* ImageUnder(CPdfTypifiedItem& owner, const Orv::CString& key);

private:
    IImageObject* imageUnder(const Orv::CString& key) { return ImageUnder(*this, key); }
    void setImage(const Orv::CString& key, IImageObject* image);
};

} // namespace Pagewright
