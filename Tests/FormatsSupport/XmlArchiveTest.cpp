// The XML archive: objects stored and re-created, the value forms, the faults of outside files, and
// the files read by xmllint and Python.

#include "XmlArchive.h"

#include "TextTools.h"

#include "Orv/Archive.h"
#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Registrars.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Stores itself as attributes and child elements, with one object of its own.
class CXmlPoint : public ExportUtils::IXmlSerializable
{
public:
    // One method serves both directions, and its calls follow the layout of the element: version
    // and x are attributes of the object's own start tag, label and child are elements inside it.
    // Reading and writing must keep the same names.
    void SerializeXml(ExportUtils::CXmlArchive& archive) override
    {
        // When storing, 3 goes into the attribute xmlObjectVersion; when loading, the answer is
        // the version found in the file, which the test compares with 3.
        Version = archive.SerializeVersion(3);
        ExportUtils::CXmlDataExchange dx = archive.GetDataExchange();
        ExportUtils::XMLDDX_Attribute(dx, L"x", X);
        dx.DDX_Element(L"label", Label);
        // The child needs a branch because reading creates a new object and returns it, whereas
        // the exchange calls above fill a member in place. A null child is allowed and comes back
        // as null.
        if (archive.IsStoring())
            archive.WriteObject(L"child", Child);
        else
            Child = archive.ReadObject(L"child");
    }
    int X = 0;
    int Version = 0;
    Orv::CUnicodeString Label;
    Orv::CPtr<Orv::IObject> Child;
};

// Stores itself only through the object archive.
class CXmlBytes : public virtual Orv::IObject
{
public:
    // There is no XML method in this class, so the archive stores what is written here as text in
    // a CDATA section of the object's element.
    void Serialize(Orv::CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << Value;
        else
            archive >> Value;
    }
    Orv::CUnicodeString Value;
};

// The registered name is what the file holds in OrvExternalName and what loading looks the class
// up by. The literal files in the tests below repeat these names, so they must change together.
const Orv::CClassRegistrar<CXmlPoint> pointRegistrar(L"Pagewright.Test.XmlPoint");
const Orv::CClassRegistrar<CXmlBytes> bytesRegistrar(L"Pagewright.Test.XmlBytes");

class XmlArchive : public testing::Test
{
protected:
    void SetUp() override { m_path = Orv::TempFile::New(L"archive", L"xml"); }
    void TearDown() override { Orv::TempFile::Delete(m_path); }
    std::string bytes() const { return OrvTesting::ReadFileBytes(OrvTesting::Utf8(m_path)); }
    // The text is decoded as UTF-8 and written as UTF-8 with a mark in front, so the file is three
    // bytes longer than an ASCII text passed in.
    void write(const std::string& text) const
    {
        SharedToolset::WriteTextFile(m_path, Orv::MultiByteToUnicode(Orv::CString(text.c_str()), 65001),
                                     65001);
    }

    Orv::CUnicodeString m_path;
};

TEST_F(XmlArchive, StoresAndReCreatesObjects)
{
    Orv::CPtr<CXmlPoint> first(new CXmlPoint), second(new CXmlPoint);
    first->X = -7;
    first->Label = L"a <b> & \U0001F600";
    Orv::CPtr<CXmlBytes> inner(new CXmlBytes);
    inner->Value = L"bytes \xE9";
    first->Child = Orv::CPtr<Orv::IObject>(inner.Get());
    second->X = 42;
    {
        // The block ends the archive's life before the file is read, because the file takes its
        // final place when the archive closes.
        ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::store);
        archive.WriteObject(L"point", first);
        archive.WriteObject(L"point", second);
        archive.WriteObject(L"none", nullptr);
    }
    const std::string file = bytes();
    // 43 bytes are the mark (3), the declaration (38) and CR LF (2).
    EXPECT_EQ(file.substr(0, 43), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    EXPECT_NE(
        file.find("<point OrvExternalName=\"Pagewright.Test.XmlPoint\" xmlObjectVersion=\"3\" x=\"-7\">"),
        std::string::npos);
    // A null object is still written, as an element with a marker attribute and no class name.
    EXPECT_NE(file.find("<none xmlSerializationZeroObject=\"true\"/>"), std::string::npos);
    EXPECT_NE(file.find("<child OrvExternalName=\"Pagewright.Test.XmlBytes\"><![CDATA["), std::string::npos);

    ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::load);
    // Reading by name moves forward through elements of the same name: the first call gives the
    // object with -7, the second the one with 42, and a third finds nothing left.
    Orv::CPtr<CXmlPoint> a = archive.ReadObjectOf<CXmlPoint>(L"point");
    Orv::CPtr<CXmlPoint> b = archive.ReadObjectOf<CXmlPoint>(L"point");
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->X, -7);
    EXPECT_EQ(a->Version, 3);
    EXPECT_EQ(a->Label, first->Label);
    // The archive hands out the general interface, so the cast proves that the class itself was
    // re-created from its registered name.
    auto* bytesChild = dynamic_cast<CXmlBytes*>(a->Child.Get());
    ASSERT_NE(bytesChild, nullptr);
    EXPECT_EQ(bytesChild->Value, inner->Value);
    EXPECT_EQ(b->X, 42);
    EXPECT_EQ(b->Child, nullptr);
    // Null has three causes here that the caller cannot tell apart from the result: no further
    // element of the name, a stored null, and a name that does not occur.
    EXPECT_EQ(archive.ReadObject(L"point"), nullptr);
    EXPECT_EQ(archive.ReadObject(L"none"), nullptr);
    EXPECT_EQ(archive.ReadObject(L"missing"), nullptr);
}

TEST_F(XmlArchive, ReplacesTheOldFileOnlyWhenComplete)
{
    write("old content");
    {
        ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::store);
        // Until the archive is closed the old file stands.
        EXPECT_EQ(bytes(), "\xEF\xBB\xBFold content");
    }
    // An archive into which nothing was written still produces a complete document with an empty
    // root element.
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<xmlStorage/>\r\n");
}

TEST_F(XmlArchive, RefusesWhatTheFileShouldNotDecide)
{
    // The faults show up at different depths: a name nobody registered, a number with a letter
    // behind it, and text that does not decode to bytes. The empty section does decode, but leaves
    // the object nothing to read, so the error is the object archive's own. The root is called s
    // here and xmlStorage in stored files; loading accepts both.
    const struct
    {
        const char* Text;
        Orv::CError Error;
    } cases[] = {
        {"<s><o OrvExternalName=\"No.Such.Class\"/></s>", ExportUtils::ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS},
        {"<s><o OrvExternalName=\"Pagewright.Test.XmlPoint\" x=\"12z\"/></s>",
         ExportUtils::ERR_EXP_XML_ARCHIVE_BAD_VALUE},
        {"<s><o OrvExternalName=\"Pagewright.Test.XmlBytes\"><![CDATA[!!!]]></o></s>",
         ExportUtils::ERR_EXP_XML_ARCHIVE_BAD_VALUE},
        {"<s><o OrvExternalName=\"Pagewright.Test.XmlBytes\"><![CDATA[]]></o></s>", Orv::ERR_BAD_ARCHIVE},
    };
    for (const auto& c : cases)
    {
        write(c.Text);
        ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::load);
        ORV_EXPECT_CHECK(archive.ReadObject(L"o"), c.Error);
    }
    // A class of another interface than the caller expects, and one the caller does not accept.
    Orv::CPtr<CXmlBytes> bytesObject(new CXmlBytes);
    // The object's real text form is used, so the element itself is in order and both refusals
    // below come from what the caller expects or accepts.
    write("<s><o OrvExternalName=\"Pagewright.Test.XmlBytes\"><![CDATA[" +
          OrvTesting::Utf8(ExportUtils::XmlUnicodeStr(bytesObject.Get())) + "]]></o></s>");
    {
        ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::load);
        ORV_EXPECT_CHECK(archive.ReadObjectOf<CXmlPoint>(L"o"),
                         ExportUtils::ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS);
        // The same element is asked for a second time. The first refusal must not have used it up,
        // or this call would return null instead of raising the error. The function receives the
        // class name and refuses it by returning false.
        ORV_EXPECT_CHECK(archive.ReadObject(L"o", [](const Orv::CUnicodeString&) { return false; }),
                         ExportUtils::ERR_EXP_XML_ARCHIVE_UNKNOWN_CLASS);
    }
    write("<s><o></s>");
    // The constructor parses the file, so broken markup is reported before an object is asked for.
    ORV_EXPECT_CHECK(ExportUtils::CXmlArchive(m_path, ExportUtils::CXmlArchive::load),
                     XML::ERR_TOOLS_XML_PARSING_TAGS_MISMATCH);
}

TEST_F(XmlArchive, IsReadByIndependentParsers)
{
    if (!SecurityTest::HasTool("python3") || !SecurityTest::HasTool("xmllint"))
        GTEST_SKIP() << "python3 or xmllint is not installed";
    Orv::CPtr<CXmlPoint> point(new CXmlPoint);
    point->X = 5;
    // The sequence "]]>" may not stand literally in XML character data, so the label forces the
    // writer to escape it; the character above U+FFFF tests the encoding.
    point->Label = L"\"quoted\" ]]> \U0001F600";
    {
        ExportUtils::CXmlArchive archive(m_path, ExportUtils::CXmlArchive::store);
        archive.WriteObject(L"p", point);
    }
    // Starts at a value that counts as failure, so a run that does not set the status is not taken
    // for success.
    int status = -1;
    SecurityTest::RunTool({"xmllint", "--noout", OrvTesting::Utf8(m_path)}, status);
    EXPECT_EQ(status, 0);
    // The script prints class name, x and label with bars between them. It writes encoded bytes to
    // the raw output, so the result does not depend on the locale Python runs under.
    const std::string out = SecurityTest::RunTool({"python3", "-c",
                                                   "import sys, xml.etree.ElementTree as E\n"
                                                   "p = E.parse(sys.argv[1]).getroot().find('p')\n"
                                                   "sys.stdout.buffer.write((p.get('OrvExternalName') + '|' "
                                                   "+ p.get('x') + '|' + p.find('label').text).encode())",
                                                   OrvTesting::Utf8(m_path)},
                                                  status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "Pagewright.Test.XmlPoint|5|" + OrvTesting::Utf8(point->Label));
}

TEST(XmlValues, ConvertTheWorkedForms)
{
    Orv::CArray<Orv::CUnicodeString> strings;
    strings.Add(L"a b");
    strings.Add(L"c,d");
    // List items are joined by a comma and a blank, so these characters inside an item are
    // covered: "c,d" becomes c%002Cd. Reading has to split before it uncovers, or this list would
    // come back with three items instead of two.
    EXPECT_EQ(ExportUtils::XmlUnicodeStr(strings), Orv::CUnicodeString(L"a%0020b, c%002Cd"));
    Orv::CArray<Orv::CUnicodeString> back;
    EXPECT_TRUE(ExportUtils::XmlValue(L"a%0020b, c%002Cd", back));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], Orv::CUnicodeString(L"c,d"));

    // The entry with the null name ends the table. Of 7, which is 1 + 2 + 4, the bit 4 has no name
    // in the table and is left out without an error.
    const ExportUtils::CFlagItem table[] = {{1, L"A", nullptr}, {2, L"B", nullptr}, {0, nullptr, nullptr}};
    EXPECT_EQ(ExportUtils::XmlUnicodeStr(7u, table), Orv::CUnicodeString(L"A, B"));
    unsigned flags = 0;
    EXPECT_TRUE(ExportUtils::XmlValue(L"B, A", flags, table));
    EXPECT_EQ(flags, 3u);
    // A failed conversion of flags does change the target: the 3 from before is replaced by 1, the
    // value of the name recognised ahead of the unknown one. The byte array and the bit set
    // further down keep their contents when a conversion fails.
    EXPECT_FALSE(ExportUtils::XmlValue(L"A, C", flags, table));
    EXPECT_EQ(flags, 1u);

    const Orv::CTime time(2021, 4, 3, 9, 5, 7, 42);
    // Hour and day are written without padding, minutes, seconds and month with two digits,
    // milliseconds with three.
    EXPECT_EQ(ExportUtils::XmlUnicodeStr(time), Orv::CUnicodeString(L"9:05:07.042 3.04.2021 UTC"));
    Orv::CTime read;
    EXPECT_TRUE(ExportUtils::XmlValue(L"9:05:07.042 3.04.2021 UTC", read));
    EXPECT_TRUE(read == time);
    // Refused are a missing millisecond part, an hour out of range, a year too large, and a zone
    // other than UTC.
    for (const wchar_t* bad : {L"9:05:07 3.04.2021 UTC", L"99:05:07.042 3.04.2021 UTC",
                               L"9:05:07.042 3.04.99999999 UTC", L"9:05:07.042 3.04.2021 GMT"})
        EXPECT_FALSE(ExportUtils::XmlValue(bad, read)) << OrvTesting::Utf8(bad);

    wchar_t c = 0;
    EXPECT_FALSE(ExportUtils::XmlValue(L"ab", c));
    // One wchar_t holds U+1F600 here, so this is a single character, while "ab" is two and is
    // refused.
    EXPECT_TRUE(ExportUtils::XmlValue(L"\U0001F600", c));
    EXPECT_EQ(c, L'\U0001F600');

    Orv::CArray<unsigned char> data;
    data.Add(0);
    data.Add(0xFF);
    // Base64: the bytes 00 FF give the six-bit groups 0, 15 and 60, the last filled up with zero
    // bits, which are A, P and 8; one equals sign pads the group of four.
    EXPECT_EQ(ExportUtils::XmlUnicodeStr(data), Orv::CUnicodeString(L"AP8="));
    EXPECT_FALSE(ExportUtils::XmlValue(L"A\xE9==", data));
    EXPECT_EQ(data.GetSize(), 2);

    Orv::CDynamicBitSet<1> set;
    EXPECT_TRUE(ExportUtils::XmlValue(L"0-3, 7", set));
    EXPECT_EQ(ExportUtils::XmlUnicodeStr(set), Orv::CUnicodeString(L"0-3, 7"));
    EXPECT_FALSE(ExportUtils::XmlValue(L"x", set));
    // The members 0, 1, 2, 3 and 7 are still there after the failed conversion.
    EXPECT_EQ(set.GetCount(), 5);
}

} // namespace
