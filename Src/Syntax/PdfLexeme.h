#pragma once

// The lexemes the lexer makes. Used by the parsers of objects and CMaps.

#include "PdfNames.h"
#include "StringToEnumFastConverter.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

// The kind of a lexeme.
enum TPdfLexemeType : int
{
    PdfLexemeUndefined = 0, // keyword not in the command-token table
    PdfLexemeName = 1,
    PdfLexemeCommand = 2, // keyword found in the command-token table
    PdfLexemeBool = 3,
    PdfLexemeInteger = 4,
    PdfLexemeFloat = 5,
    PdfLexemeArrayBegin = 6,  // [
    PdfLexemeArrayEnd = 7,    // ]
    PdfLexemeDictBegin = 8,   // <<
    PdfLexemeDictEnd = 9,     // >>
    PdfLexemeBlockBegin = 10, // {
    PdfLexemeBlockEnd = 11,   // }
    PdfLexemeString = 12,     // literal or hexadecimal
    PdfLexemeByteStream = 13, // the raw data of an inline image
    PdfLexemeRef = 14,        // reference, and also the keyword null
};

class CPdfRefLexeme;

// A byte run held in the arena of the lexer that made the lexeme.
struct CLexemeBytes
{
    const unsigned char* Data = nullptr;
    int Size = 0;
};

// Base of all lexemes. Lexemes live in the arena of the lexer that made them and are never freed one
// by one. Every getter of another kind is an internal error.
class CPdfLexeme
{
public:
    explicit CPdfLexeme(TPdfLexemeType type) : m_type(type) {}
    virtual ~CPdfLexeme() = default;

    TPdfLexemeType GetType() const { return m_type; }

    virtual long long GetIntegerNumber() const;
    virtual float GetFloatNumber() const;
    virtual void GetString(Orv::CArray<unsigned char>& target) const;
    virtual PdfNames::TPdfCommandToken GetCommand() const;
    virtual PdfNames::TPdfNameToken GetPdfName() const;
    virtual Orv::CString GetPdfNameAsString() const;
    virtual Orv::CString GetLexemeString() const;
    virtual const CPdfRefLexeme* GetAsRef() const;
    virtual bool GetAsBool() const;

private:
    TPdfLexemeType m_type;
};

class CPdfNameLexeme : public CPdfLexeme
{
public:
    // escaped: whether # escapes were decoded, so that a zero byte may be among the bytes.
    CPdfNameLexeme(CLexemeBytes bytes, const CStringToEnumFastConverter<PdfNames::TPdfNameToken>* names,
                   bool escaped)
        : CPdfLexeme(PdfLexemeName), m_bytes(bytes), m_names(names), m_escaped(escaped)
    {
    }

    PdfNames::TPdfNameToken GetPdfName() const override;
    Orv::CString GetPdfNameAsString() const override;
    Orv::CString GetLexemeString() const override;
    // All bytes of the name, a decoded #00 included.
    CLexemeBytes GetBytes() const { return m_bytes; }
    // The bytes up to a decoded #00, as the name's text has always been taken.
    int GetTextSize() const;

private:
    CLexemeBytes m_bytes; // followed by one zero byte
    const CStringToEnumFastConverter<PdfNames::TPdfNameToken>* m_names;
    mutable int m_token = -2; // -2 until first asked
    bool m_escaped;
};

class CPdfCommandLexeme : public CPdfLexeme
{
public:
    CPdfCommandLexeme(PdfNames::TPdfCommandToken command,
                      const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* commands)
        : CPdfLexeme(PdfLexemeCommand), m_command(command), m_commands(commands)
    {
    }

    PdfNames::TPdfCommandToken GetCommand() const override { return m_command; }
    Orv::CString GetLexemeString() const override;

private:
    PdfNames::TPdfCommandToken m_command;
    const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* m_commands;
};

class CPdfStringLexeme : public CPdfLexeme
{
public:
    explicit CPdfStringLexeme(CLexemeBytes bytes) : CPdfLexeme(PdfLexemeString), m_bytes(bytes) {}

    // Appends the bytes to an empty target.
    void GetString(Orv::CArray<unsigned char>& target) const override;
    Orv::CString GetLexemeString() const override;
    CLexemeBytes GetBytes() const { return m_bytes; }

private:
    CLexemeBytes m_bytes;
};

class CPdfIntegerNumberLexeme : public CPdfLexeme
{
public:
    explicit CPdfIntegerNumberLexeme(long long value) : CPdfLexeme(PdfLexemeInteger), m_value(value) {}

    long long GetIntegerNumber() const override { return m_value; }
    Orv::CString GetLexemeString() const override;

private:
    long long m_value;
};

class CPdfFloatNumberLexeme : public CPdfLexeme
{
public:
    explicit CPdfFloatNumberLexeme(float value) : CPdfLexeme(PdfLexemeFloat), m_value(value) {}

    float GetFloatNumber() const override { return m_value; }
    Orv::CString GetLexemeString() const override;

private:
    float m_value;
};

class CPdfUndefinedLexeme : public CPdfLexeme
{
public:
    explicit CPdfUndefinedLexeme(CLexemeBytes text) : CPdfLexeme(PdfLexemeUndefined), m_text(text) {}

    Orv::CString GetLexemeString() const override;
    CLexemeBytes GetBytes() const { return m_text; }

private:
    CLexemeBytes m_text;
};

class CPdfBoolLexeme : public CPdfLexeme
{
public:
    explicit CPdfBoolLexeme(bool value) : CPdfLexeme(PdfLexemeBool), m_value(value) {}

    bool GetAsBool() const override { return m_value; }
    Orv::CString GetLexemeString() const override;

private:
    bool m_value;
};

class CPdfRefLexeme : public CPdfLexeme
{
public:
    CPdfRefLexeme(int number, int generation)
        : CPdfLexeme(PdfLexemeRef), m_number(number), m_generation(generation)
    {
    }

    const CPdfRefLexeme* GetAsRef() const override { return this; }
    Orv::CString GetLexemeString() const override;
    int GetNumber() const { return m_number; }
    int GetGeneration() const { return m_generation; }

private:
    int m_number;
    int m_generation;
};

class CPdfByteStreamLexeme : public CPdfLexeme
{
public:
    explicit CPdfByteStreamLexeme(CLexemeBytes bytes) : CPdfLexeme(PdfLexemeByteStream), m_bytes(bytes) {}

    // Replaces the target's content with the bytes.
    void GetString(Orv::CArray<unsigned char>& target) const override;
    CLexemeBytes GetBytes() const { return m_bytes; }

private:
    CLexemeBytes m_bytes;
};

} // namespace Pagewright
