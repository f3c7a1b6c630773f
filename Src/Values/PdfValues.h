#pragma once

// The PDF value kinds (null, boolean, numbers, strings, names, arrays, dictionaries, references) and their
// operations. The data that every layer above reads and writes.

#include "ObjectUniqueId.h"
#include "PdfReferenceResolver.h"

#include "Orv/Array.h"
#include "Orv/FastArray.h"
#include "Orv/Map.h"
#include "Orv/Memory.h"
#include "Orv/String.h"

#include <bit>
#include <cstdint>

namespace Orv
{
class CArchive;
}

namespace Pagewright
{

class IPdfEncryptor;
class CPdfValueCreator;
class CPdfNull;
class CPdfObjRef;
class CPdfDictionary;
class CPdfArray;
class CPdfString;
class CPdfFloat;
class CPdfInt;
class CPdfName;
class CPdfBool;

// The type tag of a value. The numbers are written into archives and must keep these values.
enum TPdfValueType : int
{
    pdfNull = 0,
    pdfRef = 1,
    pdfDict = 2,
    pdfArray = 3,
    pdfString = 4,
    pdfFloat = 5,
    pdfInt = 6,
    pdfName = 7,
    pdfBool = 8,
};

// A direct PDF value. Values live in the arena of their document's value creator and are never deleted
// one by one: no virtual destructor, no reference count. Only the creator makes them.
class CPdfValue : public Orv::CAllocatedOn<Orv::CurrentMemoryManager>
{
public:
    CPdfValue(const CPdfValue&) = delete;
    CPdfValue& operator=(const CPdfValue&) = delete;

    // The in-place walks over strings with the key of the given indirect object.
    virtual void Decrypt(IPdfEncryptor& encryptor, int number, int generation);
    virtual void Encrypt(IPdfEncryptor& encryptor, int number, int generation);
    virtual TPdfValueType GetValueType() const = 0;
    // A deep copy made in the given creator.
    virtual CPdfValue* Clone(CPdfValueCreator* creator) const = 0;

    // Plain casts: asking for the wrong kind is an internal error.
    virtual CPdfNull* AsNull();
    virtual CPdfObjRef* AsRef();
    virtual CPdfDictionary* AsDict();
    virtual CPdfArray* AsArray();
    virtual CPdfString* AsString();
    virtual CPdfFloat* AsFloat();
    virtual CPdfInt* AsInt();
    virtual CPdfName* AsName();
    virtual CPdfBool* AsBool();

    const CPdfNull* AsNull() const { return const_cast<CPdfValue*>(this)->AsNull(); }
    const CPdfObjRef* AsRef() const { return const_cast<CPdfValue*>(this)->AsRef(); }
    const CPdfDictionary* AsDict() const { return const_cast<CPdfValue*>(this)->AsDict(); }
    const CPdfArray* AsArray() const { return const_cast<CPdfValue*>(this)->AsArray(); }
    const CPdfString* AsString() const { return const_cast<CPdfValue*>(this)->AsString(); }
    const CPdfFloat* AsFloat() const { return const_cast<CPdfValue*>(this)->AsFloat(); }
    const CPdfInt* AsInt() const { return const_cast<CPdfValue*>(this)->AsInt(); }
    const CPdfName* AsName() const { return const_cast<CPdfValue*>(this)->AsName(); }
    const CPdfBool* AsBool() const { return const_cast<CPdfValue*>(this)->AsBool(); }

    // Resolving casts: references are followed first; a value of another kind gives null. AsRef does not
    // resolve: it is the plain cast of the value itself.
    CPdfNull* AsNull(const IPdfReferenceResolver* document);
    CPdfObjRef* AsRef(const IPdfReferenceResolver* document);
    CPdfDictionary* AsDict(const IPdfReferenceResolver* document);
    CPdfArray* AsArray(const IPdfReferenceResolver* document);
    CPdfString* AsString(const IPdfReferenceResolver* document);
    CPdfFloat* AsFloat(const IPdfReferenceResolver* document);
    CPdfInt* AsInt(const IPdfReferenceResolver* document);
    CPdfName* AsName(const IPdfReferenceResolver* document);
    CPdfBool* AsBool(const IPdfReferenceResolver* document);

    // The archive form: a version small value 0, then the fields of the class.
    virtual void Serialize(Orv::CArchive& archive) = 0;

    // The first value that is not a reference, following references through the objects they lead to;
    // null for a reference that leads nowhere or back into its own chain.
    CPdfValue* ResolveValue(const IPdfReferenceResolver* document);
    // The type of the resolved value; a reference that cannot be resolved gives null's tag.
    TPdfValueType GetNonRefType(const IPdfReferenceResolver* document) const;
    // True for integers, reals and null (which counts as 0).
    bool IsNumber() const;
    // The value itself (not resolved) as a number. Reals round half away from zero, saturating at the
    // limits of 32 bits. Another kind is a damaged file's: a check failure ERR_PAGEWRIGHT_INVALID_FILE.
    int GetAsInt() const;
    float GetAsFloat() const;

protected:
    CPdfValue() = default;
    ~CPdfValue() = default;
};

class CPdfNull : public CPdfValue
{
public:
    TPdfValueType GetValueType() const override { return pdfNull; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfNull* AsNull() override { return this; }
    using CPdfValue::AsNull;
    void Serialize(Orv::CArchive& archive) override;
    Orv::CString GetWriteableString() const;
};

class CPdfBool : public CPdfValue
{
public:
    explicit CPdfBool(bool value = false) : m_value(value) {}

    TPdfValueType GetValueType() const override { return pdfBool; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfBool* AsBool() override { return this; }
    using CPdfValue::AsBool;
    void Serialize(Orv::CArchive& archive) override;
    virtual Orv::CString GetWriteableString() const;

    bool GetValue() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

private:
    bool m_value;
};

class CPdfInt : public CPdfValue
{
public:
    explicit CPdfInt(long long value = -1) : m_value(value) {}

    TPdfValueType GetValueType() const override { return pdfInt; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfInt* AsInt() override { return this; }
    using CPdfValue::AsInt;
    void Serialize(Orv::CArchive& archive) override;
    Orv::CString GetWriteableString() const;

    long long GetValue() const { return m_value; }
    void SetValue(long long value) { m_value = value; }

private:
    long long m_value;
};

// A real number, kept as a 32-bit float.
class CPdfFloat : public CPdfValue
{
public:
    explicit CPdfFloat(float value = 0) : m_value(value) {}
    explicit CPdfFloat(double value) : m_value(static_cast<float>(value)) {}

    TPdfValueType GetValueType() const override { return pdfFloat; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfFloat* AsFloat() override { return this; }
    using CPdfValue::AsFloat;
    void Serialize(Orv::CArchive& archive) override;
    // Five fraction digits at most, rounded, trailing zeros dropped.
    Orv::CString GetWriteableString() const;

    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }

private:
    float m_value;
};

// The text of a name or dictionary key, kept once by its creator: the names and dictionary entries of one
// creator with the same text share one key. Made only by CPdfValueCreator::GetKey; never changes.
struct CPdfKey
{
    Orv::CString Text;
    unsigned Hash; // of Text's bytes, HashMemoryBlock
    CPdfValueCreator* Creator;
    // Written as "/" and the bytes of Text (IsNameWrittenAsIs), as nearly every key is.
    bool WrittenAsIs = false;
};

// A name: its bytes without the leading slash, escapes decoded.
class CPdfName : public CPdfValue
{
public:
    explicit CPdfName(CPdfValueCreator* creator);
    explicit CPdfName(const CPdfKey& key) : m_key(&key) {}

    TPdfValueType GetValueType() const override { return pdfName; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfName* AsName() override { return this; }
    using CPdfValue::AsName;
    void Serialize(Orv::CArchive& archive) override;
    // "/" and the bytes, delimiters, white space and "#" escaped.
    Orv::CString GetWriteableString() const;

    const Orv::CString& GetName() const { return m_key->Text; }
    const CPdfKey& GetKey() const { return *m_key; }
    void SetName(const Orv::CString& name);
    void SetName(const unsigned char* bytes, int count);
    // True when the name's bytes are exactly those of text.
    bool IsEqual(const Orv::CString& text) const { return m_key->Text == text; }

private:
    const CPdfKey* m_key;
};

// Read access to the bytes a string holds, in place. Where a byte array is needed it converts to a copy.
class CPdfStringBytes
{
public:
    CPdfStringBytes(const unsigned char* data, int size) : m_data(data), m_size(size) {}

    const unsigned char* GetData() const { return m_data; }
    int GetSize() const { return m_size; }
    const unsigned char* begin() const { return m_data; }
    const unsigned char* end() const { return m_data + m_size; }
    unsigned char operator[](int i) const
    {
        ORV_CHECK_INDEX(unsigned(i) < unsigned(m_size));
        return m_data[i];
    }
    operator Orv::CFastArray<unsigned char, 32>() const;

private:
    const unsigned char* m_data;
    int m_size;
};

// A string: its raw bytes (escapes undone, decrypted) and whether they were made from Unicode text. The
// bytes take exactly their size in the creator's arena; a string made without a creator makes one of its
// own on first use and frees it.
class CPdfString : public CPdfValue
{
public:
    explicit CPdfString(CPdfValueCreator* creator);
    ~CPdfString();

    void Decrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    void Encrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    TPdfValueType GetValueType() const override { return pdfString; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfString* AsString() override { return this; }
    using CPdfValue::AsString;
    void Serialize(Orv::CArchive& archive) override;

    // The bytes, replacing the target's content.
    void GetText(Orv::CArray<unsigned char>& out) const;
    void GetText(Orv::CFastArray<unsigned char, 32>& out) const;
    CPdfStringBytes GetBytes() const { return CPdfStringBytes(m_data, m_size); }
    void SetBytes(const unsigned char* bytes, int count);
    bool IsUnicode() const { return m_unicode; }

    // The bytes decoded as a text string: UTF-16BE or UTF-8 after their byte-order marks, else
    // PDFDocEncoding.
    Orv::CUnicodeString GetTextString() const;
    // Encodes text: PDFDocEncoding when every character has a code there (and Unicode is not forced),
    // else FE FF and UTF-16BE with surrogate pairs for characters above U+FFFF.
    void SetTextString(const Orv::CUnicodeString& text, bool forceUnicode);
    // The string in PDF syntax: hexadecimal, or a literal with escapes.
    Orv::CString GetWriteableString(bool asHex) const;

    // Encodes text into bytes as SetTextString does; returns the new Unicode flag.
    static bool unicodeStringToBytes(const Orv::CUnicodeString& text, bool forceUnicode,
                                     Orv::CFastArray<unsigned char, 32>& bytes);
    static Orv::CUnicodeString bytesToUnicodeString(const unsigned char* bytes, int count);
    static Orv::CString createHexString(const unsigned char* bytes, int count);
    static Orv::CString createAscii7String(const unsigned char* bytes, int count);
    // True when some character is 128 or above.
    static bool isReallyUnicode(const Orv::CUnicodeString& text);

private:
    friend class CPdfValueCreator;

    // Replaces the bytes, keeping the Unicode flag; they may be the string's own.
    void store(const unsigned char* bytes, int count);
    // Runs one direction of the object's cipher over the bytes.
    void cipher(IPdfEncryptor& encryptor, int number, int generation,
                void (IPdfEncryptor::*direction)(Orv::CFastArray<unsigned char, 32>&));

    const unsigned char* m_data;
    int m_size = 0;
    bool m_unicode = false;
    bool m_ownsCreator = false;
    CPdfValueCreator* m_creator;
};

// What an array item or a dictionary entry holds: a value, or a scalar waiting in the slot itself (a
// reference's target id, an integer, a real, a name's key), which a parsed container keeps there until
// the item is read and becomes a value of the container's creator then. A document read whole is mostly
// such scalars: walks and writers that take them from the slot make no value for them. Values are at
// least 8-byte aligned, so the low three bits tell the kinds apart.
class CPdfSlot
{
public:
    CPdfSlot() = default;
    explicit CPdfSlot(const CPdfValue* value) : m_bits(reinterpret_cast<uintptr_t>(value)) {}

    // A reference to the target (an id of at least 0).
    static CPdfSlot Reference(long long targetId);
    // An integer of at most 61 bits (FitsInteger).
    static CPdfSlot Integer(long long value);
    static CPdfSlot Real(float value);
    // The name's key, of the creator of the container that takes the slot.
    static CPdfSlot Name(const CPdfKey& key);
    static bool FitsInteger(long long value) { return value >= -(1LL << 60) && value < (1LL << 60); }

    bool IsWaiting() const { return (m_bits & TagMask) != 0; }
    bool IsEmpty() const { return m_bits == 0; }
    // The value; null for a waiting scalar.
    const CPdfValue* GetValue() const
    {
        return IsWaiting() ? nullptr : reinterpret_cast<const CPdfValue*>(m_bits);
    }
    CPdfValue* GetValue() { return IsWaiting() ? nullptr : reinterpret_cast<CPdfValue*>(m_bits); }
    // The kind, waiting or not. Inline, as the parts below: walks and writes ask for them on every slot.
    TPdfValueType GetType() const
    {
        switch (tag())
        {
        case 0:
            if (m_bits == 0)
                wrongKind();
            return GetValue()->GetValueType();
        case ReferenceTag:
            return pdfRef;
        case IntegerTag:
            return pdfInt;
        case RealTag:
            return pdfFloat;
        case NameTag:
            return pdfName;
        }
        wrongKind();
    }
    // The waiting scalar's parts; asking a slot of another kind is an internal error.
    long long GetTargetId() const
    {
        check(ReferenceTag);
        return static_cast<long long>(m_bits >> 3);
    }
    long long GetInt() const
    {
        check(IntegerTag);
        return static_cast<long long>(m_bits) >> 3;
    }
    float GetFloat() const
    {
        check(RealTag);
        return std::bit_cast<float>(static_cast<uint32_t>(m_bits >> 32));
    }
    const CPdfKey& GetKey() const
    {
        check(NameTag);
        return *reinterpret_cast<const CPdfKey*>(m_bits & ~uintptr_t(TagMask));
    }
    // A waiting name's key, re-made in the creator when it is another's; any other slot as it is.
    CPdfSlot InCreator(CPdfValueCreator& creator) const;
    // The slot's value, made in the creator for a waiting scalar.
    CPdfValue* MakeValue(CPdfValueCreator& creator) const;
    // The value, a waiting scalar made in the creator first and kept in the slot. Only containers with
    // a creator hold waiting slots, so a waiting slot without one is an internal error.
    CPdfValue* Settle(CPdfValueCreator* creator);

private:
    enum : uintptr_t
    {
        TagMask = 7,
        ReferenceTag = 1,
        IntegerTag = 2,
        RealTag = 3,
        NameTag = 4,
    };
    uintptr_t tag() const { return m_bits & TagMask; }
    void check(uintptr_t expected) const
    {
        if (tag() != expected)
            wrongKind();
    }
    [[noreturn]] static void wrongKind();

    uintptr_t m_bits = 0;
};

// An array of values. It does not own its items: removing one only drops the pointer. The items live in
// the creator's arena; an array made without a creator makes one of its own on first use and frees it.
// A parsed scalar may sit in its slot (CPdfSlot) and becomes a value the first time the item is read: a
// page's list of a hundred annotations costs its slots until someone looks at them. Reading an array
// may therefore allocate, so one array is never read from two threads at once.
class CPdfArray : public CPdfValue
{
public:
    explicit CPdfArray(CPdfValueCreator* creator) : m_creator(creator) {}
    ~CPdfArray();

    void Decrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    void Encrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    TPdfValueType GetValueType() const override { return pdfArray; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfArray* AsArray() override { return this; }
    using CPdfValue::AsArray;
    void Serialize(Orv::CArchive& archive) override;

    int GetSize() const { return m_size; }
    CPdfValue* GetItem(int index) const;
    // Null items are internal errors.
    void Add(CPdfValue* value);
    // Inserts before index; index equal to the size appends.
    void InsertItem(int index, CPdfValue* value);
    void SetItem(int index, CPdfValue* value);
    void RemoveItem(int index);
    void RemoveAll();
    // Room for count items in all, so that adding up to that many takes no more memory.
    void Reserve(int count);
    // The item as its slot holds it, made into no value (see CPdfSlot). Inline: walks and writes read
    // every item so.
    CPdfSlot GetSlot(int index) const
    {
        if (unsigned(index) >= unsigned(m_size))
            ORV_INTERNAL_ERROR();
        return m_items[index];
    }
    // Appends a slot; a waiting name's key must be of this array's creator.
    void AddSlot(CPdfSlot slot);

    // Typed item getters, with the conversions of CPdfValue::GetAsInt and GetAsFloat; an item of another
    // kind is a check failure ERR_PAGEWRIGHT_INVALID_FILE, an index out of range an internal error.
    int GetItemInt(int index) const;
    float GetItemFloat(int index) const;
    Orv::CString GetItemName(int index) const;

private:
    // The item, a waiting scalar made into its value first.
    CPdfValue* item(int index) const;
    const CPdfValue& checkedItem(int index) const;
    void makeRoom(int added);
    CPdfValueCreator& creator();

    CPdfSlot* m_items = nullptr;
    CPdfValueCreator* m_creator;
    int m_size = 0;
    // At most 1 << 28; the flag beside it keeps the array at 32 bytes.
    int m_capacity : 31 = 0;
    bool m_ownsCreator : 1 = false;
};

// A dictionary: at most one value per key (the name's bytes without slash). Entries are visited by
// positions, valid while no entry is added or deleted. Entries sit in insertion order until a deletion
// moves the last entry into the freed position. The entries live in the creator's arena and hold its
// shared keys; a dictionary made without a creator makes one of its own on first use and frees it. A
// parsed scalar may wait in its entry as in an array's slot, so reading may allocate as there.
class CPdfDictionary : public CPdfValue, public CObjectUniqueId
{
public:
    explicit CPdfDictionary(CPdfValueCreator* creator) : m_creator(creator) {}
    ~CPdfDictionary();

    void Decrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    void Encrypt(IPdfEncryptor& encryptor, int number, int generation) override;
    TPdfValueType GetValueType() const override { return pdfDict; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfDictionary* AsDict() override { return this; }
    using CPdfValue::AsDict;
    void Serialize(Orv::CArchive& archive) override;

    // The entry's value as it is (references are not resolved); null when the key is absent.
    virtual CPdfValue* GetValue(const Orv::CString& key);
    virtual void DeleteValue(const Orv::CString& key);
    const CPdfValue* GetValue(const Orv::CString& key) const;

    // A null value deletes the entry.
    void SetValue(const Orv::CString& key, CPdfValue* value);
    void SetValue(const CPdfKey& key, CPdfValue* value);
    void Empty();
    int GetSize() const { return m_count; }
    // Room for count entries in all, so that adding up to that many takes no more memory.
    void Reserve(int count);

    int GetFirstPosition() const { return m_count > 0 ? 0 : -1; }
    int GetNextPosition(int position) const
    {
        return position >= 0 && position + 1 < m_count ? position + 1 : -1;
    }
    void GetKeyAndValue(int position, Orv::CString& key, const CPdfValue*& value) const;
    CPdfValue* GetValue(int position);
    const CPdfValue* GetValue(int position) const;
    const Orv::CString& GetKey(int position) const;
    // The entry's value as its slot holds it, made into no value (see CPdfSlot); an empty slot for a
    // missing key. Inline by position: walks and writes read every entry so.
    CPdfSlot GetSlot(int position) const
    {
        if (unsigned(position) >= unsigned(m_count))
            ORV_INTERNAL_ERROR();
        return m_values[position];
    }
    CPdfSlot GetSlot(const Orv::CString& key) const;
    // Sets a slot; a waiting name's key must be of this dictionary's creator, as must the key.
    void SetSlot(const CPdfKey& key, CPdfSlot slot);

    // The entry whose string stays in the clear in an encrypted file, or null.
    const Orv::CString* GetClearEntry() const;

    // Set by the signature wrapper; travels through Clone and the archive.
    bool IsActiveSignature() const { return m_activeSignature; }
    void SetActiveSignature(bool active) { m_activeSignature = active; }

    // Fills an empty dictionary with keys of its creator and their slots, in that order; of equal keys the
    // later value takes the first's place. A few keys take the creator's one list of them
    // (CPdfValueCreator::GetKeyList), which the dictionaries of one kind share: a file's dictionaries
    // mostly list the same keys.
    void Assign(const CPdfKey* const* keys, const CPdfSlot* values, int count);
    // The keys by position when they are such a shared list, which never changes; else null.
    const CPdfKey* const* GetSharedKeys() const { return m_sharedKeys ? m_keys : nullptr; }

private:
    template <class Walk>
    void walkStrings(Walk walk);
    // The position itself; out of range is an internal error.
    int checked(int position) const;
    CPdfValueCreator& creator();
    // The entry's value, a waiting scalar made into its value first.
    CPdfValue* value(int position) const;
    // The position of the key, or -1.
    int find(const Orv::CString& key) const;
    int find(const CPdfKey& key) const;
    void append(const CPdfKey& key, CPdfSlot value);
    void removeAt(int position);
    // New blocks of keys and values with room for capacity entries; the keys become this dictionary's own.
    void grow(int capacity);
    // Before the keys change: a shared list is copied.
    void ownKeys()
    {
        if (m_sharedKeys)
            grow(m_capacity);
    }
    // Dictionaries with more room than this chain their keys by hash: heads, then one link per entry,
    // after the keys in the same block. Only a dictionary of at most this many keys shares its list.
    static constexpr int LinearLimit = 8;
    bool indexed() const { return m_capacity > LinearLimit; }
    int* heads() const;
    int* links() const { return reinterpret_cast<int*>(m_keys + m_capacity); }
    int headOf(unsigned hash) const;
    void link(int position);
    void unlink(int position);

    // The keys and the values in parallel, so that dictionaries of the same keys share the first.
    const CPdfKey** m_keys = nullptr;
    CPdfSlot* m_values = nullptr;
    CPdfValueCreator* m_creator;
    int m_count = 0;
    // At most 1 << 26; the flags beside it keep the dictionary at 48 bytes.
    int m_capacity : 28 = 0;
    bool m_ownsCreator : 1 = false;
    bool m_activeSignature : 1 = false;
    // The keys are the creator's list, never changed in place.
    bool m_sharedKeys : 1 = false;
};

// A reference: the unique id of the reference target it points at (-1 for none), never a number.
class CPdfObjRef : public CPdfValue
{
public:
    explicit CPdfObjRef(long long targetId = -1) : m_targetId(targetId) {}

    TPdfValueType GetValueType() const override { return pdfRef; }
    CPdfValue* Clone(CPdfValueCreator* creator) const override;
    CPdfObjRef* AsRef() override { return this; }
    using CPdfValue::AsRef;
    void Serialize(Orv::CArchive& archive) override;

    long long GetTargetId() const { return m_targetId; }
    void SetTargetId(long long targetId) { m_targetId = targetId; }

    // The object the reference leads to, or null.
    CPdfObject* GetObjectW(const IPdfReferenceResolver* document) const;
    // The current number (-1 when the document knows no target with the id) and generation (0 then).
    int GetObjRefNumber(const IPdfReferenceResolver* document) const;
    int GetObjRefGeneration(const IPdfReferenceResolver* document) const;
    // "n g R" with the current numbering when number is -1, else with the given number; "null" when the
    // reference leads to no valid object number.
    Orv::CString GetWriteableString(const IPdfReferenceResolver* document, int number) const;

private:
    static const IPdfReferenceResolver& resolver(const IPdfReferenceResolver* document);

    long long m_targetId;
};

// What references point at: a number and generation and, once the objects manager attaches it, the
// unique id of the indirect object registered under them, whose numbering it then follows. A copy keeps
// the unique id and all fields.
class CPdfRefTarget : public Orv::CAllocatedOn<Orv::CurrentMemoryManager>, public CObjectUniqueId
{
public:
    CPdfRefTarget(int number, int generation) : m_number(number), m_generation(generation) {}
    CPdfRefTarget(int number, int generation, long long id)
        : CObjectUniqueId(id), m_number(number), m_generation(generation)
    {
    }
    CPdfRefTarget(const CPdfRefTarget& other) = default;
    CPdfRefTarget& operator=(const CPdfRefTarget& other) = default;

    void AttachObject(const long long& objectId);
    bool IsAttached() const { return m_attached; }
    long long GetAttachedObjectId() const { return m_attachedObjectId; }
    int GetStoredNumber() const { return m_number; }
    int GetStoredGeneration() const { return m_generation; }

    // The attached object's numbering, else the stored one. An attached object the document no longer
    // holds is an internal error.
    int GetNumber(const IPdfReferenceResolver* document) const;
    int GetGeneration(const IPdfReferenceResolver* document) const;
    CPdfObject* GetObjectW(const IPdfReferenceResolver* document) const;

private:
    void numbering(const IPdfReferenceResolver* document, int& number, int& generation) const;

    int m_number;
    int m_generation;
    bool m_attached = false;
    long long m_attachedObjectId = -1;
};

} // namespace Pagewright
