#pragma once

// The recogniser of indirect object headers ("N G obj") in raw bytes. Used by the scan of damaged files,
// the object-offset check and the repair of an object's position, where no lexer reads yet.

namespace Pagewright
{

// An object header found in a run of bytes.
struct CObjectHeader
{
    int Number = 0;
    int Generation = 0;
    // Index of the number's first digit. At 0 the number may go on in bytes before the run.
    int Start = 0;

    // Recognises the header whose keyword "obj" starts at index keyword, reading backwards: white space,
    // the generation's digits, white space, the number's digits (each a value within 32 bits). White space is
    // the lexer's. What follows the keyword is the caller's matter.
    static bool EndingAt(const unsigned char* bytes, int keyword, CObjectHeader& header);
};

} // namespace Pagewright
