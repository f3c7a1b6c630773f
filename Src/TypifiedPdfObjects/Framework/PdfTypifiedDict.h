#pragma once

// The base of the wrappers of direct dictionaries.

#include "PdfTypifiedItem.h"

namespace Pagewright
{

// The base of wrappers of dictionaries that are normally direct: a plain pointer into the document's
// values (the dictionary belongs to the value that holds it).
class CPdfTypifiedDict : public CPdfTypifiedItem
{
public:
    CPdfTypifiedDict(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : CPdfTypifiedItem(container), m_dict(dict)
    {
    }

    CPdfDictionary* Dict() const override { return m_dict; }

protected:
    // The usual CheckIntegrity of a dictionary wrapper.
    bool CheckDefaultIntegrity(const IPdfCheckingCallback& callback) const
    {
        return CheckDictIntegrity(callback);
    }

private:
    CPdfDictionary* m_dict;
};

// A dictionary wrapper class in one line: the interface's framework operations done the usual way.
// Derived classes give their word for reports (GetDictIdentificator) and whatever they add.
template <class Interface>
class TPdfTypifiedDictImpl : public Interface, public CPdfTypifiedDict
{
public:
    using CPdfTypifiedDict::CPdfTypifiedDict;

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return CheckDefaultIntegrity(callback);
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return CalculateMinItemVersion(); }
};

} // namespace Pagewright
