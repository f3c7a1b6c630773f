#pragma once

// The implementation of the Type 1 font program parser. Used by the fonts creator to embed Type 1 fonts.

#include "ByteStream.h"
#include "IPFBFileParser.h"
#include "PFBEncodings.h"

#include "Orv/Files.h"
#include "Orv/PagedBitSet.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Pagewright
{

// The Type 1 font-file parser. It scans the program's PostScript text for the few dictionaries it needs
// and accepts only their usual layout; it is no PostScript interpreter.
//
// Glyphs are numbered as the font services number them: the CharStrings entries in file order, except that
// /.notdef is glyph 0 and the entry it displaces takes its place (a program without /.notdef gets one at 0
// and its first entry is numbered last).
class CPFBFileParser final : public IPFBFileParser
{
public:
    CPFBFileParser();
    explicit CPFBFileParser(const Orv::CUnicodeString& path);
    CPFBFileParser(const Orv::CArray<unsigned char>& bytes, const Orv::CUnicodeString& path);
    ~CPFBFileParser() override;

    void Init(const Orv::CArray<unsigned char>& bytes, const Orv::CUnicodeString& path) override;
    void Read(int start, int end, const Orv::CFastArray<int, 3>* lengths) override;
    void PDFWrite(Fonts::IWriteObject& output, Orv::CArray<int>& lengths) override;
    bool GetUnicodeSet(Orv::CUnicodeSet& characters, Orv::CVector<Orv::CString, 256>& names) const override;

    Orv::CString GetFontName() const;
    Orv::CString GetFullFontName() const;
    Orv::CString GetFontDescription() const { return GetFullFontName(); }
    // The face name of the font's metrics file beside it (only for a font opened by path), else
    // /FamilyName.
    Orv::CString GetFontFamilyName() const;
    // The CharStrings names in file order, with their slash; the array must be empty.
    void GetGlyphList(Orv::CArray<Orv::CString>& names) const;
    // The names by glyph number, with their slash (a missing /.notdef included).
    void GetGlyphNames(Orv::CArray<Orv::CString>& names) const;
    // An explicit encoding's entries as "code /name " each; empty for a named encoding.
    Orv::CString GetEncodingList() const;
    int CalcCheckSum() const { return 0; }

    // Keeps the glyphs of the set (glyph numbers), /.notdef, /space and the glyphs that accented glyphs
    // of the set are built from; an explicit encoding keeps the entries of kept glyphs. An empty set is an
    // internal error.
    void RestrictTo(const Orv::CPagedBitSet& glyphs);
    // Removes a glyph (its name with slash) and its first encoding entry; /.notdef, a name without slash
    // or a glyph the program lacks is an internal error.
    void RemoveGlyph(const Orv::CString& name);
    // Renames the font (without slash); a name that is empty or holds white space or delimiters is an
    // internal error.
    void ChangeFontName(const Orv::CString& name);
    // Writes a PFB file (nonzero flag, private part encrypted) or the three segments as they are held
    // (private part in clear). A program is written once.
    void Write(Orv::CFile& file, signed char pfb);

    // The eexec cipher in place from the key.
    static void decript(CByteStream& bytes, uint16_t key);
    static void encript(CByteStream& bytes, uint16_t key);

private:
    struct CSegment
    {
        unsigned char Header[6] = {0x80, 0, 0, 0, 0, 0};
        CByteStream Bytes;
    };
    // One entry of the CharStrings dictionary, the Subrs array or the Encoding array: its bytes in the
    // segment run from Begin (where the previous entry ended) to End.
    struct CEntry
    {
        int Begin = 0;
        int End = 0;
        std::string_view Name; // with its slash (CharStrings, Encoding)
        int Code = 0;          // Encoding code, Subrs index
        int Data = 0;          // charstring bytes (CharStrings, Subrs)
        int Length = 0;
    };
    struct CEncoding
    {
        bool Explicit = false;
        std::string_view Name; // of a named encoding
        std::vector<CEntry> Entries;
    };

    [[noreturn]] void parserCheck() const;
    Orv::CUnicodeString fontPath() const;
    void readPFB(long long end, const Orv::CFastArray<int, 3>* lengths);
    void readPlain(long long end);
    void decryptPrivatePart();
    void setLength(int segment);

    Orv::CString getDictEntry(std::string_view key, int* position = nullptr) const;
    CEncoding readEncoding() const;
    std::vector<CEntry> readCharStrings() const;
    std::vector<CEntry> readSubrs() const;
    // From the length on: "<length> RD <separator><bytes>" and the closing words (ND, |- or [noaccess] def
    // for a glyph; NP, | or [noaccess] put for a subroutine).
    void readCharString(int& position, CEntry& entry, bool glyph) const;
    std::vector<int> glyphOrder(const std::vector<CEntry>& glyphs) const;
    void keepSeacComponents(const std::vector<CEntry>& glyphs, std::vector<bool>& keep) const;
    // Drops the entries not kept from the segment; the entries follow each other from the first.
    void removeEntries(int segment, const std::vector<CEntry>& entries, const std::vector<bool>& keep);
    void removeEncodingEntries(const std::unordered_set<std::string_view>& keptNames);

    std::unique_ptr<Orv::CBaseFile> m_file;
    CSegment m_segments[3];
    bool m_written = false;
    bool m_openedByPath = false;
    Orv::CUnicodeString m_path;
};

} // namespace Pagewright
