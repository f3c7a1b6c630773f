#pragma once

// Typed reading of a dictionary's keys. Used by the wrappers, the filters and the document.

#include "StringToEnumFastConverter.h"

#include "Orv/Array.h"
#include "Orv/String.h"
#include "Orv/Time.h"

namespace Pagewright
{

class CPdfDictionary;
class CPdfValue;
class IPdfReferenceResolver;

// Typed reading of a dictionary's keys, one reference followed through the document that holds it.
// An absent key, a value of another type and a reference that leads to no object (or that cannot be
// followed without a document) read as absent; only integers convert to reals. A getter that answers
// false leaves its output as it was.
class CPdfKeyReader
{
public:
    CPdfKeyReader(CPdfDictionary* dict, const IPdfReferenceResolver* document)
        : m_dict(dict), m_document(document)
    {
    }

    CPdfValue* GetValue(const Orv::CString& key) const;
    Orv::CString GetName(const Orv::CString& key) const;
    bool GetInt(const Orv::CString& key, long long& value) const;
    long long GetIntDefault(const Orv::CString& key, long long defaultValue) const;
    bool GetFloat(const Orv::CString& key, double& value) const;
    double GetFloatDefault(const Orv::CString& key, double defaultValue) const;
    bool GetBool(const Orv::CString& key, bool& value) const;
    // Stops at a zero byte and then answers false with the bytes before it.
    bool GetString(const Orv::CString& key, Orv::CString& text) const;
    bool GetByteString(const Orv::CString& key, Orv::CArray<unsigned char>& bytes) const;
    // UTF-16BE or UTF-8 after a byte-order mark, else PDFDocEncoding.
    bool GetTextString(const Orv::CString& key, Orv::CUnicodeString& text) const;
    // The instant in universal time.
    bool GetDate(const Orv::CString& key, Orv::CTime& time) const;

    // The number the value itself holds (no reference followed).
    static bool AsFloat(const CPdfValue* value, double& number);
    // The value of a name in a table; unknown for the empty name and a name the table does not hold.
    template <class E>
    static E EnumOfName(const Orv::CString& name, const CStringToEnumItem* table, E unknown)
    {
        const int value =
            name.IsEmpty()
                ? -1
                : int(CStringToEnumFastConverter<E>::GetInstance(table)->GetEnumItemByString(name));
        return value == -1 ? unknown : static_cast<E>(value);
    }

private:
    CPdfDictionary* m_dict;
    const IPdfReferenceResolver* m_document;
};

} // namespace Pagewright
