#pragma once

#include "IUnicodeCMapObject.h"
#include "StreamEngine.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

// One translation of a code: a character, or (character 0) a ligature text.
struct CSymbolCodeToUnicode
{
    unsigned int Code = 0;
    wchar_t Character = 0;
    std::wstring Text;
};

// A font's ToUnicode CMap stream with its table of translations.
class CUnicodeCMapObjectImpl
    : public TPdfTypifiedObjectImpl<CUnicodeCMapObjectImpl, IUnicodeCMapObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    // The look-ahead of the lexer that reads the stream.
    static constexpr int cmapBufferSize = 1024;

    IStreamObject* GetAsStreamObject() override { return this; }

    void AddTranslation(unsigned int code, wchar_t character, bool twoBytes) override;
    wchar_t GetTranslation(unsigned int code, bool twoBytes) const override;
    bool InverseTranslate(wchar_t character, unsigned int& code, bool& twoBytes) const override;
    void AddLigatureTranslation(unsigned int code, const Orv::CUnicodeString& text, bool twoBytes) override;
    Orv::CUnicodeString GetLigatureTranslation(unsigned int code, bool twoBytes) override;
    bool InverseTranslate(wchar_t character, const Orv::CUnicodeString& text, unsigned int& code,
                          bool& twoBytes) const override;
    bool GetIsVerticalMode() const override { return m_vertical; }
    void SetIsVerticalMode(bool vertical) override { m_vertical = vertical; }
    void FlushToObject() override;
    void ParseFromFile() override;

    const CKeyTable& AllowedKeys() const override;

    // The CMap text of the table.
    std::string Text();

private:
    struct CCode
    {
        unsigned int code;
        bool twoBytes;
    };
    struct CTable
    {
        std::unordered_map<unsigned int, wchar_t> forward;
        std::vector<CSymbolCodeToUnicode> list;
        bool sorted = true;
    };

    CTable& table(bool twoBytes) { return twoBytes ? m_twoBytes : m_oneByte; }
    const CTable& table(bool twoBytes) const { return twoBytes ? m_twoBytes : m_oneByte; }
    void sort(CTable& table);

    bool m_vertical = false;
    CTable m_oneByte;
    CTable m_twoBytes;
    // A character as a one-character text, a ligature as its text.
    std::unordered_map<std::wstring, CCode> m_inverse;
    bool m_parsed = false;
};

} // namespace Pagewright
