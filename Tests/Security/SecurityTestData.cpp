/*
 * Turns the security fixtures' text into values the encryption tests can pass on or compare.
 * ReadFixture parses a file into a map, and PasswordOf and CryptionInfoOf take their entries from
 * that map, decoding the binary ones through FromHex. They look keys up with at(), so a fixture
 * has to list each key they ask for, even when its value is empty; a missing key throws
 * std::out_of_range.
 */
#include "SecurityTestData.h"

#include "PdfEncryption.Utils.h"

#include <Orv/CodePage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace SecurityTest
{

std::string ToHex(const unsigned char* data, int count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        // The high half of the byte goes first and letters are lower case, so the byte 0x4F
        // becomes "4f"; expected strings must be written the same way.
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

std::string ToHex(const Pagewright::TCryptBytes& bytes)
{
    return ToHex(bytes.GetData(), bytes.GetSize());
}

std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    // Comparing i + 1 keeps the loop out of an empty string, where size() - 1 would wrap. A digit
    // left without a partner is dropped: "abc" gives the single byte 0xab.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Pagewright::TCryptBytes BytesFromHex(const std::string& hex)
{
    const std::vector<unsigned char> bytes = FromHex(hex);
    Pagewright::TCryptBytes result;
    result.Append(bytes.data(), int(bytes.size()));
    return result;
}

Pagewright::TCryptBytes BytesOf(const std::string& text)
{
    Pagewright::TCryptBytes result;
    result.Append(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    return result;
}

std::string DataPath(const std::string& name)
{
    return std::string(PAGEWRIGHT_TEST_DATA) + "/Security/" + name;
}

TFixture ReadFixture(const std::string& name)
{
    TFixture fixture;
    std::ifstream in(DataPath(name + ".txt"));
    // EXPECT_TRUE records the failure but lets the function go on, so a missing file returns an
    // empty map.
    EXPECT_TRUE(in) << "missing fixture " << name;
    std::string line;
    while (std::getline(in, line))
    {
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
        {
            continue;
        }
        // The split is at the first '=', so a value may contain more of them. When a key occurs
        // twice, the later line wins.
        fixture[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fixture;
}

Orv::CUnicodeString PasswordOf(const TFixture& fixture, const std::string& key)
{
    const std::vector<unsigned char> utf8 = FromHex(fixture.at(key));
    // 65001 is the Windows code page number of UTF-8.
    return Orv::MultiByteToUnicode(reinterpret_cast<const char*>(utf8.data()), int(utf8.size()), 65001);
}

Pagewright::CPdfCryptionInfo CryptionInfoOf(const TFixture& fixture)
{
    const auto optionalNumber = [&](const char* key) -> std::optional<long long>
    {
        const std::string& text = fixture.at(key);
        // An empty value becomes nullopt, which keeps an entry that is absent from the dictionary
        // apart from one that is 0.
        return text.empty() ? std::nullopt : std::optional<long long>(std::stoll(text));
    };
    Pagewright::CPdfCryptionInfo info;
    info.V = std::stoi(fixture.at("V"));
    info.R = std::stoi(fixture.at("R"));
    // P is read as long long because its unsigned 32-bit spelling, such as 4294967292, is too
    // large for std::stoi, which would throw.
    info.P = *Pagewright::PermissionsFromValue(std::stoll(fixture.at("P")));
    info.IsAES = fixture.at("CFM") == "/AESV2" || fixture.at("CFM") == "/AESV3";
    // V and IsAES have to be set before this call, which works the key length out from them.
    info.KeyLength = Pagewright::CryptionKeyLength(info.V, info.IsAES, optionalNumber("Length"),
                                                   optionalNumber("CFLength"));
    info.EncryptMetadata = fixture.at("EncryptMetadata") == "true";
    info.O = BytesFromHex(fixture.at("O"));
    info.U = BytesFromHex(fixture.at("U"));
    info.OE = BytesFromHex(fixture.at("OE"));
    info.UE = BytesFromHex(fixture.at("UE"));
    info.Perms = BytesFromHex(fixture.at("Perms"));
    return info;
}

Pagewright::CPdfEncryptionInfo EncryptionRequest(int algorithm, int keyLength, bool encryptMetadata,
                                                 int permissions, const wchar_t* userPassword,
                                                 const wchar_t* ownerPassword)
{
    Pagewright::CPdfEncryptionInfo info;
    // The values go in as given, with no check here of whether they fit together.
    info.Algorithm = algorithm;
    info.KeyLength = keyLength;
    info.UserPassword = userPassword;
    info.OwnerPassword = ownerPassword;
    info.Permissions = permissions;
    info.EncryptMetadata = encryptMetadata;
    return info;
}

} // namespace SecurityTest
