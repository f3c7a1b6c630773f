#pragma once

// The declarative accessors of one key each, behind the wrappers' getters and setters.

#include "PdfKeyReader.h"

#include <cstdint>

// Declarative accessors of one key each, for the wrappers' one-line getters and setters:
//     int GetPredictor() const { return TInt32Key<PdfNames::Predictor, 1>::Get(*this); }
// Get reads through a wrapper or through a plain key reader, and answers the default for an absent
// key, a value of another type and a reference that leads nowhere.

namespace Pagewright
{

// Get(item) for a key class whose Get takes the key reader. Items are typed wrappers; the key classes
// take them as template parameters, so that plain key readers below the wrappers can use them too.
template <class Key>
struct TKeyOfItem
{
    template <class Item>
    static auto Get(const Item& item)
    {
        return Key::Get(item.Keys());
    }
};

template <const Orv::CString& Key, long long Default>
struct TIntKey : TKeyOfItem<TIntKey<Key, Default>>
{
    using TKeyOfItem<TIntKey>::Get;
    static long long Get(const CPdfKeyReader& keys) { return keys.GetIntDefault(Key, Default); }
    template <class Item>
    static void Set(Item& item, long long value)
    {
        item.SetInt(Key, value);
    }
};

// An integer that must fit 32 bits; a larger one reads as the default.
template <const Orv::CString& Key, int Default>
struct TInt32Key : TKeyOfItem<TInt32Key<Key, Default>>
{
    using TKeyOfItem<TInt32Key>::Get;
    static int Get(const CPdfKeyReader& keys)
    {
        const long long value = keys.GetIntDefault(Key, Default);
        return value >= INT32_MIN && value <= INT32_MAX ? int(value) : Default;
    }
    template <class Item>
    static void Set(Item& item, int value)
    {
        item.SetInt(Key, value);
    }
};

// A number with the default Numerator / Denominator (integers convert).
template <const Orv::CString& Key, long long Numerator, long long Denominator = 1>
struct TFloatKey : TKeyOfItem<TFloatKey<Key, Numerator, Denominator>>
{
    using TKeyOfItem<TFloatKey>::Get;
    static double Get(const CPdfKeyReader& keys)
    {
        return keys.GetFloatDefault(Key, double(Numerator) / double(Denominator));
    }
    template <class Item>
    static void Set(Item& item, double value)
    {
        item.SetFloat(Key, value);
    }
};

template <const Orv::CString& Key, bool Default>
struct TBoolKey : TKeyOfItem<TBoolKey<Key, Default>>
{
    using TKeyOfItem<TBoolKey>::Get;
    static bool Get(const CPdfKeyReader& keys)
    {
        bool value = Default;
        return keys.GetBool(Key, value) ? value : Default;
    }
    template <class Item>
    static void Set(Item& item, bool value)
    {
        item.SetBool(Key, value);
    }
};

template <const Orv::CString& Key>
struct TNameKey : TKeyOfItem<TNameKey<Key>>
{
    using TKeyOfItem<TNameKey>::Get;
    static Orv::CString Get(const CPdfKeyReader& keys) { return keys.GetName(Key); }
    template <class Item>
    static void Set(Item& item, const Orv::CString& name)
    {
        item.SetName(Key, name);
    }
};

// A text string; empty when absent.
template <const Orv::CString& Key>
struct TTextKey : TKeyOfItem<TTextKey<Key>>
{
    using TKeyOfItem<TTextKey>::Get;
    static Orv::CUnicodeString Get(const CPdfKeyReader& keys)
    {
        Orv::CUnicodeString text;
        keys.GetTextString(Key, text);
        return text;
    }
    template <class Item>
    static void Set(Item& item, const Orv::CUnicodeString& text)
    {
        item.SetTextString(Key, text);
    }
};

template <const Orv::CString& Key>
struct TDateKey
{
    static bool Get(const CPdfKeyReader& keys, Orv::CTime& time) { return keys.GetDate(Key, time); }
    template <class Item>
    static bool Get(const Item& item, Orv::CTime& time)
    {
        return Get(item.Keys(), time);
    }
    template <class Item>
    static void Set(Item& item, const Orv::CTime& time)
    {
        item.SetDate(Key, time);
    }
};

// A name of a name table as an enumeration value; a name outside the table reads as Unknown, and
// writing a value outside it is an internal error.
template <const Orv::CString& Key, class E, const CStringToEnumItem* Table, int Unknown = -1>
struct TEnumKey : TKeyOfItem<TEnumKey<Key, E, Table, Unknown>>
{
    using TKeyOfItem<TEnumKey>::Get;
    static E Get(const CPdfKeyReader& keys)
    {
        return CPdfKeyReader::EnumOfName(keys.GetName(Key), Table, static_cast<E>(Unknown));
    }
    template <class Item>
    static void Set(Item& item, E value)
    {
        item.template SetEnumName<E>(Key, Table, value);
    }
};

} // namespace Pagewright
