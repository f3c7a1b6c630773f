#pragma once

// The implementation of optional-content groups, configurations and properties.

#include "IOptionalContent.h"
#include "OptionalContentNames.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "PdfTypifiedObject.h"
#include "TypedKeys.h"

namespace Pagewright
{

// An optional-content group; always an indirect object, without a stream.
class COptionalContentGroupImpl
    : public TPdfTypifiedObjectImpl<COptionalContentGroupImpl, IOptionalContentGroup>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    using TName = TTextKey<PdfNames::Name>;

    Orv::CUnicodeString GetName() const override { return TName::Get(*this); }
    void SetName(const Orv::CUnicodeString& name) override { TName::Set(*this, name); }

    void FillRequiredFields() override
    {
        CPdfTypifiedItem::SetName(PdfNames::Type, OptionalContentNames::OCG);
    }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"OptionalContentGroup"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion15; }

    // The group of the reference stored under the owner's key; null for anything else.
    static COptionalContentGroupImpl* GroupUnder(CPdfTypifiedItem& owner, const Orv::CString& key);
    // Stores a reference to the group; null or a group of another implementation is an internal error.
    static void SetGroupUnder(CPdfTypifiedItem& owner, const Orv::CString& key, IOptionalContentGroup* group);
    // The group's object, or an internal error for null or another implementation.
    static CPdfObject& ObjectOf(IOptionalContentGroup* group);
};

// An optional-content configuration dictionary.
class COptionalContentConfigurationDictionariesImpl
    : public TPdfTypifiedDictImpl<IOptionalContentConfigurationDictionaries>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TName = TTextKey<PdfNames::Name>;
    using TCreator = TTextKey<PdfNames::Creator>;

    Orv::CUnicodeString GetName() const override { return TName::Get(*this); }
    void SetName(const Orv::CUnicodeString& name) override { TName::Set(*this, name); }
    void RemoveName() override { DeleteValue(PdfNames::Name); }
    Orv::CUnicodeString GetCreator() const override { return TCreator::Get(*this); }
    void SetCreator(const Orv::CUnicodeString& creator) override { TCreator::Set(*this, creator); }
    void RemoveCreator() override { DeleteValue(PdfNames::Creator); }
    TPdfDict_OptionalContentConfigurationDictionaries GetBaseState() const override;
    void SetBaseState(TPdfDict_OptionalContentConfigurationDictionaries state) override;
    void RemoveBaseState() override { DeleteValue(PdfNames::BaseState); }
    int GetOrderCount() const override { return GetArrayCount(PdfNames::Order); }
    IOptionalContentGroup* GetOrder(int index) override;
    IOptionalContentGroup* GetOrder(int index) const override
    {
        return const_cast<COptionalContentConfigurationDictionariesImpl*>(this)->GetOrder(index);
    }
    void RemoveOrderAt(int index) override { RemoveArrayItem(PdfNames::Order, index); }
    IOptionalContentGroup* AddOrder() override;
    void RemoveOrder() override { DeleteValue(PdfNames::Order); }
    IOptionalContentGroup* AddOrder(IOptionalContentGroup* group) override;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override
    {
        return L"OptionalContentConfigurationDictionaries";
    }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }

private:
    // Lists the group in /OCGs of the document's optional-content properties, once.
    void listInProperties(CPdfObject& group);
};

// The catalog's /OCProperties.
class COptionalContentPropertiesImpl : public TPdfTypifiedDictImpl<IOptionalContentProperties>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    int GetOCGsCount() const override { return GetArrayCount(PdfNames::OCGs); }
    IOptionalContentGroup* GetOCGs(int index) override
    {
        return GetTypifiedObject<COptionalContentGroupImpl>(GetArrayPdfObject(PdfNames::OCGs, index));
    }
    IOptionalContentGroup* GetOCGs(int index) const override
    {
        return const_cast<COptionalContentPropertiesImpl*>(this)->GetOCGs(index);
    }
    void RemoveOCGsAt(int index) override { RemoveArrayItem(PdfNames::OCGs, index); }
    IOptionalContentGroup* AddOCGs() override;
    void RemoveOCGs() override { DeleteValue(PdfNames::OCGs); }
    IOptionalContentConfigurationDictionaries* GetD() override;
    IOptionalContentConfigurationDictionaries* GetD() const override
    {
        return const_cast<COptionalContentPropertiesImpl*>(this)->GetD();
    }
    IOptionalContentConfigurationDictionaries* GetOrCreateD() override;
    void RemoveD() override { DeleteValue(PdfNames::D); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"OptionalContentProperties"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }

    // Appends a reference to the group to /OCGs unless it is there.
    void ListGroup(CPdfObject& group);
};

} // namespace Pagewright
