#pragma once

// Public interface of the interactive form: the root fields and the form-wide entries. Clients reach it
// through ICatalogObject::GetAcroForm; the fields it hands out are those of IFormFields.h.

#include "IFormFields.h"
#include "IPdfTypifiedItem.h"
#include "IResourcesDict.h"

#include "Orv/String.h"

namespace Pagewright
{

// /SigFlags bits.
enum TSigFlags : int
{
    SigFlagSignaturesExist = 1,
    SigFlagAppendOnly = 2,
};

// The interactive form (/AcroForm of the catalog): the root fields and the form-wide entries. It
// generates no appearances and computes no values.
class ORV_INTERFACE IAcroForm : public IPdfTypifiedObject
{
public:
    virtual int GetFieldsCount() const = 0;
    // The root field in the wrapper of its kind (a widget merged with its field, or a field); null for
    // an entry that is neither.
    virtual IFields* GetFields(int index) = 0;
    virtual IFields* GetFields(int index) const = 0;
    virtual void RemoveFieldsAt(int index) = 0;
    // A new empty root field.
    virtual IFields& AddFields() = 0;
    // A widget (merged with its field) as a root field.
    virtual IFields& AddWidgetFields(IWidgetAnnotation& widget) = 0;
    virtual void RemoveFields() = 0;
    virtual bool GetNeedAppearances() const = 0;
    virtual void SetNeedAppearances(bool need) = 0;
    virtual void RemoveNeedAppearances() = 0;
    // TSigFlags bits; 0 when absent.
    virtual int GetSigFlags() const = 0;
    virtual void SetSigFlags(int flags) = 0;
    virtual void RemoveSigFlags() = 0;
    // /DA, the default appearance of variable text; empty when absent.
    virtual Orv::CString GetDA() const = 0;
    virtual void SetDA(const Orv::CString& appearance) = 0;
    // /DR, the default resources (fonts of variable text).
    virtual IResourcesDict* GetDR() = 0;
    virtual IResourcesDict& GetOrCreateDR() = 0;
    ~IAcroForm() override = default;
};

} // namespace Pagewright
