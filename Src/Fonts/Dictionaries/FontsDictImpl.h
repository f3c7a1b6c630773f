#pragma once

// The implementation of the /Font dictionary of resources.

#include "IFontsDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDictOrObject.h"

namespace Pagewright
{

// The /Font dictionary of resources, direct or the value of an indirect object. Its keys are resource
// names, so the key check accepts any.
class CFontsDictImpl : public TPdfTypifiedDictOrObjectImpl<IFontsDict>
{
public:
    using TPdfTypifiedDictOrObjectImpl::TPdfTypifiedDictOrObjectImpl;

    IFontObject* GetFont(const Orv::CString& name) override;
    IFontObject* GetOrCreateFont(const Orv::CString& name, TFontObjectType type) override;
    void AddFont(const Orv::CString& name, IFontObject* font) override;
    int GetFontsCount() const override;
    int GetFirstPosition() const override;
    int GetNextPosition(int position) const override;
    Orv::CString GetFontKey(int position) const override;
    IFontObject* GetFont(int position) override { return GetFont(GetFontKey(position)); }
    IPdfObject* GetFontObject(const Orv::CString& name) override;
    void DeleteFont(const Orv::CString& name) override;

    Orv::CUnicodeString GetDictIdentificator() const override { return L"Fonts"; }
    void BuildTypifiedChildren() override;
};

} // namespace Pagewright
