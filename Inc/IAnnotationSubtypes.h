#pragma once

// Public interfaces of the annotation subtypes (markup, link, text, free text, stamps, widgets and others),
// each adding its subtype's keys to IAnnotationObject. Clients reach them by a cast of a page's annotations.

#include "IActionDict.h"
#include "IAnnotationObject.h"
#include "IContentItems.h"
#include "IFileSpecification.h"
#include "IPdfDestination.h"
#include "PdfPageDest.h"

#include "Orv/Array.h"
#include "Orv/String.h"

// The annotation subtypes with wrappers of their own. Each interface adds its subtype's keys; the
// wrapper also answers IAnnotationObject, and the markup ones IMarkupAnnotation.

namespace Pagewright
{

class IPageObject;
class IPopupAnnotation;

// /RT: how a reply relates to the annotation /IRT names.
enum TAnnotationReplyType : int;
inline constexpr TAnnotationReplyType ReplyTypeUnknown = TAnnotationReplyType(-1);
inline constexpr TAnnotationReplyType ReplyTypeReply = TAnnotationReplyType(0); // R
inline constexpr TAnnotationReplyType ReplyTypeGroup = TAnnotationReplyType(1);

// /State and /StateModel of a text annotation; -1 for absent or unknown.
enum TAnnotationState : int;
inline constexpr TAnnotationState AnnotationStateUnknown = TAnnotationState(-1);
inline constexpr TAnnotationState AnnotationStateMarked = TAnnotationState(1);
inline constexpr TAnnotationState AnnotationStateUnmarked = TAnnotationState(2);
inline constexpr TAnnotationState AnnotationStateAccepted = TAnnotationState(3);
inline constexpr TAnnotationState AnnotationStateRejected = TAnnotationState(4);
inline constexpr TAnnotationState AnnotationStateCancelled = TAnnotationState(5);
inline constexpr TAnnotationState AnnotationStateCompleted = TAnnotationState(6);
inline constexpr TAnnotationState AnnotationStateNone = TAnnotationState(7);

enum TAnnotationStateModel : int;
inline constexpr TAnnotationStateModel AnnotationStateModelUnknown = TAnnotationStateModel(-1);
inline constexpr TAnnotationStateModel AnnotationStateModelMarked = TAnnotationStateModel(1);
inline constexpr TAnnotationStateModel AnnotationStateModelReview = TAnnotationStateModel(2);

// /IT of a free text annotation.
enum TAnnotationIT : int;
inline constexpr TAnnotationIT AnnotationITUnknown = TAnnotationIT(-1);
inline constexpr TAnnotationIT AnnotationITFreeText = TAnnotationIT(0);
inline constexpr TAnnotationIT AnnotationITFreeTextCallout = TAnnotationIT(1);
inline constexpr TAnnotationIT AnnotationITFreeTextTypeWriter = TAnnotationIT(2);

// /Sy of a caret annotation.
enum TAnnotationSyType : int;
inline constexpr TAnnotationSyType AnnotationSyUnknown = TAnnotationSyType(-1);
inline constexpr TAnnotationSyType AnnotationSyP = TAnnotationSyType(0);
inline constexpr TAnnotationSyType AnnotationSyNone = TAnnotationSyType(1);

// The entries of comments (markup annotations).
class ORV_INTERFACE IMarkupAnnotation : public virtual Orv::IObject
{
public:
    // /T, the author.
    virtual Orv::CUnicodeString GetT() const = 0;
    virtual void SetT(const Orv::CUnicodeString& author) = 0;
    // The pop-up /Popup names; null when it names none or something else.
    virtual IPopupAnnotation* GetPopup() = 0;
    // Null removes /Popup. The pop-up's /Parent is its own (IPopupAnnotation::SetParent).
    virtual void AddPopup(IPopupAnnotation* popup) = 0;
    // /CA, the opacity; 1 when absent.
    virtual float GetCA() const = 0;
    virtual void SetCA(float opacity) = 0;
    // /RC, rich text.
    virtual Orv::CUnicodeString GetRC() const = 0;
    virtual void SetRC(const Orv::CUnicodeString& text) = 0;
    // /CreationDate as stored.
    virtual Orv::CUnicodeString GetCreationDate() const = 0;
    virtual void SetCreationDate(const Orv::CUnicodeString& date) = 0;
    // The annotation /IRT replies to, in the wrapper of its subtype; null removes /IRT.
    virtual IAnnotationObject* GetIRT() = 0;
    virtual void SetIRT(IAnnotationObject* annotation) = 0;
    virtual Orv::CUnicodeString GetSubj() const = 0;
    virtual void SetSubj(const Orv::CUnicodeString& subject) = 0;
    // /RT; a value outside the table removes it.
    virtual TAnnotationReplyType GetRT() const = 0;
    virtual void SetRT(TAnnotationReplyType type) = 0;
    ~IMarkupAnnotation() override = default;
};

// A link: a destination (/Dest) or an action (/A).
class ORV_INTERFACE ILinkAnnotationObject : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    // The view of an explicit /Dest; PageDestUnknown for none or a named destination.
    virtual CPageDest GetDest() const = 0;
    // The page an explicit /Dest names (a page dictionary only); null otherwise.
    virtual IPageObject* GetDestPage() = 0;
    virtual void SetDest(IPageObject& page, const CPageDest& dest) = 0;
    // The name of a named /Dest (a name or a string); empty otherwise.
    virtual Orv::CUnicodeString GetDestName() const = 0;
    // A copy of /Dest as stored; null without one.
    virtual Orv::CPtr<IPdfDestination> GetDestination() = 0;
    // /A in the wrapper its /S chooses; null without one.
    virtual IActionDict* GetAction() = 0;
    // The present action whatever its type; without one, a new action of the type (a type outside
    // the table is an internal error that writes nothing).
    virtual IActionDict& GetOrCreateAction(TActionType type) = 0;
    virtual void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const = 0;
    virtual void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) = 0;
    ~ILinkAnnotationObject() override = default;
};

// A note.
class ORV_INTERFACE ITextAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    virtual bool GetOpen() const = 0;
    virtual void SetOpen(bool open) = 0;
    // The icon name; empty when absent.
    virtual Orv::CString GetName() const = 0;
    virtual void SetName(const Orv::CString& name) = 0;
    // /State and /StateModel, strings of the state tables.
    virtual TAnnotationState GetState() const = 0;
    virtual void SetState(TAnnotationState state) = 0;
    virtual TAnnotationStateModel GetStateModel() const = 0;
    virtual void SetStateModel(TAnnotationStateModel model) = 0;
    ~ITextAnnotation() override = default;
};

class ORV_INTERFACE IFreeTextAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    // /DA, the default appearance (content operators).
    virtual Orv::CString GetDA() const = 0;
    virtual void SetDA(const Orv::CString& appearance) = 0;
    virtual TAnnotationQuadding GetQ() const = 0;
    virtual void SetQ(TAnnotationQuadding quadding) = 0;
    virtual Orv::CUnicodeString GetRC() const = 0;
    virtual void SetRC(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetDS() const = 0;
    virtual void SetDS(const Orv::CUnicodeString& style) = 0;
    // /CL, the callout line; the array is emptied first.
    virtual void GetCL(Orv::CArray<float>& line) const = 0;
    virtual void SetCL(const Orv::CArray<float>& line) = 0;
    virtual TAnnotationIT GetIT() const = 0;
    virtual void SetIT(TAnnotationIT intent) = 0;
    // /RD; zeros when absent.
    virtual CFloatRect GetRD() const = 0;
    virtual void SetRD(const CFloatRect& differences) = 0;
    // A free text annotation's border width (IAnnotationObject's GetBorderWidth and SetBorderWidth) is
    // /W of its border style /BS, whose other entries stay; an annotation without /BS /W reads /Border.
    ~IFreeTextAnnotation() override = default;
};

class ORV_INTERFACE ICaretAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    virtual CFloatRect GetRD() const = 0;
    virtual void SetRD(const CFloatRect& differences) = 0;
    virtual TAnnotationSyType GetSy() const = 0;
    virtual void SetSy(TAnnotationSyType symbol) = 0;
    ~ICaretAnnotation() override = default;
};

class ORV_INTERFACE IRubberStampAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    // The icon name; "Draft" when absent or empty.
    virtual Orv::CString GetName() const = 0;
    virtual void SetName(const Orv::CString& name) = 0;
    ~IRubberStampAnnotation() override = default;
};

class ORV_INTERFACE IRedactAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    virtual void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const = 0;
    virtual void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) = 0;
    // /IC, the interior colour; the array is emptied first and stays empty without one.
    virtual void GetIC(Orv::CArray<float>& colour) const = 0;
    // Exactly three components; another count is an internal error.
    virtual void SetIC(const Orv::CArray<float>& colour) = 0;
    // /RO, the overlay form; null when it names none.
    virtual IFormObject* GetRO() = 0;
    virtual IFormObject& GetOrCreateRO() = 0;
    virtual Orv::CUnicodeString GetOverlayText() const = 0;
    virtual void SetOverlayText(const Orv::CUnicodeString& text) = 0;
    virtual bool GetRepeat() const = 0;
    virtual void SetRepeat(bool repeat) = 0;
    virtual Orv::CString GetDA() const = 0;
    virtual void SetDA(const Orv::CString& appearance) = 0;
    virtual TAnnotationQuadding GetQ() const = 0;
    virtual void SetQ(TAnnotationQuadding quadding) = 0;
    ~IRedactAnnotation() override = default;
};

// Highlight, Underline, Squiggly and StrikeOut.
class ORV_INTERFACE ITextMarkupAnnotation : public virtual Orv::IObject
{
public:
    virtual void GetQuadPoints(Orv::CArray<CQuadPoint>& quads) const = 0;
    virtual void SetQuadPoints(const Orv::CArray<CQuadPoint>& quads) = 0;
    ~ITextMarkupAnnotation() override = default;
};

class ORV_INTERFACE IInkAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    virtual int GetInkListPathsCount() const = 0;
    // The points of path i; the array is emptied first. A path that is no array (also by reference,
    // which is followed) is the invalid-file check failure; an odd last number is dropped.
    virtual void GetInkListPath(int index, Orv::CArray<CFloatPoint>& path) const = 0;
    virtual void AddInkListPath(const Orv::CArray<CFloatPoint>& path) = 0;
    virtual void EmptyInkList() = 0;
    ~IInkAnnotation() override = default;
};

class ORV_INTERFACE IFileAttachmentAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    // The file specification dictionary under /FS; null without one.
    virtual IFileSpecification* GetFS() = 0;
    // As GetFS; without one, a new file specification object. A file name string under /FS stays
    // what it is: the answer is then null.
    virtual IFileSpecification* GetOrCreateFS() = 0;
    virtual Orv::CString GetName() const = 0;
    virtual void SetName(const Orv::CString& name) = 0;
    ~IFileAttachmentAnnotation() override = default;
};

class ORV_INTERFACE IPopupAnnotation : public virtual Orv::IObject
{
public:
    virtual TAnnotationType GetType() const = 0;
    // The annotation the pop-up belongs to; null when /Parent names none.
    virtual IAnnotationObject* GetParent() = 0;
    // A null parent, or one without an object of this library, is an internal error.
    virtual void SetParent(IAnnotationObject* parent) = 0;
    virtual bool GetIsOpen() const = 0;
    virtual void SetIsOpen(bool open) = 0;
    ~IPopupAnnotation() override = default;
};

} // namespace Pagewright
