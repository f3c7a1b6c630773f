#include "ActionDictImpl.h"

#include "PdfDestination.h"
#include "StringToEnumFastConverter.h"
#include "SubtypeFactory.h"

namespace Pagewright
{

namespace
{

constexpr CDictionaryKey ActionRows[] = {{&PdfNames::Type, PdfVersion10, false},
                                         {&PdfNames::S, PdfVersion10, true},
                                         {&PdfNames::Next, PdfVersion12, false}};

constexpr TSubtypeRow<IActionDict> TypedRows[] = {
    SubtypeRow<IActionDict, CGoToActionDictImpl>(ActionGoTo),
    SubtypeRow<IActionDict, CGoToRImpl>(ActionGoToR),
    SubtypeRow<IActionDict, CGoToEImpl>(ActionGoToE),
    SubtypeRow<IActionDict, CLaunchImpl>(ActionLaunch),
    SubtypeRow<IActionDict, CURIActionDictImpl>(ActionURI),
};
constexpr TSubtypeRow<IActionDict> GenericRow = SubtypeRow<IActionDict, CActionDictImpl>(ActionUnknown);

TActionType typeOfName(const Orv::CString& name)
{
    return CPdfKeyReader::EnumOfName(name, PdfNames::ActionTypeTable, ActionUnknown);
}

// A copy of the action's /D, references followed or not.
Orv::CPtr<IPdfDestination> copyOfD(const CPdfTypifiedItem& action, bool resolve)
{
    CPdfValue* value = action.Dict() != nullptr ? action.Dict()->GetValue(PdfNames::D) : nullptr;
    if (resolve && value != nullptr)
        value = value->ResolveValue(action.Document());
    return CPdfDestination::Create(value, *action.GetValueCreator());
}

} // namespace

// --- owners' access ---------------------------------------------------------------------------------

IActionDict* CActions::GetTyped(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    const CPdfDictionary* dict = owner.GetDictionary(key);
    if (dict == nullptr)
        return nullptr;
    const TActionType type = typeOfName(owner.GetDictName(dict, PdfNames::S));
    return CreateBySubtype<IActionDict>(TypedRows, &GenericRow, type, owner, key);
}

IActionDict* CActions::GetGeneric(CPdfTypifiedItem& owner, const Orv::CString& key)
{
    return owner.GetDictionary(key) != nullptr ? GenericRow.make(owner, key, -1) : nullptr;
}

IActionDict& CActions::GetOrCreate(CPdfTypifiedItem& owner, const Orv::CString& key, TActionType type,
                                   bool typed)
{
    if (owner.GetDictionary(key) == nullptr)
    {
        const Orv::CString name = TypeName(type);
        if (name.IsEmpty())
            ORV_INTERNAL_ERROR();
        CPdfDictionary* dict = owner.GetValueCreator()->CreateDictionary();
        dict->SetValue(PdfNames::Type, owner.GetValueCreator()->CreateName(PdfNames::Action));
        dict->SetValue(PdfNames::S, owner.GetValueCreator()->CreateName(name));
        owner.SetDictionary(key, dict);
    }
    IActionDict* action = typed ? GetTyped(owner, key) : GetGeneric(owner, key);
    if (action == nullptr)
        ORV_INTERNAL_ERROR();
    return *action;
}

CFileSpecificationImpl& CActions::GetOrCreateFile(CPdfTypifiedItem& action)
{
    using TFile = TChildSlot<CFileSpecificationImpl, PdfNames::F, ChildDictOrNewObject>;
    // /F in string form names the file; the new file specification keeps the string as its own /F. Whatever
    // else /F leads to that is no dictionary is left alone where it stands.
    const CPdfValue* value = action.GetValue(PdfNames::F);
    const CPdfString* name =
        value != nullptr && value->GetValueType() == pdfString ? value->AsString() : nullptr;
    if (value != nullptr && value->GetValueType() != pdfDict)
        action.DeleteValue(PdfNames::F);
    CFileSpecificationImpl& file = TFile::GetOrCreate(action);
    if (name != nullptr)
        file.Dict()->SetValue(PdfNames::F, action.GetValueCreator()->CreateString(*name));
    return file;
}

Orv::CString CActions::TypeName(TActionType type)
{
    return CStringToEnumFastConverter<TActionType>::GetInstance(PdfNames::ActionTypeTable)
        ->GetStringByEnumItem(type);
}

bool CActions::CheckType(const CPdfTypifiedItem& action, const IPdfCheckingCallback& callback,
                         TActionType type)
{
    if (!action.CheckClassName(callback, PdfNames::Type, PdfNames::Action, false))
        return false;
    return type == ActionUnknown || action.CheckClassName(callback, PdfNames::S, TypeName(type));
}

// --- wrappers ---------------------------------------------------------------------------------------

TActionType CActionDictImpl::GetType() const
{
    return typeOfName(GetName(PdfNames::S));
}

const CKeyTable& CActionDictImpl::AllowedKeys() const
{
    static const CKeyTable table{ActionRows};
    return table;
}

const CKeyTable& CURIActionDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::URI, PdfVersion10, true},
                                              {&PdfNames::IsMap, PdfVersion10, false}};
    static const CKeyTable table{ActionRows, rows};
    return table;
}

Orv::CString CURIActionDictImpl::GetURI() const
{
    Orv::CString uri;
    GetString(PdfNames::URI, uri);
    return uri;
}

const CKeyTable& CGoToActionDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::D, PdfVersion10, true}};
    static const CKeyTable table{ActionRows, rows};
    return table;
}

Orv::CPtr<IPdfDestination> CGoToActionDictImpl::GetD()
{
    return copyOfD(*this, true);
}

const CKeyTable& CGoToRImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::D, PdfVersion10, true},
                                              {&PdfNames::F, PdfVersion10, false},
                                              {&PdfNames::NewWindow, PdfVersion10, false}};
    static const CKeyTable table{ActionRows, rows};
    return table;
}

Orv::CPtr<IPdfDestination> CGoToRImpl::GetD()
{
    return copyOfD(*this, false);
}

const CKeyTable& CGoToEImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::D, PdfVersion10, true},
        {&PdfNames::F, PdfVersion10, false},
        {&PdfNames::NewWindow, PdfVersion10, false},
        {&PdfNames::T, PdfVersion10, false},
    };
    static const CKeyTable table{ActionRows, rows};
    return table;
}

Orv::CPtr<IPdfDestination> CGoToEImpl::GetD()
{
    return copyOfD(*this, false);
}

const CKeyTable& CLaunchImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::F, PdfVersion10, false},
                                              {&PdfNames::Win, PdfVersion10, false},
                                              {&PdfNames::NewWindow, PdfVersion10, false}};
    static const CKeyTable table{ActionRows, rows};
    return table;
}

const CKeyTable& CLaunchParametersImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::F, PdfVersion10, false},
                                              {&PdfNames::D, PdfVersion10, false},
                                              {&PdfNames::O, PdfVersion10, false},
                                              {&PdfNames::P, PdfVersion10, false}};
    static const CKeyTable table{rows};
    return table;
}

Orv::CString CLaunchParametersImpl::GetO() const
{
    Orv::CString operation;
    GetString(PdfNames::O, operation);
    return operation;
}

} // namespace Pagewright
