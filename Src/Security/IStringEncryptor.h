#pragma once

// The interface by which the writer's syntax emitter has strings enciphered. Implemented by CEncryptor.

#include <Orv/Array.h>

namespace Pagewright
{

// Enciphers the strings that the syntax emitter writes. Not owned through this interface.
class IStringEncryptor
{
public:
    virtual void Encrypt(const Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& plain,
                         Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& encrypted) = 0;

protected:
    ~IStringEncryptor() = default;
};

} // namespace Pagewright
