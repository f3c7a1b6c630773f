#pragma once

// The engine's pull stream, the base of every decoder, encoder and file stream. Used by the filters, the
// objects, the lexer and the writer.

#include "Orv/Api.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Image
{

// The pull stream every decoder, encoder and file stream derives from. A consumer asks for bytes; a
// filter asks its own source. Read delivers fewer bytes than asked only when the data has ended, and
// returns 0 from then on. Counted with a plain integer: a chain belongs to one thread at a time.
class ORV_INTERFACE CReadImageStream : public Orv::CFastObject
{
public:
    ~CReadImageStream() override = default;

    // Starts again from the first byte of the output.
    virtual void Reset() = 0;
    // Delivers up to count bytes into buffer; returns how many. A count of 0 or less delivers nothing.
    virtual int Read(void* buffer, int count) = 0;
    // Passes over up to count bytes; returns how many.
    virtual int Skip(int count) = 0;
    // A name for diagnostics.
    virtual Orv::CUnicodeString GetFileName() const = 0;
};

} // namespace Image
