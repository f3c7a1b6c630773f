#pragma once

// The allocator that makes and holds every value of one document. Used by the parsers, the objects and
// everything that builds values.

#include "PdfValues.h"

#include "Orv/Memory.h"

namespace Pagewright
{

// The allocator of one document's values: everything a value holds lives in its blocks, and all of it
// goes at once when the creator is destroyed (no destructor of a value ever runs). Values and their
// storage are placed in the blocks directly, without the owner header of doAlloc; what is allocated
// through the current memory manager meanwhile (string bytes beyond the inline ones, long key text)
// lands there too, as every creating call makes the creator current for its duration. The text of names
// and dictionary keys is kept once per distinct text (CPdfKey).
class CPdfValueCreator : public Orv::CStackManager
{
public:
    static constexpr size_t BlockSize = 65536;

    CPdfValueCreator() : Orv::CStackManager(BlockSize) {}
    ~CPdfValueCreator() override;

    // n bytes of the blocks, 16-byte aligned; the memory exception on exhaustion.
    void* Place(size_t n)
    {
        void* p = Take(n);
        if (p == nullptr)
            Orv::ThrowMemoryException();
        return p;
    }
    // n bytes of the blocks at a multiple of 8 (arrays of slots, keys and links); the memory exception on
    // exhaustion.
    void* PlaceWords(size_t n)
    {
        void* p = TakeWords(n);
        if (p == nullptr)
            Orv::ThrowMemoryException();
        return p;
    }
    // n bytes of the blocks without alignment (text); the memory exception on exhaustion.
    unsigned char* PlaceBytes(size_t n)
    {
        void* p = TakeBytes(n);
        if (p == nullptr)
            Orv::ThrowMemoryException();
        return static_cast<unsigned char*>(p);
    }
    // The creator of a value that allocates; a value made without one gets a creator of its own, which
    // it frees (owned is set).
    static CPdfValueCreator& Ensure(CPdfValueCreator*& creator, bool& owned);
    // The shared key of the text, made on first use.
    const CPdfKey& GetKey(const unsigned char* bytes, int count);
    const CPdfKey& GetKey(const Orv::CString& text);
    // The one list of these keys (this creator's) in this order, made on first use: the dictionaries
    // that hold the same keys share it (CPdfDictionary::Assign). Never changes.
    const CPdfKey* const* GetKeyList(const CPdfKey* const* keys, int count);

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
    CPdfName* CreateName(const CPdfKey& key);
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
    // A target that takes an id reserved before.
    CPdfRefTarget* CreateRefTarget(int number, int generation, long long id);
    // A copy with the same unique id, numbering and attachment.
    CPdfRefTarget* CreateRefTarget(const CPdfRefTarget& other);
    // The default value of the tag's class; an unknown tag is an internal error.
    CPdfValue* CreateValueByType(TPdfValueType type);
    // A deep copy into this creator; null for null.
    CPdfValue* Clone(const CPdfValue* value);

private:
    // A shared key list: its count and hash, followed by the keys.
    struct CKeyList
    {
        int Count;
        unsigned Hash;
        const CPdfKey** Keys() { return reinterpret_cast<const CPdfKey**>(this + 1); }
    };

    template <class T, class... Args>
    T* make(Args&&... args);

    // Open addressing over the keys made so far, on the runtime heap; a power of two slots, at most half
    // of them used.
    CPdfKey** m_keys = nullptr;
    int m_keySlots = 0;
    int m_keyCount = 0;
    // The same for the key lists.
    CKeyList** m_lists = nullptr;
    int m_listSlots = 0;
    int m_listCount = 0;
};

} // namespace Pagewright
