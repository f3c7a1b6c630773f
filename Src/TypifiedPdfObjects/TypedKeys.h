#pragma once

#include "TypifiedPdfObjects/PdfTypifiedItem.h"

// Declarative accessors of one key each, for the wrappers' one-line getters and setters:
//     long long GetPredictor() const { return TIntKey<PdfNames::Predictor, 1>::Get(*this); }
// Get answers the default for an absent key, a value of another type and a dangling reference.

namespace Pagewright
{

template <const Orv::CString& Key, long long Default>
struct TIntKey
{
    static long long Get(const CPdfTypifiedItem& item) { return item.GetIntDefault(Key, Default); }
    static void Set(CPdfTypifiedItem& item, long long value) { item.SetInt(Key, value); }
};

// An integer that must fit 32 bits; a larger one reads as the default.
template <const Orv::CString& Key, int Default>
struct TInt32Key
{
    static int Get(const CPdfTypifiedItem& item)
    {
        const long long value = item.GetIntDefault(Key, Default);
        return value >= INT32_MIN && value <= INT32_MAX ? int(value) : Default;
    }
    static void Set(CPdfTypifiedItem& item, int value) { item.SetInt(Key, value); }
};

// A number with the default Numerator / Denominator (integers convert).
template <const Orv::CString& Key, long long Numerator, long long Denominator = 1>
struct TFloatKey
{
    static double Get(const CPdfTypifiedItem& item)
    {
        return item.GetFloatDefault(Key, double(Numerator) / double(Denominator));
    }
    static void Set(CPdfTypifiedItem& item, double value) { item.SetFloat(Key, value); }
};

template <const Orv::CString& Key, bool Default>
struct TBoolKey
{
    static bool Get(const CPdfTypifiedItem& item)
    {
        bool value = Default;
        return item.GetBool(Key, value) ? value : Default;
    }
    static void Set(CPdfTypifiedItem& item, bool value) { item.SetBool(Key, value); }
};

template <const Orv::CString& Key>
struct TNameKey
{
    static Orv::CString Get(const CPdfTypifiedItem& item) { return item.GetName(Key); }
    static void Set(CPdfTypifiedItem& item, const Orv::CString& name) { item.SetName(Key, name); }
};

// A text string; empty when absent.
template <const Orv::CString& Key>
struct TTextKey
{
    static Orv::CUnicodeString Get(const CPdfTypifiedItem& item)
    {
        Orv::CUnicodeString text;
        item.GetTextString(Key, text);
        return text;
    }
    static void Set(CPdfTypifiedItem& item, const Orv::CUnicodeString& text)
    {
        item.SetTextString(Key, text);
    }
};

template <const Orv::CString& Key>
struct TDateKey
{
    static bool Get(const CPdfTypifiedItem& item, Orv::CTime& time) { return item.GetDate(Key, time); }
    static void Set(CPdfTypifiedItem& item, const Orv::CTime& time) { item.SetDate(Key, time); }
};

// A name of a name table as an enumeration value; a name outside the table reads as Unknown.
template <const Orv::CString& Key, class E, const CStringToEnumItem* Table, int Unknown = -1>
struct TEnumKey
{
    static E Get(const CPdfTypifiedItem& item)
    {
        return item.GetEnumName<E>(Key, Table, static_cast<E>(Unknown));
    }
    static void Set(CPdfTypifiedItem& item, E value) { item.SetEnumName<E>(Key, Table, value); }
};

} // namespace Pagewright
