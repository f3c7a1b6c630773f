/*
 * Stores content items and whole contents into memory archives, reads them back into new objects
 * and compares descriptions, ids and bytes. The store and restore helpers turn an object into a
 * string and back, so a test can also edit single bytes of a record and expect the reader to
 * refuse it. The shared sample content is built first and its attribute words are numbered last.
 * Byte offsets in the tests follow the record layout: a version byte, then the operands.
 */
#include "ContentDescription.h"
#include "ContentItems.h"
#include "IContent.h"
#include "IInlineImage.h"
#include "StructureTypes.h"
#include "TypedTesting.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace Pagewright;
using ContentTesting::Bytes;
using ContentTesting::Floats;

namespace
{

template <class I>
Orv::CPtr<I> create(const wchar_t* name)
{
    return Orv::DynamicPtrCast<I>(Orv::DoCreateObject(name));
}

std::string store(Orv::IObject& object)
{
    Orv::CMemoryFile file;
    {
        // The archive is closed and gone before the buffer is read, so nothing it may still hold
        // back is missing from the bytes.
        Orv::CArchive archive(&file, Orv::CArchive::store);
        object.Serialize(archive);
        archive.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), size_t(file.GetLength()));
}

void restore(Orv::IObject& object, const std::string& bytes)
{
    Orv::CMemoryFile file;
    file.Write(bytes.data(), int(bytes.size()));
    // Writing left the position at the end; loading has to begin at the first byte.
    file.Seek(0, 0);
    Orv::CArchive archive(&file, Orv::CArchive::load);
    object.Serialize(archive);
}

// Gives every view of every item a word of its own, so that lost words show.
void markWords(IContent& content)
{
    // The values run 6, 10, 14 and so on, so a word that comes back in the wrong item or view
    // shows as well as a lost one.
    unsigned word = 2;
    auto mark = [&word](IBinaryAttributes& view) { view.ChangeAttributes(~0u, word += 4); };
    for (int i = 0; i < content.Count(); ++i)
    {
        IContentItem* item = content.Item(i);
        mark(*item);
        // An item usable at both levels has a word for each interface, and the page-level mark
        // above does not reach this one.
        if (auto* text = dynamic_cast<ITextContentItem*>(item))
            mark(*text);
        if (auto* textObject = dynamic_cast<ITextContent*>(item))
            for (int j = 0; j < textObject->Count(); ++j)
            {
                ITextContentItem* inner = textObject->Item(j);
                mark(*inner);
                if (auto* page = dynamic_cast<IContentItem*>(inner))
                    mark(*page);
            }
        if (auto* path = dynamic_cast<IPathConstruction*>(item))
            for (int j = 0; j < path->Count(); ++j)
                mark(*path->Item(j));
    }
}

// One content holding every page-level, text-level and path item kind with values of its own.
Orv::CPtr<IContent> everyKind()
{
    Orv::CPtr<IContent> content = create<IContent>(ContentClassName);
    const Orv::CArray<float> dash = Floats({3, 2.5f}), components = Floats({0.25f, 0.5f, 0.75f});
    content->SetLineWidth(0.5f);
    content->SetLineDashPattern(dash, 1);
    content->ConcatenateMatrixes({1, 0, 0, 1, 72, 720});
    const int state = content->PushGraphicState();
    content->SetColorSpace("CS0", true);
    content->SetColor(0x102030, false, true);
    content->SetCmykColor(0.1f, 0.2f, 0.3f, 0.4f, true);
    content->SetColorSC(components, true);
    content->SetColorSCN(components, "P1", false);
    content->SetCharacterSpacing(1.5f);
    content->SetWordSpacing(2.5f);
    content->SetHorizontalScaling(90);
    content->SetLeading(14);
    content->SetFont("F1", 10.5f);
    content->SetRenderingMode(TextRenderClip);
    content->SetTextRise(3);
    // Page-level ids 1 and 2 are taken here and closed in reverse order below. The text object
    // counts its own marks, so those do not move this count.
    const int mark = content->OpenMarkedSequence(steH1, 7);
    const int artefact = content->OpenMarkedArtefact(ArtefactPagination, ArtefactSubtypeWatermark);
    ITextContent* text = content->AddTextContent();
    text->SetLineWidth(2);
    text->SetLineDashPattern(dash, 0);
    text->SetColorSpace("DeviceRGB", false);
    text->SetColor(0x808080, true, false);
    text->SetCmykColor(0, 0, 0, 1, false);
    text->SetColorSC(components, false);
    text->SetColorSCN({}, "P2", true);
    text->SetCharacterSpacing(0.25f);
    text->SetWordSpacing(0.5f);
    text->SetHorizontalScaling(110);
    text->SetLeading(12);
    text->SetFont("F2", 9);
    text->SetRenderingMode(TextRenderStroke);
    text->SetTextRise(-2);
    ITextContentString* string = text->AddString();
    string->SetFirstAdditionalSpace(-10);
    string->AddStringPart(Bytes("AB"), false);
    string->AddAdditionalSpace(-250);
    string->AddStringPart(Bytes("C"), false);
    text->SetMatrix({2, 0, 0, 2, 10, 20});
    text->ChangeMatrix(5, -12, true);
    text->ChangeMatrixByLeading();
    const int inner = text->OpenMarkedSequence(steSpan, 8);
    text->CloseMarkedSequence(inner);
    text->OpenMarkedArtefact(ArtefactLayout);
    text->AddStreamBreak();
    text->AddUndefinedContentItem("0 0 d0");
    text->AddContentItem(new CConcatenateMatrixes({1, 2, 3, 4, 5, 6}));
    IPathConstruction* path = content->AddPathConstruction();
    path->AddRectPath(0, 0, 100, 50);
    path->SetStartPathPoint(1, 2);
    path->AddLineToPathToPoint(3, 4);
    path->AddCubicBezierCPath({1, 2}, {3, 4}, {5, 6});
    path->AddCubicBezierVPath({7, 8}, {9, 10});
    path->AddCubicBezierYPath({11, 12}, {13, 14});
    path->CloseSubpath();
    path->AddClippingNonzeroWindingNumberRule();
    path->AddClippingEvenOddRule();
    path->SetPathPaintingType(ppCloseFillStrokeEvenOdd);
    content->CloseMarkedSequence(artefact);
    content->CloseMarkedSequence(mark);
    content->DrawExternalObject("Im1");
    content->SetExtGState("GS1");
    content->AddStreamBreak();
    content->AddUndefinedContentItem("/P <</MCID 0>> BDC");
    content->PopGraphicState(state);
    // Marking comes last because it reaches the items that exist by then; one added later would
    // keep its initial words.
    markWords(*content);
    return content;
}

} // namespace

TEST(ContentArchive, EveryItemKindComesBackWithItsOperandsAndWords)
{
    Orv::CPtr<IContent> content = everyKind();
    // State id 0 was pushed and popped while building. This one, id 1, stays open, so the record
    // carries an open id and the next push has to give 2.
    content->PushGraphicState();
    const std::string bytes = store(*content);
    Orv::CPtr<IContent> restored = create<IContent>(ContentClassName);
    restore(*restored, bytes);
    const std::string described = ContentTesting::Describe(*content);
    EXPECT_EQ(ContentTesting::Describe(*restored), described);
    EXPECT_EQ(restored->GetCurrentState(), content->GetCurrentState());
    EXPECT_EQ(store(*restored), bytes);
    EXPECT_FALSE(restored->CheckMatchingEntities());
    EXPECT_EQ(restored->PushGraphicState(), 2);
    EXPECT_EQ(restored->OpenMarkedSequence(steP, 0), 3);
    // Every kind is there: 26 page-level kinds without the inline image, and 24 at text level.
    std::set<int> pageKinds, textKinds;
    // The sets count types, not items: a type met twice adds nothing, so a kind dropped from the
    // sample content lowers the size.
    for (int i = 0; i < restored->Count(); ++i)
    {
        pageKinds.insert(restored->Item(i)->GetContentItemType());
        if (auto* text = dynamic_cast<ITextContent*>(restored->Item(i)))
            for (int j = 0; j < text->Count(); ++j)
                textKinds.insert(text->Item(j)->GetTextContentItemType());
    }
    EXPECT_EQ(pageKinds.size(), 26u);
    EXPECT_EQ(textKinds.size(), 24u);
}

TEST(ContentArchive, RecordsKeepTheRgbFlagTheSCWordsThePathMatrixAndTheStringsTextObject)
{
    // The three parts of 0x808080 are equal, so the colour value says nothing about the RGB flag;
    // the flag has to be in the record itself.
    CColor color(0x808080, true, true);
    CColor colorBack;
    restore(colorBack, store(color));
    EXPECT_TRUE(colorBack.IsRGB());

    CColorSCN scn(Floats({0.5f}), "P1", true);
    static_cast<IContentItem&>(scn).ChangeAttributes(0, 1);
    CColorSCN scnBack;
    restore(scnBack, store(scn));
    EXPECT_EQ(static_cast<IContentItem&>(scnBack).GetAllAttributes(), 1u);

    Orv::CPtr<IPathConstruction> path = create<IPathConstruction>(PathConstructionClassName);
    path->SetMatrix({2, 0, 0, 2, 5, 5});
    Orv::CPtr<IPathConstruction> pathBack = create<IPathConstruction>(PathConstructionClassName);
    restore(*pathBack, store(*path));
    CTransformationMatrix m;
    pathBack->GetMatrix(m);
    EXPECT_EQ(m, (CTransformationMatrix{2, 0, 0, 2, 5, 5}));

    Orv::CPtr<ITextContent> text = create<ITextContent>(TextContentClassName);
    text->AddString();
    Orv::CPtr<ITextContent> textBack = create<ITextContent>(TextContentClassName);
    restore(*textBack, store(*text));
    // A string refers back to its text object. After loading, that reference has to lead to the
    // new object and not to the one that was stored.
    EXPECT_EQ(dynamic_cast<ITextContentString*>(textBack->Item(0))->GetTextContent(), textBack.Get());
}

// Spells the record out byte by byte: a layout change made alike in writing and reading would pass
// a round trip, but fails here.
TEST(ContentArchive, TheCharacterSpacingRecordOfANewContent)
{
    Orv::CPtr<IContent> content = create<IContent>(ContentClassName);
    content->SetCharacterSpacing(2.5f);
    // The name has 23 characters, so the four bytes after 0xFF are 17 00 00 80 in hex, lowest byte
    // first: 0x80000017.
    const std::string name = "Pagewright.ICharSpacing";
    const float spacing = 2.5f;
    // Version 2 and one item, whose class name's length is a small value with the object flag.
    std::string expected = {2, 1, 0, 0, 0, char(0xFF), char(name.size()), 0, 0, char(0x80)};
    expected += name;
    // The Tc record: version 0, the float and two words.
    expected += std::string(1, '\0');
    expected.append(reinterpret_cast<const char*>(&spacing), 4);
    expected += std::string(8, '\0');
    // Next marked id 1, no open ids, next state id 0, no open ids, change counter 2.
    expected += std::string{1, 0, 0, 0};
    expected += std::string(12, '\0');
    // The counter takes eight bytes; a new content stands at 2 after one change.
    expected += std::string{2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(store(*content), expected);
}

TEST(ContentArchive, NewerVersionsAndDamagedRecordsAreRefused)
{
    CCharSpacing tc(1);
    std::string record = store(tc);
    // The record is written as version 0, so 1 is already too new; a whole content is written as
    // version 2, hence the 3 below.
    record[0] = 1;
    ORV_EXPECT_CHECK(restore(tc, record), Orv::ERR_BAD_ARCHIVE_VERSION);

    Orv::CPtr<IContent> content = create<IContent>(ContentClassName);
    record = store(*content);
    record[0] = 3;
    ORV_EXPECT_CHECK(restore(*content, record), Orv::ERR_BAD_ARCHIVE_VERSION);
    // Version 0 has no change counter: the content keeps its own.
    record = store(*content).substr(0, record.size() - 8);
    // With its last eight bytes cut off, the record has the layout of version 0. NotifyChanges
    // brings the content's own counter to 2 before loading, and it has to be 2 still afterwards.
    record[0] = 0;
    content->NotifyChanges();
    restore(*content, record);
    EXPECT_EQ(content->GetCurrentState(), 2);

    CColorSpaceCommand cs("DeviceRGB", true);
    record = store(cs);
    // Index 11 is the flag: one version byte, one length byte and the nine characters of DeviceRGB
    // come first. A value of 2 is neither false nor true.
    record[1 + 1 + 9] = 2;
    ORV_EXPECT_CHECK(restore(cs, record), Orv::ERR_BAD_ARCHIVE);

    // Do records of versions 0 and 1 both read, the first without its reserved flag.
    CDrawExternalObject draw("Im1");
    record = store(draw);
    // The reserved flag sits at index 5, after the version, the length and the three characters of
    // Im1.
    record.erase(1 + 1 + 3, 1);
    record[0] = 0;
    CDrawExternalObject drawBack;
    restore(drawBack, record);
    EXPECT_EQ(drawBack.GetObjectName(), "Im1");

    // Counts larger than the bytes left, negative counts and items of the wrong level.
    CLineDashPatternImpl dash(Floats({1, 2}), 0);
    record = store(dash);
    for (int count : {-1, 1 << 28, 3})
    {
        std::string damaged = record;
        std::memcpy(damaged.data() + 1, &count, 4);
        // For count 3 the record is cut to 13 bytes: version, count and two floats of four bytes,
        // so the third float is missing. The other two counts are tried with the record at full
        // length.
        damaged.resize(count == 3 ? 1 + 4 + 8 : damaged.size());
        ORV_EXPECT_CHECK(restore(dash, damaged), Orv::ERR_BAD_ARCHIVE);
    }
    Orv::CPtr<ITextContent> text = create<ITextContent>(TextContentClassName);
    text->AddString();
    std::string textRecord = store(*text);
    Orv::CPtr<IPathConstruction> path = create<IPathConstruction>(PathConstructionClassName);
    ORV_EXPECT_CHECK(restore(*path, textRecord), Orv::ERR_BAD_ARCHIVE);
}

TEST(ContentArchive, OnlyContentClassesAreCreatedFromARecord)
{
    // A content record whose item names a registered class that is no content item.
    const std::string name = "Pagewright.PdfSavingParams";
    std::string record = {2, 1, 0, 0, 0, char(0xFF), char(name.size()), 0, 0, char(0x80)};
    record += name;
    record += std::string(16, '\0');
    // The name has to be registered, or the refusal could come from an unknown name and would
    // prove nothing about the kind of class.
    ASSERT_TRUE(Orv::IsRegisteredClassName(L"Pagewright.PdfSavingParams"));
    Orv::CPtr<IContent> content = create<IContent>(ContentClassName);
    ORV_EXPECT_CHECK(restore(*content, record), Orv::ERR_BAD_ARCHIVE);
}

namespace
{

TEST(ContentArchive, InlineImagesComeBackWithTheirDictionaryAndData)
{
    TypedTesting::CDocumentImage document("1 0 obj null endobj\n");
    Orv::CPtr<IContent> content = ContentTesting::Parsed("q BI /W 2 /H 1 /CS /G /BPC 8 ID \x01\x02 EI Q");
    auto* image = dynamic_cast<IInlineImageContentItem*>(content->Item(1));
    ASSERT_NE(image, nullptr);
    // Stored before the edit. An untouched image is written with the spacing it was read with,
    // while after SetWidth the dictionary is written anew from its entries.
    const std::string asRead = store(*content);
    image->GetInlineImage(&document.Cache())->SetWidth(1);
    const std::string changed = store(*content);
    // The edited image keeps both data bytes although its width is now 1: changing the dictionary
    // leaves the data alone.
    for (const auto& [bytes, written] :
         {std::pair{asRead, std::string("q BI /W 2 /H 1 /CS /G /BPC 8 ID \x01\x02 EI Q ")},
          std::pair{changed, std::string("q BI /W 1/H 1/CS/G/BPC 8 ID \x01\x02\nEI Q ")}})
    {
        Orv::CPtr<IContent> restored = create<IContent>(ContentClassName);
        restore(*restored, bytes);
        EXPECT_EQ(ContentTesting::Written(*restored), written);
    }
}

} // namespace
