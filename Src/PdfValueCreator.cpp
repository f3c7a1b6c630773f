#include "PdfValueCreator.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{
// Runs make with the creator current, so that the value and all it allocates land in its blocks.
template <class Make>
auto inArena(CPdfValueCreator* creator, Make make)
{
    Orv::CMemoryManagerSwitcher arena(creator);
    return make();
}
} // namespace

CPdfDictionary* CPdfValueCreator::CreateDictionary()
{
    return inArena(this, [this] { return new CPdfDictionary(this); });
}

CPdfArray* CPdfValueCreator::CreateArray()
{
    return inArena(this, [this] { return new CPdfArray(this); });
}

CPdfNull* CPdfValueCreator::CreateNull()
{
    return inArena(this, [] { return new CPdfNull; });
}

CPdfBool* CPdfValueCreator::CreateBool(bool value)
{
    return inArena(this, [value] { return new CPdfBool(value); });
}

CPdfInt* CPdfValueCreator::CreateInt(long long value)
{
    return inArena(this, [value] { return new CPdfInt(value); });
}

CPdfFloat* CPdfValueCreator::CreateFloat(float value)
{
    return inArena(this, [value] { return new CPdfFloat(value); });
}

CPdfFloat* CPdfValueCreator::CreateFloat(double value)
{
    return CreateFloat(static_cast<float>(value));
}

CPdfName* CPdfValueCreator::CreateName()
{
    return inArena(this, [this] { return new CPdfName(this); });
}

CPdfName* CPdfValueCreator::CreateName(const unsigned char* bytes, int count)
{
    CPdfName* name = CreateName();
    name->SetName(bytes, count);
    return name;
}

CPdfName* CPdfValueCreator::CreateName(const Orv::CString& name)
{
    return CreateName(reinterpret_cast<const unsigned char*>(name.c_str()), name.GetLength());
}

CPdfName* CPdfValueCreator::CreateName(const Orv::CFastArray<unsigned char, 1>& name)
{
    return CreateName(name.GetData(), name.GetSize());
}

CPdfString* CPdfValueCreator::CreateString()
{
    return inArena(this, [this] { return new CPdfString(this); });
}

CPdfString* CPdfValueCreator::CreateString(const unsigned char* bytes, int count)
{
    CPdfString* string = CreateString();
    string->SetBytes(bytes, count);
    return string;
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CArray<unsigned char>& bytes)
{
    return CreateString(bytes.GetData(), bytes.GetSize());
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CFastArray<unsigned char, 32>& bytes)
{
    return CreateString(bytes.GetData(), bytes.GetSize());
}

CPdfString* CPdfValueCreator::CreateString(const CPdfString& other)
{
    CPdfString* string = CreateString(other.GetBytes());
    string->m_unicode = other.IsUnicode();
    return string;
}

CPdfString* CPdfValueCreator::CreateString(const Orv::CUnicodeString& text)
{
    CPdfString* string = CreateString();
    string->SetTextString(text, false);
    return string;
}

CPdfObjRef* CPdfValueCreator::CreateRef()
{
    return CreateRefToTarget(-1);
}

CPdfObjRef* CPdfValueCreator::CreateRefToTarget(long long targetId)
{
    return inArena(this, [targetId] { return new CPdfObjRef(targetId); });
}

CPdfObjRef* CPdfValueCreator::CreateRef(int number, int generation, IPdfReferenceResolver& document)
{
    const CPdfRefTarget* target = document.GetRefTarget(number, generation);
    if (target == nullptr)
        ORV_INTERNAL_ERROR();
    return CreateRef(*target);
}

CPdfObjRef* CPdfValueCreator::CreateRef(const CPdfRefTarget& target)
{
    return CreateRefToTarget(target.GetUniqueId());
}

CPdfObjRef* CPdfValueCreator::CreateRef(const CPdfObjRef& other)
{
    return CreateRefToTarget(other.GetTargetId());
}

CPdfRefTarget* CPdfValueCreator::CreateRefTarget(int number, int generation)
{
    return inArena(this, [=] { return new CPdfRefTarget(number, generation); });
}

CPdfRefTarget* CPdfValueCreator::CreateRefTarget(const CPdfRefTarget& other)
{
    return inArena(this, [&other] { return new CPdfRefTarget(other); });
}

CPdfValue* CPdfValueCreator::CreateValueByType(TPdfValueType type)
{
    switch (type)
    {
    case pdfNull:
        return CreateNull();
    case pdfRef:
        return CreateRef();
    case pdfDict:
        return CreateDictionary();
    case pdfArray:
        return CreateArray();
    case pdfString:
        return CreateString();
    case pdfFloat:
        return CreateFloat();
    case pdfInt:
        return CreateInt();
    case pdfName:
        return CreateName();
    case pdfBool:
        return CreateBool();
    }
    ORV_INTERNAL_ERROR();
}

CPdfValue* CPdfValueCreator::Clone(const CPdfValue* value)
{
    return value != nullptr ? value->Clone(this) : nullptr;
}

} // namespace Pagewright
