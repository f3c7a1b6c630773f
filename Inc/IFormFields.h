#pragma once

// Public interface of form fields and widgets: field kinds, values, flags, kids, appearance characteristics,
// icon fits and border styles. Reached through IAcroForm and through widget annotations.

#include "IActionDict.h"
#include "IAdditionalActions.h"
#include "IPdfTypifiedItem.h"
#include "IXObjectObject.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

class IDigitalSignature;
class IWidgetAnnotation;

// /FT: the kind of a form field.
enum TPdfDict_Fields_FieldType : int;
inline constexpr TPdfDict_Fields_FieldType FieldTypeUnknown = TPdfDict_Fields_FieldType(-1);
inline constexpr TPdfDict_Fields_FieldType FieldTypeButton = TPdfDict_Fields_FieldType(0); // Btn
inline constexpr TPdfDict_Fields_FieldType FieldTypeText = TPdfDict_Fields_FieldType(1);   // Tx
inline constexpr TPdfDict_Fields_FieldType FieldTypeChoice = TPdfDict_Fields_FieldType(2); // Ch
inline constexpr TPdfDict_Fields_FieldType FieldTypeSignature = TPdfDict_Fields_FieldType(3);

// /H of a widget: how it looks while pressed.
enum TPdfDict_WidgetAnnotation_HighlightningMode : int;
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightUnknown =
    TPdfDict_WidgetAnnotation_HighlightningMode(-1);
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightNone =
    TPdfDict_WidgetAnnotation_HighlightningMode(0);
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightInvert =
    TPdfDict_WidgetAnnotation_HighlightningMode(1);
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightOutline =
    TPdfDict_WidgetAnnotation_HighlightningMode(2);
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightPush =
    TPdfDict_WidgetAnnotation_HighlightningMode(3);
inline constexpr TPdfDict_WidgetAnnotation_HighlightningMode HighlightToggle =
    TPdfDict_WidgetAnnotation_HighlightningMode(4);

// A field's value (/V) or default value (/DV): a text (text fields, choices), a name (buttons' states),
// several texts (choices of several items), or none.
struct CFieldValue
{
    enum TKind : int
    {
        None = 0,
        Text = 1,
        Name = 2,
        Texts = 3,
    };
    TKind kind = None;
    Orv::CUnicodeString text;
    Orv::CString name;
    Orv::CArray<Orv::CUnicodeString> texts;
};

// A form field: a field dictionary, or a widget annotation that is one (a field of one widget merged
// with it) or belongs to one. Fields make a tree by /Parent and /Kids; the operations that change one
// side change the other, so the two stay consistent. Inheritable entries (/FT, /Ff, /V, /DV) are read
// from the field itself by the plain getters and up the tree by the Inherited ones.
class ORV_INTERFACE IFields : public virtual Orv::IObject
{
public:
    // The field's own /FT; -1 when absent. Setting -1 is an internal error.
    virtual TPdfDict_Fields_FieldType GetFT() const = 0;
    virtual void SetFT(TPdfDict_Fields_FieldType type) = 0;
    virtual void RemoveFT() = 0;
    // /FT of the field or its nearest ancestor that has one.
    virtual TPdfDict_Fields_FieldType GetInheritedFT() const = 0;
    // The parent field; null when /Parent names none.
    virtual IFields* GetParent() = 0;
    virtual IFields* GetParent() const = 0;
    // The parent field; without one, a new empty field that takes this one's place among the form's
    // root fields and has it as its only kid.
    virtual IFields& GetOrCreateParent() = 0;
    // Makes the field a kid of the parent (null: of none): it leaves its former parent's /Kids, or the
    // form's root fields, and joins the parent's /Kids, once. The parent must be a field of this library.
    virtual void SetParent(IFields* parent) = 0;
    // Takes the field out of its parent's /Kids and removes /Parent, as SetParent(nullptr) does.
    virtual void RemoveParent() = 0;
    virtual int GetKidsCount() const = 0;
    // The kid in the wrapper of its kind (a widget or a field); null for an entry that is neither.
    // A widget has no kids.
    virtual IFields* GetKids(int index) = 0;
    virtual IFields* GetKids(int index) const = 0;
    // Takes the kid out of /Kids and its /Parent with it.
    virtual void RemoveKidsAt(int index) = 0;
    // Takes every kid out, as RemoveKidsAt does, and removes /Kids.
    virtual void RemoveKids() = 0;
    // A new field, or a new widget, as the last kid; null for a widget, which has no kids.
    virtual IFields* AddKids() = 0;
    virtual IWidgetAnnotation* AddWidgetKids() = 0;
    // Makes the widget a kid of this field, as the widget's SetParent does: it joins /Kids once and
    // leaves its former parent. Null is an internal error; a widget takes no kids and changes nothing.
    virtual void AddWidgetKids(IWidgetAnnotation* widget) = 0;
    // /T, /TU and /TM: the partial name, the name users see, the name to export under.
    virtual Orv::CUnicodeString GetT() const = 0;
    virtual void SetT(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveT() = 0;
    virtual Orv::CUnicodeString GetTU() const = 0;
    virtual void SetTU(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveTU() = 0;
    virtual Orv::CUnicodeString GetTM() const = 0;
    virtual void SetTM(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveTM() = 0;
    // The partial names from the root field down, joined by periods; fields without /T add none.
    virtual Orv::CUnicodeString GetFullName() const = 0;
    // /Ff; -1 when absent.
    virtual int GetFf() const = 0;
    virtual void SetFf(int flags) = 0;
    virtual void RemoveFf() = 0;
    // /Ff of the field or its nearest ancestor that has one; 0 when none has.
    virtual int GetInheritedFf() const = 0;
    virtual IAdditionalActions* GetAA() = 0;
    virtual IAdditionalActions* GetAA() const = 0;
    virtual IAdditionalActions& GetOrCreateAA() = 0;
    virtual void RemoveAA() = 0;
    // /V and /DV of the field or its nearest ancestor that has one. A signature field's /V is its
    // signature dictionary (IWidgetAnnotation::GetV), no value here.
    virtual void GetFieldValue(CFieldValue& value) const = 0;
    virtual void SetFieldValue(const CFieldValue& value) = 0;
    virtual void GetDefaultValue(CFieldValue& value) const = 0;
    virtual void SetDefaultValue(const CFieldValue& value) = 0;
    virtual bool IsWidget() const = 0;
    ~IFields() override = default;
};

// /IF /SW: when a button's icon is scaled to fit its widget.
enum TPdfDict_IconFit_A : int;
inline constexpr TPdfDict_IconFit_A IconScaleUnknown = TPdfDict_IconFit_A(-1);
inline constexpr TPdfDict_IconFit_A IconScaleWhenBigger = TPdfDict_IconFit_A(0);  // B
inline constexpr TPdfDict_IconFit_A IconScaleWhenSmaller = TPdfDict_IconFit_A(1); // S
inline constexpr TPdfDict_IconFit_A IconScaleNever = TPdfDict_IconFit_A(2);       // N
inline constexpr TPdfDict_IconFit_A IconScaleAlways = TPdfDict_IconFit_A(3);      // A

// /IF /S: how the icon is scaled.
enum TPdfDict_IconFit_ScalingType : int;
inline constexpr TPdfDict_IconFit_ScalingType IconScalingUnknown = TPdfDict_IconFit_ScalingType(-1);
inline constexpr TPdfDict_IconFit_ScalingType IconScalingAnamorphic = TPdfDict_IconFit_ScalingType(0);   // A
inline constexpr TPdfDict_IconFit_ScalingType IconScalingProportional = TPdfDict_IconFit_ScalingType(1); // P

// /IF: how a button's icon is fitted into its widget.
class ORV_INTERFACE IIconFit : public IPdfTypifiedItem
{
public:
    // -1 when absent (PDF's default is always); setting -1 is an internal error.
    virtual TPdfDict_IconFit_A GetSW() const = 0;
    virtual void SetSW(TPdfDict_IconFit_A when) = 0;
    virtual void RemoveSW() = 0;
    // -1 when absent (PDF's default is proportional); setting -1 is an internal error.
    virtual TPdfDict_IconFit_ScalingType GetS() const = 0;
    virtual void SetS(TPdfDict_IconFit_ScalingType scaling) = 0;
    virtual void RemoveS() = 0;
    // /A: where the icon sits in the space left over, as fractions from the lower left; the array is
    // emptied first, and stays empty when /A is absent (PDF's default is 0.5 0.5).
    virtual int GetACount() const = 0;
    virtual void GetA(Orv::CArray<float>& position) const = 0;
    virtual void SetA(const Orv::CArray<float>& position) = 0;
    virtual void RemoveA() = 0;
    // /FB: fit the icon to the bounds without the border; false when absent.
    virtual bool GetFB() const = 0;
    virtual void SetFB(bool fullBounds) = 0;
    virtual void RemoveFB() = 0;
    ~IIconFit() override = default;
};

// /MK /TP: where a button's caption stands beside its icon.
enum TPdfDict_AppearanceCharacteristics_TextPosition : int;
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionUnknown =
    TPdfDict_AppearanceCharacteristics_TextPosition(-1);
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionOnly =
    TPdfDict_AppearanceCharacteristics_TextPosition(0); // no icon
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition IconOnly =
    TPdfDict_AppearanceCharacteristics_TextPosition(1); // no caption
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionBelow =
    TPdfDict_AppearanceCharacteristics_TextPosition(2);
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionAbove =
    TPdfDict_AppearanceCharacteristics_TextPosition(3);
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionRight =
    TPdfDict_AppearanceCharacteristics_TextPosition(4);
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionLeft =
    TPdfDict_AppearanceCharacteristics_TextPosition(5);
inline constexpr TPdfDict_AppearanceCharacteristics_TextPosition CaptionOverlaid =
    TPdfDict_AppearanceCharacteristics_TextPosition(6);

// /MK: how a widget draws itself.
class ORV_INTERFACE IAppearanceCharacteristics : public IPdfTypifiedItem
{
public:
    // /R in degrees, a multiple of 90; 0 when absent.
    virtual int GetR() const = 0;
    virtual void SetR(int degrees) = 0;
    virtual void RemoveR() = 0;
    // /BC, /BG: the border and background colours; the array is emptied first.
    virtual int GetBCCount() const = 0;
    virtual void GetBC(Orv::CArray<float>& colour) const = 0;
    virtual void SetBC(const Orv::CArray<float>& colour) = 0;
    virtual void RemoveBC() = 0;
    virtual int GetBGCount() const = 0;
    virtual void GetBG(Orv::CArray<float>& colour) const = 0;
    virtual void SetBG(const Orv::CArray<float>& colour) = 0;
    virtual void RemoveBG() = 0;
    // /CA, /RC, /AC: a button's captions when normal, rolled over and pressed; empty when absent.
    virtual Orv::CUnicodeString GetCA() const = 0;
    virtual void SetCA(const Orv::CUnicodeString& caption) = 0;
    virtual void RemoveCA() = 0;
    virtual Orv::CUnicodeString GetRC() const = 0;
    virtual void SetRC(const Orv::CUnicodeString& caption) = 0;
    virtual void RemoveRC() = 0;
    virtual Orv::CUnicodeString GetAC() const = 0;
    virtual void SetAC(const Orv::CUnicodeString& caption) = 0;
    virtual void RemoveAC() = 0;
    // /I, /RI, /IX: a button's icons when normal, rolled over and pressed; null without one. GetOrCreate
    // makes a new form XObject with empty content; Remove leaves the object in the document.
    virtual IFormObject* GetI() = 0;
    virtual IFormObject* GetI() const = 0;
    virtual IFormObject& GetOrCreateI() = 0;
    virtual void RemoveI() = 0;
    virtual IFormObject* GetRI() = 0;
    virtual IFormObject* GetRI() const = 0;
    virtual IFormObject& GetOrCreateRI() = 0;
    virtual void RemoveRI() = 0;
    virtual IFormObject* GetIX() = 0;
    virtual IFormObject* GetIX() const = 0;
    virtual IFormObject& GetOrCreateIX() = 0;
    virtual void RemoveIX() = 0;
    // /IF: how the icons are fitted; GetOrCreate makes an empty direct dictionary.
    virtual IIconFit* GetIF() = 0;
    virtual IIconFit* GetIF() const = 0;
    virtual IIconFit& GetOrCreateIF() = 0;
    virtual void RemoveIF() = 0;
    // /TP; -1 when absent or not one of the positions. Setting -1 is an internal error.
    virtual TPdfDict_AppearanceCharacteristics_TextPosition GetTP() const = 0;
    virtual void SetTP(TPdfDict_AppearanceCharacteristics_TextPosition position) = 0;
    virtual void RemoveTP() = 0;
    ~IAppearanceCharacteristics() override = default;
};

// /BS: a border style.
enum TPdfDict_BorderStyle_BorderStyle : int;
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleUnknown = TPdfDict_BorderStyle_BorderStyle(-1);
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleSolid = TPdfDict_BorderStyle_BorderStyle(0);
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleDashed = TPdfDict_BorderStyle_BorderStyle(1);
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleBeveled = TPdfDict_BorderStyle_BorderStyle(2);
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleInset = TPdfDict_BorderStyle_BorderStyle(3);
inline constexpr TPdfDict_BorderStyle_BorderStyle BorderStyleUnderline = TPdfDict_BorderStyle_BorderStyle(4);

class ORV_INTERFACE IBorderStyle : public IPdfTypifiedItem
{
public:
    // /W, any number; 1 when absent.
    virtual float GetW() const = 0;
    virtual void SetW(float width) = 0;
    virtual void RemoveW() = 0;
    // /S: S, D, B, I, U; solid when absent.
    virtual TPdfDict_BorderStyle_BorderStyle GetS() const = 0;
    virtual void SetS(TPdfDict_BorderStyle_BorderStyle style) = 0;
    virtual void RemoveS() = 0;
    // /D, the dash array (numbers); the array is emptied first.
    virtual int GetDCount() const = 0;
    virtual void GetD(Orv::CArray<float>& dashes) const = 0;
    virtual void SetD(const Orv::CArray<float>& dashes) = 0;
    virtual void RemoveD() = 0;
    ~IBorderStyle() override = default;
};

// A widget annotation: the visible part of a form field. It answers IAnnotationObject as well.
class ORV_INTERFACE IWidgetAnnotation : public IFields
{
public:
    // The field type the widget stands for: its own /FT, else its fields' up the /Parent chain.
    virtual TPdfDict_Fields_FieldType GetFieldType() const = 0;
    // /Subtype as stored (the annotation's GetSubtype); Remove leaves a dictionary that is a field only.
    virtual Orv::CString GetSubtype() const = 0;
    virtual void SetSubtype(const Orv::CString& subtype) = 0;
    virtual void RemoveSubtype() = 0;
    // -1 when absent; setting -1 is an internal error.
    virtual TPdfDict_WidgetAnnotation_HighlightningMode GetH() const = 0;
    virtual void SetH(TPdfDict_WidgetAnnotation_HighlightningMode mode) = 0;
    virtual void RemoveH() = 0;
    virtual IAppearanceCharacteristics* GetMK() = 0;
    virtual IAppearanceCharacteristics* GetMK() const = 0;
    virtual IAppearanceCharacteristics& GetOrCreateMK() = 0;
    virtual void RemoveMK() = 0;
    // /A in the wrapper its /S chooses.
    virtual IActionDict* GetA() = 0;
    virtual IActionDict* GetA() const = 0;
    // The present action; without one, a new action of the type (a type outside the table is an
    // internal error that writes nothing).
    virtual IActionDict& GetOrCreateA(TActionType type) = 0;
    virtual void RemoveA() = 0;
    virtual IBorderStyle* GetBS() = 0;
    virtual IBorderStyle* GetBS() const = 0;
    virtual IBorderStyle& GetOrCreateBS() = 0;
    virtual void RemoveBS() = 0;
    // The signature dictionary /V of a signature field's widget; null when /V names none.
    virtual IDigitalSignature* GetV() = 0;
    virtual IDigitalSignature* GetV() const = 0;
    // As GetV; without one, a new signature dictionary object.
    virtual IDigitalSignature& GetOrCreateV() = 0;
    virtual void RemoveV() = 0;
    // The process-unique identifier of the widget's object.
    virtual long long GetUniqueId() const = 0;
    ~IWidgetAnnotation() override = default;
};

} // namespace Pagewright
