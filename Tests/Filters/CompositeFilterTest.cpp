/*
 * Runs bytes through filter chains built from PDF values and compares the result with known plain
 * data. A test makes names, arrays and dictionaries with the shared value creator, adds filters to
 * a chain over a source, and then has Decode write the output to a file in memory. Filters work in
 * the order they were added, so all of them must be added before decoding. The same chain also
 * takes encoders, which is how several inputs are made. A fake document resolves references, and a
 * fake encryptor counts its calls.
 */
#include "FilterTestSupport.h"

#include "CryptDecoder.h"
#include "IPdfEncryptor.h"
#include "PartOfFile.h"
#include "PdfCompositeFilter.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <map>

using namespace FilterTests;
using namespace Pagewright;

namespace
{

// A document whose objects are direct values held in a map; an object's address is its body's.
class CFakeDocument : public IPdfReferenceResolver
{
public:
    // Only a reference to the creator is kept, so the creator must outlive the document.
    explicit CFakeDocument(CPdfValueCreator& creator) : m_creator(creator) {}

    // A reference to a new object with this body.
    CPdfObjRef* AddObject(CPdfValue* body)
    {
        // Numbers start at 1 and stay unique because bodies are never removed. The size is read
        // before the insertion below changes it.
        const int number = int(m_bodies.size()) + 1;
        m_bodies[number] = body;
        return m_creator.CreateRef(number, 0, *this);
    }

    // Finds only targets that GetRefTarget has already made; any other id gives null.
    CPdfRefTarget* GetRefTargetById(const long long& targetId) const override
    {
        for (const auto& [number, target] : m_targets)
            if (target->GetUniqueId() == targetId)
                return target;
        return nullptr;
    }
    CPdfRefTarget* GetRefTarget(int number, int generation) override
    {
        // The reference is to the slot in the map, so a new target is stored by the assignment
        // below. Later calls with the same number get the same target, whatever generation they
        // pass.
        CPdfRefTarget*& target = m_targets[number];
        if (target == nullptr)
            target = m_creator.CreateRefTarget(number, generation);
        return target;
    }
    bool GetObjectNumbering(const long long&, int&, int&) const override { return false; }
    CPdfObject* GetTargetObject(const CPdfRefTarget& target) const override
    {
        const auto found = m_bodies.find(target.GetStoredNumber());
        // The body's pointer is passed off as an object and must not be used as one: its only use
        // is to be cast back in GetObjectBody. A number without a body gives null.
        return found != m_bodies.end() ? reinterpret_cast<CPdfObject*>(found->second) : nullptr;
    }
    CPdfValue* GetObjectBody(CPdfObject& object) const override
    {
        return reinterpret_cast<CPdfValue*>(&object);
    }

private:
    CPdfValueCreator& m_creator;
    // Both maps are keyed by object number. Bodies are entered by AddObject, targets on their
    // first lookup.
    std::map<int, CPdfValue*> m_bodies;
    std::map<int, CPdfRefTarget*> m_targets;
};

// Adds one to every byte, so that deciphering twice shows.
class CCountingEncryptor : public IPdfEncryptor
{
public:
    // Nothing depends on the object numbers, so every object is enciphered alike.
    void InitForPDFObj(int, int) override {}
    void Encrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        // Unsigned bytes wrap, 0xFF to 0x00, so Decrypt undoes this for every value.
        for (unsigned char& b : data)
            ++b;
    }
    void Decrypt(Orv::CFastArray<unsigned char, 32>& data) override
    {
        // Counts calls, not bytes. The crypt test sets it back to 0 before each case.
        ++decrypts;
        for (unsigned char& b : data)
            --b;
    }
    int decrypts = 0;
};

// Encodes as ASCIIHex, high digit first, with the closing ">" that marks the end of the data: 0x7A
// gives "7A>" and no bytes give ">".
std::string Hex(const Bytes& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : data)
    {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out + ">";
}

class CompositeFilter : public testing::Test
{
protected:
    CPdfName* Name(const char* text) { return m_creator.CreateName(Orv::CString(text)); }

    CPdfArray* Array(std::initializer_list<CPdfValue*> items)
    {
        CPdfArray* array = m_creator.CreateArray();
        for (CPdfValue* item : items)
            array->Add(item);
        return array;
    }
    CPdfArray* Filters(std::initializer_list<const char*> names)
    {
        CPdfArray* array = m_creator.CreateArray();
        for (const char* name : names)
            array->Add(Name(name));
        return array;
    }
    CPdfDictionary* Dict(std::initializer_list<std::pair<const char*, CPdfValue*>> entries)
    {
        CPdfDictionary* dict = m_creator.CreateDictionary();
        for (const auto& [key, value] : entries)
            dict->SetValue(Orv::CString(key), value);
        return dict;
    }
    CPdfInt* Int(long long v) { return m_creator.CreateInt(v); }
    // Matches the picture in png-c3-b8-w5: rows of 5 * 3 = 15 bytes, each with a predictor byte in
    // front. The bits per component are left out, so their default of 8 is used.
    CPdfDictionary* PngParams()
    {
        return Dict({{"Predictor", Int(12)}, {"Colors", Int(3)}, {"Columns", Int(5)}});
    }

    // The caller keeps ownership of the encryptor and must hold it as long as the chain is in use.
    Orv::CPtr<CPdfCompositeFilter> Chain(const Bytes& data, IPdfEncryptor* encryptor = nullptr)
    {
        return new CPdfCompositeFilter(Source(data), &m_document, encryptor);
    }
    static Bytes Decoded(CPdfCompositeFilter& chain)
    {
        Orv::CMemoryFile file;
        chain.Decode(file);
        return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    // For chains that must decode completely: -1 says that no filter was left over. The check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    Bytes Decode(const Bytes& data, CPdfArray* filters, CPdfValue* parms)
    {
        auto chain = Chain(data);
        chain->Add(filters, parms);
        EXPECT_EQ(chain->GetFirstUndecodedFilter(), -1);
        return Decoded(*chain);
    }

    // Must stay in front of m_document, which is initialised with it; members are constructed in
    // the order of their declaration.
    CPdfValueCreator m_creator;
    CFakeDocument m_document{m_creator};
    const Bytes m_blob = LoadFixture("blob.bin");
    const Bytes m_png = LoadFixture("png-c3-b8-w5.plain");
    const Bytes m_pngFlate = LoadFixture("png-c3-b8-w5.fl");
};

TEST_F(CompositeFilter, TwoAndThreeFiltersApplyInOrder)
{
    // The list names the outermost coding first: the hex digits are undone first and give
    // "87cURDZ~>", which is ASCII85 for "Hello".
    EXPECT_EQ(Decode(ToBytes(Hex(ToBytes("87cURDZ~>"))), Filters({"AHx", "A85"}), nullptr), ToBytes("Hello"));
    const Bytes a85 = LoadFixture("blob.a85");
    // ASCIIHex of the ASCII85 of the zlib data: three filters.
    EXPECT_EQ(Decode(ToBytes(Hex(a85)), Filters({"ASCIIHexDecode", "ASCII85Decode"}), nullptr), m_blob);
    // The encoder turns the zlib data into ASCII85, so with the hex digits around it the input
    // needs all three filters.
    auto chain = Chain(LoadFixture("blob.fl"));
    chain->Add(new CAscii85EncoderCreator);
    const Bytes flateA85 = Decoded(*chain);
    EXPECT_EQ(Decode(ToBytes(Hex(flateA85)), Filters({"AHx", "A85", "Fl"}), nullptr), m_blob);
    EXPECT_EQ(Decode(flateA85, Filters({"A85", "FlateDecode"}),
                     Array({m_creator.CreateNull(), m_creator.CreateNull()})),
              m_blob);
}

TEST_F(CompositeFilter, DecodeParmsInEveryShape)
{
    // None, and an array holding null: no predictor.
    EXPECT_EQ(Decode(LoadFixture("blob.fl"), Filters({"Fl"}), nullptr), m_blob);
    EXPECT_EQ(Decode(LoadFixture("blob.fl"), Filters({"Fl"}), Array({m_creator.CreateNull()})), m_blob);
    // A dictionary in an array, a lone dictionary for a one-filter array, and both by reference.
    EXPECT_EQ(Decode(m_pngFlate, Filters({"Fl"}), Array({PngParams()})), m_png);
    EXPECT_EQ(Decode(m_pngFlate, Filters({"Fl"}), PngParams()), m_png);
    EXPECT_EQ(Decode(m_pngFlate, Filters({"Fl"}), m_document.AddObject(PngParams())), m_png);
    EXPECT_EQ(
        Decode(m_pngFlate, Filters({"Fl"}), m_document.AddObject(Array({m_document.AddObject(PngParams())}))),
        m_png);
    // Values inside the parameters by reference.
    CPdfDictionary* byReference = Dict({{"Predictor", m_document.AddObject(Int(12))},
                                        {"Colors", Int(3)},
                                        {"Columns", m_document.AddObject(Int(5))}});
    EXPECT_EQ(Decode(m_pngFlate, Filters({"Fl"}), byReference), m_png);
    // An array with a null for the filter that takes none.
    EXPECT_EQ(Decode(ToBytes(Hex(m_pngFlate)), Filters({"AHx", "Fl"}),
                     Array({m_creator.CreateNull(), PngParams()})),
              m_png);
    // A lone dictionary does not say which of several filters it belongs to: none takes it.
    auto chain = Chain(LoadFixture("blob.fl"));
    chain->Add(new CAscii85EncoderCreator);
    // This data was compressed without a predictor, so the parameters would spoil the output if
    // the Flate filter took them.
    EXPECT_EQ(Decode(Decoded(*chain), Filters({"A85", "Fl"}), PngParams()), m_blob);
}

TEST_F(CompositeFilter, SingleNameWithDictionary)
{
    auto chain = Chain(m_pngFlate);
    chain->Add(Orv::CString("FlateDecode"), PngParams());
    EXPECT_EQ(Decoded(*chain), m_png);
}

TEST_F(CompositeFilter, LzwEarlyChangeZeroThroughTheChain)
{
    EXPECT_EQ(Decode(LoadFixture("lzw-early0.lzw"), Filters({"LZW"}), Dict({{"EarlyChange", Int(0)}})),
              LoadFixture("lzw.plain"));
    EXPECT_EQ(Decode(LoadFixture("lzw-early1.lzw"), Filters({"LZWDecode"}), nullptr),
              LoadFixture("lzw.plain"));
}

TEST_F(CompositeFilter, ImageFiltersAreHandedOnEncoded)
{
    const Bytes jpeg = FromHex("ffd8ffe000104a464946");
    auto chain = Chain(ToBytes(Hex(jpeg)));
    chain->Add(Filters({"AHx", "DCTDecode", "Fl"}), nullptr);
    // The result is an index into the filter list. The hex filter in front of DCTDecode is undone,
    // while the image filter and the "Fl" behind it are not applied.
    EXPECT_EQ(chain->GetFirstUndecodedFilter(), 1);
    EXPECT_EQ(Decoded(*chain), jpeg);
    for (const char* name : {"CCITTFaxDecode", "CCF", "JBIG2Decode", "DCT", "JPXDecode"})
    {
        auto raw = Chain(jpeg);
        raw->Add(Filters({name}), nullptr);
        EXPECT_EQ(raw->GetFirstUndecodedFilter(), 0) << name;
        EXPECT_EQ(Decoded(*raw), jpeg);
    }
}

TEST_F(CompositeFilter, MalformedFilterListsFailWhileTheChainIsBuilt)
{
    // Decode is never called here, so the failures come from Add itself. A list entry that is no
    // name, a parameter array of another length than the filter list, an unknown filter and a bad
    // predictor value are all reported at that point.
    ORV_EXPECT_CHECK(Chain({})->Add(Array({Name("Fl"), Int(5)}), nullptr),
                     ERR_PAGEWRIGHT_INVALID_FILTER_NAME);
    ORV_EXPECT_CHECK(Chain({})->Add(Filters({"AHx", "Fl"}), Array({m_creator.CreateNull()})),
                     ERR_PAGEWRIGHT_INVALID_FILE);
    ORV_EXPECT_CHECK(Chain({})->Add(Filters({"Foo"}), nullptr), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    // Names from a file may be empty or start with "/": they are unknown filters, not program faults.
    ORV_EXPECT_CHECK(Chain({})->Add(Orv::CString(""), nullptr), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    ORV_EXPECT_CHECK(Chain({})->Add(Orv::CString("/Fl"), nullptr), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    ORV_EXPECT_CHECK(Chain({})->Add(Filters({"Fl"}), Array({Dict({{"Predictor", Int(7)}})})),
                     ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST_F(CompositeFilter, CryptDecryptsOnceAndIdentityPassesThrough)
{
    const Bytes plain = ToBytes("secret data");
    Bytes cipher = plain;
    for (unsigned char& b : cipher)
        ++b;
    Orv::CPtr<CCountingEncryptor> encryptor(new CCountingEncryptor);
    struct Case
    {
        const char* what;
        bool defaultDecoder; // the stream object's own Crypt decoder in front of /Filter
        CPdfDictionary* parms;
        bool decrypted;
    };
    // The second case is the critical one: two decoders could both act on the stream. Deciphering
    // twice would turn the "s" of the plain text into "r" and count 2.
    const Case cases[] = {
        {"named crypt filter", false, Dict({{"Name", Name("StdCF")}}), true},
        {"named crypt filter after the default decoder", true, Dict({{"Name", Name("StdCF")}}), true},
        {"identity", false, Dict({{"Name", Name("Identity")}}), false},
        {"no name", false, Dict({}), false},
        {"no parameters", false, nullptr, false},
    };
    for (const Case& c : cases)
    {
        encryptor->decrypts = 0;
        auto chain = Chain(cipher, encryptor);
        // Has to come before the filters of the list, as the stream's own decoder works on the raw
        // bytes.
        if (c.defaultDecoder)
            chain->Add(new CCryptDecoderCreator(encryptor));
        // Missing parameters become a null value, so that the array still has one entry for the
        // one filter.
        chain->Add(Filters({"Crypt"}),
                   Array({c.parms != nullptr ? static_cast<CPdfValue*>(c.parms) : m_creator.CreateNull()}));
        EXPECT_EQ(Decoded(*chain), c.decrypted ? plain : cipher) << c.what;
        EXPECT_EQ(encryptor->decrypts, c.decrypted ? 1 : 0) << c.what;
    }
    // Without an encryptor a Crypt entry changes nothing.
    auto chain = Chain(cipher);
    chain->Add(Filters({"Crypt"}), Array({Dict({{"Name", Name("StdCF")}})}));
    EXPECT_EQ(Decoded(*chain), cipher);
}

TEST_F(CompositeFilter, EmptyAndOneByteStreams)
{
    auto encode = [&](const Bytes& data)
    {
        auto chain = Chain(data);
        chain->Add(new CZipEncoderCreator);
        return Decoded(*chain);
    };
    // An empty stream must come out empty and not fail, and an empty filter list must return the
    // data unchanged.
    for (const Bytes& data : {Bytes{}, Bytes{0x7A}})
    {
        EXPECT_EQ(Decode(encode(data), Filters({"Fl"}), nullptr), data);
        EXPECT_EQ(Decode(ToBytes(Hex(data)), Filters({"AHx"}), nullptr), data);
        EXPECT_EQ(Decode(data, Filters({}), nullptr), data);
    }
    // There is no end mark in the input for either filter, only the end of the data.
    EXPECT_EQ(Decode({}, Filters({"A85", "RL"}), nullptr), Bytes());
}

TEST_F(CompositeFilter, DecodesLengthsThatAreWholeMultiplesOfTheBuffer)
{
    // The length is exactly 262144 bytes, so copying in blocks of 131072 gives no short last block
    // to end on. The values repeat every 251 bytes, which does not divide the block: the second
    // one starts with 131072 % 251 = 50, so a lost or repeated block shows.
    Bytes data(2 * 131072);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i % 251);
    auto chain = Chain(data);
    chain->Add(new CZipEncoderCreator);
    EXPECT_EQ(Decode(Decoded(*chain), Filters({"Fl"}), nullptr), data);
}

TEST_F(CompositeFilter, DamagedFlateEndsAfterWhatCouldBeDecoded)
{
    Bytes damaged = LoadFixture("blob.fl");
    damaged.resize(damaged.size() / 2);
    // The capture must exist before decoding starts, as the warning is raised during it.
    OrvTesting::CWarningCapture warnings;
    const Bytes decoded = Decode(damaged, Filters({"Fl"}), nullptr);
    EXPECT_EQ(warnings.GetCount(), 1);
    ASSERT_GT(decoded.size(), 1000u);
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), m_blob.begin()));
}

TEST_F(CompositeFilter, DecodeWritesFromTheFilesPosition)
{
    Orv::CMemoryFile file;
    const Bytes head(100, 0xEE);
    file.Write(head.data(), int(head.size()));
    auto chain = Chain(ToBytes("Hello"));
    // Writing the head left the position at 100, so the five bytes go to 100 to 104 and the length
    // becomes 105.
    chain->Decode(file);
    ASSERT_EQ(file.GetLength(), 105);
    EXPECT_EQ(Bytes(file.GetBuffer() + 100, file.GetBuffer() + 105), ToBytes("Hello"));
    EXPECT_EQ(file.GetBuffer()[99], 0xEE);
}

} // namespace

namespace
{

TEST_F(CompositeFilter, ReadsAndWritesFileWindows)
{
    Orv::CMemoryFile input;
    const std::string text = "garbage-48656C6C6F>-garbage";
    input.Write(text.data(), int(text.size()));
    // "garbage-" is 8 characters and "48656C6C6F>" is 11, so the window shows the filter just the
    // hex data.
    CPartOfFile window(input, 8, 11);
    Orv::CMemoryFile output;
    const std::string head = "01234";
    output.Write(head.data(), int(head.size()));
    // The window starts empty behind the five bytes of the head and grows with the output, to a
    // size of 5.
    CPartOfFile target(output, 5, 0);
    Orv::CPtr<CPdfCompositeFilter> chain(new CPdfCompositeFilter(window, &m_document, nullptr));
    chain->Add(Orv::CString("AHx"), nullptr);
    chain->Decode(target);
    EXPECT_EQ(Bytes(output.GetBuffer(), output.GetBuffer() + output.GetLength()), ToBytes("01234Hello"));
    EXPECT_EQ(target.GetSize(), 5);
}

} // namespace
