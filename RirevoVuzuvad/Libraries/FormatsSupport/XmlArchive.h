#pragma once

// An archive of objects as XML. Part of the export library.

#include "XMLNode.h"
#include "XMLParser.h"

#include "Orv/Array.h"
#include "Orv/BinaryAttributes.h"
#include "Orv/DynamicBitSet.h"
#include "Orv/Messages.h"
#include "Orv/Object.h"
#include "Orv/String.h"
#include "Orv/Time.h"

#include <memory>

namespace ExportUtils
{

// %0: the element's address (with its line), %1: the name of the value or class.
extern const Orv::CError ERR_EXP_XML_ARCHIVE_BAD_VALUE;
extern const Orv::CError ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS;

class CXmlArchive;

// An object that stores itself as attributes and child elements of its own element.
class ORV_INTERFACE IXmlSerializable : public virtual Orv::IObject
{
public:
    // While it runs, the archive's current element is the object's element.
    virtual void SerializeXml(CXmlArchive& archive) = 0;
};

// Values to and from one element: attributes, child elements and CDATA child elements.
class CXmlDataExchange
{
public:
    enum TMode
    {
        modeLoad = 0,
        modeStore = 1,
    };

    CXmlDataExchange() = default;
    CXmlDataExchange(XML::CXMLNode* element, TMode mode) { SetNode(element, mode); }
    void SetNode(XML::CXMLNode* element, TMode mode);
    bool IsStoring() const { return m_mode == modeStore; }
    XML::CXMLNode* GetNode() const { return m_element; }

    // Storing sets the attribute; loading takes its value and removes it (false when it is absent).
    bool DDX_Attribute(const Orv::CUnicodeString& name, Orv::CUnicodeString& text);
    // Storing appends a child; loading takes the first such child's text and removes the child.
    bool DDX_Element(const Orv::CUnicodeString& name, Orv::CUnicodeString& text);
    // Storing appends a CDATA child; loading takes the first such child's CDATA text (empty when it is
    // no CDATA) and leaves the child.
    bool DDX_CData(const Orv::CUnicodeString& name, Orv::CUnicodeString& text);

    // A text that does not convert back: ERR_EXP_XML_ARCHIVE_BAD_VALUE.
    [[noreturn]] void badValue(const Orv::CUnicodeString& name) const;

private:
    TMode m_mode = modeLoad;
    XML::CXMLNode* m_element = nullptr;
};

// A row of a flag table; a table ends with a row whose name is null.
struct CFlagItem
{
    unsigned Flag;
    const wchar_t* Name;
    const void* Reserved;
};

// The text forms of values. XmlValue answers false for text that does not fit its form, and leaves the
// value as that form's reader leaves it.
Orv::CUnicodeString XmlUnicodeStr(int value);
bool XmlValue(const Orv::CUnicodeString& text, int& value);
// Each string escaped (comma, blank, "%" as %XXXX), joined with ", ".
Orv::CUnicodeString XmlUnicodeStr(const Orv::CArray<Orv::CUnicodeString>& strings);
bool XmlValue(const Orv::CUnicodeString& text, Orv::CArray<Orv::CUnicodeString>& strings);
// Base64 (standard alphabet, "=" padding).
Orv::CUnicodeString XmlUnicodeStr(const Orv::CArray<unsigned char>& bytes);
bool XmlValue(const Orv::CUnicodeString& text, Orv::CArray<unsigned char>& bytes);
// The names of the table's flags that the value holds, as a string list; bits no row covers are dropped.
Orv::CUnicodeString XmlUnicodeStr(unsigned value, const CFlagItem* table);
// False when a name is not in the table (the value then holds the flags matched so far).
bool XmlValue(const Orv::CUnicodeString& text, unsigned& value, const CFlagItem* table);
Orv::CUnicodeString XmlUnicodeStr(const IBinaryAttributes& object, const CFlagItem* table);
bool XmlValue(const Orv::CUnicodeString& text, IBinaryAttributes& object, const CFlagItem* table);
// The base64 of the bytes the object's Serialize writes.
Orv::CUnicodeString XmlUnicodeStr(const Orv::IObject* object);
bool XmlValue(const Orv::CUnicodeString& text, Orv::IObject* object);
Orv::CUnicodeString XmlUnicodeStr(wchar_t value);
bool XmlValue(const Orv::CUnicodeString& text, wchar_t& value);
// Range text with first number 0.
Orv::CUnicodeString XmlUnicodeStr(const Orv::CDynamicBitSet<1>& set);
bool XmlValue(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set);
// "%d:%02d:%02d.%03d %d.%02d.%d UTC": hour, minute, second, millisecond, day, month, year.
extern const wchar_t TimeConversionFormatString[];
Orv::CUnicodeString XmlUnicodeStr(const Orv::CTime& time);
bool XmlValue(const Orv::CUnicodeString& text, Orv::CTime& time);

// An attribute of the exchange's element in the value's text form.
template <class T>
bool XMLDDX_Attribute(CXmlDataExchange& dx, const Orv::CUnicodeString& name, T& value)
{
    Orv::CUnicodeString text;
    if (dx.IsStoring())
    {
        text = XmlUnicodeStr(value);
        return dx.DDX_Attribute(name, text);
    }
    if (!dx.DDX_Attribute(name, text))
        return false;
    if (!XmlValue(text, value))
        dx.badValue(name);
    return true;
}

// The object's serialised bytes as a CDATA child element.
bool XMLDDX_Serialize(CXmlDataExchange& dx, const Orv::CUnicodeString& name, Orv::IObject* object);

// Objects kept in a readable XML file: one element each under the storage element, named by the caller
// and tagged with the registered class name by which loading re-creates them.
class CXmlArchive
{
public:
    enum TDirection
    {
        load = 0,
        store = 1,
    };
    static const Orv::CUnicodeString DefaultVersion;
    static const Orv::CUnicodeString DefaultEncoding;

    // Which class names loading may re-create; null accepts every registered class.
    using TAcceptClass = bool (*)(const Orv::CUnicodeString& className);

    CXmlArchive();
    CXmlArchive(const Orv::CUnicodeString& fileName, TDirection direction);
    ~CXmlArchive();
    CXmlArchive(const CXmlArchive&) = delete;
    CXmlArchive& operator=(const CXmlArchive&) = delete;

    // Loading parses the whole file; storing leaves any old file as it is until Close writes the new one.
    void Open(const Orv::CUnicodeString& fileName, TDirection direction);
    // Storing writes the whole document, replacing the old file only once the new one is complete.
    void Close();

    bool IsStoring() const { return m_direction == store; }
    XML::CXMLNode* GetCurrentElement() const { return m_current; }
    // An exchange on the current element in the archive's direction.
    CXmlDataExchange GetDataExchange() const;
    XML::CXMLNode& GetRoot() const { return m_parser->GetRoot(); }

    int SerializeVersion(int version);
    void WriteObject(const Orv::CUnicodeString& name, Orv::CPtr<const Orv::IObject> object);
    // Null when there is no such element, it holds a null object or it names no class. A class that is
    // not registered, or that accept refuses, is ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS: nothing is created.
    Orv::CPtr<Orv::IObject> ReadObject(const Orv::CUnicodeString& name, TAcceptClass accept = nullptr);
    // The same for objects of one interface: an object of another is ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS.
    template <class T>
    Orv::CPtr<T> ReadObjectOf(const Orv::CUnicodeString& name, TAcceptClass accept = nullptr)
    {
        Orv::CPtr<Orv::IObject> object = ReadObject(name, accept);
        T* typed = dynamic_cast<T*>(object.Get());
        if (object != nullptr && typed == nullptr)
            wrongInterface(name);
        return Orv::CPtr<T>(typed);
    }

private:
    void save();
    bool isZeroObject(const Orv::CUnicodeString& name) const;
    void createZeroObject(const Orv::CUnicodeString& name);
    void requireDirection(TDirection direction) const;
    [[noreturn]] void wrongInterface(const Orv::CUnicodeString& name) const;

    Orv::CUnicodeString m_fileName;
    TDirection m_direction = load;
    bool m_open = false;
    std::unique_ptr<XML::CXMLParser> m_parser;
    XML::CXMLNode* m_current = nullptr;
};

} // namespace ExportUtils
