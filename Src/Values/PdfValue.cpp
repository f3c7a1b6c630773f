#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <cmath>
#include <limits>

namespace Pagewright
{

void CPdfValue::Decrypt(IPdfEncryptor&, int, int)
{
}

void CPdfValue::Encrypt(IPdfEncryptor&, int, int)
{
}

CPdfNull* CPdfValue::AsNull()
{
    ORV_INTERNAL_ERROR();
}

CPdfObjRef* CPdfValue::AsRef()
{
    ORV_INTERNAL_ERROR();
}

CPdfDictionary* CPdfValue::AsDict()
{
    ORV_INTERNAL_ERROR();
}

CPdfArray* CPdfValue::AsArray()
{
    ORV_INTERNAL_ERROR();
}

CPdfString* CPdfValue::AsString()
{
    ORV_INTERNAL_ERROR();
}

CPdfFloat* CPdfValue::AsFloat()
{
    ORV_INTERNAL_ERROR();
}

CPdfInt* CPdfValue::AsInt()
{
    ORV_INTERNAL_ERROR();
}

CPdfName* CPdfValue::AsName()
{
    ORV_INTERNAL_ERROR();
}

CPdfBool* CPdfValue::AsBool()
{
    ORV_INTERNAL_ERROR();
}

CPdfValue* CPdfValue::ResolveValue(const IPdfReferenceResolver* document)
{
    // The objects passed so far: a chain that comes back to one of them has no end and resolves to null.
    Orv::CFastArray<const CPdfObject*, 16, Orv::RuntimeHeap> passed;
    CPdfValue* value = this;
    while (value != nullptr && value->GetValueType() == pdfRef)
    {
        if (document == nullptr)
            ORV_INTERNAL_ERROR();
        CPdfObject* object = static_cast<CPdfObjRef*>(value)->GetObjectW(document);
        if (object == nullptr)
            return nullptr;
        for (const CPdfObject* seen : passed)
            if (seen == object)
                return nullptr;
        passed.Add(object);
        value = document->GetObjectBody(*object);
    }
    return value;
}

namespace
{
template <class T>
T* resolvedAs(CPdfValue* value, const IPdfReferenceResolver* document, TPdfValueType type,
              T* (CPdfValue::*cast)())
{
    CPdfValue* resolved = value->ResolveValue(document);
    return resolved != nullptr && resolved->GetValueType() == type ? (resolved->*cast)() : nullptr;
}
} // namespace

CPdfNull* CPdfValue::AsNull(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfNull>(this, document, pdfNull, &CPdfValue::AsNull);
}

CPdfObjRef* CPdfValue::AsRef(const IPdfReferenceResolver*)
{
    return AsRef();
}

CPdfDictionary* CPdfValue::AsDict(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfDictionary>(this, document, pdfDict, &CPdfValue::AsDict);
}

CPdfArray* CPdfValue::AsArray(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfArray>(this, document, pdfArray, &CPdfValue::AsArray);
}

CPdfString* CPdfValue::AsString(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfString>(this, document, pdfString, &CPdfValue::AsString);
}

CPdfFloat* CPdfValue::AsFloat(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfFloat>(this, document, pdfFloat, &CPdfValue::AsFloat);
}

CPdfInt* CPdfValue::AsInt(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfInt>(this, document, pdfInt, &CPdfValue::AsInt);
}

CPdfName* CPdfValue::AsName(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfName>(this, document, pdfName, &CPdfValue::AsName);
}

CPdfBool* CPdfValue::AsBool(const IPdfReferenceResolver* document)
{
    return resolvedAs<CPdfBool>(this, document, pdfBool, &CPdfValue::AsBool);
}

TPdfValueType CPdfValue::GetNonRefType(const IPdfReferenceResolver* document) const
{
    const CPdfValue* resolved = const_cast<CPdfValue*>(this)->ResolveValue(document);
    return resolved != nullptr ? resolved->GetValueType() : pdfNull;
}

bool CPdfValue::IsNumber() const
{
    const TPdfValueType type = GetValueType();
    return type == pdfInt || type == pdfFloat || type == pdfNull;
}

int CPdfValue::GetAsInt() const
{
    switch (GetValueType())
    {
    case pdfNull:
        return 0;
    case pdfInt:
        return static_cast<int>(static_cast<const CPdfInt*>(this)->GetValue());
    case pdfFloat:
    {
        // Half away from zero; NaN gives 0 and values beyond 32 bits saturate.
        const double v = static_cast<const CPdfFloat*>(this)->GetValue();
        if (std::isnan(v))
            return 0;
        const double rounded = std::trunc(v > 0 ? v + 0.5 : v - 0.5);
        if (rounded >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (rounded <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(rounded);
    }
    default:
        // Another kind where a number belongs comes from a damaged file.
        ThrowInvalidFile();
    }
}

float CPdfValue::GetAsFloat() const
{
    switch (GetValueType())
    {
    case pdfNull:
        return 0;
    case pdfInt:
        return static_cast<float>(static_cast<const CPdfInt*>(this)->GetValue());
    case pdfFloat:
        return static_cast<const CPdfFloat*>(this)->GetValue();
    default:
        ThrowInvalidFile();
    }
}

} // namespace Pagewright
