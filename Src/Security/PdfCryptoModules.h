#pragma once

// Creating the outside cipher and digest modules the security handler uses.

#include <Cipherwick/AlgorithmFactory.h>
#include <Pagesmith/AesEncryption.h>
#include <Pagesmith/Rc4Encryption.h>

namespace Pagewright
{

// The outside cipher and digest modules, created by registered name. A module that cannot be created or
// lacks its interface, and a digest kind the factory does not make, are internal errors.
Orv::CPtr<Pagesmith::IRc4Encryption> CreateRc4Encryption();
Orv::CPtr<Pagesmith::IAesEncryption> CreateAesEncryption();
Orv::CPtr<Cipherwick::IAlgorithmFactory> CreateAlgorithmFactory();
Orv::CPtr<Cipherwick::IHashAlgorithm> CreateHashAlgorithm(Cipherwick::IAlgorithmFactory& factory, int kind);

} // namespace Pagewright
