#pragma once

// Public interface of action dictionaries: the action types of /S and a wrapper for each kind (go-to, remote
// go-to, launch, URI and the rest). Returned by outline items, links, widgets and additional actions.

#include "IPageObject.h"
#include "IPdfDestination.h"
#include "IPdfTypifiedItem.h"
#include "PdfPageDest.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

class IFileSpecification;

// The /S of an action; -1 for a name that is absent, empty or no action type.
enum TActionType : int;
inline constexpr TActionType ActionUnknown = TActionType(-1);
inline constexpr TActionType ActionGoTo = TActionType(0);
inline constexpr TActionType ActionGoToR = TActionType(1);
inline constexpr TActionType ActionGoToE = TActionType(2);
inline constexpr TActionType ActionLaunch = TActionType(3);
inline constexpr TActionType ActionThread = TActionType(4);
inline constexpr TActionType ActionURI = TActionType(5);
inline constexpr TActionType ActionSound = TActionType(6);
inline constexpr TActionType ActionMovie = TActionType(7);
inline constexpr TActionType ActionHide = TActionType(8);
inline constexpr TActionType ActionNamed = TActionType(9);
inline constexpr TActionType ActionSubmitForm = TActionType(10);
inline constexpr TActionType ActionResetForm = TActionType(11);
inline constexpr TActionType ActionImportData = TActionType(12);
inline constexpr TActionType ActionJavaScript = TActionType(13);
inline constexpr TActionType ActionSetOCGState = TActionType(14);
inline constexpr TActionType ActionRendition = TActionType(15);
inline constexpr TActionType ActionTrans = TActionType(16);
inline constexpr TActionType ActionGoTo3DView = TActionType(17);

// The /R of a target: 0 parent, 1 child; -1 absent or unknown.
enum TPdfDict_Target_Relationship : int;
inline constexpr TPdfDict_Target_Relationship TargetRelationshipUnknown = TPdfDict_Target_Relationship(-1);
inline constexpr TPdfDict_Target_Relationship TargetRelationshipParent = TPdfDict_Target_Relationship(0);
inline constexpr TPdfDict_Target_Relationship TargetRelationshipChild = TPdfDict_Target_Relationship(1);

// An action dictionary. Actions are data: the library stores and answers what they say and never
// performs one (no file is opened, no program started, no address visited).
class IActionDict : public IPdfTypifiedItem
{
public:
    // The generic wrapper reads /S; a typed wrapper answers its own type.
    virtual TActionType GetType() const = 0;
    ~IActionDict() override = default;
};

class IURIActionDict : public IActionDict
{
public:
    // The bytes of /URI; empty when absent.
    virtual Orv::CString GetURI() const = 0;
    virtual void SetURI(const Orv::CString& uri) = 0;
    ~IURIActionDict() override = default;
};

class IGoToAction : public IActionDict
{
public:
    // The explicit destination under /D (see CPdfTypifiedItem::GetDest).
    virtual CPageDest GetDest() const = 0;
    // The page the destination names; null when /D names none.
    virtual IPageObject* GetDestPage() = 0;
    virtual void SetDest(IPageObject& page, const CPageDest& dest) = 0;
    // A copy of /D with references followed; null when absent.
    virtual Orv::CPtr<IPdfDestination> GetD() = 0;
    ~IGoToAction() override = default;
};

// The keys the remote go-to, embedded go-to and launch actions share.
class IActionWithFile : public IActionDict
{
public:
    // The file specification under /F when it is a dictionary; null for the string form.
    virtual IFileSpecification* GetF() = 0;
    // The file specification under /F as an indirect object: a direct one moves into a new object; when
    // /F holds none, a new one, which takes over a string /F as its own /F.
    virtual IFileSpecification& GetOrCreateF() = 0;
    virtual void RemoveF() = 0;
    // The bytes of /F in string form; empty otherwise.
    virtual Orv::CString GetFAsString() const = 0;
    // /NewWindow; false when absent or not a boolean.
    virtual bool GetNewWindow() const = 0;
    virtual void SetNewWindow(bool newWindow) = 0;
    virtual void RemoveNewWindow() = 0;
    ~IActionWithFile() override = default;
};

class IGoToR : public IActionWithFile
{
public:
    // A copy of /D as stored (a reference is not followed: it names no page of the other file).
    virtual Orv::CPtr<IPdfDestination> GetD() = 0;
    ~IGoToR() override = default;
};

class ITarget;

class IGoToE : public IActionWithFile
{
public:
    virtual ITarget* GetT() = 0;
    // The target; a new empty one when /T holds no dictionary.
    virtual ITarget& GetOrCreateT() = 0;
    virtual void RemoveT() = 0;
    // A copy of /D as stored.
    virtual Orv::CPtr<IPdfDestination> GetD() = 0;
    ~IGoToE() override = default;
};

class ILaunchParameters;

class ILaunch : public IActionWithFile
{
public:
    // The Windows launch parameters.
    virtual ILaunchParameters* GetWin() = 0;
    virtual ILaunchParameters& GetOrCreateWin() = 0;
    virtual void RemoveWin() = 0;
    ~ILaunch() override = default;
};

// The document an embedded go-to action opens, relative to the current one.
class ITarget : public IPdfTypifiedItem
{
public:
    virtual TPdfDict_Target_Relationship GetR() const = 0;
    // -1 or a value outside the table is an internal error.
    virtual void SetR(TPdfDict_Target_Relationship relationship) = 0;
    virtual void RemoveR() = 0;
    // The embedded file's name in the names tree.
    virtual Orv::CUnicodeString GetN() const = 0;
    virtual void SetN(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveN() = 0;
    // /P as a page number (-1 when not an integer) or as a named destination (empty when not a string).
    virtual int GetPAsInteger() const = 0;
    virtual Orv::CUnicodeString GetP() const = 0;
    // /A as an annotation's name (empty when not a string) or index (-1 when not an integer).
    virtual Orv::CUnicodeString GetA() const = 0;
    virtual int GetAAsInteger() const = 0;
    virtual void SetA(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveA() = 0;
    // The nested target.
    virtual ITarget* GetT() = 0;
    virtual ITarget& GetOrCreateT() = 0;
    virtual void RemoveT() = 0;
    ~ITarget() override = default;
};

// What a launch action would pass to Windows; stored and answered as bytes, never interpreted.
class ILaunchParameters : public IPdfTypifiedItem
{
public:
    // Byte strings; a getter answers false and leaves the array alone when the key is absent.
    virtual bool GetF(Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void SetF(const Orv::CArray<unsigned char>& bytes) = 0;
    virtual void RemoveF() = 0;
    virtual bool GetD(Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void SetD(const Orv::CArray<unsigned char>& bytes) = 0;
    virtual void RemoveD() = 0;
    // The operation, as the bytes of /O; empty when absent.
    virtual Orv::CString GetO() const = 0;
    virtual void SetO(const Orv::CString& operation) = 0;
    virtual void RemoveO() = 0;
    virtual bool GetP(Orv::CArray<unsigned char>& bytes) const = 0;
    virtual void SetP(const Orv::CArray<unsigned char>& bytes) = 0;
    virtual void RemoveP() = 0;
    ~ILaunchParameters() override = default;
};

} // namespace Pagewright
