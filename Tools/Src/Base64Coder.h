#pragma once

// Base64 encoding and decoding of bytes and files. Used by the XML archive for binary values.

#include "Orv/Messages.h"
#include "Orv/String.h"

namespace Orv
{
class CBaseFile;
}

namespace OrvExt
{

// Text that is no base64 of the standard alphabet.
extern const Orv::CError ERR_TOOLS_BASE64_INVALID_TEXT;

// Base64 over any 64-character alphabet, with a padding character or (0) none. No line breaks.
class CBase64Coder
{
public:
    // RFC 4648, section 4.
    static const Orv::CString mimeBase64Alphabet;

    CBase64Coder(const Orv::CString& alphabet, char padding);

    // The bytes of the file from its position; the file is expected to stand at its start.
    Orv::CString Encode(Orv::CBaseFile& file) const;
    // Writes the decoded bytes at the file's position; false for text this coder does not accept, with
    // the bytes of the groups before the fault written.
    bool Decode(const Orv::CString& text, Orv::CBaseFile& file) const;
    bool IsEncodedString(const Orv::CString& text) const;

private:
    void generateDecodingTable();
    int value(char c) const { return m_decoding[static_cast<unsigned char>(c)]; }

    Orv::CString m_alphabet;
    unsigned char m_decoding[256];
    char m_padding;
};

// The standard alphabet with "=" padding over whole byte strings.
Orv::CString EncodeStringAsBase64(const Orv::CString& bytes);
// All the decoded bytes, zero bytes included; invalid text raises ERR_TOOLS_BASE64_INVALID_TEXT.
Orv::CString DecodeStringAsBase64(const Orv::CString& text);
bool IsCorrectBase64EncodedString(const Orv::CString& text);

} // namespace OrvExt
