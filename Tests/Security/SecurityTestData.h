#pragma once

#include "PdfCryptionInfo.h"
#include "PdfEncryptionInfo.h"

#include <Orv/String.h>

#include <map>
#include <string>
#include <vector>

namespace SecurityTest
{

std::string ToHex(const unsigned char* data, int count);
std::string ToHex(const Pagewright::TCryptBytes& bytes);
std::vector<unsigned char> FromHex(const std::string& hex);
Pagewright::TCryptBytes BytesFromHex(const std::string& hex);
Pagewright::TCryptBytes BytesOf(const std::string& text);

// The path of a file in the security fixtures folder.
std::string DataPath(const std::string& name);

// The key=value lines of a fixture's .txt file (see make_fixtures.py).
using TFixture = std::map<std::string, std::string>;
TFixture ReadFixture(const std::string& name);

// A fixture's password (stored as UTF-8 hex) as wide text.
Orv::CUnicodeString PasswordOf(const TFixture& fixture, const std::string& key);

// The /Encrypt values of a fixture as a reader fills them (without the file key).
Pagewright::CPdfCryptionInfo CryptionInfoOf(const TFixture& fixture);

// What a caller asks the encryptor for.
Pagewright::CPdfEncryptionInfo EncryptionRequest(int algorithm, int keyLength, bool encryptMetadata,
                                                 int permissions, const wchar_t* userPassword,
                                                 const wchar_t* ownerPassword);

} // namespace SecurityTest
