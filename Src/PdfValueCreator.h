#pragma once

#include "PdfValues.h"

#include "Orv/Memory.h"

namespace Pagewright
{

// The allocator of one document's values: everything a value holds lives in its blocks, and all of it
// goes at once when the creator is destroyed (no destructor of a value ever runs). Every creating call
// makes the creator the current memory manager for its duration.
class CPdfValueCreator : public Orv::CStackManager
{
public:
    static constexpr size_t BlockSize = 65536;

    CPdfValueCreator() : Orv::CStackManager(BlockSize) {}

    CPdfDictionary* CreateDictionary();
    CPdfArray* CreateArray();
    CPdfNull* CreateNull();
    CPdfBool* CreateBool(bool value = false);
    CPdfInt* CreateInt(long long value = -1);
    CPdfFloat* CreateFloat(float value = 0);
    CPdfFloat* CreateFloat(double value);
    CPdfName* CreateName();
    CPdfName* CreateName(const Orv::CString& name);
    CPdfName* CreateName(const Orv::CFastArray<unsigned char, 1>& name);
    CPdfName* CreateName(const unsigned char* bytes, int count);
    CPdfString* CreateString();
    CPdfString* CreateString(const Orv::CArray<unsigned char>& bytes);
    CPdfString* CreateString(const Orv::CFastArray<unsigned char, 32>& bytes);
    CPdfString* CreateString(const unsigned char* bytes, int count);
    // A copy of another string: bytes and Unicode flag.
    CPdfString* CreateString(const CPdfString& other);
    // A text string (see CPdfString::SetTextString).
    CPdfString* CreateString(const Orv::CUnicodeString& text);
    // A reference with no target.
    CPdfObjRef* CreateRef();
    // A reference to the document's target for this number and generation, created when unknown.
    CPdfObjRef* CreateRef(int number, int generation, IPdfReferenceResolver& document);
    CPdfObjRef* CreateRef(const CPdfRefTarget& target);
    CPdfObjRef* CreateRef(const CPdfObjRef& other);
    CPdfObjRef* CreateRefToTarget(long long targetId);
    // A new target with a new unique id, not attached.
    CPdfRefTarget* CreateRefTarget(int number, int generation);
    // A copy with the same unique id, numbering and attachment.
    CPdfRefTarget* CreateRefTarget(const CPdfRefTarget& other);
    // The default value of the tag's class; an unknown tag is an internal error.
    CPdfValue* CreateValueByType(TPdfValueType type);
    // A deep copy into this creator; null for null.
    CPdfValue* Clone(const CPdfValue* value);
};

} // namespace Pagewright
