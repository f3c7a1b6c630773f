#include "FloatArrays.h"

#include "PdfValues.h"

namespace Pagewright
{

void ReadFloats(const CPdfTypifiedItem& item, const Orv::CString& key, Orv::CArray<float>& numbers)
{
    numbers.RemoveAll();
    const int count = item.GetArrayCount(key);
    for (int i = 0; i < count; ++i)
        numbers.Add(item.GetArrayFloat(key, i));
}

void WriteFloats(CPdfTypifiedItem& item, const Orv::CString& key, const Orv::CArray<float>& numbers)
{
    CPdfValueCreator& creator = *item.GetValueCreator();
    CPdfArray* array = creator.CreateArray();
    for (int i = 0; i < numbers.GetSize(); ++i)
        array->Add(creator.CreateFloat(numbers[i]));
    item.SetArray(key, array);
}

} // namespace Pagewright
