/*
 * Offers the field tree in two layers. CFieldTree holds static operations on any wrapper of a
 * field's object, and TFieldsImpl turns them into the methods of a field interface, over whatever
 * wrapper base it is given. CFieldsImpl is the plain field made from it and adds access to kids.
 * Getters for a field's own entry stand beside inherited ones that climb the /Parent chain, while
 * setters write to the field itself. Changes to /Parent and /Kids have to go through CFieldTree,
 * or the two sides stop matching.
 */
#pragma once

// The operations of the form's field tree, shared by the field and widget wrappers.

#include "AdditionalActionsImpl.h"
#include "ChildSlot.h"
#include "IFormFields.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

// The field tree's operations, for fields and widgets alike (each a wrapper of the field's object).
// /Parent and /Kids are changed together, so that each names the other.
class CFieldTree
{
public:
    // The field or widget wrapper of the object, by its /Subtype; null when it has no dictionary.
    static IFields* Wrap(CPdfTypifiedItem& owner, CPdfObject* object);
    // Null when /Parent is missing or is no reference.
    static IFields* Parent(CPdfTypifiedItem& field);
    static void SetParent(CPdfTypifiedObject& field, IFields* parent);
    // A new parent takes the field's place among the form's root fields, if it had one.
    static IFields& GetOrCreateParent(CPdfTypifiedObject& field);
    // An index out of range gives null here but is an internal error in RemoveKid.
    static IFields* Kid(CPdfTypifiedItem& field, int index);
    static void RemoveKid(CPdfTypifiedObject& field, int index);
    static void RemoveKids(CPdfTypifiedObject& field);
    // Appends a new object to /Kids, wraps it as a widget or a plain field, and points its /Parent
    // back.
    static IFields* AddKid(CPdfTypifiedObject& field, bool widget);
    // The value under the key of the field or its nearest ancestor that has it; null when none has.
    static CPdfValue* Inherited(const CPdfTypifiedItem& field, const Orv::CString& key);
    static Orv::CUnicodeString FullName(const CPdfTypifiedItem& field);
    static void ReadValue(const CPdfTypifiedItem& field, const CPdfValue* stored, CFieldValue& value);
    // Writes to the field itself, never to the ancestor that a value was inherited from; the kind
    // None deletes the key.
    static void WriteValue(CPdfTypifiedItem& field, const Orv::CString& key, const CFieldValue& value);
    // The object of a field of this library; any other is an internal error.
    static CPdfObject& ObjectOf(IFields* field);
    // /DV, the default value.
    static const Orv::CString& DV;
};

// The field operations over a wrapper of the field's object.
template <class Interface, class Base>
class TFieldsImpl : public Interface, public Base
{
public:
    using Base::Base;

    // Looks at this field's own /FT only; a kid often leaves it to its parent, and then
    // GetInheritedFT is the one to ask.
    TPdfDict_Fields_FieldType GetFT() const override
    {
        return this->template GetEnumName<TPdfDict_Fields_FieldType>(
            PdfNames::FT, PdfNames::PdfDict_Fields_FieldType_Table);
    }
    void SetFT(TPdfDict_Fields_FieldType type) override
    {
        this->SetEnumName(PdfNames::FT, PdfNames::PdfDict_Fields_FieldType_Table, type);
    }
    void RemoveFT() override { this->DeleteValue(PdfNames::FT); }
    TPdfDict_Fields_FieldType GetInheritedFT() const override
    {
        // The nearest /FT decides. If it is no name, or a name missing from the table, the type is
        // unknown even when a higher ancestor has a good one.
        const CPdfValue* type = CFieldTree::Inherited(*this, PdfNames::FT);
        return type != nullptr && type->GetValueType() == pdfName
                   ? CPdfKeyReader::EnumOfName(type->AsName()->GetName(),
                                               PdfNames::PdfDict_Fields_FieldType_Table, FieldTypeUnknown)
                   : FieldTypeUnknown;
    }
    IFields* GetParent() override { return CFieldTree::Parent(*this); }
    // Reading may create a wrapper, so the lookup is not const; the const form casts and shares
    // the same code.
    IFields* GetParent() const override { return const_cast<TFieldsImpl*>(this)->GetParent(); }
    IFields& GetOrCreateParent() override { return CFieldTree::GetOrCreateParent(*this); }
    void SetParent(IFields* parent) override { CFieldTree::SetParent(*this, parent); }
    // Goes through SetParent and does not simply delete /Parent, so that the former parent's /Kids
    // drops the field too.
    void RemoveParent() override { CFieldTree::SetParent(*this, nullptr); }
    int GetKidsCount() const override { return this->GetArrayCount(PdfNames::Kids); }
    Orv::CUnicodeString GetT() const override { return text(PdfNames::T); }
    void SetT(const Orv::CUnicodeString& name) override { this->SetTextString(PdfNames::T, name); }
    void RemoveT() override { this->DeleteValue(PdfNames::T); }
    Orv::CUnicodeString GetTU() const override { return text(PdfNames::TU); }
    void SetTU(const Orv::CUnicodeString& name) override { this->SetTextString(PdfNames::TU, name); }
    void RemoveTU() override { this->DeleteValue(PdfNames::TU); }
    Orv::CUnicodeString GetTM() const override { return text(PdfNames::TM); }
    void SetTM(const Orv::CUnicodeString& name) override { this->SetTextString(PdfNames::TM, name); }
    void RemoveTM() override { this->DeleteValue(PdfNames::TM); }
    void RemoveKidsAt(int index) override { CFieldTree::RemoveKid(*this, index); }
    void RemoveKids() override { CFieldTree::RemoveKids(*this); }
    Orv::CUnicodeString GetFullName() const override { return CFieldTree::FullName(*this); }
    // Gives -1 when the field has no /Ff of its own, to set that apart from a stored 0.
    // GetInheritedFf gives 0 instead when nothing is found, which reads as no flag set.
    int GetFf() const override
    {
        long long flags = -1;
        return this->GetInt(PdfNames::Ff, flags) ? int(flags & 0xFFFFFFFF) : -1;
    }
    void SetFf(int flags) override { this->SetInt(PdfNames::Ff, flags); }
    void RemoveFf() override { this->DeleteValue(PdfNames::Ff); }
    int GetInheritedFf() const override
    {
        const CPdfValue* flags = CFieldTree::Inherited(*this, PdfNames::Ff);
        // Only an integer counts. It is cut to its low 32 bits, so flags written as a large
        // unsigned number keep their bits.
        return flags != nullptr && flags->GetValueType() == pdfInt
                   ? int(flags->AsInt()->GetValue() & 0xFFFFFFFF)
                   : 0;
    }
    IAdditionalActions* GetAA() override { return TAA::Get(*this); }
    IAdditionalActions* GetAA() const override { return const_cast<TFieldsImpl*>(this)->GetAA(); }
    IAdditionalActions& GetOrCreateAA() override { return TAA::GetOrCreate(*this); }
    void RemoveAA() override { this->DeleteValue(PdfNames::AA); }
    // Reads the value of the nearest dictionary that has /V, while SetFieldValue writes to this
    // field. Reading and writing back thus gives the field its own copy of an inherited value, and
    // setting the kind None removes only the field's own, after which the inherited one shows
    // again.
    void GetFieldValue(CFieldValue& value) const override
    {
        CFieldTree::ReadValue(*this, CFieldTree::Inherited(*this, PdfNames::V), value);
    }
    void SetFieldValue(const CFieldValue& value) override
    {
        CFieldTree::WriteValue(*this, PdfNames::V, value);
    }
    // Follows the same pattern as /V, with inherited reading and local writing, under the key /DV.
    void GetDefaultValue(CFieldValue& value) const override
    {
        CFieldTree::ReadValue(*this, CFieldTree::Inherited(*this, CFieldTree::DV), value);
    }
    void SetDefaultValue(const CFieldValue& value) override
    {
        CFieldTree::WriteValue(*this, CFieldTree::DV, value);
    }

private:
    using TAA = TChildSlot<CAdditionalActionsImpl, PdfNames::AA, ChildDictOrObject>;

    // Whether the key was found is not passed on, so callers cannot tell a missing string from an
    // empty one.
    Orv::CUnicodeString text(const Orv::CString& key) const
    {
        Orv::CUnicodeString value;
        this->GetTextString(key, value);
        return value;
    }
};

// A field dictionary that is no widget.
class CFieldsImpl : public TFieldsImpl<IFields, CPdfTypifiedObject>, public IPdfTypifiedObject
{
public:
    using TFieldsImpl::TFieldsImpl;

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return CheckDictIntegrity(callback);
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return CalculateMinItemVersion(); }
    IPdfObject* GetObjectW() override { return Object(); }
    Orv::CPtr<IPdfTypifiedObject> CreateCopy() override { return CreateObjectCopy<CFieldsImpl>(); }

    // Kids are wrapped by their /Subtype, so the result may be a widget as well as a plain field.
    IFields* GetKids(int index) override { return CFieldTree::Kid(*this, index); }
    IFields* GetKids(int index) const override { return const_cast<CFieldsImpl*>(this)->GetKids(index); }
    IFields* AddKids() override { return CFieldTree::AddKid(*this, false); }
    IWidgetAnnotation* AddWidgetKids() override;
    // Takes in an existing widget, which leaves its former parent; the form without an argument
    // makes a new one.
    void AddWidgetKids(IWidgetAnnotation* widget) override;
    // SetParent relies on this to refuse widgets as parents; a class whose objects can have kids
    // must return false.
    bool IsWidget() const override { return false; }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Fields"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }
};

} // namespace Pagewright
