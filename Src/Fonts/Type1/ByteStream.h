#pragma once

// The bytes of a segment of a Type 1 font program and their tokenizer. Used by the Type 1 parser.

#include "Orv/Array.h"

#include <string_view>

namespace Pagewright
{

// The bytes of one segment of a Type 1 font program, with the PostScript tokenizer that scans them.
class CByteStream : public Orv::CArray<unsigned char>
{
public:
    std::string_view View() const noexcept
    {
        return {reinterpret_cast<const char*>(GetData()), size_t(GetSize())};
    }
    int Find(std::string_view text, int from = 0) const noexcept;

    // Reads the token that starts at or after position (white space skipped) and moves position past it:
    // it ends before white space, before a start delimiter ("%", "(", "/", "<", "[", "{") that is not its
    // first byte, or after an end delimiter (")", ">", "]", "}"). False, with position unchanged, when no
    // token ends before the end of the bytes.
    bool NextToken(int& position, std::string_view& token) const noexcept;

    // Replaces count bytes at position by the text.
    void Replace(int position, int count, std::string_view text);

    static bool IsWhiteSpace(unsigned char c) noexcept { return c == 9 || c == 10 || c == 13 || c == 32; }
};

} // namespace Pagewright
