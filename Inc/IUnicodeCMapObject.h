#pragma once

// Public interface of a font's ToUnicode CMap stream. Reached through the font wrappers; the fonts writer
// fills it for the fonts it embeds.

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

class IStreamObject;

// A ToUnicode CMap stream of a font: the characters of its one-byte (simple fonts) or two-byte
// (composite fonts) codes, held in memory, read from the stream by ParseFromFile and written by
// FlushToObject.
class ORV_INTERFACE IUnicodeCMapObject : public IPdfTypifiedObject
{
public:
    // The same wrapper as a stream, for its filters and data.
    virtual IStreamObject* GetAsStreamObject() = 0;

    // The first character given for a code is the one it translates to; the inverse lookup finds the
    // code given last. A character of 0 is an internal error.
    virtual void AddTranslation(unsigned int code, wchar_t character, bool twoBytes) = 0;
    // 0 when the code has no single character.
    virtual wchar_t GetTranslation(unsigned int code, bool twoBytes) const = 0;
    virtual bool InverseTranslate(wchar_t character, unsigned int& code, bool& twoBytes) const = 0;
    // A code's text of two or more characters; a shorter text is an internal error.
    virtual void AddLigatureTranslation(unsigned int code, const Orv::CUnicodeString& text,
                                        bool twoBytes) = 0;
    // Codes low to high translate to the text, then to the text with its last character one up, and so on,
    // as each code would by its own call above. High below low, a text that counts past U+10FFFF, an empty
    // text and a character of 0 are internal errors.
    virtual void AddRangeTranslation(unsigned int low, unsigned int high, const Orv::CUnicodeString& text,
                                     bool twoBytes) = 0;
    // Empty when the code has no ligature (the last one given when it has several).
    virtual Orv::CUnicodeString GetLigatureTranslation(unsigned int code, bool twoBytes) = 0;
    virtual bool InverseTranslate(wchar_t character, const Orv::CUnicodeString& text, unsigned int& code,
                                  bool& twoBytes) const = 0;
    virtual bool GetIsVerticalMode() const = 0;
    virtual void SetIsVerticalMode(bool vertical) = 0;
    // Writes the table as CMap text into a new stream of the object.
    virtual void FlushToObject() = 0;
    // Adds what the stream's CMap maps (once); damage is reported as a warning, never raised.
    virtual void ParseFromFile() = 0;
    ~IUnicodeCMapObject() override = default;
};

} // namespace Pagewright
