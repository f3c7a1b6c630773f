// Object streams keep their decoded data within a budget, the stream read least recently letting its
// data go first, and a stream whose every slot has been read lets it go at once.

#include "DecodedObjectStreams.h"
#include "PdfCompressedObjectsCollection.h"
#include "PdfDocument.h"
#include "StreamsTesting.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pagewright;
using namespace StreamsTesting;

namespace
{

// Object streams 10, 11 and 12 of two slots each: objects 20 and 21 in 10, 22 and 23 in 11, 24 and 25
// in 12, each stream's data the same number of bytes.
class CThreeStreams : public CImageDocument
{
public:
    CThreeStreams() : CImageDocument(text())
    {
        std::vector<COffsetRecord> records;
        for (int i = 0; i < 6; ++i)
            records.push_back({20 + i, i % 2, 10 + i / 2, true});
        Document().GetObjectsManager().RegisterUnparsedObjects(records, {});
    }
    CPdfCompressedObjectsCollection& Stream(int number) { return *Document().GetObjectsStream(number); }
    // Reads the slot as the object's load does.
    std::string Read(int stream, int slot)
    {
        CPdfValue* body = Stream(stream).GetCompressedObjectBody(slot);
        return DescribeGraph(Document(), body);
    }

private:
    static std::string text()
    {
        std::string text = "%PDF-1.5\n";
        for (int s = 0; s < 3; ++s)
        {
            const std::string first = std::to_string(20 + 2 * s), second = std::to_string(21 + 2 * s);
            const std::string data = first + " 0 " + second + " 5 /A" + first + " /B" + second;
            text += std::to_string(10 + s) + " 0 obj\n<< /Type /ObjStm /N 2 /First 10 /Length " +
                    std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
        }
        return text;
    }
};

} // namespace

TEST(DecodedObjectStreams, TheStreamReadLeastRecentlyLetsItsDataGoFirst)
{
    CThreeStreams file;
    CPdfCompressedObjectsCollection& a = file.Stream(10);
    CPdfCompressedObjectsCollection& b = file.Stream(11);
    CPdfCompressedObjectsCollection& c = file.Stream(12);
    EXPECT_EQ("/A20", file.Read(10, 0));
    const long long size = a.GetHeldBytes();
    ASSERT_GT(size, 0);
    // Room for two streams' data.
    CDecodedObjectStreams decoded(2 * size);
    decoded.Use(a);
    file.Read(10, 0);
    decoded.Use(b);
    EXPECT_EQ("/A22", file.Read(11, 0));
    decoded.Use(c);
    EXPECT_EQ("/A24", file.Read(12, 0));
    EXPECT_EQ(size, a.GetHeldBytes()); // the third is counted once it is read
    decoded.Use(a);
    EXPECT_EQ(0, b.GetHeldBytes());
    EXPECT_EQ(size, c.GetHeldBytes());
    EXPECT_EQ(size, a.GetHeldBytes());
    // Its last slot read, a stream needs its data no more.
    EXPECT_EQ("/B21", file.Read(10, 1));
    EXPECT_EQ(0, a.GetHeldBytes());
    // A stream that let its data go decodes it again.
    decoded.Use(b);
    EXPECT_EQ("/B23", file.Read(11, 1));
    EXPECT_EQ(0, b.GetHeldBytes());
    EXPECT_EQ(size, c.GetHeldBytes());
}

// Within the document's budget, objects read from stream to stream keep every stream's data until its
// slots are all read.
TEST(DecodedObjectStreams, ObjectsReadFromStreamToStreamKeepEachStreamDecoded)
{
    CThreeStreams file;
    for (const int number : {20, 22, 24})
        file.Document().GetObjectsManager().GetObjectW(number, 0)->GetObjectBody();
    for (const int stream : {10, 11, 12})
        EXPECT_GT(file.Stream(stream).GetHeldBytes(), 0) << stream;
    for (const int number : {21, 23, 25})
        file.Document().GetObjectsManager().GetObjectW(number, 0)->GetObjectBody();
    for (const int stream : {10, 11, 12})
        EXPECT_EQ(0, file.Stream(stream).GetHeldBytes()) << stream;
}
