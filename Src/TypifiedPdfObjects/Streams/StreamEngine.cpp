/*
 * Keeps a stream's /Filter list and its parallel /DecodeParms in step and hands out typed
 * parameter wrappers for the filters that have them. The kind is read from /Filter first and then
 * decides which wrapper class is put over the dictionary at the same index. Adding a filter first
 * aligns /DecodeParms with the filters already there, so that the new entry lands at the new
 * filter's index.
 */
#include "StreamEngine.h"

#include "CCITTFaxDecodeParamsDict.h"
#include "FlateDecodeParamsDict.h"
#include "JBIG2DecodeParamsDict.h"
#include "PdfKeyItems.h"

namespace Pagewright
{

namespace
{
// The flag is true for /Length alone, the one entry the PDF standard requires in every stream
// dictionary.
constexpr CDictionaryKey StreamRows[] = {
    {&PdfNames::Length, PdfVersion10, true},       {&PdfNames::Filter, PdfVersion10, false},
    {&PdfNames::DecodeParms, PdfVersion10, false}, {&PdfNames::F, PdfVersion12, false},
    {&PdfNames::FFilter, PdfVersion12, false},     {&PdfNames::FDecodeParms, PdfVersion12, false},
    {&PdfNames::DL, PdfVersion15, false},
};

// The typed parameters of a kind over a dictionary; null for kinds without parameters.
IDecodeParamsDict* paramsWrapper(CPdfTypifiedItem& owner, TFilterType type, CPdfDictionary& dict, bool fill)
{
    switch (type)
    {
    case ftLZW:
    // LZW and Flate share one wrapper class, whose GetType() answers ftFlate for both.
    case ftFlate:
        return &owner.GetTypifiedDict<CFlateDecodeParamsDict>(&dict, fill);
    case ftCCITTFax:
        return &owner.GetTypifiedDict<CCCITTFaxDecodeParamsDict>(&dict, fill);
    case ftJBIG2:
        return &owner.GetTypifiedDict<CJBIG2DecodeParamsDict>(&dict, fill);
    default:
        return nullptr;
    }
}

// Must name the same kinds as paramsWrapper(). AddFilterItem() writes a dictionary on the strength
// of this answer, so a kind listed only here would leave that dictionary in the file and still
// return null.
bool hasParams(TFilterType type)
{
    return type == ftLZW || type == ftFlate || type == ftCCITTFax || type == ftJBIG2;
}
} // namespace

const CDictionaryKeyRows CStreamEngine::StreamKeys{StreamRows};

TFilterType CStreamEngine::GetFilterItem(int index) const
{
    CPdfValue* item = GetArrayValue(PdfNames::Filter, index);
    item = item != nullptr ? item->ResolveValue(Document()) : nullptr;
    const Orv::CString name =
        item != nullptr && item->GetValueType() == pdfName ? item->AsName()->GetName() : Orv::CString();
    // The last argument, -1, is outside the kinds hasParams() accepts, so GetDecodeParmsItem()
    // returns null for it.
    return CPdfKeyReader::EnumOfName(name, PdfNames::FilterTypeTable, static_cast<TFilterType>(-1));
}

IDecodeParamsDict* CStreamEngine::GetDecodeParmsItem(int index)
{
    const TFilterType type = GetFilterItem(index);
    if (!hasParams(type))
        return nullptr;
    // A single value serves a single filter, as the filter chain reads it.
    if (GetArray(PdfNames::DecodeParms) == nullptr && GetFiltersCount() != 1)
        return nullptr;
    CPdfValue* entry = GetArrayValue(PdfNames::DecodeParms, index);
    CPdfValue* value = entry != nullptr ? entry->ResolveValue(Document()) : nullptr;
    if (value == nullptr || value->GetValueType() != pdfDict)
        return nullptr;
    return paramsWrapper(*this, type, *value->AsDict(), false);
}

void CStreamEngine::RemoveFilterItem(int index)
{
    // Both lists lose the same index; otherwise the parameters of later filters would move to the
    // wrong filter.
    RemoveArrayItem(PdfNames::Filter, index);
    RemoveArrayItem(PdfNames::DecodeParms, index);
}

void CStreamEngine::RemoveAllFilterItems()
{
    RemoveAllArrayItems(PdfNames::Filter);
    RemoveAllArrayItems(PdfNames::DecodeParms);
}

void CStreamEngine::alignDecodeParms(int count)
{
    CPdfValue* raw = WritableDict().GetValue(PdfNames::DecodeParms);
    if (raw == nullptr)
        return;
    CPdfArray* array = GetArray(PdfNames::DecodeParms);
    if (array == nullptr)
    {
        // A single value belongs to a single filter; with any other count nothing reads it.
        DeleteValue(PdfNames::DecodeParms);
        if (count == 1)
        {
            array = GetValueCreator()->CreateArray();
            array->Add(raw);
            WritableDict().SetValue(PdfNames::DecodeParms, array);
        }
        return;
    }
    // With two filters, [a] grows to [a null]; with one, [a b c] shrinks to [a].
    while (array->GetSize() > count)
        array->RemoveItem(array->GetSize() - 1);
    while (array->GetSize() < count)
        array->Add(GetValueCreator()->CreateNull());
}

IDecodeParamsDict* CStreamEngine::AddFilterItem(TFilterType type, bool addParams)
{
    const Orv::CString name = NameOfEnum(PdfNames::NormalImageFilterTypeWriteTable, type);
    // Counted before the new name goes in, so it is also the index the new filter will get.
    const int count = GetFiltersCount();
    alignDecodeParms(count);
    AddArrayName(PdfNames::Filter, name);
    // Asked only after the alignment, which may have deleted a single value that belonged to no
    // filter.
    const bool parmsPresent = GetValue(PdfNames::DecodeParms) != nullptr;
    if (!addParams && !parmsPresent)
        return nullptr;
    // Earlier filters need placeholders once the array exists: with two filters and no
    // /DecodeParms, adding Flate with parameters gives [null null dict].
    if (!parmsPresent)
        for (int i = 0; i < count; ++i)
            AddArrayValue(PdfNames::DecodeParms, GetValueCreator()->CreateNull());
    // The array is in use by now, so a filter without parameters still takes a null entry to keep
    // the lists equally long.
    if (!addParams || !hasParams(type))
    {
        AddArrayValue(PdfNames::DecodeParms, GetValueCreator()->CreateNull());
        return nullptr;
    }
    CPdfDictionary* dict = GetValueCreator()->CreateDictionary();
    AddArrayValue(PdfNames::DecodeParms, dict);
    return paramsWrapper(*this, type, *dict, true);
}

void CStreamEngine::BuildTypifiedChildren()
{
    for (int i = 0; i < GetFiltersCount(); ++i)
        GetDecodeParmsItem(i);
}

const CKeyTable& CStreamObjectImpl::AllowedKeys() const
{
    static const CKeyTable table{StreamKeys};
    return table;
}

} // namespace Pagewright
