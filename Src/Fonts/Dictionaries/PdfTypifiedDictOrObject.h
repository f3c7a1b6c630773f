#pragma once

// The base of the wrappers of dictionaries that may be direct or an object's value (fonts and their
// descriptors).

#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The base of wrappers of dictionaries that may be direct or the value of an indirect object: made over
// the object, the wrapper keeps it, so that users can tell the two apart and refer to the object.
class CPdfTypifiedDictOrObject : public CPdfTypifiedDict
{
public:
    CPdfTypifiedDictOrObject(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : CPdfTypifiedDict(dict, container)
    {
    }
    CPdfTypifiedDictOrObject(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container)
        : CPdfTypifiedDict(object->GetObjectBody()->AsDict(), container), m_object(std::move(object))
    {
    }

    // The object whose value the dictionary is; null for a direct dictionary.
    CPdfObject* Object() const { return m_object.Get(); }

private:
    Orv::CPtr<CPdfObject> m_object;
};

// Such a wrapper class in one line, as TPdfTypifiedDictImpl for direct dictionaries.
template <class Interface>
class TPdfTypifiedDictOrObjectImpl : public Interface, public CPdfTypifiedDictOrObject
{
public:
    using CPdfTypifiedDictOrObject::CPdfTypifiedDictOrObject;

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return CheckDictIntegrity(callback);
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return CalculateMinItemVersion(); }
    CPdfDictionary* GetDict() const { return Dict(); }
};

} // namespace Pagewright
