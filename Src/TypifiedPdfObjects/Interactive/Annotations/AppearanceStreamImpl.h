#pragma once

// The implementation of an annotation's appearance dictionary. Used by the annotation wrappers.

#include "IAnnotationObject.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

class CFormObjectImpl;

// An annotation's appearance dictionary /AP. The forms are wrapped as form XObjects; a form made here
// gets /Type /XObject, /Subtype /Form, /BBox [0 0 0 0] and empty content.
class CAppearanceStream : public TPdfTypifiedDictImpl<IAppearanceStream>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // Reports nothing: appearance dictionaries vary too much between producers to judge.
    bool CheckIntegrity(const IPdfCheckingCallback& /*callback*/) const override { return true; }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion10; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"AP"; }

    IFormObject* GetN() override;
    IFormObject* GetOrCreateN() override;
    void SetN(IPdfObject& form) override { setForm(PdfNames::N, form); }
    void SetR(IPdfObject& form) override { setForm(PdfNames::R, form); }
    void RemoveR() override { DeleteValue(PdfNames::R); }
    void SetD(IPdfObject& form) override { setForm(PdfNames::D, form); }
    void RemoveD() override { DeleteValue(PdfNames::D); }
    void GetNStates(Orv::CArray<Orv::CString>& states) const override;
    IFormObject* GetNState(const Orv::CString& state) override;
    void SetNState(const Orv::CString& state, IPdfObject& form) override;

private:
    void setForm(const Orv::CString& key, IPdfObject& form);
    // The dictionary of states under /N, or null when /N is a single appearance (or absent).
    CPdfDictionary* nStates() const;
    CFormObjectImpl* formOf(const CPdfValue* value);
};

} // namespace Pagewright
