#pragma once

// The implementation of metadata streams, output intents and the mark-information dictionary. Made for the
// catalog and pages.

#include "IMetadataObject.h"
#include "ChildSlot.h"
#include "ICCProfileObjectImpl.h"
#include "PdfTypifiedDict.h"
#include "StreamEngine.h"
#include "TypedKeys.h"

namespace Pagewright
{

// The metadata stream of the catalog or of a page.
class CMetadataObjectImpl : public TPdfTypifiedObjectImpl<CMetadataObjectImpl, IMetadataObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    IStreamObject* GetAsStreamObject() override { return this; }
    const IStreamObject* GetAsStreamObject() const override { return this; }

    void FillRequiredFields() override;
    const CKeyTable& AllowedKeys() const override;
    // /Type /Metadata and /Subtype /XML, both stored directly.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion14; }
};

// An item of the catalog's /OutputIntents.
class COutputIntentsDictImpl : public TPdfTypifiedDictImpl<IOutputIntentsDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    // The names of /S by TOutputIntentsType.
    static const CStringToEnumItem TypeTable[];

    TOutputIntentsType GetType() const override;
    void SetType(TOutputIntentsType type) override { SetEnumName(PdfNames::S, TypeTable, type); }
    Orv::CString GetOutputConditionIdentifier() const override;
    void SetOutputConditionIdentifier(const Orv::CString& id) override
    {
        SetString(PdfNames::OutputConditionIdentifier, id);
    }
    Orv::CString GetInfo() const override;
    void SetInfo(const Orv::CString& info) override { SetString(PdfNames::Info, info); }
    using TDestOutputProfile = TChildSlot<CICCProfileObjectImpl, PdfNames::DestOutputProfile, ChildObject>;
    IICCProfileObject* GetDestOutputProfile() override { return TDestOutputProfile::Get(*this); }
    IICCProfileObject& GetOrCreateDestOutputProfile() override
    {
        return TDestOutputProfile::GetOrCreate(*this);
    }
    void SetDestOutputProfile(IICCProfileObject* profile) override;

    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::OutputIntent); }
    const CKeyTable& AllowedKeys() const override;
    // /Type, when present, is /OutputIntent.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::OutputIntent, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"OutputIntents"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion14; }
};

// The catalog's /MarkInfo.
class CMarkInfoDictImpl : public TPdfTypifiedDictImpl<IMarkInfoDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using Marked = TBoolKey<PdfNames::Marked, false>;

    bool GetMarked() const override { return Marked::Get(*this); }
    void SetMarked(bool marked) override { Marked::Set(*this, marked); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"MarkInfo"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion14; }
};

} // namespace Pagewright
