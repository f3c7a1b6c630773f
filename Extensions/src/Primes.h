#pragma once

// Primes for hash table sizes. Part of the extension utilities.

namespace PrimesServices
{

// The first prime of a table growing by about 5 % that is at least n; numbers above the last entry,
// 2,109,155,771, are an internal error.
int FindGreaterOrEqualPrime(int n);

} // namespace PrimesServices
