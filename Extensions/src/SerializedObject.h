#pragma once

// An object in its stored form, to compare, copy and re-create. Part of the extension utilities.

#include "Orv/Files.h"
#include "Orv/Object.h"
#include "Orv/String.h"

// An object in its stored form: its registered class name and the bytes its Serialize writes, to be
// compared, copied and re-created.
class CSerializedObject
{
public:
    CSerializedObject() = default;
    explicit CSerializedObject(const Orv::IObject* object);
    CSerializedObject(const CSerializedObject& other);
    CSerializedObject& operator=(const CSerializedObject& other);

    // A new object of the stored class loaded from the stored bytes; any number of times.
    Orv::CPtr<Orv::IObject> restore() const;

    const Orv::CUnicodeString& GetClassName() const { return m_className; }

    friend bool operator==(const CSerializedObject& a, const CSerializedObject& b);

private:
    Orv::CUnicodeString m_className;
    mutable Orv::CMemoryFile m_bytes{512};
};
