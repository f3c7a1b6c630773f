#pragma once

// Small wrapper classes of the shapes the library's wrappers take, declared on the framework.

#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "PdfTypifiedObject.h"

namespace TypedTesting
{

using namespace Pagewright;

class ITestItem : public IPdfTypifiedItem
{
public:
    // How often FillRequiredFields ran on this wrapper.
    virtual int Fills() const = 0;
};

class ITestObject : public IPdfTypifiedObject
{
};

// A catalog-like object wrapper: /Type /Catalog required, /Pages required, two later keys.
class CTestCatalog : public TPdfTypifiedObjectImpl<CTestCatalog, ITestObject>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    const CKeyTable& AllowedKeys() const override
    {
        static constexpr CDictionaryKey rows[] = {{&PdfNames::Type, PdfVersion10, true},
                                                  {&PdfNames::Pages, PdfVersion10, true},
                                                  {&PdfNames::Version, PdfVersion14, false},
                                                  {&PdfNames::AF, PdfVersionLater, false}};
        static const CKeyTable table{rows};
        return table;
    }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::Catalog);
    }
    void FillRequiredFields() override
    {
        ++fills;
        SetName(PdfNames::Type, PdfNames::Catalog);
    }
    int fills = 0;
};

// Rows every action shares, then each action type's own: tables share rows by concatenation.
inline constexpr CDictionaryKey ActionRows[] = {{&PdfNames::Type, PdfVersion10, false},
                                                {&PdfNames::S, PdfVersion10, true},
                                                {&PdfNames::Next, PdfVersion12, false}};

// A URI-action-like dictionary wrapper: /S /URI required, /URI required; its own minimum is PDF 1.1.
class CTestUriAction : public TPdfTypifiedDictImpl<ITestItem>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    const CKeyTable& AllowedKeys() const override
    {
        static constexpr CDictionaryKey rows[] = {{&PdfNames::URI, PdfVersion11, true}};
        static const CKeyTable table{ActionRows, rows};
        return table;
    }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::S, PdfNames::URI);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Action"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }
    void FillRequiredFields() override
    {
        ++fills;
        SetName(PdfNames::S, PdfNames::URI);
    }
    int Fills() const override { return fills; }
    int fills = 0;
};

// A wrapper shaped like the file specification's with both constructors: over a direct dictionary or an
// object. /Type /Filespec is optional but must be right when present.
class CTestFileSpec : public TPdfTypifiedDictImpl<ITestItem>
{
public:
    CTestFileSpec(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : TPdfTypifiedDictImpl(dict, container)
    {
    }
    CTestFileSpec(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container)
        : TPdfTypifiedDictImpl(object->GetObjectBody()->AsDict(), container), m_object(std::move(object))
    {
    }

    const CKeyTable& AllowedKeys() const override
    {
        static constexpr CDictionaryKey rows[] = {{&PdfNames::Type, PdfVersion10, false},
                                                  {&PdfNames::F, PdfVersion10, false},
                                                  {&PdfNames::UF, PdfVersion17, false},
                                                  {&PdfNames::Desc, PdfVersion16, false}};
        static const CKeyTable table{rows};
        return table;
    }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CheckClassName(callback, PdfNames::Type, PdfNames::Filespec, false);
    }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"FileSpec"; }
    void FillRequiredFields() override
    {
        ++fills;
        SetName(PdfNames::Type, PdfNames::Filespec);
    }
    int Fills() const override { return fills; }
    CPdfObject* GetObjectW() const { return m_object.Get(); }
    int fills = 0;

private:
    Orv::CPtr<CPdfObject> m_object;
};

// A wrapper of any dictionary with no key table: accepts every key.
class CTestPlain : public TPdfTypifiedDictImpl<ITestItem>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Plain"; }
    void FillRequiredFields() override { ++fills; }
    int Fills() const override { return fills; }
    int fills = 0;
};

// An object wrapper with no table, counting its fills.
class CTestNode : public TPdfTypifiedObjectImpl<CTestNode, ITestObject>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    void FillRequiredFields() override { ++fills; }
    int fills = 0;
};

} // namespace TypedTesting
