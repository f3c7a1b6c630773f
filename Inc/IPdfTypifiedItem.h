#pragma once

// Public interface that every typed wrapper of a PDF dictionary implements, and the PDF version codes. The
// base of the typed interfaces of Inc/.

#include "Orv/Object.h"

namespace Pagewright
{

class IPdfCheckingCallback;
class IPdfObject;

// A PDF version code: 0 to 7 for PDF 1.0 to 1.7; 8 for what no 1.x version defines.
enum TPdfFileVersion : int
{
    PdfVersion10 = 0,
    PdfVersion11 = 1,
    PdfVersion12 = 2,
    PdfVersion13 = 3,
    PdfVersion14 = 4,
    PdfVersion15 = 5,
    PdfVersion16 = 6,
    PdfVersion17 = 7,
    PdfVersionLater = 8,
};

// The interface of every typed wrapper of a PDF dictionary.
class IPdfTypifiedItem : public virtual Orv::IObject
{
public:
    // Checks the dictionary and reports to the callback; false ends the caller's checking.
    virtual bool CheckIntegrity(const IPdfCheckingCallback& callback) const = 0;
    // Writes the keys a newly created dictionary of this kind must have.
    virtual void FillRequiredFields() = 0;
    // The lowest PDF version the item needs.
    virtual TPdfFileVersion GetMinVersion() const = 0;
    ~IPdfTypifiedItem() override = default;
};

// The interface of a typed wrapper bound to an indirect object.
class IPdfTypifiedObject : public IPdfTypifiedItem
{
public:
    // The bound object; null for a wrapper of a direct dictionary.
    virtual IPdfObject* GetObjectW() = 0;
    // A wrapper over a copy of the object; the copy's wrapper is not cached.
    virtual Orv::CPtr<IPdfTypifiedObject> CreateCopy() = 0;
    ~IPdfTypifiedObject() override = default;
};

} // namespace Pagewright
