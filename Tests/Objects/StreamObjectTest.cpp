/*
 * Takes streams through the encrypted, encoded and decoded states and compares their bytes with
 * qpdf's report or with literals. Fixture documents come from prepared files, image documents from
 * text built in the test. A stream first reads its bytes from the input; a write or a change of
 * state gives it bytes elsewhere, so tests watch GetPosition and compare the input before and
 * after. Clones share one body until one of them changes. Decoding also edits /Filter and
 * /DecodeParms in the object's dictionary, so bytes, state and dictionary are checked together.
 */
#include "StreamsTesting.h"

#include "BlockReadFile.h"
#include "IContent.h"
#include "PdfDocumentWrappers.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObjEncryptor.h"
#include "PdfObject.h"
#include "PdfValues.h"

#include "Orv/Registry.h"
#include <OrvTesting/OrvTesting.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace Pagewright;
using namespace StreamsTesting;

namespace
{

// The object's body must parse and be a dictionary, as neither pointer is tested before use.
CPdfDictionary& dictOf(CPdfObject& object)
{
    return *object.GetObjectBody()->AsDict();
}

// Asks the dictionary as it stands now, so the answer changes once decoding has removed a key.
bool has(CPdfObject& object, const Orv::CString& key)
{
    return dictOf(object).GetValue(key) != nullptr;
}

// Streams of the encrypted fixture by number, with qpdf's decoded data.
constexpr int EncryptedContent = 5; // unfiltered in the source
constexpr int EncryptedPacked = 6;  // Flate
constexpr int EncryptedEmpty = 7;   // Flate, no data
constexpr int EncryptedMetadata = 2;

} // namespace

TEST(StreamStates, EncryptedStreamsDecodeAsQpdfDecodesThemThroughEveryPath)
{
    // Each path of states ends decoded; the bytes must be qpdf's.
    const std::vector<std::vector<TPdfObjectStreamState>> paths = {
        {StreamStateDecoded},
        {StreamStateEncoded, StreamStateDecoded},
        {StreamStateEncrypted, StreamStateDecoded},
        {StreamStateEncoded, StreamStateEncrypted, StreamStateEncoded, StreamStateDecoded},
        {StreamStateDecoded, StreamStateEncrypted, StreamStateDecoded},
        {StreamStateDecoded, StreamStateEncoded, StreamStateDecoded},
    };
    for (int number : {EncryptedContent, EncryptedPacked, EncryptedEmpty})
        for (const auto& path : paths)
        {
            // A new document for each path, because a change of state lasts: a stream decoded by
            // one path would no longer start encrypted for the next.
            CFixtureDocument fixture("encrypted");
            CPdfObjectStream& stream = fixture.Stream(number);
            ASSERT_EQ(StreamStateEncrypted, stream.GetState());
            std::string trace;
            for (TPdfObjectStreamState state : path)
            {
                stream.ChangeState(state);
                EXPECT_EQ(state, stream.GetState());
                trace += std::to_string(state) + " ";
            }
            EXPECT_EQ(Hex(fixture.Report().Data.at(number)), Hex(StoredBytes(stream)))
                << "object " << number << ", states " << trace;
            // With /Filter left in place, the next reader would decode data that is already
            // decoded.
            EXPECT_FALSE(has(fixture.Object(number), PdfNames::Filter)) << trace;
            EXPECT_EQ(fixture.OriginalBytes(), fixture.CurrentBytes()) << trace;
        }
}

TEST(StreamStates, WriteToFileConvertsACopyAndKeepsTheStream)
{
    CFixtureDocument fixture("encrypted");
    CPdfObjectStream& stream = fixture.Stream(EncryptedPacked);
    // The stored bytes are taken before the first conversion, so that the comparison after it
    // shows whether writing in another state disturbed the stream.
    const std::string stored = StoredBytes(stream);
    const std::string encoded = BytesIn(stream, StreamStateEncoded);
    EXPECT_EQ(StreamStateEncrypted, stream.GetState());
    EXPECT_EQ(stored, StoredBytes(stream));
    EXPECT_NE(stored, encoded);
    EXPECT_EQ(fixture.Report().Data.at(EncryptedPacked), BytesIn(stream, StreamStateDecoded));
    // The encrypted form written again is the stored one: the same key, the same bytes of state 1.
    stream.ChangeState(StreamStateEncoded);
    EXPECT_EQ(encoded, StoredBytes(stream));
}

TEST(StreamStates, StreamsKeptInTheClearAreNotDecrypted)
{
    // qpdf left the metadata unencrypted (/EncryptMetadata false).
    CFixtureDocument fixture("encrypted");
    CPdfObjectStream& metadata = fixture.Stream(EncryptedMetadata);
    // The encoded form already equals qpdf's decoded data, so a decryption applied by mistake
    // would show here at once.
    EXPECT_EQ(fixture.Report().Data.at(EncryptedMetadata), BytesIn(metadata, StreamStateEncoded));
    metadata.ChangeState(StreamStateDecoded);
    EXPECT_EQ(fixture.Report().Data.at(EncryptedMetadata), StoredBytes(metadata));
    // Encrypting it again leaves it in the clear.
    metadata.ChangeState(StreamStateEncrypted);
    EXPECT_EQ(fixture.Report().Data.at(EncryptedMetadata), StoredBytes(metadata));
}

TEST(StreamStates, AStreamIsDecryptedOnce)
{
    struct Case
    {
        const char* name;
        std::string dictionary;
        bool encrypted; // whether the stored bytes are encrypted
    };
    // The expected data is the same in each case; only the stored bytes differ. Decrypting a clear
    // stream, skipping an encrypted one, or decrypting once for the document and again for /Crypt
    // would each give other bytes.
    const Case cases[] = {
        {"default encryption", "", true},
        {"own crypt filter", "/Filter /Crypt /DecodeParms <</Name /StdCF>>", true},
        {"own crypt filter in an array", "/Filter [/Crypt] /DecodeParms [<</Name /StdCF>>]", true},
        {"identity crypt filter", "/Filter /Crypt /DecodeParms <</Name /Identity>>", false},
        {"crypt filter without a name", "/Filter [/Crypt]", false},
        {"cross-reference stream", "/Type /XRef", false},
    };
    const std::string data = "0 0 m 10 10 l S";
    for (const Case& c : cases)
    {
        const std::string stored = c.encrypted ? Flipped(data) : data;
        CImageDocument image("%PDF-1.5\n1 0 obj\n<<" + c.dictionary + " /Length " +
                             std::to_string(stored.size()) + ">>\nstream\n" + stored +
                             "\nendstream\nendobj\n");
        image.Document().SetObjectEncryptor(new CFlippingEncryptor);
        IPdfObjectStream& stream = *image.Object(1).GetStream();
        EXPECT_EQ(StreamStateEncrypted, stream.GetState()) << c.name;
        EXPECT_EQ(data, BytesIn(stream, StreamStateDecoded)) << c.name;
        // Four of the six dictionaries name a filter. It must still be there after BytesIn, since
        // only ChangeState below may alter the stream's own dictionary.
        EXPECT_EQ(c.dictionary.find("Filter") != std::string::npos, has(image.Object(1), PdfNames::Filter))
            << c.name << ": writing out must leave the dictionary alone";
        stream.ChangeState(StreamStateDecoded);
        EXPECT_EQ(data, StoredBytes(stream)) << c.name;
    }
}

TEST(StreamCopies, ShareBytesUntilOneChanges)
{
    CFixtureDocument fixture("plain");
    CPdfObject& source = fixture.Object(6);
    auto& original = *static_cast<CPdfObjectStream*>(source.GetStream());
    // The clone is an object of its own with a stream of its own; only the body with the bytes is
    // shared.
    Orv::CPtr<CPdfObject> copy = source.Clone();
    auto& copied = *static_cast<CPdfObjectStream*>(copy->GetStream());
    ASSERT_TRUE(copied.SharesBodyWith(original));
    const std::string bytes = StoredBytes(original);
    EXPECT_EQ(bytes, StoredBytes(copied));
    EXPECT_EQ(original.GetSize(), copied.GetSize());
    EXPECT_EQ(StreamStateEncoded, copied.GetState());
    EXPECT_TRUE(copied.SharesBodyWith(original)) << "reading must not copy";

    // A write ends the data where it stops, so writing from cursor 0 replaces the whole content
    // with these ten bytes.
    copied.SetCursor(0);
    WriteBytes(copied, "0123456789");
    EXPECT_FALSE(copied.SharesBodyWith(original));
    EXPECT_EQ("0123456789", StoredBytes(copied));
    EXPECT_EQ(bytes, StoredBytes(original));
    // Two writes append; a write in the middle ends the data there.
    WriteBytes(copied, "ab");
    EXPECT_EQ("0123456789ab", StoredBytes(copied));
    // Of "0123456789ab" the first three bytes stay, X becomes the fourth and the rest is dropped,
    // which leaves size and cursor at 4.
    copied.SetCursor(3);
    WriteBytes(copied, "X");
    EXPECT_EQ("012X", StoredBytes(copied));
    EXPECT_EQ(4, copied.GetCursor());
    EXPECT_EQ(fixture.OriginalBytes(), fixture.CurrentBytes());

    // A change of state of one sharer leaves the other as it was.
    Orv::CPtr<CPdfObject> second = source.Clone();
    // This clone comes from the source, which still holds the file's bytes after the edits to the
    // first clone. Decoding it removes /Filter from its own dictionary only.
    auto& other = *static_cast<CPdfObjectStream*>(second->GetStream());
    other.ChangeState(StreamStateDecoded);
    EXPECT_EQ(fixture.Report().Data.at(6), StoredBytes(other));
    EXPECT_EQ(bytes, StoredBytes(original));
    EXPECT_EQ(StreamStateEncoded, original.GetState());
    EXPECT_TRUE(has(source, PdfNames::Filter));
}

TEST(StreamCopies, EncryptedBytesDecryptWithTheKeyOfTheirOrigin)
{
    CFixtureDocument fixture("encrypted");
    CPdfObject& source = fixture.Object(EncryptedPacked);
    const std::string expected = fixture.Report().Data.at(EncryptedPacked);
    Orv::CPtr<CPdfObject> copy = source.Clone();
    // The key of an object is derived from its number and generation. The clone needs another
    // number than its source, or decrypting with the wrong object's key would go unnoticed.
    ASSERT_NE(source.GetRefNumber(), copy->GetRefNumber());
    auto& copied = *static_cast<CPdfObjectStream*>(copy->GetStream());
    EXPECT_EQ(expected, BytesIn(copied, StreamStateDecoded));

    // Written encrypted for the copy, the bytes carry the copy's key.
    const std::string forCopy = BytesIn(copied, StreamStateEncrypted);
    CPDFObjEncryptor cipher(fixture.Document().GetCryptionInfo()->FileKey, true, 4);
    // Set up with the copy's number, the cipher opens the bytes only if they were encrypted anew
    // for the copy and not passed on as they were stored.
    cipher.InitForPDFObj(copy->GetRefNumber(), copy->GetGeneration());
    TCryptBytes data;
    data.Append(reinterpret_cast<const unsigned char*>(forCopy.data()), int(forCopy.size()));
    cipher.Decrypt(data);
    EXPECT_EQ(Hex(BytesIn(copied, StreamStateEncoded)),
              Hex(std::string(reinterpret_cast<const char*>(data.GetData()), size_t(data.GetSize()))));
}

TEST(StreamCopies, CopiesIntoAnotherDocumentOutliveTheirSource)
{
    Orv::CPtr<CPdfDocument> target(CPdfDocumentWrappers::CreateDocument(nullptr));
    Orv::CPtr<CPdfObject> decrypted, unfiltered;
    std::string temporaryFile;
    {
        // Both source documents end with this block, while the copies live on in the target. A
        // copy that still pointed into its source's files could not be read afterwards.
        CFixtureDocument encrypted("encrypted");
        decrypted = new CPdfObject(encrypted.Object(EncryptedPacked), target.Get(), 40);
        CFixtureDocument plain("plain");
        unfiltered = new CPdfObject(plain.Object(5), target.Get(), 41);
        // The name is taken while the document is open, to check later that closing it removed the
        // file. Copying it char by char suits names of plain ASCII characters.
        const Orv::CUnicodeString name = plain.Document().GetTempFile().GetFileName();
        for (int i = 0; i < name.GetLength(); ++i)
            temporaryFile += char(name[i]);
    }
    // The bytes arrive decrypted, and none is read from a closed input file.
    auto& moved = *static_cast<CPdfObjectStream*>(decrypted->GetStream());
    // Only the encryption is taken off on the way; the Flate filter stays, so the stream arrives
    // encoded and not decoded.
    EXPECT_EQ(StreamStateEncoded, moved.GetState());
    // The report is read again from its file, because the fixture that held it is gone.
    EXPECT_EQ(ReadReport("encrypted").Data.at(EncryptedPacked), BytesIn(moved, StreamStateDecoded));
    EXPECT_EQ(ReadReport("plain").Data.at(5), BytesIn(*unfiltered->GetStream(), StreamStateDecoded));
    EXPECT_FALSE(temporaryFile.empty());
    EXPECT_FALSE(std::ifstream(temporaryFile).good()) << "the temporary file outlived its document";
}

TEST(StreamCopies, ExchangedObjectsKeepTheirStreamsReadable)
{
    CFixtureDocument fixture("encrypted");
    CPdfObject& content = fixture.Object(EncryptedContent);
    CPdfObject& packed = fixture.Object(EncryptedPacked);
    // Each stream now belongs to the other object, but its bytes were encrypted under the number
    // it had in the file. Decoding must still use that key, whichever object holds the stream.
    fixture.Document().ExchangeObjects(&content, &packed);
    EXPECT_EQ(fixture.Report().Data.at(EncryptedPacked), BytesIn(*content.GetStream(), StreamStateDecoded));
    EXPECT_EQ(fixture.Report().Data.at(EncryptedContent), BytesIn(*packed.GetStream(), StreamStateDecoded));
    EXPECT_EQ(&content, content.GetStream()->GetObjectW());
}

TEST(StreamData, EditsNeverReachTheInputFile)
{
    CFixtureDocument fixture("plain");
    CPdfObjectStream& content = fixture.Stream(5);
    const long long inInput = content.GetPosition();
    content.SetCursor(0);
    WriteBytes(content, "q Q");
    // A new position shows that the write went elsewhere and did not overwrite the bytes in the
    // input.
    EXPECT_NE(inInput, content.GetPosition());
    EXPECT_EQ("q Q", StoredBytes(content));

    CPdfObjectStream& packed = fixture.Stream(6);
    packed.SetSize(3);
    EXPECT_EQ(3, packed.GetSize());
    CPdfObjectStream& metadata = fixture.Stream(2);
    metadata.ChangeState(StreamStateDecoded);
    // The cursor goes to the end first, since a write anywhere else would cut off the data behind
    // it.
    metadata.SetCursor(metadata.GetSize());
    WriteBytes(metadata, "<!-- more -->");
    // Object 6 was cut to three bytes above, so the clone starts from a body already changed.
    // Cursor 1 keeps one of its bytes before the new text.
    Orv::CPtr<CPdfObject> copy = fixture.Object(6).Clone();
    copy->GetStream()->SetCursor(1);
    WriteBytes(*copy->GetStream(), "changed");
    EXPECT_EQ(fixture.OriginalBytes(), fixture.CurrentBytes());
}

TEST(StreamData, DecodedDataAgreesWithItsDictionary)
{
    CImageDocument image(
        "%PDF-1.5\n"
        "1 0 obj\n<</Filter [/ASCIIHexDecode /DCTDecode] /DecodeParms [null <</ColorTransform 0>>]"
        " /Length 9>>\nstream\n41424344>\nendstream\nendobj\n"
        "2 0 obj\n<</Filter /ASCIIHexDecode /DecodeParms <</Bogus 1>> /Length 5>>\nstream\n"
        "6869>\nendstream\nendobj\n");
    CPdfDocument& document = image.Document();
    // Data the library leaves encoded keeps the filters still applied.
    auto& image1 = *static_cast<CPdfObjectStream*>(image.Object(1).GetStream());
    // The hex digits 41 42 43 44 become "ABCD", which is still DCT data to the library. So the
    // first filter goes and the second stays.
    image1.ChangeState(StreamStateDecoded);
    EXPECT_EQ("ABCD", StoredBytes(image1));
    CPdfValue* filter = dictOf(image.Object(1)).GetValue(PdfNames::Filter);
    ASSERT_EQ(pdfArray, filter->GetValueType());
    ASSERT_EQ(1, filter->AsArray()->GetSize());
    EXPECT_TRUE(filter->AsArray()->GetItem(0)->AsName()->IsEqual("DCTDecode"));
    // The parameters match the filters by position, so the leading null must go together with the
    // hex filter; otherwise DCTDecode would be paired with null.
    CPdfValue* parms = dictOf(image.Object(1)).GetValue(PdfNames::DecodeParms);
    ASSERT_NE(nullptr, parms);
    EXPECT_EQ(1, parms->AsArray()->GetSize());
    // Encoding again applies only what the library removed.
    image1.ChangeState(StreamStateEncoded);
    EXPECT_EQ("ABCD", StoredBytes(image1));

    auto& text = *static_cast<CPdfObjectStream*>(image.Object(2).GetStream());
    // 68 69 decode to "hi". No filter is left, so both keys disappear, along with parameters that
    // meant nothing to the filter.
    text.ChangeState(StreamStateDecoded);
    EXPECT_EQ("hi", StoredBytes(text));
    EXPECT_FALSE(has(image.Object(2), PdfNames::Filter));
    EXPECT_FALSE(has(image.Object(2), PdfNames::DecodeParms));

    // Relabelling decoded data as encoded encodes it by the filter the dictionary names.
    Orv::CMemoryManagerSwitcher arena(&document.GetValueCreator());
    dictOf(image.Object(2))
        .SetValue(PdfNames::Filter, document.GetValueCreator().CreateName(PdfNames::FlateDecode));
    text.ChangeState(StreamStateEncoded);
    // A zlib stream with the usual 32 KB window begins with 0x78, so the data really went through
    // Flate.
    EXPECT_EQ(0x78, static_cast<unsigned char>(StoredBytes(text).at(0)));
    text.ChangeState(StreamStateDecoded);
    EXPECT_EQ("hi", StoredBytes(text));
    // A filter the library cannot encode is a reported failure, not bytes the dictionary misdescribes.
    dictOf(image.Object(2)).SetValue(PdfNames::Filter, document.GetValueCreator().CreateName("LZWDecode"));
    ORV_EXPECT_CHECK(text.ChangeState(StreamStateEncoded), ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    // The failed change leaves bytes and state as they were, so the stream can still be read as
    // decoded data.
    EXPECT_EQ("hi", StoredBytes(text));
    EXPECT_EQ(StreamStateDecoded, text.GetState());
}

TEST(StreamData, NewStreamsGoToTheTemporaryFile)
{
    Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
    IPdfObject* object = document->AddObject();
    IPdfObjectStream* stream = object->CreateStream();
    // A stream without data has no place in a file yet, which -1 stands for.
    EXPECT_EQ(-1, static_cast<CPdfObjectStream*>(stream)->GetPosition());
    EXPECT_EQ(0, stream->GetSize());
    EXPECT_EQ(StreamStateDecoded, stream->GetState());
    WriteBytes(*stream, "first");
    EXPECT_EQ(&document->GetTempFile(), &document->GetTempFile());
    EXPECT_EQ("first", StoredBytes(*stream));
    IPdfObjectStream* second = document->AddObject()->CreateStream();
    WriteBytes(*second, "second");
    // The second stream was written after "first", so the longer text may not simply run on over
    // the bytes that follow. The first stream has to grow without harming its neighbour, and
    // reading it in between must not keep this write from appending.
    WriteBytes(*stream, " grows beyond its room");
    EXPECT_EQ("first grows beyond its room", StoredBytes(*stream));
    EXPECT_EQ("second", StoredBytes(*second));
    EXPECT_EQ(object, stream->GetObjectW());
}

namespace
{

// A stand-in of the content writer, created by its registered name: it writes the texts of the
// content's undefined items.
class CFakeContentWriter : public IContentWriter
{
public:
    void SetContent(Orv::CPtr<const IContent> content) override { m_content = content; }
    void SetDocument(IPdfDocument* document) override
    {
        if (document == nullptr)
            ORV_INTERNAL_ERROR();
    }
    // Replaces whatever the buffer held with the items' texts in order, without separators.
    // SetContent must have come first, and an item of another kind ends in std::bad_cast from the
    // reference cast.
    void Process(Orv::CArray<unsigned char>& data) override
    {
        data.SetSize(0);
        for (int i = 0; i < m_content->Count(); ++i)
        {
            const Orv::CString text =
                dynamic_cast<const IUndefinedContentItem&>(*m_content->Item(i)).GetString();
            data.Append(reinterpret_cast<const unsigned char*>(text.c_str()), text.GetLength());
        }
        ++Processed;
    }
    // The stream object uses only the forms above.
    const IContent* GetContent() const override { return m_content.Get(); }
    TContentCreationMode GetMode() const override { return ContentModeCompact; }
    void SetMode(TContentCreationMode) override {}
    void Process(IPageObject&, int) override { ORV_INTERNAL_ERROR(); }
    void Process(IStreamObject&) override { ORV_INTERNAL_ERROR(); }
    // Static because the writer is created by name and the tests never hold the instance; SetUp
    // sets it back to 0 for each test.
    static inline int Processed = 0;

private:
    Orv::CPtr<const IContent> m_content;
};

class ContentWriteBack : public testing::Test
{
protected:
    void SetUp() override
    {
        Orv::RegisterCreateObjectFunction([]() -> Orv::CPtr<Orv::IObject> { return new CFakeContentWriter; },
                                          typeid(CFakeContentWriter), ContentCreatorClassName);
        CFakeContentWriter::Processed = 0;
    }
    void TearDown() override { Orv::UnregisterCreateObjectFunction(typeid(CFakeContentWriter)); }
};

} // namespace

TEST_F(ContentWriteBack, ChangedContentReplacesTheBytesDecoded)
{
    CFixtureDocument fixture("plain");
    CPdfObject& object = fixture.Object(6);
    Orv::CPtr<CPdfObject> sharer = object.Clone();
    const std::string shared = StoredBytes(*sharer->GetStream());
    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    ASSERT_NE(content, nullptr);
    const std::string text = "0 0 m 10 10 l S";
    content->AddUndefinedContentItem(text.c_str());
    IPdfObjectStream& stream = *object.GetStream();
    stream.SetContent(content.Get());
    // Size, state and bytes are all asked for after one SetContent. They must agree on the 15
    // characters of the new text, and the writer may run only once for them.
    EXPECT_EQ(static_cast<long long>(text.size()), stream.GetSize());
    EXPECT_EQ(StreamStateDecoded, stream.GetState());
    EXPECT_EQ(text, StoredBytes(stream));
    EXPECT_FALSE(has(object, PdfNames::Filter));
    EXPECT_FALSE(has(object, PdfNames::DecodeParms));
    EXPECT_EQ(1, CFakeContentWriter::Processed) << "unchanged content is written once";

    // The content changes in the caller's hands, without another SetContent, and the stream must
    // notice. Emptying and adding are two changes but cost one further run, as nothing reads the
    // stream between them.
    content->Empty();
    content->AddUndefinedContentItem("q Q");
    EXPECT_EQ("q Q", StoredBytes(stream));
    EXPECT_EQ(2, CFakeContentWriter::Processed);
    EXPECT_EQ(shared, StoredBytes(*sharer->GetStream()));
    EXPECT_EQ(fixture.OriginalBytes(), fixture.CurrentBytes());
}

TEST(StreamObject, StreamOperationsOfIndirectObjects)
{
    CImageDocument image(
        "%PDF-1.4\n"
        "1 0 obj\n<</Length 3>>\nstream\nabc\nendstream\nendobj\n"
        "2 0 obj\n<</Length 3>>\nstream\nxyz\nendstream\nendobj\n"
        "3 0 obj\n) endobj\n"
        "4 0 obj\n[1 2]\nendobj\n"
        "5 0 obj\n<</F (external.dat) /FFilter /ASCIIHexDecode /Filter /ASCIIHexDecode /Length 5>>\n"
        "stream\n6869>\nendstream\nendobj\n");
    // A stream set on an object not yet loaded is not replaced by the file's stream.
    IPdfObjectStream* other = image.Object(2).GetStream();
    CPdfObject& first = image.Object(1);
    // The stream still belongs to object 2 of the same document. It must be set before anything
    // loads object 1, or the test would not reach the case it is for.
    first.SetStream(other);
    EXPECT_EQ(other, first.GetStream());
    ORV_EXPECT_INTERNAL_ERROR(first.SetStream(nullptr));
    // Null is refused by SetStream, so removal has its own call. It only detaches the stream here:
    // object 2 still reads "xyz" from its own at the end of this test.
    first.DeleteStream();
    EXPECT_EQ(nullptr, first.GetStream());
    IPdfObjectStream* created = first.GetOrCreateStream();
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(created, first.GetOrCreateStream());
    // A body that does not parse, or one that is no dictionary, has no stream.
    EXPECT_EQ(nullptr, image.Object(3).GetStream());
    EXPECT_EQ(nullptr, image.Object(4).GetStream());
    ORV_EXPECT_CHECK(image.Object(4).CreateStream(), ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT);

    // A /Filter that names no filter stops decoding, not the copying of the stored bytes.
    CImageDocument odd("%PDF-1.4\n1 0 obj\n<</Filter 5 /Length 3>>\nstream\nabc\nendstream\nendobj\n");
    IPdfObjectStream& bogus = *odd.Object(1).GetStream();
    EXPECT_EQ("abc", BytesIn(bogus, StreamStateEncrypted));
    ORV_EXPECT_CHECK(bogus.ChangeState(StreamStateDecoded), ERR_PAGEWRIGHT_INVALID_FILTER_NAME);
    // The failed decoding has not touched the stored bytes.
    EXPECT_EQ("abc", StoredBytes(bogus));

    // Data of an external file specification is decoded; the keys stay for their owner to remove.
    auto& external = *static_cast<CPdfObjectStream*>(image.Object(5).GetStream());
    // The position in the input is noted first, to show afterwards that the decoded bytes were
    // stored elsewhere.
    const long long inInput = external.GetPosition();
    external.MakePdfACompatible(TPdfAComplianceMode(0));
    EXPECT_EQ("hi", StoredBytes(external));
    EXPECT_TRUE(has(image.Object(5), PdfNames::F));
    EXPECT_NE(inInput, external.GetPosition());
    // A change to the same state copies the bytes into the temporary file.
    auto& plain = *static_cast<CPdfObjectStream*>(image.Object(2).GetStream());
    const long long before = plain.GetPosition();
    plain.ChangeState(StreamStateDecoded);
    EXPECT_EQ("xyz", StoredBytes(plain));
    EXPECT_NE(before, plain.GetPosition());
}

TEST(StreamObject, WhatFollowsTheBodyTellsWhetherItHasAStream)
{
    struct CCase
    {
        const char* body;   // what follows "1 0 obj\n"
        const char* stream; // its data, null for none
        int bodyEnd;        // the byte range's end without a stream, from the object's start
    };
    // The range's end is the offset of the body's last byte. "1 0 obj" with its newline takes 8
    // bytes and "<</Length 3>>" 13, so the last one lies at 8 + 13 - 1 = 20; with "[1 2]" it is 8
    // + 5 - 1 = 12. The keyword counts only after a dictionary, before endobj and as a whole word,
    // which "streams" is not.
    const CCase cases[] = {
        {"<</Length 3>>\nstream\nabc\nendstream\nendobj\n", "abc", 0},
        {"<</Length 3>> % a comment\n stream\r\nabc\nendstream\nendobj\n", "abc", 0},
        {"<</Length 3>>\nendobj\nstream\nabc\nendstream\n", nullptr, 20},
        {"[1 2]\nstream\nabc\nendstream\nendobj\n", nullptr, 12},
        {"<</Length 3>>", nullptr, 20},
        {"<</Length 3>>\nstreams\nabc\nendstream\nendobj\n", nullptr, 20},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.body);
        const std::string text = std::string("%PDF-1.4\n1 0 obj\n") + c.body;
        // The body first, then the stream; and the stream (with the range) at once.
        for (const bool bodyFirst : {true, false})
        {
            // Loading leaves its result in the object, so each order of calls needs a document of
            // its own.
            CImageDocument image(text);
            CPdfObject& object = image.Object(1);
            if (bodyFirst)
            {
                ASSERT_NE(nullptr, object.GetObjectBody());
            }
            const CPdfObjectByteRange range = object.GetByteRange();
            // The header line "%PDF-1.4" and its newline take 9 bytes, so object 1 starts at
            // offset 9.
            EXPECT_EQ(9, range.Start);
            IPdfObjectStream* stream = object.GetStream();
            if (c.stream == nullptr)
            {
                EXPECT_EQ(nullptr, stream);
                EXPECT_EQ(9 + c.bodyEnd, range.End);
            }
            else
            {
                ASSERT_NE(nullptr, stream);
                EXPECT_EQ(c.stream, StoredBytes(*stream));
            }
        }
    }
}

// Objects are read through a block of the file: headers, bodies and streams across the block's edges
// read as anywhere else.
TEST(StreamObject, ObjectsAcrossTheEdgesOfTheFilesBlocksReadWhole)
{
    const int block = CBlockReadFile::BlockSize;
    for (const int shift : {-40, -20, -9, -3, -1, 0, 1, 5})
    {
        SCOPED_TRACE(shift);
        std::string text = "%PDF-1.4\n";
        // The padding moves object 2: object 1 and the file's header take 36 bytes besides it, so
        // object 2 starts at block + shift - 4. At shift -40 offset block falls inside the word
        // "stream", at -20 and -9 inside the dictionary, at -1 inside "obj", and at 5 just before
        // the object.
        text += "1 0 obj\n<</Pad (" + std::string(size_t(block + shift - 40), 'x') + ")>>\nendobj\n";
        const std::string data(100, 'd');
        text += "2 0 obj\n<</Length 100 /K [1 0 R 1 0 R]>>\nstream\n" + data + "\nendstream\nendobj\n";
        // Two blocks of spaces make this body longer than a block, so no single block can hold it
        // and "(far)" is reached only by reading on.
        text += "3 0 obj\n[" + std::string(size_t(2 * block), ' ') + "(far)]\nendobj\n";
        CImageDocument image(text);
        EXPECT_EQ(
            2, image.Object(2).GetObjectBody()->AsDict()->GetValue(Orv::CString("K"))->AsArray()->GetSize());
        ASSERT_NE(nullptr, image.Object(2).GetStream());
        EXPECT_EQ(data, StoredBytes(*image.Object(2).GetStream()));
        const CPdfArray* far = image.Object(3).GetObjectBody()->AsArray();
        ASSERT_NE(nullptr, far);
        EXPECT_EQ(1, far->GetSize());
        // A newline, "endobj" and another newline, 8 bytes, follow the closing bracket. The
        // bracket is therefore at size - 9, the last byte of the body.
        EXPECT_EQ(int(text.size()) - 9, image.Object(3).GetByteRange().End);
        const CPdfValue* pad = image.Object(1).GetObjectBody()->AsDict()->GetValue(Orv::CString("Pad"));
        EXPECT_EQ(block + shift - 40, pad->AsString()->GetBytes().GetSize());
    }
}
