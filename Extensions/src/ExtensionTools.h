#pragma once

// Value-name tables, version text and other helpers of the extension utilities.

#include "CharacterTools.h"
#include "ProductInfo.h"

#include "Orv/Array.h"
#include "Orv/Geometry.h"
#include "Orv/String.h"
#include "WinEmu/WinEmu.h"

namespace Orv
{

// A row of a value-name table; a table ends with a row whose name is null.
struct CEnumItem
{
    int Value;
    const wchar_t* Name;
};

// "%d.%d.%d.%d"; an invalid version is an internal error.
CUnicodeString UnicodeStr(const CVersion& version);
// Four decimal parts separated by dots; false, leaving the version as it was, for anything else.
bool Value(const CUnicodeString& text, CVersion& version);

} // namespace Orv

// A rectangle of 16-bit coordinates.
struct CSRect
{
    short left, top, right, bottom;
};

// The smallest rectangle holding every non-empty one; (0, 0, 0, 0) when there is none.
Orv::CRect GetBoundingRect(const Orv::CArray<Orv::CRect>& rects);
CSRect GetBoundingRect(const Orv::CArray<CSRect>& rects);
using OrvExt::CharacterToString;
// Backslash escapes of C for the special characters, three octal digits for other control bytes.
Orv::CString EscapeChar(char c);
Orv::CString EscapeString(const char* text);
// The name of the first row with the value; null when none.
const wchar_t* EnumStr(int value, const Orv::CEnumItem* items);

// The window system's answers are fixed here (see GetStockObject and SystemParametersInfoW).
void GetGUILogFont(LOGFONTW& font);
int GetWheelScrollLines();

// A text's collation key for a locale, as bytes that compare like the texts.
class CStringSortKey
{
public:
    CStringSortKey(const wchar_t* text, unsigned int locale, unsigned int flags);

    const Orv::CString& GetKey() const { return m_key; }
    friend bool operator<(const CStringSortKey& a, const CStringSortKey& b) { return a.m_key < b.m_key; }
    friend bool operator==(const CStringSortKey& a, const CStringSortKey& b) { return a.m_key == b.m_key; }

private:
    Orv::CString m_key;
};
