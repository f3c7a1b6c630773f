#pragma once

// The implementation of a font's ToUnicode CMap stream. Used by the font wrappers and the fonts writer.

#include "IUnicodeCMapObject.h"
#include "IntervalMap.h"
#include "StreamEngine.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

// One translation: a code to a character, or to a ligature (the character 0 and a text).
struct CSymbolCodeToUnicode
{
    // A character of 0 is an internal error.
    CSymbolCodeToUnicode(unsigned int code, wchar_t character);
    // An empty text is an internal error.
    CSymbolCodeToUnicode(unsigned int code, const Orv::CUnicodeString& text);

    unsigned int Code;
    wchar_t Character = 0;
    Orv::CUnicodeString Text;
};

// Codes First to Last translating to the characters from Character on; as a codespace range, Character
// is not used.
struct CSymbolToUnicodeRange
{
    unsigned int First;
    unsigned int Last;
    unsigned int Character;
};

// A font's ToUnicode CMap stream with its table of translations.
class CUnicodeCMapObjectImpl
    : public TPdfTypifiedObjectImpl<CUnicodeCMapObjectImpl, IUnicodeCMapObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    // The look-ahead of the lexer that reads the stream.
    static constexpr int cmapBufferSize = 1024;

    // What a code stands for: a character, or a ligature (the character 0 and its text).
    struct CSymbol
    {
        wchar_t Character = 0;
        Orv::CUnicodeString Text;
        bool operator==(const CSymbol& other) const
        {
            return Character == other.Character && Text == other.Text;
        }
    };
    // Where a symbol is found: its code and the code's length.
    struct CCID
    {
        unsigned int Code = 0;
        bool TwoBytes = false;
    };

    IStreamObject* GetAsStreamObject() override { return this; }

    void AddTranslation(unsigned int code, wchar_t character, bool twoBytes) override;
    wchar_t GetTranslation(unsigned int code, bool twoBytes) const override;
    bool InverseTranslate(wchar_t character, unsigned int& code, bool& twoBytes) const override;
    void AddLigatureTranslation(unsigned int code, const Orv::CUnicodeString& text, bool twoBytes) override;
    void AddRangeTranslation(unsigned int low, unsigned int high, const Orv::CUnicodeString& text,
                             bool twoBytes) override;
    Orv::CUnicodeString GetLigatureTranslation(unsigned int code, bool twoBytes) override;
    bool InverseTranslate(wchar_t character, const Orv::CUnicodeString& text, unsigned int& code,
                          bool& twoBytes) const override;
    bool GetIsVerticalMode() const override { return m_vertical; }
    void SetIsVerticalMode(bool vertical) override { m_vertical = vertical; }
    void FlushToObject() override;
    void ParseFromFile() override;

    const CKeyTable& AllowedKeys() const override;

    // The code of a character given last for it, or of a ligature given first for it; false when the
    // symbol has none.
    bool Find(const CSymbol& symbol, CCID& found) const;

    // The CMap text of the table.
    std::string Text();
    // The codespace ranges of two-byte codes low to high, one for each 256-block they touch.
    static std::vector<CSymbolToUnicodeRange> CodespaceRanges(unsigned int low, unsigned int high);

    // What the table holds: one entry for each translation or range given, whatever it spans.
    size_t GetEntryCount() const { return m_entries.size(); }

private:
    // Codes low to high translate to text, then to text with its last character one up, and so on; a
    // text of one character is a character, a longer one a ligature.
    struct CEntry
    {
        unsigned int low, high;
        std::wstring text;
        bool twoBytes;
        bool replaces; // read from the stream: its codes translate to it whatever they were given before
    };
    // A view of the entries, brought up to them at its first use after they change.
    struct CView
    {
        CIntervalMap map;
        size_t made = 0; // the entries in it
    };
    // The views of the entries of one code length; a translation read from the stream replaces what its
    // codes were given before.
    struct CTable
    {
        CView characters; // the first character given for a code
        CView ligatures;  // the last ligature given for a code
        CView written;    // the first translation given for a code
    };

    CTable& table(bool twoBytes) const { return twoBytes ? m_twoBytes : m_oneByte; }
    const CIntervalMap& characters(bool twoBytes) const;
    const CIntervalMap& ligatures(bool twoBytes) const;
    const CIntervalMap& written(bool twoBytes) const;
    // Adds an entry of a code length to a view when it belongs there.
    using TAdd = void (*)(CIntervalMap& map, const CEntry& entry, size_t index, bool twoBytes);
    // The view with the entries given since its last use added.
    const CIntervalMap& view(CView& view, bool twoBytes, TAdd add) const
    {
        if (view.made < m_entries.size())
            bringUp(view, twoBytes, add);
        return view.map;
    }
    void bringUp(CView& view, bool twoBytes, TAdd add) const;
    void add(unsigned int low, unsigned int high, std::wstring text, bool twoBytes);
    void add(const CSymbolCodeToUnicode& translation, bool twoBytes);
    // The text of a code in the entry of an interval of a code view.
    std::wstring textOf(const CIntervalMap::CInterval& interval, unsigned int code) const;

    bool m_vertical = false;
    std::vector<CEntry> m_entries; // in the order given
    mutable CTable m_oneByte;
    mutable CTable m_twoBytes;
    // A character to the code given last for it; a ligature, by all but its last character, over its last
    // character to the code given first for it.
    mutable CView m_inverseCharacters;
    mutable std::unordered_map<std::wstring, CIntervalMap> m_inverseLigatures;
    mutable size_t m_inverseLigaturesMade = 0; // the entries in it
    bool m_parsed = false;
    bool m_reading = false; // the stream is being read
};

} // namespace Pagewright
