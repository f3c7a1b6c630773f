/*
 * Tests how a stream's /Filter and /DecodeParms are read and edited as a pair, then its data and
 * copies, and last the parameter dictionaries of Flate, CCITT fax and JBIG2. The tests are largely
 * tables: a row becomes object 1 of a fresh document, is used through the public interfaces, and
 * the resulting dictionary text is compared. The rule behind the editing tests is that entry i of
 * /DecodeParms belongs to filter i, whatever form the two entries had before. One test also
 * decodes real data to prove it.
 */
#include "../Document/DictionariesTesting.h"

#include "CCITTFaxDecodeParamsDict.h"
#include "FlateDecodeParamsDict.h"
#include "IPdfObjectStream.h"
#include "JBIG2DecodeParamsDict.h"
#include "StreamEngine.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace Pagewright;
using namespace DictionariesTesting;

namespace
{

using CStreams = CWrapped<CStreamObjectImpl>;

// A stream with the dictionary entries and the data, for object 1.
std::string streamObject(const std::string& entries, const std::string& data = "abc")
{
    // /Length counts the data alone, not the line break before endstream, so it fits whatever data
    // a test passes.
    return "<<" + entries + "/Length " + std::to_string(data.size()) + ">> stream\n" + data + "\nendstream";
}

// Holds one document whose object 1 is the stream under test; the objects in more can be reached
// by reference from its entries.
struct CStreamFixture
{
    explicit CStreamFixture(const std::string& entries, const std::string& more = "",
                            const std::string& data = "abc", int version = PdfVersion17)
        : image(streamObject(entries, data), more, version)
    {
    }
    CStreamObjectImpl& Stream() { return *image.Object<CStreamObjectImpl>(); }
    // The dictionary without /Length, for comparisons.
    std::string Entries()
    {
        // The first pattern serves a /Length at the start and takes the blank after it; the second
        // takes the blank before it, in the middle or at the end. Thus "<</Filter /Fl /Length 3>>"
        // becomes "<</Filter /Fl>>" without a stray blank.
        return std::regex_replace(image.Body(), std::regex("/Length \\d+ | ?/Length \\d+"), "");
    }
    CWrapped<CStreamObjectImpl> image;
};

// Writes the count and then the type number of each filter: "/Filter[/AHx/Fl]" gives "2: 0 3".
std::string filters(const IStreamObject& stream)
{
    std::string text = std::to_string(stream.GetFiltersCount()) + ":";
    for (int i = 0; i < stream.GetFiltersCount(); ++i)
        text += " " + std::to_string(stream.GetFilterItem(i));
    return text;
}

TEST(StreamEngine, FilterListsReadAsTheFilterChainReadsThem)
{
    const struct
    {
        const char* entries;
        const char* filters;
        int past; // GetFilterItem past the end
    } cases[] = {
        {"/Filter/FlateDecode", "1: 3", ftFlate}, // a single name answers every index
        {"/Filter[/AHx/Fl]", "2: 0 3", -1},
        {"/Filter[/Foo/RL/CCF/DCT/JBIG2Decode/JPXDecode/Crypt/LZW/A85]", "9: -1 4 5 7 6 8 9 2 1", -1},
        {"/Filter[2 0 R 3]", "2: 3 -1", -1}, // a name by reference counts
        {"/Filter 2 0 R", "1: 3", ftFlate},
        {"/Filter 3 0 R", "1: 1", -1}, // a reference to an array
        {"/Filter 9 0 R", "0:", -1},   // a reference to no object
        {"", "0:", -1},
    };
    // Short and full filter names give the same type. An element that is no known filter answers
    // -1 but keeps its place in the count, so the indexes after it do not shift: /Foo stands first
    // among nine, and RL after it is still item 1.
    for (const auto& c : cases)
    {
        // Object 2 is a filter name and object 3 an array of one; object 9 does not exist.
        CStreamFixture f(c.entries, "2 0 obj /Fl endobj\n3 0 obj [/A85] endobj\n");
        EXPECT_EQ(filters(f.Stream()), c.filters) << c.entries;
        // Asks far past the end. A single name, direct or by reference, answers here too, while an
        // array gives -1.
        EXPECT_EQ(f.Stream().GetFilterItem(99), c.past) << c.entries;
    }
}

// What GetDecodeParmsItem answers for item i: "-" nothing, else the kind and, for Flate, the predictor.
std::string params(IStreamObject& stream, int index)
{
    IDecodeParamsDict* params = stream.GetDecodeParmsItem(index);
    if (params == nullptr)
        return "-";
    // The number tells the kind of parameters, not the filter: LZW uses the Flate parameters and
    // so shows as 3 as well.
    std::string text = std::to_string(params->GetType());
    if (auto* flate = dynamic_cast<IFlateDecodeParamsDict*>(params))
        text += " p" + std::to_string(flate->GetPredictor());
    if (auto* fax = dynamic_cast<ICCITTFaxDecodeParamsDict*>(params))
        text += " k" + std::to_string(fax->GetK());
    return text;
}

TEST(StreamEngine, DecodeParametersOfEachFilter)
{
    const struct
    {
        const char* entries;
        const char* items; // items 0 and 1
    } cases[] = {
        {"/Filter[/FlateDecode/DCTDecode]/DecodeParms[<</Predictor 12>> null]", "3 p12, -"},
        {"/Filter/LZWDecode/DecodeParms<</EarlyChange 0>>", "3 p1, 3 p1"},
        {"/Filter[/FlateDecode/FlateDecode]/DecodeParms[<<>>]", "3 p1, -"}, // one entry short
        {"/Filter[/Fl/Fl]/DecodeParms<</Predictor 2>>", "-, -"}, // a lone entry serves a lone filter only
        {"/Filter[/Fl/CCF]/DecodeParms[2 0 R<</K -1>>]", "3 p15, 5 k-1"},
        {"/Filter[/Fl/JBIG2Decode]/DecodeParms[9 0 R<<>>]", "-, 6"}, // a reference to no object
        {"/Filter[/A85/RL]/DecodeParms[<<>><<>>]", "-, -"},          // kinds without parameters
        {"/Filter[/Fl/Fl]/DecodeParms[(x)/y]", "-, -"},
        {"/DecodeParms[<<>>]", "-, -"},
    };
    for (const auto& c : cases)
    {
        CStreamFixture f(c.entries, "2 0 obj <</Predictor 15>> endobj\n");
        IStreamObject& stream = f.Stream();
        // Item 1 is asked for even where there is one filter. A lone filter name answers every
        // index, and so does its lone dictionary, hence the two equal results in the LZW row.
        EXPECT_EQ(params(stream, 0) + ", " + params(stream, 1), c.items) << c.entries;
        // Asked twice, the stream must hand out the same wrapper, or null both times.
        EXPECT_EQ(stream.GetDecodeParmsItem(0), stream.GetDecodeParmsItem(0)) << "one wrapper";
    }
}

struct CAddCase
{
    const char* entries;
    // Applied in order to the same stream. The flag asks for a parameter dictionary along with the
    // filter.
    std::vector<std::pair<TFilterType, bool>> adds;
    // The expected dictionary text after all additions, without /Length.
    const char* after;
};

// An addition turns both entries into arrays. Filters without parameters get null, so with one
// entry for two filters a third filter's dictionary lands at index 2 behind a null. Entries that
// served no filter are dropped instead of passing to the new one: surplus array elements, a lone
// dictionary beside two filters, or parameters without any filter. If nothing is left to keep or
// add, /DecodeParms is not written.
const CAddCase AddCases[] = {
    {"", {{ftFlate, true}}, "<</Filter [/FlateDecode] /DecodeParms [<<>>]>>"},
    {"",
     {{ftFlate, true}, {ftASCII85, true}},
     "<</Filter [/FlateDecode /ASCII85Decode] /DecodeParms [<<>> null]>>"},
    {"", {{ftFlate, false}}, "<</Filter [/FlateDecode]>>"},
    {"/Filter/FlateDecode", {{ftASCII85, false}}, "<</Filter [/FlateDecode /ASCII85Decode]>>"},
    // The parameters go to the filter they were added for, whatever shape the lists had.
    {"/Filter/FlateDecode",
     {{ftLZW, true}},
     "<</Filter [/FlateDecode /LZWDecode] /DecodeParms [null <<>>]>>"},
    {"/Filter/FlateDecode/DecodeParms<</Predictor 12>>",
     {{ftASCIIHex, false}},
     "<</Filter [/FlateDecode /ASCIIHexDecode] /DecodeParms [<</Predictor 12>> null]>>"},
    {"/Filter/FlateDecode/DecodeParms 2 0 R",
     {{ftFlate, true}},
     "<</Filter [/FlateDecode /FlateDecode] /DecodeParms [2,0R <<>>]>>"},
    {"/Filter[/Fl/Fl]/DecodeParms[<</Predictor 12>>]",
     {{ftCCITTFax, true}},
     "<</Filter [/Fl /Fl /CCITTFaxDecode] /DecodeParms [<</Predictor 12>> null <<>>]>>"},
    {"/Filter[/Fl/Fl]/DecodeParms[<</Predictor 12>>]",
     {{ftDCT, false}},
     "<</Filter [/Fl /Fl /DCTDecode] /DecodeParms [<</Predictor 12>> null null]>>"},
    {"/Filter/Fl/DecodeParms[<<>><</Predictor 12>>]",
     {{ftFlate, false}},
     "<</Filter [/Fl /FlateDecode] /DecodeParms [<<>> null]>>"},
    {"/Filter[/Fl/Fl]/DecodeParms<</Predictor 12>>",
     {{ftJBIG2, true}},
     "<</Filter [/Fl /Fl /JBIG2Decode] /DecodeParms [null null <<>>]>>"},
    {"/DecodeParms<</Predictor 12>>", {{ftFlate, false}}, "<</Filter [/FlateDecode]>>"},
    {"/Filter/Fl/DecodeParms null",
     {{ftFlate, true}},
     "<</Filter [/Fl /FlateDecode] /DecodeParms [null <<>>]>>"},
};

TEST(StreamEngine, AddedFiltersKeepTheListsInStep)
{
    for (const CAddCase& c : AddCases)
    {
        CStreamFixture f(c.entries, "2 0 obj <</Predictor 15>> endobj\n");
        IStreamObject& stream = f.Stream();
        for (const auto& [type, addParams] : c.adds)
        {
            IDecodeParamsDict* added = stream.AddFilterItem(type, addParams);
            // A new filter goes to the end of the list, which makes it the last step of decoding.
            const int last = stream.GetFiltersCount() - 1;
            EXPECT_EQ(stream.GetFilterItem(last), type) << c.entries;
            // The returned wrapper must be the one found by index, otherwise the caller would set
            // parameters of another filter.
            EXPECT_EQ(added, stream.GetDecodeParmsItem(last)) << c.entries << " " << type;
            // Four filter types have parameters. For the others the flag has no effect: ASCII85
            // added with true returns null and gets a null entry.
            EXPECT_EQ(added != nullptr, addParams && (type == ftFlate || type == ftLZW ||
                                                      type == ftCCITTFax || type == ftJBIG2))
                << c.entries;
        }
        EXPECT_EQ(f.Entries(), c.after) << c.entries;
    }
    CStreamFixture f("/Filter/Fl");
    // The types run from 0 to 9. The values just outside, among them the -1 that GetFilterItem
    // gives for an unknown filter, are refused before either list changes.
    ORV_EXPECT_INTERNAL_ERROR(f.Stream().AddFilterItem(static_cast<TFilterType>(10), true));
    ORV_EXPECT_INTERNAL_ERROR(f.Stream().AddFilterItem(static_cast<TFilterType>(-1), false));
    EXPECT_EQ(f.Entries(), "<</Filter /Fl>>");
}

// Turns each two digits into a byte, "41" into "A". A single digit left at the end is ignored.
std::string bytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The decoded data prove the binding: each filter decodes with its own parameters after the edit.
TEST(StreamEngine, FiltersDecodeWithTheirOwnParametersAfterAnAddition)
{
    // Inputs made with python3's zlib: rows with the PNG Up predictor, deflated.
    const struct
    {
        const char* entries;
        std::string data;
        TFilterType added;
        int columns; // of the added filter's parameters; 0 for none
    } cases[] = {
        // ABCDEF in rows of 3, deflated and then in hex: the predictor is added with Flate, second.
        {"/Filter/ASCIIHexDecode", "789c6372747266626666060004d400d4>", ftFlate, 3},
        // The hex text of ABCDEF as one row, deflated: Flate keeps its entry, and the stray entry past the
        // filters goes rather than passing to the hex filter added after it.
        {"/Filter/FlateDecode/DecodeParms[<</Predictor 12/Columns 13>><</Predictor 2>>]",
         bytesOfHex("789c63323134313231363131313531b30300127802ae"), ftASCIIHex, 0},
    };
    for (const auto& c : cases)
    {
        CStreamFixture f(c.entries, "", c.data);
        // A column count of 0 doubles as the request for no parameters.
        IDecodeParamsDict* added = f.Stream().AddFilterItem(c.added, c.columns != 0);
        // For the hex filter added is null, the cast gives null and the block is skipped. For
        // Flate the values must be set before the data is decoded below, since the new dictionary
        // is empty and would mean no predictor.
        if (auto* flate = dynamic_cast<IFlateDecodeParamsDict*>(added))
        {
            flate->SetPredictor(static_cast<TPredictorType>(12));
            flate->SetColumns(c.columns);
        }
        Orv::CMemoryFile decoded;
        // Runs the data through the whole chain in list order. Parameters attached to the wrong
        // filter would change the bytes or make decoding fail.
        f.Stream().GetStream()->WriteToFile(StreamStateDecoded, decoded);
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(decoded.GetBuffer()), size_t(decoded.GetLength())),
            "ABCDEF")
            << c.entries;
    }
}

TEST(StreamEngine, RemovingFiltersRemovesTheirParameters)
{
    const struct
    {
        const char* entries;
        // Run once on the fresh stream of the row.
        std::function<void(IStreamObject&)> edit;
        const char* after;
    } cases[] = {
        {"/Filter[/A85/Fl]/DecodeParms[null<<>>]", [](IStreamObject& s) { s.RemoveFilterItem(0); },
         "<</Filter [/Fl] /DecodeParms [<<>>]>>"},
        {"/Filter/Fl/DecodeParms<</Predictor 12>>", [](IStreamObject& s) { s.RemoveFilterItem(0); }, "<<>>"},
        {"/Filter[/A85/Fl]", [](IStreamObject& s) { s.RemoveFilterItem(7); }, "<</Filter [/A85 /Fl]>>"},
        {"/Filter[/A85/Fl]/DecodeParms[null<<>>]", [](IStreamObject& s) { s.RemoveAllFilterItems(); },
         "<</Filter [] /DecodeParms []>>"},
        {"/Filter/Fl", [](IStreamObject& s) { s.RemoveAllFilterItems(); }, "<<>>"},
        {"/Filter 3 0 R", [](IStreamObject& s) { s.RemoveAllFilterItems(); }, "<</Filter 3,0R>>"},
    };
    // Removing item 0 moves both lists up together, and an index past the end changes nothing.
    // Removing everything empties arrays but leaves them in place, while a single name loses its
    // key.
    for (const auto& c : cases)
    {
        CStreamFixture f(c.entries, "3 0 obj [/A85] endobj\n");
        c.edit(f.Stream());
        EXPECT_EQ(f.Entries(), c.after) << c.entries;
    }
    // With the array in an object of its own, the reference stays and object 3 itself is emptied.
    CStreamFixture byRef("/Filter 3 0 R", "3 0 obj [/A85] endobj\n");
    byRef.Stream().RemoveAllFilterItems();
    EXPECT_EQ(byRef.image.Body(3), "[]");
}

TEST(StreamEngine, GenericStreamChecksAndCopies)
{
    const struct
    {
        const char* object;
        int version;
        const char* reports;
    } cases[] = {
        {"<</Length 3/Filter/Fl/DL 9>> stream\nabc\nendstream", PdfVersion15, ""},
        {"<</Length 3/Filter/Fl/DL 9>> stream\nabc\nendstream", PdfVersion14, "1,1,DL in Object: 1 0 obj"},
        {"<</Filter/Fl>>", PdfVersion17, "2,7,Object: 1 0 obj; 0,4,Length in Object: 1 0 obj"},
    };
    for (const auto& c : cases)
    {
        // The third row has no stream data at all, yet it still gets a stream wrapper, and the
        // fault comes out as two findings.
        CWrapped<CStreamObjectImpl> f(c.object, "", c.version);
        CStreamObjectImpl* stream = f.Object<CStreamObjectImpl>();
        ASSERT_NE(stream, nullptr);
        // /DL is reported for version 1.4 and accepted for 1.5, from the same object text.
        EXPECT_EQ(f.Reports(*stream), c.reports) << c.object;
        EXPECT_EQ(f.Object<CStreamObjectImpl>(), stream) << "cached";
    }

    CStreamFixture f("/Filter/Fl");
    // The copy is a separate object with equal entries, /Length included, and its own data.
    Orv::CPtr<IPdfTypifiedObject> copy = f.Stream().CreateCopy();
    auto* copied = dynamic_cast<CStreamObjectImpl*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->Object(), f.Stream().Object());
    EXPECT_EQ(f.image.image.Describe(copied->Dict()), f.image.Body());
    // Edits the copy, after which the source must still have one filter.
    copied->AddFilterItem(ftASCII85, false);
    EXPECT_EQ(f.Stream().GetFiltersCount(), 1) << "the copy is a copy";
    ASSERT_NE(copied->GetStream(), nullptr);
    EXPECT_EQ(copied->GetStream()->GetSize(), 3);
}

TEST(StreamEngine, StreamDataForwardToTheObject)
{
    CStreamFixture f("");
    IStreamObject& stream = f.Stream();
    // Deleting the data leaves GetStream with null until CreateStream makes an empty stream, which
    // is then the one handed out.
    stream.DeleteStream();
    EXPECT_EQ(stream.GetStream(), nullptr);
    IPdfObjectStream* created = stream.CreateStream();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(stream.GetStream(), created);
    EXPECT_EQ(created->GetSize(), 0);
    Orv::CMemoryFile file;
    file.Write("0123456789", 10);
    // Takes five bytes from offset 2. The size of 5 shows that the last number is a length: as an
    // end position it would give 3 or 4.
    EXPECT_EQ(stream.CreateStream(file, 2, 5)->GetSize(), 5);
}

TEST(DecodeParams, FlateValuesDefaultsAndChecks)
{
    const struct
    {
        const char* dict;
        int version;
        const char* values;  // predictor colors bpc columns
        const char* reports; // with a callback that answers 0
    } cases[] = {
        {"<<>>", PdfVersion17, "1 1 8 1", ""},
        {"<</Predictor 12/Colors 3/BitsPerComponent 8/Columns 600>>", PdfVersion17, "12 3 8 600", ""},
        {"<</Predictor 12.0/Colors(3)>>", PdfVersion17, "1 1 8 1", ""},
        {"<</Colors 0>>", PdfVersion17, "1 0 8 1", "1,8,Colors in FlateDecodeParams"},
        {"<</BitsPerComponent 3>>", PdfVersion17, "1 1 3 1", "1,8,BitsPerComponent in FlateDecodeParams"},
        {"<</BitsPerComponent 16>>", PdfVersion14, "1 1 16 1", "1,1,BitsPerComponent in FlateDecodeParams"},
        {"<</Colors 5>>", PdfVersion12, "1 5 8 1", "1,1,Colors in FlateDecodeParams"},
        {"<</Colors 5/BitsPerComponent 16>>", PdfVersion15, "1 5 16 1", ""},
        {"<</K 1>>", PdfVersion17, "1 1 8 1", "2,0,K in FlateDecodeParams"},
    };
    // A value of the wrong type, such as 12.0 or a string, reads as the default without a finding.
    // An integer out of range is returned as it stands and reported: /Colors 0 reads as 0. Other
    // findings depend on the version: 16 bits is reported for 1.4 but not for 1.5, and five colors
    // for 1.2 but not for 1.5.
    for (const auto& c : cases)
    {
        CWrapped<CFlateDecodeParamsDict> f(c.dict, "", c.version);
        const IFlateDecodeParamsDict& params = f.Item();
        EXPECT_EQ(std::to_string(params.GetPredictor()) + " " + std::to_string(params.GetColors()) + " " +
                      std::to_string(params.GetBitsPerComponent()) + " " +
                      std::to_string(params.GetColumns()),
                  c.values)
            << c.dict;
        EXPECT_EQ(f.Reports(params), c.reports) << c.dict;
        EXPECT_EQ(params.GetType(), ftFlate);
    }
    // An answer of 1 ends the check at the first finding.
    CWrapped<CFlateDecodeParamsDict> f("<</Colors 0/BitsPerComponent 3>>");
    // Both values are out of range, but /BitsPerComponent must not be reached, and the check
    // itself answers false.
    TypedTesting::CRecordingCallback stop(1);
    EXPECT_FALSE(f.Item().CheckIntegrity(stop));
    EXPECT_EQ(stop.Reports(), "1,8,Colors in FlateDecodeParams");

    f.Item().SetPredictor(PredictorPngOptimum);
    f.Item().SetColors(4);
    f.Item().SetBitsPerComponent(16);
    f.Item().SetColumns(7);
    // Keys that were present keep their place with the new value; the others are appended in the
    // order of the calls.
    EXPECT_EQ(f.Body(), "<</Colors 4 /BitsPerComponent 16 /Predictor 15 /Columns 7>>");
}

TEST(DecodeParams, CCITTFaxValues)
{
    // Each getter must have its own default when the key is absent; for the columns that is 1728,
    // not 0.
    CWrapped<CCCITTFaxDecodeParamsDict> empty("<<>>");
    const ICCITTFaxDecodeParamsDict& defaults = empty.Item();
    EXPECT_EQ(defaults.GetK(), 0);
    EXPECT_EQ(defaults.GetColumns(), 1728);
    EXPECT_EQ(defaults.GetRows(), 0);
    EXPECT_FALSE(defaults.GetBlackIs1());
    EXPECT_EQ(defaults.GetType(), ftCCITTFax);

    // /Columns is read through its reference, and /EndOfBlock, which is not read here, must pass
    // the check without a finding.
    CWrapped<CCCITTFaxDecodeParamsDict> f("<</K -1/Columns 2 0 R/Rows 10/BlackIs1 true/EndOfBlock false>>",
                                          "2 0 obj 2480 endobj\n");
    ICCITTFaxDecodeParamsDict& params = f.Item();
    EXPECT_EQ(params.GetK(), -1);
    EXPECT_EQ(params.GetColumns(), 2480);
    EXPECT_EQ(params.GetRows(), 10);
    EXPECT_TRUE(params.GetBlackIs1());
    EXPECT_EQ(f.Reports(params), "");
    params.SetBlackIs1(false);
    params.SetK(4);
    // The setters replace values where they stand, and the untouched /Columns is still a reference
    // instead of the number read from it.
    EXPECT_EQ(f.Body(), "<</K 4 /Columns 2,0R /Rows 10 /BlackIs1 false /EndOfBlock false>>");
}

TEST(DecodeParams, JBIG2GlobalsAreOptional)
{
    CWrapped<CJBIG2DecodeParamsDict> none("<<>>", "", PdfVersion14);
    EXPECT_EQ(none.Item().GetJBIG2Globals(), nullptr);
    EXPECT_EQ(none.Reports(none.Item()), "") << "no missing-key report: globals are optional";
    // For version 1.3 the dictionary as a whole is reported, though it is empty.
    CWrapped<CJBIG2DecodeParamsDict> old("<<>>", "", PdfVersion13);
    EXPECT_EQ(old.Reports(old.Item()), "1,2,JBIG2DecodeParams");

    // The globals must be a stream reached by reference; a direct dictionary and a reference to no
    // object both read as none.
    CWrapped<CJBIG2DecodeParamsDict> direct("<</JBIG2Globals<</Length 0>>>>");
    EXPECT_EQ(direct.Item().GetJBIG2Globals(), nullptr);
    CWrapped<CJBIG2DecodeParamsDict> dangling("<</JBIG2Globals 9 0 R>>");
    EXPECT_EQ(dangling.Item().GetJBIG2Globals(), nullptr);

    CWrapped<CJBIG2DecodeParamsDict> f("<<>>", "2 0 obj <</Length 2>> stream\nab\nendstream endobj\n");
    IJBIG2DecodeParamsDict& params = f.Item();
    IStreamObject& created = params.GetOrCreateJBIG2Globals();
    // The second call finds the stream made by the first instead of making another.
    EXPECT_EQ(&params.GetOrCreateJBIG2Globals(), &created);
    EXPECT_EQ(params.GetJBIG2Globals(), &created);
    EXPECT_EQ(created.GetStream(), nullptr) << "no data until the caller makes them";

    CStreamObjectImpl& existing = *f.Object<CStreamObjectImpl>(2);
    // Replaces the created stream. The entry is written as a reference to object 2, and the getter
    // returns the very wrapper passed in.
    params.SetJBIG2Globals(&existing);
    EXPECT_EQ(f.Body(), "<</JBIG2Globals 2,0R>>");
    EXPECT_EQ(params.GetJBIG2Globals(), &existing);
    // Null is refused with an error and does not serve as a way to remove the entry.
    ORV_EXPECT_INTERNAL_ERROR(params.SetJBIG2Globals(nullptr));
}

} // namespace
