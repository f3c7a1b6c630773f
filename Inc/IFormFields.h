#pragma once

#include "IPdfTypifiedItem.h"

namespace Pagewright
{

// /FT: the kind of a form field.
enum TPdfDict_Fields_FieldType : int;
inline constexpr TPdfDict_Fields_FieldType FieldTypeUnknown = TPdfDict_Fields_FieldType(-1);
inline constexpr TPdfDict_Fields_FieldType FieldTypeButton = TPdfDict_Fields_FieldType(0); // Btn
inline constexpr TPdfDict_Fields_FieldType FieldTypeText = TPdfDict_Fields_FieldType(1);   // Tx
inline constexpr TPdfDict_Fields_FieldType FieldTypeChoice = TPdfDict_Fields_FieldType(2); // Ch
inline constexpr TPdfDict_Fields_FieldType FieldTypeSignature = TPdfDict_Fields_FieldType(3);

// A form field: a field dictionary, or a widget annotation that is (or belongs to) one.
class ORV_INTERFACE IFields : public virtual Orv::IObject
{
public:
    // The field's own /FT; -1 when absent.
    virtual TPdfDict_Fields_FieldType GetFT() const = 0;
    virtual bool IsWidget() const = 0;
    ~IFields() override = default;
};

// A widget annotation: the visible part of a form field.
class ORV_INTERFACE IWidgetAnnotation : public IFields
{
public:
    // The field type the widget stands for: its own /FT, else its fields' up the /Parent chain.
    virtual TPdfDict_Fields_FieldType GetFieldType() const = 0;
    ~IWidgetAnnotation() override = default;
};

} // namespace Pagewright
