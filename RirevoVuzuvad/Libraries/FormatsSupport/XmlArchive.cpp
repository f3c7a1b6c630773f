/*
 * Turns values and objects into text and back, and keeps them in an XML tree that is read from or
 * written to a UTF-8 file. An exchange moves text between one element and the caller, the
 * XmlUnicodeStr and XmlValue overloads convert it, and the archive owns the tree and tracks the
 * current element. Open must come first; Close writes the file when storing. An object with its
 * own XML form runs with its element as the current one, so nested reads and writes land inside
 * it, while other objects go through their binary Serialize as base64. Loading consumes attributes
 * and some elements as it goes.
 */
#include "XmlArchive.h"

#include "Base64Coder.h"
#include "RangeParser.h"
#include "TextTools.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Format.h"
#include "Orv/Registry.h"

#include <cwchar>
#include <utility>

namespace ExportUtils
{

const Orv::CError ERR_EXP_XML_ARCHIVE_BAD_VALUE("ERR_EXP_XML_ARCHIVE_BAD_VALUE");
const Orv::CError ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS("ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS");

// Goes into the declaration only. The bytes themselves follow the code page 65001 (UTF-8) given in
// Open and save, so the two must stay in step.
const Orv::CUnicodeString CXmlArchive::DefaultVersion(L"1.0");
const Orv::CUnicodeString CXmlArchive::DefaultEncoding(L"UTF-8");
// The reading overload of XmlValue has its own scan pattern for this layout; a change here needs
// the same change there.
const wchar_t TimeConversionFormatString[] = L"%d:%02d:%02d.%03d %d.%02d.%d UTC";

namespace
{

// These names are part of the file format. With another orvExternalName, for example, ReadObject
// would find no class name in existing files and return null.
const wchar_t xmlSerializationStorage[] = L"xmlStorage";
const wchar_t xmlSerializationObjectVersion[] = L"xmlObjectVersion";
const wchar_t xmlSerializationZeroObject[] = L"xmlSerializationZeroObject";
const wchar_t orvExternalName[] = L"OrvExternalName";

// Both characters of the separator are also in the set that the string list escapes; that is what
// keeps the pieces apart when the text is split again.
const wchar_t listSeparator[] = L", ";

void checkTable(const CFlagItem* table)
{
    // Checks the pointer only. The loops over a table stop at the row with a null name, so a table
    // without one would be read past its end.
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
}

// Text that narrows to single bytes, else false.
bool narrow(const Orv::CUnicodeString& text, Orv::CString& bytes)
{
    // The cast makes a negative wchar_t a large number, so it is refused like other characters
    // above 0x7F.
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned>(text[i]) > 0x7F)
            return false;
    bytes = Orv::CString(text, 0);
    return true;
}

bool decodeBase64(const Orv::CUnicodeString& text, Orv::CString& bytes)
{
    Orv::CString ascii;
    // Both checks come before the decoding, so the caller's bytes are unchanged when the answer is
    // false.
    if (!narrow(text, ascii) || !OrvExt::IsCorrectBase64EncodedString(ascii))
        return false;
    bytes = OrvExt::DecodeStringAsBase64(ascii);
    return true;
}

} // namespace

void CXmlDataExchange::SetNode(XML::CXMLNode* element, TMode mode)
{
    // The exchange only borrows the element, which has to outlive its use here.
    m_element = element;
    m_mode = mode;
}

void CXmlDataExchange::badValue(const Orv::CUnicodeString& name) const
{
    Orv::GenerateCheck(ERR_EXP_XML_ARCHIVE_BAD_VALUE,
                       m_element != nullptr ? m_element->address() : Orv::CUnicodeString(), name);
}

bool CXmlDataExchange::DDX_Attribute(const Orv::CUnicodeString& name, Orv::CUnicodeString& text)
{
    if (m_element == nullptr)
        ORV_INTERNAL_ERROR();
    if (IsStoring())
    {
        m_element->SetAttribute(name, text);
        return true;
    }
    const int index = m_element->FindAttributeIndex(name);
    if (index < 0)
        return false;
    // The value is copied out before the attribute goes. A second load of the same name therefore
    // answers false.
    text = m_element->GetAttributes()[index].Value;
    m_element->DeleteAtribute(name);
    return true;
}

bool CXmlDataExchange::DDX_Element(const Orv::CUnicodeString& name, Orv::CUnicodeString& text)
{
    if (m_element == nullptr)
        ORV_INTERNAL_ERROR();
    if (IsStoring())
    {
        m_element->AddChildNode(name, text);
        return true;
    }
    XML::CXMLNode* child = m_element->FindChild(name, true);
    if (child == nullptr)
        return false;
    // The text has to be taken before the delete, which destroys the node that holds it.
    text = child->Text;
    delete child;
    return true;
}

bool CXmlDataExchange::DDX_CData(const Orv::CUnicodeString& name, Orv::CUnicodeString& text)
{
    if (m_element == nullptr)
        ORV_INTERNAL_ERROR();
    if (IsStoring())
    {
        m_element->AddChildNode(name, text)->TextIsCData = true;
        return true;
    }
    const XML::CXMLNode* child = m_element->FindChild(name, true);
    if (child == nullptr)
        return false;
    text = child->TextIsCData ? child->Text : Orv::CUnicodeString();
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(int value)
{
    return Orv::UnicodeStr(value, 10);
}

bool XmlValue(const Orv::CUnicodeString& text, int& value)
{
    return text.Value(value, 10);
}

Orv::CUnicodeString XmlUnicodeStr(const Orv::CArray<Orv::CUnicodeString>& strings)
{
    Orv::CArray<Orv::CUnicodeString> covered;
    // Escaping each string first keeps a separator inside a string from splitting it: "a, b" and
    // "c" are joined with a single ", " between them and come back as two strings.
    for (const Orv::CUnicodeString& s : strings)
        covered.Add(SharedToolset::CoverSpecialCharacters(s, L", ", L'%'));
    return SharedToolset::Join(covered, listSeparator);
}

bool XmlValue(const Orv::CUnicodeString& text, Orv::CArray<Orv::CUnicodeString>& strings)
{
    strings.RemoveAll();
    // Empty text stands for an empty list, not for a list of one empty string.
    if (text.IsEmpty())
        return true;
    Orv::CArray<Orv::CUnicodeString> pieces;
    SharedToolset::Split(text.c_str(), listSeparator, pieces, 0);
    for (const Orv::CUnicodeString& piece : pieces)
        strings.Add(SharedToolset::UncoverSpecialCharacters(piece, L'%'));
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(const Orv::CArray<unsigned char>& bytes)
{
    return OrvExt::EncodeStringAsBase64(
               Orv::CString(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()))
        .CreateUnicodeString(0);
}

bool XmlValue(const Orv::CUnicodeString& text, Orv::CArray<unsigned char>& bytes)
{
    Orv::CString decoded;
    // Decoding goes into a local string, so text that is not base64 leaves the caller's array as
    // it was.
    if (!decodeBase64(text, decoded))
        return false;
    bytes.SetSize(decoded.GetLength());
    for (int i = 0; i < decoded.GetLength(); ++i)
        bytes[i] = static_cast<unsigned char>(decoded[i]);
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(unsigned value, const CFlagItem* table)
{
    checkTable(table);
    Orv::CArray<Orv::CUnicodeString> names;
    // Bits are cleared once a row has named them, so the order of rows matters. With rows 3
    // "Both", 1 "A", 2 "B", the value 3 gives "Both"; with "Both" last it would give "A, B". A row
    // with several bits matches only when all of them are still set.
    for (const CFlagItem* item = table; item->Name != nullptr && value != 0; ++item)
        if (item->Flag != 0 && (value & item->Flag) == item->Flag)
        {
            names.Add(item->Name);
            value &= ~item->Flag;
        }
    return XmlUnicodeStr(names);
}

bool XmlValue(const Orv::CUnicodeString& text, unsigned& value, const CFlagItem* table)
{
    checkTable(table);
    Orv::CArray<Orv::CUnicodeString> names;
    XmlValue(text, names);
    value = 0;
    // Each row takes at most one matching name off the list, and names left at the end make the
    // result false. "A, A" thus fails when the table has one row "A", while empty text succeeds
    // with the value 0.
    for (const CFlagItem* item = table; item->Name != nullptr && !names.IsEmpty(); ++item)
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == item->Name)
            {
                names.RemoveAt(i);
                value |= item->Flag;
                break;
            }
    return names.IsEmpty();
}

Orv::CUnicodeString XmlUnicodeStr(const IBinaryAttributes& object, const CFlagItem* table)
{
    return XmlUnicodeStr(object.GetAllAttributes(), table);
}

bool XmlValue(const Orv::CUnicodeString& text, IBinaryAttributes& object, const CFlagItem* table)
{
    unsigned value = 0;
    if (!XmlValue(text, value, table))
        return false;
    // Reached only when every name was recognised, so a bad text leaves the object's attributes
    // alone.
    object.ChangeAttributes(0xFFFFFFFFu, value);
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(const Orv::IObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CMemoryFile file;
    Orv::CArchive archive(&file, Orv::CArchive::store, 4096);
    // Serialize serves both directions and is not const, hence the cast; the archive is opened for
    // storing here.
    const_cast<Orv::IObject*>(object)->Serialize(archive);
    // The archive writes through a buffer, so it is closed before the file is rewound and encoded;
    // otherwise the last bytes could be missing.
    archive.Close();
    file.Seek(0, Orv::CBaseFile::begin);
    OrvExt::CBase64Coder coder(OrvExt::CBase64Coder::mimeBase64Alphabet, '=');
    return coder.Encode(file).CreateUnicodeString(0);
}

bool XmlValue(const Orv::CUnicodeString& text, Orv::IObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    Orv::CString bytes;
    // Only the base64 form is judged here, before the object is touched. What the bytes mean is
    // left to Serialize, whose exceptions pass through to the caller.
    if (!decodeBase64(text, bytes))
        return false;
    Orv::CMemoryFile file;
    file.Write(bytes.c_str(), bytes.GetLength());
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArchive archive(&file, Orv::CArchive::load, 4096);
    object->Serialize(archive);
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(wchar_t value)
{
    return Orv::CUnicodeString(value, 1);
}

bool XmlValue(const Orv::CUnicodeString& text, wchar_t& value)
{
    if (text.GetLength() != 1)
        return false;
    value = text[0];
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(const Orv::CDynamicBitSet<1>& set)
{
    return CRangeParser(0).GetString(set);
}

bool XmlValue(const Orv::CUnicodeString& text, Orv::CDynamicBitSet<1>& set)
{
    // Parsed into a local set, so the caller's set keeps its content when the text is refused.
    Orv::CDynamicBitSet<1> read;
    if (!CRangeParser(0).Parse(text, read))
        return false;
    set = read;
    return true;
}

Orv::CUnicodeString XmlUnicodeStr(const Orv::CTime& time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::swscanf(time.UnicodeFormatGmt(L"%Y %m %d %H %M %S").c_str(), L"%d %d %d %d %d %d", &year, &month,
                 &day, &hour, &minute, &second);
    // The time counts in units of 100 nanoseconds: 12345678 / 10000 is 1234 whole milliseconds,
    // and % 1000 leaves 234 within the second.
    const int millisecond = static_cast<int>(time.GetTime() / 10000 % 1000);
    // Gives, for example, "9:05:07.234 3.04.2021 UTC" for 3 April 2021; the hour and the day are
    // not padded.
    return Orv::Format(TimeConversionFormatString, hour, minute, second, millisecond, day, month, year);
}

bool XmlValue(const Orv::CUnicodeString& text, Orv::CTime& time)
{
    int hour, minute, second, millisecond, day, month, year;
    wchar_t end[2] = {};
    // The last letter of "UTC" is read as a conversion because the scan counts conversions, not
    // literal text. With "UTC" as a literal, the count would be 7 whether or not the suffix was
    // there; now "GMT" stops at 7 and "UTC" gives 8. The milliseconds are a plain number, not a
    // fraction: ".005" is 5.
    if (std::swscanf(text.c_str(), L"%d:%d:%d.%d %d.%d.%d UT%1lc", &hour, &minute, &second, &millisecond,
                     &day, &month, &year, end) != 8 ||
        end[0] != L'C')
        return false;
    // Fields out of range would carry into others, or leave the range of times.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999 || day < 1 || day > 31 || month < 1 || month > 12 || year < 1601 || year > 30827)
        return false;
    time = Orv::CTime(year, month, day, hour, minute, second, millisecond, 0);
    return true;
}

bool XMLDDX_Serialize(CXmlDataExchange& dx, const Orv::CUnicodeString& name, Orv::IObject* object)
{
    Orv::CUnicodeString text;
    if (dx.IsStoring())
    {
        // A null object is caught inside the conversion, so the check below is needed for loading
        // only.
        text = XmlUnicodeStr(object);
        return dx.DDX_CData(name, text);
    }
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    if (!dx.DDX_CData(name, text))
        return false;
    // An absent element answers false, but one whose text does not decode raises the error with
    // the element's address.
    if (!XmlValue(text, object))
        dx.badValue(name);
    return true;
}

CXmlArchive::CXmlArchive() : m_parser(std::make_unique<XML::CXMLParser>())
{
}

// Delegating to the default constructor means the destructor runs even if Open throws. As Open
// sets m_open last, the destructor then does nothing.
CXmlArchive::CXmlArchive(const Orv::CUnicodeString& fileName, TDirection direction) : CXmlArchive()
{
    Open(fileName, direction);
}

CXmlArchive::~CXmlArchive()
{
    if (!m_open)
        return;
    // An exception leaving a destructor would end the program, so a failed write becomes a warning
    // here. Callers that must know whether the file was written call Close themselves.
    try
    {
        Close();
    }
    catch (Orv::CException* e)
    {
        Orv::Warning(e);
        e->Delete();
    }
}

void CXmlArchive::Open(const Orv::CUnicodeString& fileName, TDirection direction)
{
    if (m_open)
        ORV_INTERNAL_ERROR();
    m_fileName = fileName;
    m_direction = direction;
    if (direction == store)
    {
        // Starts from an empty document, whatever the parser held from an earlier Open.
        m_parser->ParseString(Orv::CUnicodeString());
        XML::CXMLNode& root = m_parser->GetRoot();
        root.DeclarationText = L"version=\"" + DefaultVersion + L"\" encoding=\"" + DefaultEncoding + L"\"";
        m_current = root.AddChildNode(xmlSerializationStorage, Orv::CUnicodeString());
    }
    else
    {
        m_parser->ParseString(SharedToolset::ReadTextFile(fileName, 65001));
        XML::CXMLNode& root = m_parser->GetRoot();
        // The first child of the root is the storage element, whatever its name. A document
        // without elements leaves no current element, and reading objects then raises the internal
        // error.
        m_current = root.GetChildCount() > 0 ? root.GetChild(0) : nullptr;
    }
    m_open = true;
}

void CXmlArchive::Close()
{
    // Saving comes before m_open is cleared because save requires an open archive. If it throws,
    // the archive stays open and the destructor tries again.
    if (m_open && m_direction == store)
        save();
    m_open = false;
    m_current = nullptr;
}

void CXmlArchive::save()
{
    requireDirection(store);
    // The root is only a container for the document, so its children are written and not the root
    // itself.
    SharedToolset::WriteTextFile(m_fileName, m_parser->GetRoot().ChildrenToString(), 65001);
}

void CXmlArchive::requireDirection(TDirection direction) const
{
    if (!m_open || m_direction != direction)
        ORV_INTERNAL_ERROR();
}

CXmlDataExchange CXmlArchive::GetDataExchange() const
{
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    return CXmlDataExchange(m_current,
                            IsStoring() ? CXmlDataExchange::modeStore : CXmlDataExchange::modeLoad);
}

int CXmlArchive::SerializeVersion(int version)
{
    CXmlDataExchange dx = GetDataExchange();
    // Storing writes the given version and returns it. Loading replaces it with the stored one, so
    // SerializeVersion(3) on an element marked 2 returns 2; without the attribute the argument
    // comes back unchanged.
    XMLDDX_Attribute(dx, xmlSerializationObjectVersion, version);
    return version;
}

bool CXmlArchive::isZeroObject(const Orv::CUnicodeString& name) const
{
    requireDirection(load);
    const XML::CXMLNode* child = m_current->FindChild(name, true);
    // A missing element counts as null too. For the mark its presence decides, not its value.
    return child == nullptr || child->FindAttributeIndex(xmlSerializationZeroObject) >= 0;
}

void CXmlArchive::createZeroObject(const Orv::CUnicodeString& name)
{
    requireDirection(store);
    m_current->AddChildNode(name, Orv::CUnicodeString())->SetAttribute(xmlSerializationZeroObject, L"true");
}

void CXmlArchive::WriteObject(const Orv::CUnicodeString& name, Orv::CPtr<const Orv::IObject> object)
{
    requireDirection(store);
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    if (object == nullptr)
    {
        createZeroObject(name);
        return;
    }
    const Orv::CUnicodeString className = Orv::GetObjectClassName(object);
    // Loading re-creates objects by this name, so an object without one is refused before any
    // element is added.
    if (className.IsEmpty())
        ORV_INTERNAL_ERROR();
    if (auto* serializable = dynamic_cast<const IXmlSerializable*>(object.Get()))
    {
        XML::CXMLNode* element = m_current->AddChildNode(name, Orv::CUnicodeString());
        element->SetAttribute(orvExternalName, className);
        // Calls the object makes on this archive now work on its own element. The former element
        // is restored on return and on an exception, so that the caller's next write goes to the
        // right place.
        XML::CXMLNode* previous = std::exchange(m_current, element);
        try
        {
            const_cast<IXmlSerializable*>(serializable)->SerializeXml(*this);
        }
        catch (...)
        {
            m_current = previous;
            throw;
        }
        m_current = previous;
        return;
    }
    CXmlDataExchange dx = GetDataExchange();
    XMLDDX_Serialize(dx, name, const_cast<Orv::IObject*>(object.Get()));
    XML::CXMLNode* element = m_current->FindChild(name, true);
    if (element == nullptr)
        ORV_INTERNAL_ERROR();
    element->SetAttribute(orvExternalName, className);
}

Orv::CPtr<Orv::IObject> CXmlArchive::ReadObject(const Orv::CUnicodeString& name, TAcceptClass accept)
{
    requireDirection(load);
    if (m_current == nullptr)
        ORV_INTERNAL_ERROR();
    if (isZeroObject(name))
        return nullptr;
    // Cannot be null here, since isZeroObject has just found a child of this name.
    XML::CXMLNode* element = m_current->FindChild(name, true);
    const int index = element->FindAttributeIndex(orvExternalName);
    if (index < 0)
        return nullptr;
    const Orv::CUnicodeString className = element->GetAttributes()[index].Value;
    // The file names the class: only registered classes the caller accepts are made.
    if (!Orv::IsRegisteredClassName(className) || (accept != nullptr && !accept(className)))
        Orv::GenerateCheck(ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS, element->address(), className);
    Orv::CPtr<Orv::IObject> object = Orv::DoCreateObject(className);
    if (object == nullptr)
        Orv::GenerateCheck(ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS, element->address(), className);
    if (auto* serializable = dynamic_cast<IXmlSerializable*>(object.Get()))
    {
        // As in WriteObject, the object reads from its own element, and the former one is put back
        // even when SerializeXml throws.
        XML::CXMLNode* previous = std::exchange(m_current, element);
        try
        {
            serializable->SerializeXml(*this);
        }
        catch (...)
        {
            m_current = previous;
            throw;
        }
        m_current = previous;
        // Removing the element that was read lets the next call with the same name reach the
        // following one. It happens after m_current has moved back, so the archive does not keep a
        // pointer to a deleted node.
        delete element;
        return object;
    }
    CXmlDataExchange dx = GetDataExchange();
    XMLDDX_Serialize(dx, name, object);
    return object;
}

void CXmlArchive::wrongInterface(const Orv::CUnicodeString& name) const
{
    // ReadObject has restored the current element by now, so the address is that of the enclosing
    // element, and the name tells which child was meant.
    Orv::GenerateCheck(ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS,
                       m_current != nullptr ? m_current->address() : Orv::CUnicodeString(), name);
}

} // namespace ExportUtils
