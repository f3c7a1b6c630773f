#pragma once

// Conversion between two vocabularies of flags through a table. Part of the tools library.

namespace OrvExt
{

// Converts between two flag vocabularies through a table of (from, to) pairs, which stays the caller's.
// Bits of the inverted mask select their pair by being absent rather than present.
class CFlagsConvertor
{
public:
    struct CPair
    {
        unsigned From;
        unsigned To;
    };

    CFlagsConvertor(const CPair* pairs, int count, unsigned invertedMask = 0)
        : m_pairs(pairs), m_count(count), m_invertedMask(invertedMask)
    {
    }

    // No two pairs share a from or a to bit, and every mask bit is a from bit.
    bool areFlagsCorrect() const;
    // The to word of the first pair whose from word meets the flags (after the mask); 0 when none does.
    unsigned Convert(unsigned flags) const;
    // The from word of the first pair whose to word meets the flags, with the mask applied; the mask when
    // none does.
    unsigned ReverseConvert(unsigned flags) const;
    unsigned GetAllFromFlags() const;
    unsigned GetAllToFlags() const;

private:
    const CPair* m_pairs;
    int m_count;
    unsigned m_invertedMask;
};

} // namespace OrvExt
