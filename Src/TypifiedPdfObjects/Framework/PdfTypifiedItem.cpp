#include "PdfTypifiedItem.h"

#include "CheckReport.h"
#include "InvalidFileReport.h"
#include "PdfDate.h"
#include "PdfErrors.h"
#include "PdfKeyItems.h"
#include "PdfKeyReader.h"

#include <algorithm>

namespace Pagewright
{

namespace
{

[[noreturn]] void invalidFile()
{
    ThrowInvalidFile();
}

} // namespace

// --- raw values -------------------------------------------------------------------------------------

CPdfDictionary& CPdfTypifiedItem::WritableDict() const
{
    CPdfDictionary* dict = Dict();
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
    return *dict;
}

CPdfObject& CPdfTypifiedItem::NewObject() const
{
    CPdfObject* object = dynamic_cast<CPdfObject*>(Document()->AddObject());
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    return *object;
}

CPdfObjRef* CPdfTypifiedItem::NewRef(const CPdfObject& object) const
{
    return GetValueCreator()->CreateRefToTarget(object.GetRefTargetId());
}

bool CPdfTypifiedItem::ensureDictionary(CPdfObject& object) const
{
    CPdfValue* body = object.GetObjectBody();
    if (body != nullptr && body->GetValueType() == pdfDict)
        return false;
    object.SetObjectBody(GetValueCreator()->CreateDictionary());
    return true;
}

CPdfDictionary* CPdfTypifiedItem::LoadedDict(CPdfObject* object)
{
    if (object == nullptr)
        return nullptr;
    CPdfValue* body = nullptr;
    try
    {
        body = object->GetObjectBody();
    }
    catch (Orv::CInternalErrorException*)
    {
        throw; // our own fault is not a damaged file
    }
    catch (Orv::CMemoryException*)
    {
        throw;
    }
    catch (Orv::CException* e)
    {
        if (Orv::IsWarningRouteStopped())
            throw; // a refused repair fails the call, not just this getter
        e->Delete();
        return nullptr;
    }
    return body != nullptr && body->GetValueType() == pdfDict ? body->AsDict() : nullptr;
}

CPdfValue* CPdfTypifiedItem::GetValue(const Orv::CString& key) const
{
    return Keys().GetValue(key);
}

void CPdfTypifiedItem::SetValue(const Orv::CString& key, CPdfValue* value, bool indirect)
{
    CPdfDictionary& dict = WritableDict();
    if (!indirect || value == nullptr)
    {
        dict.SetValue(key, value);
        return;
    }
    CPdfObject& object = NewObject();
    object.SetObjectBody(value);
    dict.SetValue(key, NewRef(object));
}

void CPdfTypifiedItem::DeleteValue(const Orv::CString& key)
{
    WritableDict().DeleteValue(key);
}

CPdfObjRef* CPdfTypifiedItem::GetRef(const Orv::CString& key) const
{
    CPdfDictionary* dict = Dict();
    CPdfValue* value = dict != nullptr ? dict->GetValue(key) : nullptr;
    return value != nullptr && value->GetValueType() == pdfRef ? value->AsRef() : nullptr;
}

void CPdfTypifiedItem::SetRef(const Orv::CString& key, const CPdfObject& object)
{
    WritableDict().SetValue(key, NewRef(object));
}

// --- scalars ----------------------------------------------------------------------------------------

Orv::CString CPdfTypifiedItem::GetName(const Orv::CString& key) const
{
    return Keys().GetName(key);
}

void CPdfTypifiedItem::SetName(const Orv::CString& key, const Orv::CString& name)
{
    WritableDict().SetValue(key, GetValueCreator()->CreateName(name));
}

Orv::CString CPdfTypifiedItem::GetDictName(const CPdfDictionary* dict, const Orv::CString& key) const
{
    if (dict == nullptr)
        return {};
    CPdfValue* value = const_cast<CPdfDictionary*>(dict)->GetValue(key);
    const CPdfName* name = value != nullptr ? value->AsName(Document()) : nullptr;
    return name != nullptr ? name->GetName() : Orv::CString();
}

Orv::CString CPdfTypifiedItem::GetObjectName(CPdfObject* object, const Orv::CString& key) const
{
    CPdfValue* body = object != nullptr ? object->GetObjectBody() : nullptr;
    return GetDictName(body != nullptr ? body->AsDict(Document()) : nullptr, key);
}

bool CPdfTypifiedItem::GetInt(const Orv::CString& key, long long& value) const
{
    return Keys().GetInt(key, value);
}

long long CPdfTypifiedItem::GetIntDefault(const Orv::CString& key, long long defaultValue) const
{
    return Keys().GetIntDefault(key, defaultValue);
}

void CPdfTypifiedItem::SetInt(const Orv::CString& key, long long value)
{
    WritableDict().SetValue(key, GetValueCreator()->CreateInt(value));
}

bool CPdfTypifiedItem::GetFloat(const Orv::CString& key, double& value) const
{
    return Keys().GetFloat(key, value);
}

double CPdfTypifiedItem::GetFloatDefault(const Orv::CString& key, double defaultValue) const
{
    return Keys().GetFloatDefault(key, defaultValue);
}

void CPdfTypifiedItem::SetFloat(const Orv::CString& key, double value)
{
    WritableDict().SetValue(key, GetValueCreator()->CreateFloat(value));
}

bool CPdfTypifiedItem::GetBool(const Orv::CString& key, bool& value) const
{
    return Keys().GetBool(key, value);
}

void CPdfTypifiedItem::SetBool(const Orv::CString& key, bool value)
{
    WritableDict().SetValue(key, GetValueCreator()->CreateBool(value));
}

// --- strings and dates ------------------------------------------------------------------------------

bool CPdfTypifiedItem::GetString(const Orv::CString& key, Orv::CString& text) const
{
    return Keys().GetString(key, text);
}

void CPdfTypifiedItem::SetString(const Orv::CString& key, const Orv::CString& text)
{
    if (text.Find('\0') >= 0)
        ORV_INTERNAL_ERROR();
    WritableDict().SetValue(key, GetValueCreator()->CreateString(
                                     reinterpret_cast<const unsigned char*>(text.c_str()), text.GetLength()));
}

bool CPdfTypifiedItem::GetByteString(const Orv::CString& key, Orv::CArray<unsigned char>& bytes) const
{
    return Keys().GetByteString(key, bytes);
}

void CPdfTypifiedItem::SetByteString(const Orv::CString& key, const Orv::CArray<unsigned char>& bytes)
{
    CPdfString* value = GetValueCreator()->CreateString(bytes);
    WritableDict().SetValue(key, value);
}

bool CPdfTypifiedItem::GetTextString(const Orv::CString& key, Orv::CUnicodeString& text) const
{
    return Keys().GetTextString(key, text);
}

void CPdfTypifiedItem::SetTextString(const Orv::CString& key, const Orv::CUnicodeString& text)
{
    WritableDict().SetValue(key, GetValueCreator()->CreateString(text));
}

bool CPdfTypifiedItem::GetDate(const Orv::CString& key, Orv::CTime& time) const
{
    return Keys().GetDate(key, time);
}

void CPdfTypifiedItem::SetDate(const Orv::CString& key, const Orv::CTime& time)
{
    SetString(key, CPdfDate::Format(time));
}

// --- arrays -----------------------------------------------------------------------------------------

CPdfArray* CPdfTypifiedItem::GetArray(const Orv::CString& key) const
{
    return CPdfKeyItems(Dict(), key, *Document()).GetArray();
}

CPdfArray* CPdfTypifiedItem::GetOrCreateArray(const Orv::CString& key)
{
    if (CPdfArray* array = GetArray(key))
        return array;
    CPdfArray* array = GetValueCreator()->CreateArray();
    WritableDict().SetValue(key, array);
    return array;
}

void CPdfTypifiedItem::SetArray(const Orv::CString& key, CPdfArray* array)
{
    if (array == nullptr)
        ORV_INTERNAL_ERROR();
    WritableDict().SetValue(key, array);
}

int CPdfTypifiedItem::GetArrayCount(const Orv::CString& key) const
{
    return CPdfKeyItems(Dict(), key, *Document()).GetCount();
}

CPdfValue* CPdfTypifiedItem::GetArrayValue(const Orv::CString& key, int index) const
{
    return CPdfKeyItems(Dict(), key, *Document()).GetItem(index);
}

Orv::CString CPdfTypifiedItem::GetArrayName(const Orv::CString& key, int index) const
{
    const CPdfValue* item = GetArrayValue(key, index);
    return item != nullptr && item->GetValueType() == pdfName ? item->AsName()->GetName() : Orv::CString();
}

float CPdfTypifiedItem::GetArrayFloat(const Orv::CString& key, int index) const
{
    const CPdfValue* item = GetArrayValue(key, index);
    if (item == nullptr || item->GetValueType() == pdfNull)
        return 0;
    double number = 0;
    if (!CPdfKeyReader::AsFloat(item, number))
        invalidFile();
    return float(number);
}

int CPdfTypifiedItem::GetArrayInt(const Orv::CString& key, int index) const
{
    const CPdfValue* item = GetArrayValue(key, index);
    return item != nullptr && item->GetValueType() == pdfInt ? int(item->AsInt()->GetValue()) : -1;
}

Orv::CUnicodeString CPdfTypifiedItem::GetArrayTextString(const Orv::CString& key, int index) const
{
    const CPdfValue* item = GetArrayValue(key, index);
    return item != nullptr && item->GetValueType() == pdfString ? item->AsString()->GetTextString()
                                                                : Orv::CUnicodeString();
}

bool CPdfTypifiedItem::GetArrayByteString(const Orv::CString& key, int index,
                                          Orv::CArray<unsigned char>& bytes) const
{
    const CPdfValue* item = GetArrayValue(key, index);
    if (item == nullptr || item->GetValueType() != pdfString)
        return false;
    item->AsString()->GetText(bytes);
    return true;
}

CPdfDictionary* CPdfTypifiedItem::GetArrayDict(const Orv::CString& key, int index) const
{
    CPdfValue* item = GetArrayValue(key, index);
    return item != nullptr ? item->AsDict(Document()) : nullptr;
}

CPdfObjRef* CPdfTypifiedItem::GetArrayRef(const Orv::CString& key, int index) const
{
    return CPdfKeyItems(Dict(), key, *Document()).GetItemRef(index);
}

CPdfObjRef* CPdfTypifiedItem::GetArrayRef(CPdfArray* array, int index)
{
    if (array == nullptr || index < 0 || index >= array->GetSize())
        return nullptr;
    CPdfValue* item = array->GetItem(index);
    return item->GetValueType() == pdfRef ? item->AsRef() : nullptr;
}

CPdfObject* CPdfTypifiedItem::GetArrayPdfObject(const Orv::CString& key, int index) const
{
    const CPdfObjRef* ref = GetArrayRef(key, index);
    return ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
}

CPdfObject* CPdfTypifiedItem::GetArrayPdfObject(CPdfArray* array, int index) const
{
    const CPdfObjRef* ref = GetArrayRef(array, index);
    return ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
}

void CPdfTypifiedItem::AddArrayValue(const Orv::CString& key, CPdfValue* value)
{
    CPdfKeyItems(&WritableDict(), key, *Document()).Add(value);
}

void CPdfTypifiedItem::AddArrayName(const Orv::CString& key, const Orv::CString& name)
{
    AddArrayValue(key, GetValueCreator()->CreateName(name));
}

void CPdfTypifiedItem::AddArrayTextString(const Orv::CString& key, const Orv::CUnicodeString& text)
{
    AddArrayValue(key, GetValueCreator()->CreateString(text));
}

void CPdfTypifiedItem::AddArrayByteString(const Orv::CString& key, const Orv::CArray<unsigned char>& bytes)
{
    AddArrayValue(key, GetValueCreator()->CreateString(bytes));
}

CPdfObject* CPdfTypifiedItem::AddArrayPdfObject(const Orv::CString& key, CPdfObject* object)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    AddArrayValue(key, NewRef(*object));
    return object;
}

CPdfObject* CPdfTypifiedItem::AddArrayPdfObject(const Orv::CString& key)
{
    return AddArrayPdfObject(key, &NewObject());
}

CPdfObject* CPdfTypifiedItem::InsertArrayPdfObject(const Orv::CString& key, CPdfObject* object, int index)
{
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfKeyItems(&WritableDict(), key, *Document()).Insert(index, NewRef(*object));
    return object;
}

void CPdfTypifiedItem::RemoveArrayItem(const Orv::CString& key, int index)
{
    CPdfKeyItems(&WritableDict(), key, *Document()).Remove(index);
}

void CPdfTypifiedItem::RemoveArrayObject(const Orv::CString& key, int index)
{
    CPdfObject* object = GetArrayPdfObject(key, index);
    if (GetArrayRef(key, index) == nullptr)
        return;
    RemoveArrayItem(key, index);
    CPdfValue* body = object != nullptr ? object->GetObjectBody() : nullptr;
    if (body != nullptr && body->GetValueType() == pdfDict)
        m_container.DeleteItem(body->AsDict());
}

void CPdfTypifiedItem::RemoveAllArrayItems(const Orv::CString& key)
{
    for (int i = GetArrayCount(key) - 1; i >= 0; --i)
        RemoveArrayItem(key, i);
    if (GetArrayCount(key) != 0)
        ORV_INTERNAL_ERROR();
}

void CPdfTypifiedItem::RemoveAllArrayObjects(const Orv::CString& key)
{
    // All or nothing: an item that is no reference is refused before anything goes.
    for (int i = GetArrayCount(key) - 1; i >= 0; --i)
        if (GetArrayRef(key, i) == nullptr)
            ORV_INTERNAL_ERROR();
    for (int i = GetArrayCount(key) - 1; i >= 0; --i)
        RemoveArrayObject(key, i);
    if (GetArrayCount(key) != 0)
        ORV_INTERNAL_ERROR();
}

// --- rectangles -------------------------------------------------------------------------------------

bool CPdfTypifiedItem::GetRect(const Orv::CString& key, CFloatRect& rect) const
{
    const CPdfArray* array = GetArray(key);
    if (array == nullptr || array->GetSize() != 4)
        return false;
    // Items may be indirect like any value; a file may give any two opposite corners.
    float numbers[4];
    for (int i = 0; i < 4; ++i)
    {
        double number = 0;
        if (!CPdfKeyReader::AsFloat(array->GetItem(i)->ResolveValue(Document()), number))
            return false;
        numbers[i] = float(number);
    }
    rect.left = std::min(numbers[0], numbers[2]);
    rect.right = std::max(numbers[0], numbers[2]);
    rect.bottom = std::min(numbers[1], numbers[3]);
    rect.top = std::max(numbers[1], numbers[3]);
    return true;
}

void CPdfTypifiedItem::SetRect(const Orv::CString& key, const CFloatRect& rect)
{
    CPdfValueCreator& creator = *GetValueCreator();
    CPdfArray* array = creator.CreateArray();
    for (float number : {rect.left, rect.bottom, rect.right, rect.top})
        array->Add(creator.CreateFloat(number));
    SetArray(key, array);
}

// --- sub-dictionaries -------------------------------------------------------------------------------

CPdfDictionary* CPdfTypifiedItem::GetDictionary(const Orv::CString& key) const
{
    CPdfValue* value = GetValue(key);
    return value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
}

void CPdfTypifiedItem::SetDictionary(const Orv::CString& key, CPdfDictionary* dict)
{
    WritableDict().SetValue(key, dict);
}

CPdfValue* CPdfTypifiedItem::GetDictValue(const Orv::CString& key, const Orv::CString& subkey) const
{
    CPdfDictionary* dict = GetDictionary(key);
    return dict != nullptr ? dict->GetValue(subkey) : nullptr;
}

void CPdfTypifiedItem::SetDictValue(const Orv::CString& key, const Orv::CString& subkey, CPdfValue* value)
{
    CPdfDictionary* dict = GetDictionary(key);
    if (dict == nullptr)
    {
        dict = GetValueCreator()->CreateDictionary();
        WritableDict().SetValue(key, dict);
    }
    dict->SetValue(subkey, value);
}

CPdfObjRef* CPdfTypifiedItem::GetDictRef(const Orv::CString& key, const Orv::CString& subkey) const
{
    CPdfValue* value = GetDictValue(key, subkey);
    return value != nullptr && value->GetValueType() == pdfRef ? value->AsRef() : nullptr;
}

void CPdfTypifiedItem::SetDictRef(const Orv::CString& key, const Orv::CString& subkey,
                                  const CPdfObject* object)
{
    CPdfDictionary* dict = GetDictionary(key);
    if (dict != nullptr)
        dict->SetValue(subkey, object != nullptr ? NewRef(*object) : nullptr);
}

CPdfObject* CPdfTypifiedItem::GetDictPdfObject(const Orv::CString& key, const Orv::CString& subkey) const
{
    const CPdfObjRef* ref = GetDictRef(key, subkey);
    return ref != nullptr ? ref->GetObjectW(Document()) : nullptr;
}

CPdfObject* CPdfTypifiedItem::GetOrCreateDictPdfObject(const Orv::CString& key, const Orv::CString& subkey)
{
    if (const CPdfObjRef* ref = GetDictRef(key, subkey))
    {
        // A dangling reference is replaced like a missing one: the file's reference led nowhere.
        if (CPdfObject* object = ref->GetObjectW(Document()))
            return object;
    }
    CPdfObject& object = NewObject();
    SetDictValue(key, subkey, NewRef(object));
    return &object;
}

int CPdfTypifiedItem::GetDictItemsCount(const Orv::CString& key) const
{
    const CPdfDictionary* dict = GetDictionary(key);
    return dict != nullptr ? dict->GetSize() : 0;
}

int CPdfTypifiedItem::GetDictFirstPosition(const Orv::CString& key) const
{
    const CPdfDictionary* dict = GetDictionary(key);
    return dict != nullptr ? dict->GetFirstPosition() : -1;
}

int CPdfTypifiedItem::GetDictNextPosition(const Orv::CString& key, int position) const
{
    const CPdfDictionary* dict = GetDictionary(key);
    return dict != nullptr ? dict->GetNextPosition(position) : -1;
}

Orv::CString CPdfTypifiedItem::GetDictKey(const Orv::CString& key, int position) const
{
    const CPdfDictionary* dict = GetDictionary(key);
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
    return dict->GetKey(position);
}

CPdfObject* CPdfTypifiedItem::GetDictPdfObject(const Orv::CString& key, int position) const
{
    CPdfDictionary* dict = GetDictionary(key);
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
    const CPdfValue* value = dict->GetValue(position);
    return value->GetValueType() == pdfRef ? value->AsRef()->GetObjectW(Document()) : nullptr;
}

// --- checks -----------------------------------------------------------------------------------------

Orv::CUnicodeString CPdfTypifiedItem::KeyText(const Orv::CString& key) const
{
    // The identificator is appended, never substituted into: a key from a file may read "%0".
    Orv::CUnicodeString text = key.CreateUnicodeString();
    text += L" in ";
    text += GetDictIdentificator();
    return text;
}

bool CPdfTypifiedItem::checkKeys(const IPdfCheckingCallback& callback) const
{
    const CKeyTable& table = AllowedKeys();
    if (table.IsEmpty())
        return true;
    const int version = m_container.GetVersion();
    if (version < 0 || version > PdfVersionLater)
        ORV_INTERNAL_ERROR();
    const CPdfDictionary* dict = Dict();
    if (dict == nullptr)
        return true;
    for (int position = dict->GetFirstPosition(); position >= 0; position = dict->GetNextPosition(position))
    {
        const Orv::CString& key = dict->GetKey(position);
        const CDictionaryKey* row = table.Find(key);
        if (row == nullptr)
        {
            if (callback.OnCheckMessage(CheckSeverityNotice, CheckKeyNotAllowed, KeyText(key)) ==
                CheckAnswerStop)
                return false;
        }
        else if (row->minVersion > version)
        {
            if (callback.OnCheckMessage(CheckSeverityVersion, CheckNeedsLaterVersion, KeyText(key)) ==
                CheckAnswerStop)
                return false;
        }
    }
    for (int i = 0; i < table.GetSize(); ++i)
    {
        const CDictionaryKey& row = table.GetAt(i);
        if (row.required && dict->GetValue(*row.key) == nullptr)
            if (callback.OnCheckMessage(CheckSeverityError, CheckRequiredKeyMissing, KeyText(*row.key)) ==
                CheckAnswerStop)
                return false;
    }
    return true;
}

bool CPdfTypifiedItem::CheckDictIntegrity(const IPdfCheckingCallback& callback) const
{
    if (!checkKeys(callback) || !CheckTypifiedDict(callback))
        return false;
    if (m_container.GetVersion() < GetMinItemVersion())
        return callback.OnCheckMessage(CheckSeverityVersion, CheckClassNeedsLaterVersion,
                                       GetDictIdentificator()) != CheckAnswerFail;
    return true;
}

bool CPdfTypifiedItem::CheckBoolForVersion(bool ok, TPdfFileVersion version,
                                           const IPdfCheckingCallback& callback,
                                           const Orv::CString& key) const
{
    if (ok || m_container.GetVersion() >= version)
        return true;
    return callback.OnCheckMessage(CheckSeverityVersion, CheckNeedsLaterVersion, KeyText(key)) !=
           CheckAnswerStop;
}

bool CPdfTypifiedItem::CheckNameField(const Orv::CString& key, const Orv::CString& name) const
{
    const CPdfDictionary* dict = Dict();
    const CPdfValue* value = dict != nullptr ? dict->GetValue(key) : nullptr;
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->IsEqual(name);
}

bool CPdfTypifiedItem::CheckClassName(const IPdfCheckingCallback& callback, const Orv::CString& key,
                                      const Orv::CString& name, bool required) const
{
    const CPdfDictionary* dict = Dict();
    const bool present = dict != nullptr && dict->GetValue(key) != nullptr;
    if (CheckNameField(key, name) || (!required && !present))
        return true;
    return callback.OnCheckMessage(CheckSeverityError, CheckWrongKind, GetDictIdentificator()) !=
           CheckAnswerFail;
}

TPdfFileVersion CPdfTypifiedItem::CalculateMinItemVersion() const
{
    TPdfFileVersion result = GetMinItemVersion();
    const CKeyTable& table = AllowedKeys();
    const CPdfDictionary* dict = Dict();
    if (table.IsEmpty() || dict == nullptr)
        return result;
    for (int position = dict->GetFirstPosition(); position >= 0; position = dict->GetNextPosition(position))
        if (const CDictionaryKey* row = table.Find(dict->GetKey(position)))
            if (row->minVersion > result)
                result = row->minVersion;
    return result;
}

} // namespace Pagewright
