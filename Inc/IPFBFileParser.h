#pragma once

// Public interface of the Type 1 font program parser (PFB segments or the plain form). Used by the font
// embedding to read Type 1 programs.

#include "Orv/Array.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"
#include "Orv/String.h"
#include "Orv/UnicodeSet.h"

namespace Fonts
{
class IWriteObject;
}

namespace Pagewright
{

// A Type 1 font program ("Pagewright.IPFBFileParser", a new parser on every request): read from PFB
// segments, from the plain form (cleartext, binary or hexadecimal private part, trailer) or from three
// sections of known lengths. A damaged program raises ERR_PAGEWRIGHT_UNSUPPORTED_FONT with the font's
// path.
class ORV_INTERFACE IPFBFileParser : public virtual Orv::IObject
{
public:
    // Takes a copy of the font file's bytes; the path only names the font in messages. Read must follow.
    virtual void Init(const Orv::CArray<unsigned char>& bytes, const Orv::CUnicodeString& path) = 0;
    // Reads the program between the offsets (end 0x7FFFFFFF: to the end of the file). Without lengths the
    // form is found from the data; with them the three sections are taken as they are.
    virtual void Read(int start, int end, const Orv::CFastArray<int, 3>* lengths) = 0;
    // Writes the cleartext and the encrypted private part, without the trailer, for a font-file stream;
    // lengths receives their sizes and 0. A program is written once.
    virtual void PDFWrite(Fonts::IWriteObject& output, Orv::CArray<int>& lengths) = 0;
    // The characters that the font's encoding reaches, and its glyph names by code (names read from the
    // program with their slash). False for a named encoding other than the standard and ISO Latin 1 ones.
    virtual bool GetUnicodeSet(Orv::CUnicodeSet& characters,
                               Orv::CVector<Orv::CString, 256>& names) const = 0;
    ~IPFBFileParser() override = default;
};

} // namespace Pagewright
