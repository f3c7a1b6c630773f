#pragma once

// The implementation of action dictionaries, and how their owners reach them.

#include "ChildSlot.h"
#include "IActionDict.h"
#include "PdfDestination.h"
#include "PdfFileSpecification.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TargetImpl.h"
#include "TypedKeys.h"

namespace Pagewright
{

// How owners reach the action under one of their keys.
class CActions
{
public:
    // The action under the key (one reference followed), wrapped by the class its /S chooses: GoTo,
    // GoToR, GoToE, Launch and URI have typed wrappers, every other type and an unknown /S the generic
    // one. Null when the key leads to no dictionary.
    static IActionDict* GetTyped(CPdfTypifiedItem& owner, const Orv::CString& key);
    // The action under the key in the generic wrapper, whatever its /S.
    static IActionDict* GetGeneric(CPdfTypifiedItem& owner, const Orv::CString& key);
    // The action under the key, whatever its type; when there is none, a new direct action of the type
    // (/Type /Action and its /S) stored there first. A type outside the table is an internal error that
    // changes nothing.
    static IActionDict& GetOrCreate(CPdfTypifiedItem& owner, const Orv::CString& key, TActionType type,
                                    bool typed);
    // The file specification under /F of a remote go-to, embedded go-to or launch action, as an
    // indirect object (see IActionWithFile::GetOrCreateF).
    static CFileSpecificationImpl& GetOrCreateFile(CPdfTypifiedItem& action);
    // The /S name of a type; the empty name for a type outside the table.
    static Orv::CString TypeName(TActionType type);
    // The class check of an action: /Type, when present, is Action; with type, /S is its name.
    static bool CheckType(const CPdfTypifiedItem& action, const IPdfCheckingCallback& callback,
                          TActionType type);
};

// The generic action: any type. It cannot create an action, not knowing which /S to write.
class CActionDictImpl : public TPdfTypifiedDictImpl<IActionDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    TActionType GetType() const override;
    void FillRequiredFields() override { ORV_INTERNAL_ERROR(); }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return CActions::CheckType(*this, callback, ActionUnknown);
    }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"GeneralAction"; }
};

// A typed action: answers its own type whatever /S says, and writes /Type /Action and its /S into a
// new dictionary. Checked says whether the class check looks at /S.
template <class Interface, int Type, bool Checked = true>
class TTypedActionImpl : public TPdfTypifiedDictImpl<Interface>
{
public:
    using TPdfTypifiedDictImpl<Interface>::TPdfTypifiedDictImpl;

    TActionType GetType() const override { return TActionType(Type); }
    void FillRequiredFields() override
    {
        this->SetName(PdfNames::Type, PdfNames::Action);
        this->SetName(PdfNames::S, CActions::TypeName(TActionType(Type)));
    }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        return !Checked || CActions::CheckType(*this, callback, TActionType(Type));
    }
};

class CURIActionDictImpl : public TTypedActionImpl<IURIActionDict, ActionURI>
{
public:
    using TTypedActionImpl::TTypedActionImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"URIAction"; }

    Orv::CString GetURI() const override;
    void SetURI(const Orv::CString& uri) override { SetString(PdfNames::URI, uri); }
};

class CGoToActionDictImpl : public TTypedActionImpl<IGoToAction, ActionGoTo>
{
public:
    using TTypedActionImpl::TTypedActionImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"GoTo"; }

    CPageDest GetDest() const override { return CPdfDestination::GetUnder(*this, PdfNames::D); }
    IPageObject* GetDestPage() override { return CPdfDestination::PageUnder(*this, PdfNames::D); }
    void SetDest(IPageObject& page, const CPageDest& dest) override
    {
        CPdfDestination::SetUnder(*this, PdfNames::D, &page, dest);
    }
    Orv::CPtr<IPdfDestination> GetD() override;
};

// The remote go-to, embedded go-to and launch actions: /F and /NewWindow.
template <class Interface, int Type>
class TActionWithFileImpl : public TTypedActionImpl<Interface, Type, false>
{
public:
    using TTypedActionImpl<Interface, Type, false>::TTypedActionImpl;
    using TFile = TChildSlot<CFileSpecificationImpl, PdfNames::F, ChildDictOrObject>;
    using TNewWindow = TBoolKey<PdfNames::NewWindow, false>;

    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }

    IFileSpecification* GetF() override { return TFile::Get(*this); }
    IFileSpecification& GetOrCreateF() override { return CActions::GetOrCreateFile(*this); }
    void RemoveF() override { TFile::Remove(*this); }
    Orv::CString GetFAsString() const override
    {
        Orv::CString name;
        this->GetString(PdfNames::F, name);
        return name;
    }
    bool GetNewWindow() const override { return TNewWindow::Get(*this); }
    void SetNewWindow(bool newWindow) override { TNewWindow::Set(*this, newWindow); }
    void RemoveNewWindow() override { this->DeleteValue(PdfNames::NewWindow); }
};

class CGoToRImpl : public TActionWithFileImpl<IGoToR, ActionGoToR>
{
public:
    using TActionWithFileImpl::TActionWithFileImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"GoToR"; }

    Orv::CPtr<IPdfDestination> GetD() override;
};

class CGoToEImpl : public TActionWithFileImpl<IGoToE, ActionGoToE>
{
public:
    using TActionWithFileImpl::TActionWithFileImpl;

    // Embedded go-to actions came with PDF 1.6.
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion16; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"GoToE"; }

    ITarget* GetT() override { return CTargetImpl::TTarget::Get(*this); }
    ITarget& GetOrCreateT() override { return CTargetImpl::TTarget::GetOrCreate(*this); }
    void RemoveT() override { CTargetImpl::TTarget::Remove(*this); }
    Orv::CPtr<IPdfDestination> GetD() override;
};

class CLaunchParametersImpl : public TPdfTypifiedDictImpl<ILaunchParameters>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion11; }
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"LaunchParameters"; }

    bool GetF(Orv::CArray<unsigned char>& bytes) const override { return GetByteString(PdfNames::F, bytes); }
    void SetF(const Orv::CArray<unsigned char>& bytes) override { SetByteString(PdfNames::F, bytes); }
    void RemoveF() override { DeleteValue(PdfNames::F); }
    bool GetD(Orv::CArray<unsigned char>& bytes) const override { return GetByteString(PdfNames::D, bytes); }
    void SetD(const Orv::CArray<unsigned char>& bytes) override { SetByteString(PdfNames::D, bytes); }
    void RemoveD() override { DeleteValue(PdfNames::D); }
    Orv::CString GetO() const override;
    void SetO(const Orv::CString& operation) override { SetString(PdfNames::O, operation); }
    void RemoveO() override { DeleteValue(PdfNames::O); }
    bool GetP(Orv::CArray<unsigned char>& bytes) const override { return GetByteString(PdfNames::P, bytes); }
    void SetP(const Orv::CArray<unsigned char>& bytes) override { SetByteString(PdfNames::P, bytes); }
    void RemoveP() override { DeleteValue(PdfNames::P); }
};

class CLaunchImpl : public TActionWithFileImpl<ILaunch, ActionLaunch>
{
public:
    using TActionWithFileImpl::TActionWithFileImpl;
    using TWin = TChildSlot<CLaunchParametersImpl, PdfNames::Win, ChildDict>;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Launch"; }

    ILaunchParameters* GetWin() override { return TWin::Get(*this); }
    ILaunchParameters& GetOrCreateWin() override { return TWin::GetOrCreate(*this); }
    void RemoveWin() override { TWin::Remove(*this); }
};

} // namespace Pagewright
