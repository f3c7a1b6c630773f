#pragma once

// The base of the wrappers of indirect objects.

#include "PdfTypifiedItem.h"

namespace Pagewright
{

// Whether the bound object must have stream data (0), may have it (1) or must not (2).
enum TStreamNeed : int
{
    StreamRequired = 0,
    StreamOptional = 1,
    StreamForbidden = 2,
};

// The base of wrappers of indirect objects whose value is a dictionary; holds one counted reference to
// the object.
class CPdfTypifiedObject : public CPdfTypifiedItem
{
public:
    // An object whose value is not a dictionary is an internal error.
    CPdfTypifiedObject(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container);

    CPdfDictionary* Dict() const override;
    // "Object: n g obj".
    Orv::CUnicodeString GetDictIdentificator() const override;
    virtual TStreamNeed StreamNeed() const { return StreamForbidden; }

    // The bound object; null for a wrapper of a direct dictionary.
    CPdfObject* Object() const { return m_object.Get(); }

    // The stream-presence check for an object that has (or has not) stream data.
    bool CheckStreamPresence(bool hasStream, const IPdfCheckingCallback& callback) const;
    // The usual CheckIntegrity of an object wrapper.
    bool CheckObjectIntegrity(const IPdfCheckingCallback& callback) const;

    // A wrapper of class T over a copy of the bound object (or of the direct dictionary, as a new
    // object); not cached.
    template <class T>
    Orv::CPtr<T> CreateObjectCopy() const
    {
        return Orv::CPtr<T>(new T(copyObject(), Container()));
    }

protected:
    // Binds a direct dictionary, for the few classes whose dictionary files give either way (the
    // interactive form). Not public, so that the templates bind the others to objects only.
    CPdfTypifiedObject(CPdfDictionary* dict, CTypifiedObjectsContainer& container);

private:
    Orv::CPtr<CPdfObject> copyObject() const;

    Orv::CPtr<CPdfObject> m_object;
    CPdfDictionary* m_direct = nullptr;
};

// An object wrapper class in one line; Derived is the class itself, for its copies; Base is
// CPdfTypifiedObject or a base built on it.
template <class Derived, class Interface, class Base = CPdfTypifiedObject>
class TPdfTypifiedObjectImpl : public Interface, public Base
{
public:
    using Base::Base;

    bool CheckIntegrity(const IPdfCheckingCallback& callback) const override
    {
        return Base::CheckObjectIntegrity(callback);
    }
    void FillRequiredFields() override {}
    TPdfFileVersion GetMinVersion() const override { return Base::CalculateMinItemVersion(); }
    IPdfObject* GetObjectW() override { return Base::Object(); }
    Orv::CPtr<IPdfTypifiedObject> CreateCopy() override { return Base::template CreateObjectCopy<Derived>(); }
};

} // namespace Pagewright
