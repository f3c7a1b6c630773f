#pragma once

// Public interface of an annotation dictionary: the keys every annotation has, its appearance streams, and
// the annotation types. Pages hand these out through IPageObject; the subtypes are in IAnnotationSubtypes.h.

#include "IPdfTypifiedItem.h"
#include "IXObjectObject.h"
#include "PdfFloatRect.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

class IPageObject;
class IPdfObject;

// The annotation types, the values of the /Subtype names. 20 has no name: a widget of a signature field.
enum TAnnotationType : int;
inline constexpr TAnnotationType AnnotationUnknown =
    TAnnotationType(-1); // no /Subtype, or a name PDF does not define
inline constexpr TAnnotationType AnnotationText = TAnnotationType(0);
inline constexpr TAnnotationType AnnotationLink = TAnnotationType(1);
inline constexpr TAnnotationType AnnotationFreeText = TAnnotationType(2);
inline constexpr TAnnotationType AnnotationLine = TAnnotationType(3);
inline constexpr TAnnotationType AnnotationSquare = TAnnotationType(4);
inline constexpr TAnnotationType AnnotationCircle = TAnnotationType(5);
inline constexpr TAnnotationType AnnotationPolygon = TAnnotationType(6);
inline constexpr TAnnotationType AnnotationPolyLine = TAnnotationType(7);
inline constexpr TAnnotationType AnnotationHighlight = TAnnotationType(8);
inline constexpr TAnnotationType AnnotationUnderline = TAnnotationType(9);
inline constexpr TAnnotationType AnnotationSquiggly = TAnnotationType(10);
inline constexpr TAnnotationType AnnotationStrikeOut = TAnnotationType(11);
inline constexpr TAnnotationType AnnotationStamp = TAnnotationType(12);
inline constexpr TAnnotationType AnnotationCaret = TAnnotationType(13);
inline constexpr TAnnotationType AnnotationInk = TAnnotationType(14);
inline constexpr TAnnotationType AnnotationPopup = TAnnotationType(15);
inline constexpr TAnnotationType AnnotationFileAttachment = TAnnotationType(16);
inline constexpr TAnnotationType AnnotationSound = TAnnotationType(17);
inline constexpr TAnnotationType AnnotationMovie = TAnnotationType(18);
inline constexpr TAnnotationType AnnotationWidget = TAnnotationType(19);
inline constexpr TAnnotationType AnnotationSignatureWidget = TAnnotationType(20);
inline constexpr TAnnotationType AnnotationScreen = TAnnotationType(21);
inline constexpr TAnnotationType AnnotationPrinterMark = TAnnotationType(22);
inline constexpr TAnnotationType AnnotationTrapNet = TAnnotationType(23);
inline constexpr TAnnotationType AnnotationWatermark = TAnnotationType(24);
inline constexpr TAnnotationType Annotation3D = TAnnotationType(25);
inline constexpr TAnnotationType AnnotationRedact = TAnnotationType(26);

// /Q: how text lines up in its box.
enum TAnnotationQuadding : int
{
    QuaddingLeft = 0,
    QuaddingCentred = 1,
    QuaddingRight = 2,
};

// A colour of /C (and /IC): kind 0 none (the empty array), 1 grey, 2 RGB, 3 CMYK; the kind's first
// components count.
struct CAnnotationColour
{
    float components[4] = {0, 0, 0, 0};
    int kind = 0;
};

// One quadrilateral of /QuadPoints. The file holds x1 y1 x2 y2 x3 y3 x4 y4; points holds them as
// x1 y1 x2 y2 x4 y4 x3 y3, so that the points go round the quadrilateral.
struct CQuadPoint
{
    float points[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// The appearance dictionary /AP: the normal (/N), rollover (/R) and down (/D) appearances. Each is a
// form XObject, or a dictionary of them by appearance state (/Off, /Yes ... of check boxes and radio
// buttons), of which the annotation's /AS picks one.
class ORV_INTERFACE IAppearanceStream : public IPdfTypifiedItem
{
public:
    // The single normal appearance; null when /N is absent, holds states or leads to no form.
    virtual IFormObject* GetN() = 0;
    // As GetN; when /N is absent, a new empty form XObject (/BBox [0 0 0 0]). An /N of states is kept:
    // the answer is then null and the states are reached through GetNState.
    virtual IFormObject* GetOrCreateN() = 0;
    // Stores a reference to the form object as the single normal appearance.
    virtual void SetN(IPdfObject& form) = 0;
    virtual void SetR(IPdfObject& form) = 0;
    virtual void RemoveR() = 0;
    virtual void SetD(IPdfObject& form) = 0;
    virtual void RemoveD() = 0;
    // The state names of the normal appearance, in file order; empty for a single appearance.
    virtual void GetNStates(Orv::CArray<Orv::CString>& states) const = 0;
    // The normal appearance of a state; null when /N has no such state.
    virtual IFormObject* GetNState(const Orv::CString& state) = 0;
    // Stores the form as the normal appearance of the state; a single appearance held so far is
    // replaced by a dictionary of states.
    virtual void SetNState(const Orv::CString& state, IPdfObject& form) = 0;
    ~IAppearanceStream() override = default;
};

// What every annotation has. Getters change nothing; an absent or mistyped value reads as the stated
// default. The check failure ERR_PAGEWRIGHT_INVALID_FILE stands for values no reader can make sense of
// (/C of two numbers, /QuadPoints not in groups of eight).
class ORV_INTERFACE IAnnotationObject : public IPdfTypifiedObject
{
public:
    // /Subtype; 20 for the widget of a signature field.
    virtual TAnnotationType GetType() const = 0;
    // The name under /Subtype as stored, also one PDF does not define; empty when absent.
    virtual Orv::CString GetSubtype() const = 0;
    // /Rect, any two opposite corners; false when it is no rectangle.
    virtual bool GetRect(CFloatRect& rect) const = 0;
    virtual void SetRect(const CFloatRect& rect) = 0;
    virtual Orv::CUnicodeString GetContents() const = 0;
    virtual void SetContents(const Orv::CUnicodeString& text) = 0;
    // The page /P names, when it is a page; null otherwise. Null removes /P.
    virtual IPageObject* GetP() = 0;
    virtual IPageObject* GetP() const = 0;
    virtual void SetP(IPageObject* page) = 0;
    // /NM, the annotation's name among the page's annotations.
    virtual Orv::CUnicodeString GetNM() const = 0;
    virtual void SetNM(const Orv::CUnicodeString& name) = 0;
    // /M as stored (a date, or any text).
    virtual Orv::CUnicodeString GetM() const = 0;
    virtual void SetM(const Orv::CUnicodeString& date) = 0;
    // /F; 0 when absent.
    virtual unsigned GetFlags() const = 0;
    virtual void SetFlags(unsigned flags) = 0;
    // /AS, the appearance state; empty when absent.
    virtual Orv::CString GetAS() const = 0;
    virtual void SetAS(const Orv::CString& state) = 0;
    virtual IAppearanceStream* GetAP() = 0;
    // As GetAP; when there is none, a new empty direct dictionary.
    virtual IAppearanceStream& GetOrCreateAP() = 0;
    virtual void DeleteAP() = 0;
    // The width of /Border ([h v width dash]); false, width 1, when there is none.
    virtual bool GetBorderWidth(float& width) const = 0;
    // Sets the width of /Border; its corner radii and dash array stay.
    virtual void SetBorderWidth(float width) = 0;
    virtual void GetC(CAnnotationColour& colour) const = 0;
    // A kind outside 0 to 3 is an internal error.
    virtual void SetC(const CAnnotationColour& colour) = 0;
    // /StructParent; -1 when absent.
    virtual int GetStructParent() const = 0;
    virtual void SetStructParent(int key) = 0;
    ~IAnnotationObject() override = default;
};

} // namespace Pagewright
