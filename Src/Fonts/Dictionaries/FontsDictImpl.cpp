/*
 * Finds, creates, adds and deletes the fonts of a resource dictionary by resource name. The
 * wrapper class is chosen through one table of font kinds: reading takes the kind from the entry's
 * /Subtype, creating takes it from the caller. Positions serve only to walk the dictionary, and a
 * font at a position is looked up again by its key.
 */
#include "FontsDictImpl.h"

#include "CompositeFontObjectImpl.h"
#include "SimpleFontObjectImpl.h"
#include "SubtypeFactory.h"

namespace Pagewright
{

namespace
{

// The wrapper class of each font kind: reading an entry, and creating a new indirect font under a name.
struct CFontKind
{
    TSubtypeRow<IFontObject> read;
    IFontObject* (*create)(CPdfTypifiedItem& fonts, const Orv::CString& name);
};

template <class T>
constexpr CFontKind FontKind(int type)
{
    // A lambda without captures converts to a plain function pointer, which lets the whole table
    // be constexpr.
    return {SubtypeRow<IFontObject, T>(type),
            [](CPdfTypifiedItem& fonts, const Orv::CString& name) -> IFontObject*
            { return &fonts.GetOrCreateTypifiedObject<T>(name); }};
}

// The numbers must agree with TFontObjectType and with what GetType of each class returns, because
// kindOf compares them with both.
constexpr CFontKind FontKinds[] = {
    FontKind<CType1FontObjectImpl>(0),     FontKind<CMMType1FontObjectImpl>(1),
    FontKind<CTrueTypeFontObjectImpl>(2),  FontKind<CType3FontObjectImpl>(3),
    FontKind<CCompositeFontObjectImpl>(4),
};

const CFontKind* kindOf(int type)
{
    for (const CFontKind& kind : FontKinds)
        if (kind.read.value == type)
            return &kind;
    // Null covers the -1 that GetFont passes for an unknown /Subtype.
    return nullptr;
}

} // namespace

IFontObject* CFontsDictImpl::GetFont(const Orv::CString& name)
{
    const CPdfDictionary* dict = Dict();
    const CPdfValue* entry = dict != nullptr ? dict->GetValue(name) : nullptr;
    const CPdfDictionary* font =
        entry != nullptr ? const_cast<CPdfValue*>(entry)->AsDict(Document()) : nullptr;
    if (font == nullptr)
        return nullptr;
    const CFontKind* kind =
        kindOf(CPdfKeyReader::EnumOfName(GetDictName(font, PdfNames::Subtype), PdfNames::FontObjectTypeTable,
                                         static_cast<TFontObjectType>(-1)));
    return kind != nullptr ? kind->read.make(*this, name, -1) : nullptr;
}

IFontObject* CFontsDictImpl::GetOrCreateFont(const Orv::CString& name, TFontObjectType type)
{
    // A font of another kind under the name is replaced: if F1 holds a TrueType font (2) and Type
    // 1 (0) is asked for, the entry is deleted and a new font is created.
    IFontObject* found = GetFont(name);
    if (found != nullptr && found->GetType() == type)
        return found;
    DeleteValue(name);
    const CFontKind* kind = kindOf(type);
    return kind != nullptr ? kind->create(*this, name) : nullptr;
}

// A font that has its object is referred to; a direct one moves into a new object.
void CFontsDictImpl::AddFont(const Orv::CString& name, IFontObject* font)
{
    // The cast also gives null for a null font, and the test for that comes first, so GetType is
    // not called through a null pointer.
    auto* wrapper = dynamic_cast<CPdfTypifiedDictOrObject*>(font);
    if (wrapper == nullptr || kindOf(font->GetType()) == nullptr || wrapper->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    if (CPdfObject* object = wrapper->Object())
    {
        SetRef(name, *object);
        return;
    }
    CPdfObject& object = NewObject();
    SetRef(name, object);
    object.SetObjectBody(wrapper->Dict());
}

int CFontsDictImpl::GetFontsCount() const
{
    return Dict() != nullptr ? Dict()->GetSize() : 0;
}

int CFontsDictImpl::GetFirstPosition() const
{
    // Without a dictionary the position is -1, the value that ends the walk, so loops need no
    // check of their own.
    return Dict() != nullptr ? Dict()->GetFirstPosition() : -1;
}

int CFontsDictImpl::GetNextPosition(int position) const
{
    return Dict() != nullptr ? Dict()->GetNextPosition(position) : -1;
}

Orv::CString CFontsDictImpl::GetFontKey(int position) const
{
    if (Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    return Dict()->GetKey(position);
}

IPdfObject* CFontsDictImpl::GetFontObject(const Orv::CString& name)
{
    // Null for a direct font dictionary, which has no object to return.
    CPdfObjRef* ref = GetRef(name);
    return ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
}

void CFontsDictImpl::DeleteFont(const Orv::CString& name)
{
    if (GetFont(name) != nullptr)
        DeleteValue(name);
}

void CFontsDictImpl::BuildTypifiedChildren()
{
    // The results are dropped on purpose, since the calls are made for the wrappers they build.
    for (int position = GetFirstPosition(); position != -1; position = GetNextPosition(position))
        GetFont(position);
}

} // namespace Pagewright
