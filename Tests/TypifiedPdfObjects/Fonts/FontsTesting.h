#pragma once

#include "../Document/DictionariesTesting.h"

#include <string>

namespace FontsTesting
{

// The value under a key of object number's dictionary (or of a direct dictionary) in compact text
// form; "" when absent.
template <class W>
std::string At(W& f, const char* key, int number = 1)
{
    const Pagewright::CPdfValue* value = f.Dict(number)->GetValue(Orv::CString(key));
    return value != nullptr ? f.image.Describe(value) : "";
}

template <class W>
std::string At(W& f, Pagewright::CPdfDictionary* dict, const char* key)
{
    const Pagewright::CPdfValue* value = dict->GetValue(Orv::CString(key));
    return value != nullptr ? f.image.Describe(value) : "";
}

} // namespace FontsTesting
