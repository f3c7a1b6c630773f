/*
 * Runs Decrypt and Encrypt over value trees with an encryptor whose effect can be read off the
 * bytes, and checks which strings change. The encryptor logs the key selections and counts the
 * strings it gets, so a test can tell that a key was selected for each string. Signature
 * dictionaries are the special case: one of their entries must pass through both directions
 * unchanged.
 */
#include "IPdfEncryptor.h"
#include "PdfNames.h"
#include "PdfValueCreator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Pagewright;

// Records the key selections and marks each string it touches: decrypting drops a leading '#' and
// upper-cases, encrypting adds the '#' back and lower-cases, so the lengths change as with AES.
class CFakeEncryptor : public IPdfEncryptor
{
public:
    std::vector<std::pair<int, int>> inits;
    int calls = 0;

    void InitForPDFObj(int number, int generation) override { inits.emplace_back(number, generation); }
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        ++calls;
        // The marker is dropped only when present, so a string without one, such as "Sig", just
        // becomes "SIG".
        if (data.GetSize() > 0 && data[0] == '#')
            data.RemoveAt(0);
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(std::toupper(b));
    }
    void Encrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        ++calls;
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(std::tolower(b));
        // The marker goes in after the lower-casing: "CONTENTS" becomes "contents" and then
        // "#contents". Encrypting twice would show as "##contents".
        data.InsertAt(0, '#');
    }
};

std::string Text(const CPdfValue* value)
{
    const Orv::CFastArray<unsigned char, 32>& bytes = value->AsString()->GetBytes();
    // The length is passed along because the bytes carry no terminator to rely on.
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
}

CPdfString* String(CPdfValueCreator& c, const char* text)
{
    return c.CreateString(reinterpret_cast<const unsigned char*>(text),
                          int(std::char_traits<char>::length(text)));
}

struct WalkCase
{
    const char* what;
    // The dictionary's /Type (none when null) and whether it has a /ByteRange; clearKey names the entry
    // whose string must stay as it is.
    CPdfValue* (*type)(CPdfValueCreator&);
    bool hasByteRange;
    // Null means that no entry is exempt and both checked strings must change.
    const char* clearKey;
};

// The exemption depends on a /Type that is directly a name, or on a /ByteRange when there is no
// /Type. It covers one entry of that dictionary only: /Contents for signatures and time stamps,
// /DigestValue for signature references.
TEST(PdfDecryptionWalkTest, SignatureValuesStayInTheClear)
{
    const WalkCase cases[] = {
        {"plain", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateName(Orv::CString("Page")); }, false,
         nullptr},
        {"Sig", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateName(PdfNames::Sig); }, false,
         "Contents"},
        {"DocTimeStamp",
         [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateName(Orv::CString("DocTimeStamp")); }, false,
         "Contents"},
        {"SigRef", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateName(PdfNames::SigRef); }, false,
         "DigestValue"},
        {"untyped signature", nullptr, true, "Contents"},
        {"untyped", nullptr, false, nullptr},
        // /Type is not resolved: a reference that may lead to /Sig does not count.
        {"Type by reference", [](CPdfValueCreator& c) -> CPdfValue* { return c.CreateRefToTarget(1); }, false,
         nullptr},
        {"Sig as a string", [](CPdfValueCreator& c) -> CPdfValue* { return String(c, "Sig"); }, false,
         nullptr},
    };
    for (const WalkCase& k : cases)
    {
        SCOPED_TRACE(k.what);
        CPdfValueCreator c;
        CPdfDictionary* dict = c.CreateDictionary();
        if (k.type != nullptr)
            dict->SetValue(PdfNames::Type, k.type(c));
        if (k.hasByteRange)
            dict->SetValue(PdfNames::ByteRange, c.CreateArray());
        // Both candidate entries are present in each case, so a case also shows that the entry it
        // does not name is still decrypted.
        dict->SetValue(PdfNames::Contents, String(c, "#contents"));
        dict->SetValue(PdfNames::DigestValue, String(c, "#digest"));
        CPdfArray* nested = c.CreateArray();
        nested->Add(String(c, "#a"));
        CPdfDictionary* inner = c.CreateDictionary();
        // The inner dictionary has the same /Contents key but no signature marks of its own. It
        // must be decrypted even when the outer /Contents is skipped, so the exemption must not be
        // handed down.
        inner->SetValue(PdfNames::Contents, String(c, "#inner"));
        nested->Add(inner);
        // A value that is not a string sits among the strings, and the walk has to pass over it.
        nested->Add(c.CreateInt(3));
        dict->SetValue(PdfNames::Kids, nested);

        CFakeEncryptor encryptor;
        dict->Decrypt(encryptor, 12, 1);
        const auto expect = [&](const char* key, const std::string& clear, const std::string& decrypted)
        {
            // For "SigRef" the clear key is DigestValue, so "#digest" stays as it is while
            // "#contents" becomes "CONTENTS".
            const bool skipped = k.clearKey != nullptr && std::string(k.clearKey) == key;
            EXPECT_EQ(Text(dict->GetValue(Orv::CString(key))), skipped ? clear : decrypted) << key;
        };
        expect("Contents", "#contents", "CONTENTS");
        expect("DigestValue", "#digest", "DIGEST");
        EXPECT_EQ(Text(nested->GetItem(0)), "A");
        EXPECT_EQ(Text(inner->GetValue(PdfNames::Contents)), "INNER");
        // The callback is run again just to learn the kind of value it makes; the extra value is
        // not put into the dictionary.
        if (k.type != nullptr && k.type(c)->GetValueType() == pdfString)
        {
            // A /Type that is a string is no signature mark and is itself decrypted like other
            // strings.
            EXPECT_EQ(Text(dict->GetValue(PdfNames::Type)), "SIG");
        }

        // Every string had the object's key selected right before it.
        EXPECT_EQ(int(encryptor.inits.size()), encryptor.calls);
        // Nested strings use the numbers of the object that holds them, so 12 and 1 must reach the
        // inner levels unchanged.
        for (const auto& init : encryptor.inits)
            EXPECT_EQ(init, std::make_pair(12, 1));

        // Encrypting skips the same entries, so it undoes the decryption.
        dict->Encrypt(encryptor, 12, 1);
        // A skipped entry that was encrypted by mistake would now read "##contents".
        expect("Contents", "#contents", "#contents");
        expect("DigestValue", "#digest", "#digest");
        EXPECT_EQ(Text(nested->GetItem(0)), "#a");
        EXPECT_EQ(Text(inner->GetValue(PdfNames::Contents)), "#inner");
    }
}

TEST(PdfDecryptionWalkTest, OnlyStringsAreTouched)
{
    CPdfValueCreator c;
    CFakeEncryptor encryptor;
    // The name starts with '#' so that a walk that took names for strings would reach the
    // encryptor. The containers are empty and so hold nothing to decrypt either.
    CPdfValue* others[] = {c.CreateNull(),  c.CreateRefToTarget(3), c.CreateName(Orv::CString("#n")),
                           c.CreateInt(1),  c.CreateFloat(1.5f),    c.CreateBool(true),
                           c.CreateArray(), c.CreateDictionary()};
    for (CPdfValue* v : others)
    {
        v->Decrypt(encryptor, 1, 0);
        v->Encrypt(encryptor, 1, 0);
    }
    EXPECT_EQ(encryptor.calls, 0);
    // Not even a key may be selected for values without strings.
    EXPECT_TRUE(encryptor.inits.empty());

    CPdfString* s = String(c, "#abc");
    s->Decrypt(encryptor, 4, 2);
    EXPECT_EQ(Text(s), "ABC");
    // The log was empty until now, so this entry comes from the string alone.
    EXPECT_EQ(encryptor.inits.back(), std::make_pair(4, 2));
}

} // namespace
