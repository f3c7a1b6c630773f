#include "SignatureReferenceImpl.h"

#include "ChildSlot.h"
#include "SignatureNames.h"

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey transformRows[] = {
    {&PdfNames::Type, PdfVersion15, false},
    {&PdfNames::V, PdfVersion15, false},
};

// DocMDP permissions run from 1 to 3.
constexpr int DefaultDocMDP = 2;

} // namespace

const CDictionaryKeyRows TransformParamsRows{transformRows};

int CDocMDPImpl::GetP() const
{
    long long permissions = DefaultDocMDP;
    return GetInt(PdfNames::P, permissions) && permissions >= 1 && permissions <= 3 ? int(permissions)
                                                                                    : DefaultDocMDP;
}

void CDocMDPImpl::SetP(int permissions)
{
    if (permissions < 1 || permissions > 3)
        ORV_INTERNAL_ERROR();
    SetInt(PdfNames::P, permissions);
}

const CKeyTable& CDocMDPImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::P, PdfVersion15, false}};
    static const CKeyTable table{transformRows, rows};
    return table;
}

void CFieldMDPImpl::GetFields(Orv::CArray<Orv::CUnicodeString>& names) const
{
    names.RemoveAll();
    for (int i = 0; i < GetArrayCount(PdfNames::Fields); ++i)
        names.Add(GetArrayTextString(PdfNames::Fields, i));
}

void CFieldMDPImpl::SetFields(const Orv::CArray<Orv::CUnicodeString>& names)
{
    SetArray(PdfNames::Fields, GetValueCreator()->CreateArray());
    for (int i = 0; i < names.GetSize(); ++i)
        AddArrayTextString(PdfNames::Fields, names[i]);
}

const CKeyTable& CFieldMDPImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Action, PdfVersion15, true},
        {&PdfNames::Fields, PdfVersion15, false},
    };
    static const CKeyTable table{transformRows, rows};
    return table;
}

void CURTransformParamsImpl::GetRights(const Orv::CString& category, Orv::CArray<Orv::CString>& names) const
{
    names.RemoveAll();
    for (int i = 0; i < GetArrayCount(category); ++i)
        names.Add(GetArrayName(category, i));
}

void CURTransformParamsImpl::SetRights(const Orv::CString& category, const Orv::CArray<Orv::CString>& names)
{
    SetArray(category, GetValueCreator()->CreateArray());
    for (int i = 0; i < names.GetSize(); ++i)
        AddArrayName(category, names[i]);
}

const CKeyTable& CURTransformParamsImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Document, PdfVersion15, false},  {&PdfNames::Msg, PdfVersion15, false},
        {&PdfNames::Annots, PdfVersion15, false},    {&PdfNames::Form, PdfVersion15, false},
        {&PdfNames::Signature, PdfVersion15, false}, {&PdfNames::EF, PdfVersion16, false},
        {&PdfNames::P, PdfVersion15, false},
    };
    static const CKeyTable table{transformRows, rows};
    return table;
}

ITransformParams* CSignatureReferenceImpl::GetTransformParams()
{
    // The class follows the method as it is now: a changed method gives a wrapper of the new class.
    switch (GetTransformMethod())
    {
    case TransformDocMDP:
        return TChildSlot<CDocMDPImpl, PdfNames::TransformParams, ChildDictOrObject>::Get(*this);
    case TransformFieldMDP:
        return TChildSlot<CFieldMDPImpl, PdfNames::TransformParams, ChildDictOrObject>::Get(*this);
    case TransformUR:
        return TChildSlot<CURTransformParamsImpl, PdfNames::TransformParams, ChildDictOrObject>::Get(*this);
    default:
        return nullptr;
    }
}

ITransformParams* CSignatureReferenceImpl::GetOrCreateTransformParams()
{
    switch (GetTransformMethod())
    {
    case TransformDocMDP:
        return &TChildSlot<CDocMDPImpl, PdfNames::TransformParams, ChildDictOrObject>::GetOrCreate(*this);
    case TransformFieldMDP:
        return &TChildSlot<CFieldMDPImpl, PdfNames::TransformParams, ChildDictOrObject>::GetOrCreate(*this);
    case TransformUR:
        return &TChildSlot<CURTransformParamsImpl, PdfNames::TransformParams, ChildDictOrObject>::GetOrCreate(
            *this);
    default:
        return nullptr;
    }
}

const CKeyTable& CSignatureReferenceImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion15, false},
        {&PdfNames::TransformMethod, PdfVersion15, true},
        {&PdfNames::TransformParams, PdfVersion15, false},
        {&SignatureNames::Data, PdfVersion15, false},
        {&PdfNames::DigestMethod, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
