#pragma once

// The base of the structure tree's wrappers.

#include "PdfNames.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The base of the structure tree's wrappers: a dictionary wrapper that also holds the indirect object it
// was made over, null when it was made over a direct dictionary. Only a bound item takes new children,
// which name it as their parent.
template <class Interface>
class TStructureItemImpl : public TPdfTypifiedDictImpl<Interface>
{
public:
    TStructureItemImpl(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container)
        : TPdfTypifiedDictImpl<Interface>(dictionaryOf(object.Get()), container), m_object(std::move(object))
    {
    }
    TStructureItemImpl(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
        : TPdfTypifiedDictImpl<Interface>(dict, container)
    {
    }

    CPdfObject* Object() const { return m_object.Get(); }
    // The bound object; an item made over a direct dictionary has none, which is the caller's fault.
    CPdfObject& BoundObject() const
    {
        if (!m_object)
            ORV_INTERNAL_ERROR();
        return *m_object;
    }

private:
    // An object without a dictionary is the caller's fault.
    static CPdfDictionary* dictionaryOf(CPdfObject* object)
    {
        CPdfValue* body = object != nullptr ? object->GetObjectBody() : nullptr;
        if (body == nullptr || body->GetValueType() != pdfDict)
            ORV_INTERNAL_ERROR();
        return body->AsDict();
    }

    Orv::CPtr<CPdfObject> m_object;
};

} // namespace Pagewright
