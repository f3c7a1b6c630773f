#pragma once

// The implementation base of every typed wrapper: the wrapper cache, typed key access and the checks.

#include "DictionaryKey.h"
#include "IPdfCheckingCallback.h"
#include "IPdfTypifiedItem.h"
#include "PdfDocument.h"
#include "PdfFloatRect.h"
#include "PdfKeyReader.h"
#include "PdfObject.h"
#include "PdfPageDest.h"
#include "PdfValues.h"
#include "StringToEnumFastConverter.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Array.h"
#include "Orv/Exceptions.h"
#include "Orv/String.h"
#include "Orv/Time.h"

namespace Pagewright
{

class IPageObject;

// The implementation base of every typed wrapper: the document's wrapper cache, the typed accessors of
// the wrapped dictionary's keys, the key and integrity checks, and the templates that hand out the
// wrappers of child dictionaries. Every read and write goes straight to the document's values.
//
// Getters answer empty (false, null, empty, the default, -1) for an absent key, a value of another type
// and a reference to an object the document does not have; only integers convert to reals. Setters
// replace whatever the key held; on a wrapper without a dictionary they are internal errors.
class CPdfTypifiedItem
{
public:
    explicit CPdfTypifiedItem(CTypifiedObjectsContainer& container) : m_container(container) {}
    CPdfTypifiedItem(const CPdfTypifiedItem&) = delete;
    CPdfTypifiedItem& operator=(const CPdfTypifiedItem&) = delete;
    virtual ~CPdfTypifiedItem() = default;

    virtual CPdfDocument* Document() const { return m_container.GetDocument(); }
    // Creates (and so caches) the wrappers of the item's typed children.
    virtual void BuildTypifiedChildren() {}
    // The wrapped dictionary, or null.
    virtual CPdfDictionary* Dict() const = 0;
    // The class's own rules (kind of dictionary, values).
    virtual bool CheckTypifiedDict(const IPdfCheckingCallback& /*callback*/) const { return true; }
    virtual const CKeyTable& AllowedKeys() const { return CKeyTable::Empty(); }
    // The text that names the item in check reports.
    virtual Orv::CUnicodeString GetDictIdentificator() const = 0;
    virtual TPdfFileVersion GetMinItemVersion() const { return PdfVersion10; }

    CTypifiedObjectsContainer& Container() const { return m_container; }
    // The typed reading of the wrapped dictionary, which the getters below use.
    CPdfKeyReader Keys() const { return CPdfKeyReader(Dict(), Document()); }
    CPdfValueCreator* GetValueCreator() const { return &Document()->GetValueCreator(); }

    // Raw values and references. GetValue follows one reference.
    CPdfValue* GetValue(const Orv::CString& key) const;
    // With indirect set, the value goes into a new indirect object that the key then references.
    void SetValue(const Orv::CString& key, CPdfValue* value, bool indirect = false);
    void DeleteValue(const Orv::CString& key);
    CPdfObjRef* GetRef(const Orv::CString& key) const;
    void SetRef(const Orv::CString& key, const CPdfObject& object);

    // Scalars.
    Orv::CString GetName(const Orv::CString& key) const;
    void SetName(const Orv::CString& key, const Orv::CString& name);
    // The name under a key of another dictionary (or object's dictionary), every reference followed.
    Orv::CString GetDictName(const CPdfDictionary* dict, const Orv::CString& key) const;
    Orv::CString GetObjectName(CPdfObject* object, const Orv::CString& key) const;
    bool GetInt(const Orv::CString& key, long long& value) const;
    long long GetIntDefault(const Orv::CString& key, long long defaultValue) const;
    void SetInt(const Orv::CString& key, long long value);
    bool GetFloat(const Orv::CString& key, double& value) const;
    double GetFloatDefault(const Orv::CString& key, double defaultValue) const;
    void SetFloat(const Orv::CString& key, double value);
    // The number the value itself holds (no reference followed).
    static bool AsFloat(const CPdfValue* value, double& number)
    {
        return CPdfKeyReader::AsFloat(value, number);
    }
    bool GetBool(const Orv::CString& key, bool& value) const;
    void SetBool(const Orv::CString& key, bool value);

    // Strings. GetString stops at a zero byte and then answers false with the bytes before it.
    bool GetString(const Orv::CString& key, Orv::CString& text) const;
    void SetString(const Orv::CString& key, const Orv::CString& text);
    bool GetByteString(const Orv::CString& key, Orv::CArray<unsigned char>& bytes) const;
    void SetByteString(const Orv::CString& key, const Orv::CArray<unsigned char>& bytes);
    // Text strings: UTF-16BE or UTF-8 after a byte-order mark, else PDFDocEncoding.
    bool GetTextString(const Orv::CString& key, Orv::CUnicodeString& text) const;
    void SetTextString(const Orv::CString& key, const Orv::CUnicodeString& text);
    // Dates as instants in universal time.
    bool GetDate(const Orv::CString& key, Orv::CTime& time) const;
    void SetDate(const Orv::CString& key, const Orv::CTime& time);

    // A name of a name table as its enumeration value. A name the table does not hold (a file's
    // choice) reads as unknown; writing a value the table does not hold is our own fault.
    template <class E>
    E GetEnumName(const Orv::CString& key, const CStringToEnumItem* table,
                  E unknown = static_cast<E>(-1)) const
    {
        return CPdfKeyReader::EnumOfName(GetName(key), table, unknown);
    }
    template <class E>
    void SetEnumName(const Orv::CString& key, const CStringToEnumItem* table, E value)
    {
        SetName(key, NameOfEnum(table, value));
    }
    // The name of a value in a table; a value the table does not hold is an internal error.
    template <class E>
    static Orv::CString NameOfEnum(const CStringToEnumItem* table, E value)
    {
        const Orv::CString name =
            CStringToEnumFastConverter<E>::GetInstance(table)->GetStringByEnumItem(value);
        if (name.IsEmpty())
            ORV_INTERNAL_ERROR();
        return name;
    }

    // Arrays; a key holding a single value reads as a one-item array (see CPdfKeyItems).
    CPdfArray* GetArray(const Orv::CString& key) const;
    CPdfArray* GetOrCreateArray(const Orv::CString& key);
    void SetArray(const Orv::CString& key, CPdfArray* array);
    int GetArrayCount(const Orv::CString& key) const;
    CPdfValue* GetArrayValue(const Orv::CString& key, int index) const;
    Orv::CString GetArrayName(const Orv::CString& key, int index) const;
    // A non-number other than null is a damaged file (check failure).
    float GetArrayFloat(const Orv::CString& key, int index) const;
    int GetArrayInt(const Orv::CString& key, int index) const;
    Orv::CUnicodeString GetArrayTextString(const Orv::CString& key, int index) const;
    bool GetArrayByteString(const Orv::CString& key, int index, Orv::CArray<unsigned char>& bytes) const;
    CPdfDictionary* GetArrayDict(const Orv::CString& key, int index) const;
    CPdfObjRef* GetArrayRef(const Orv::CString& key, int index) const;
    static CPdfObjRef* GetArrayRef(CPdfArray* array, int index);
    CPdfObject* GetArrayPdfObject(const Orv::CString& key, int index) const;
    CPdfObject* GetArrayPdfObject(CPdfArray* array, int index) const;
    void AddArrayValue(const Orv::CString& key, CPdfValue* value);
    void AddArrayName(const Orv::CString& key, const Orv::CString& name);
    void AddArrayTextString(const Orv::CString& key, const Orv::CUnicodeString& text);
    void AddArrayByteString(const Orv::CString& key, const Orv::CArray<unsigned char>& bytes);
    CPdfObject* AddArrayPdfObject(const Orv::CString& key, CPdfObject* object);
    CPdfObject* AddArrayPdfObject(const Orv::CString& key);
    CPdfObject* InsertArrayPdfObject(const Orv::CString& key, CPdfObject* object, int index);
    void RemoveArrayItem(const Orv::CString& key, int index);
    // Removes a reference item and drops the cached wrappers of the dictionary it leads to.
    void RemoveArrayObject(const Orv::CString& key, int index);
    void RemoveAllArrayItems(const Orv::CString& key);
    // Every item must be a reference; otherwise an internal error that removes nothing.
    void RemoveAllArrayObjects(const Orv::CString& key);

    // Rectangles: [llx lly urx ury]. Reading takes any two opposite corners (items may be references)
    // and answers left <= right, bottom <= top; false, rectangle untouched, for anything else. Writing
    // stores the numbers as given.
    bool GetRect(const Orv::CString& key, CFloatRect& rect) const;
    void SetRect(const Orv::CString& key, const CFloatRect& rect);

    // Sub-dictionaries.
    CPdfDictionary* GetDictionary(const Orv::CString& key) const;
    void SetDictionary(const Orv::CString& key, CPdfDictionary* dict);
    CPdfValue* GetDictValue(const Orv::CString& key, const Orv::CString& subkey) const;
    void SetDictValue(const Orv::CString& key, const Orv::CString& subkey, CPdfValue* value);
    CPdfObjRef* GetDictRef(const Orv::CString& key, const Orv::CString& subkey) const;
    void SetDictRef(const Orv::CString& key, const Orv::CString& subkey, const CPdfObject* object);
    CPdfObject* GetDictPdfObject(const Orv::CString& key, const Orv::CString& subkey) const;
    CPdfObject* GetOrCreateDictPdfObject(const Orv::CString& key, const Orv::CString& subkey);
    int GetDictItemsCount(const Orv::CString& key) const;
    int GetDictFirstPosition(const Orv::CString& key) const;
    int GetDictNextPosition(const Orv::CString& key, int position) const;
    Orv::CString GetDictKey(const Orv::CString& key, int position) const;
    CPdfObject* GetDictPdfObject(const Orv::CString& key, int position) const;

    // Key and integrity checks.
    bool checkKeys(const IPdfCheckingCallback& callback) const;
    bool CheckDictIntegrity(const IPdfCheckingCallback& callback) const;
    bool CheckBoolForVersion(bool ok, TPdfFileVersion version, const IPdfCheckingCallback& callback,
                             const Orv::CString& key) const;
    // True when the value stored under the key is exactly this name.
    bool CheckNameField(const Orv::CString& key, const Orv::CString& name) const;
    // The class check "key is name": a wrong value, or a missing one when required, is reported as a
    // dictionary of the wrong kind; the check fails when the callback answers 0.
    bool CheckClassName(const IPdfCheckingCallback& callback, const Orv::CString& key,
                        const Orv::CString& name, bool required = true) const;
    TPdfFileVersion CalculateMinItemVersion() const;

    // The object's dictionary; null for a missing object, one whose value is no dictionary and one too
    // damaged to load (a damaged object yields no wrapper).
    static CPdfDictionary* LoadedDict(CPdfObject* object);

    // The templates that hand out wrappers; T is a concrete wrapper class (see TypifiedTemplates.h).
    template <class T>
    T* GetTypifiedObject(CPdfObject* object);
    template <class T>
    T& GetOrCreateTypifiedObject(CPdfObject* object);
    template <class T>
    T& GetOrCreateTypifiedObject(const Orv::CString& key);
    template <class T>
    T& SetObject(const Orv::CString& key, IPdfTypifiedObject& item);
    template <class T>
    T& AddArrayObject(const Orv::CString& key, IPdfTypifiedObject& item);
    template <class T>
    T& InsertArrayObject(const Orv::CString& key, IPdfTypifiedObject& item, int index);
    template <class T>
    T& GetTypifiedDict(CPdfDictionary* dict, bool fill);
    template <class T>
    T* GetTypifiedDict(const Orv::CString& key);
    template <class T>
    T& GetOrCreateTypifiedDict(const Orv::CString& key);
    template <class T>
    T* GetTypifiedDictOrObject(const Orv::CString& key);
    template <class T>
    T& GetOrCreateTypifiedDictOrObject(const Orv::CString& key, bool indirect);
    template <class T>
    T* GetArrayDictOrObject(const Orv::CString& key, int index);
    template <class T>
    T& AddArrayDictOrObject(const Orv::CString& key, bool indirect);

    // The text of a key in check reports: "Key in identificator".
    Orv::CUnicodeString KeyText(const Orv::CString& key) const;

protected:
    CPdfDictionary& WritableDict() const;
    // A new indirect object of the document.
    CPdfObject& NewObject() const;
    CPdfObjRef* NewRef(const CPdfObject& object) const;

private:
    // Gives the object a dictionary body when it has none; true when it had to.
    bool ensureDictionary(CPdfObject& object) const;
    template <class T>
    T& objectWrapper(CPdfObject& object, bool created);
    template <class T>
    T& dictWrapper(CPdfDictionary& dict, bool fill);

    CTypifiedObjectsContainer& m_container;
};

} // namespace Pagewright

#include "PdfTypifiedItem.inl"
