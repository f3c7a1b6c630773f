/*
 * Tests the containers: the page content, text objects and paths, all made through the class
 * registry. The main rules checked are how ids are handed out and must be closed, which operations
 * raise the change counter, when items are shared, and that bad indices raise an internal error.
 * One long test runs random edits on a content and on a plain list side by side and compares them
 * after every step.
 */
#include "ContentDescription.h"
#include "ContentItems.h"
#include "IContent.h"
#include "StructureTypes.h"

#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Pagewright;

namespace
{

Orv::CPtr<IContent> newContent()
{
    return Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
}

Orv::CPtr<ITextContent> newText()
{
    return Orv::DynamicPtrCast<ITextContent>(Orv::DoCreateObject(TextContentClassName));
}

// Fonts appear by name and other items by kind number, so the order of font changes around strings
// can be read off, as in "TfF2 k13 TfF1 ". Font sizes are not shown.
std::string kinds(const ITextContent& text)
{
    std::string out;
    for (int i = 0; i < text.Count(); ++i)
    {
        const ITextContentItem* item = text.Item(i);
        if (auto* font = dynamic_cast<const IFont*>(item))
            out += "Tf" + std::string(font->GetFontObjectName().c_str()) + " ";
        else
            out += "k" + std::to_string(item->GetTextContentItemType()) + " ";
    }
    return out;
}

} // namespace

TEST(ContentModel, NewContentAndThePairingOfIds)
{
    Orv::CPtr<IContent> content = newContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Count(), 0);
    // The change counter of a new content starts at 1, not 0, and the random edit test below
    // starts its own count there too.
    EXPECT_EQ(content->GetCurrentState(), 1);
    EXPECT_EQ(content->GetMaxZOrder(), -1);
    EXPECT_TRUE(content->CheckMatchingEntities());
    EXPECT_FALSE(content->GetIsISolatedContent());

    // Graphics states are numbered from 0 and marked sequences from 1, each with its own counter.
    EXPECT_EQ(content->PushGraphicState(), 0);
    EXPECT_EQ(content->PushGraphicState(), 1);
    EXPECT_EQ(content->OpenMarkedSequence(steP, 3), 1);
    EXPECT_FALSE(content->CheckMatchingEntities());
    // State 1 is still open inside state 0, so only the innermost may be closed. The marked
    // sequence opened later does not block the pops, because the two kinds are paired
    // independently.
    ORV_EXPECT_INTERNAL_ERROR(content->PopGraphicState(0));
    content->PopGraphicState(1);
    content->PopGraphicState(0);
    ORV_EXPECT_INTERNAL_ERROR(content->CloseMarkedSequence(2));
    content->CloseMarkedSequence(1);
    EXPECT_TRUE(content->CheckMatchingEntities());
    ORV_EXPECT_INTERNAL_ERROR(content->Item(content->Count()));
    ORV_EXPECT_INTERNAL_ERROR(content->Item(-1));

    // Ids go on at 2 although 1 has been closed: closing does not free a number.
    EXPECT_EQ(content->OpenMarkedArtefact(ArtefactLayout, ArtefactSubtypeFooter), 2);
    EXPECT_EQ(content->OpenMarkedArtefact(ArtefactPagination, ArtefactSubtypeFooter), 3);
    auto* layout = dynamic_cast<IOpenMarkedArtefact*>(content->Item(content->Count() - 2));
    auto* pagination = dynamic_cast<IOpenMarkedArtefact*>(content->Item(content->Count() - 1));
    // The footer subtype is kept for the pagination artefact, while the layout artefact reads back
    // as header whatever was passed in.
    EXPECT_EQ(layout->GetSubtype(), ArtefactSubtypeHeader);
    EXPECT_EQ(pagination->GetSubtype(), ArtefactSubtypeFooter);
}

TEST(ContentModel, EmptyClosesOpenIdsSoTheContentCanBeWrittenAgain)
{
    Orv::CPtr<IContent> content = newContent();
    content->PushGraphicState();
    content->OpenMarkedSequence(steSpan, 0);
    // Emptying with ids still open must drop them and restart both numberings, so the next state
    // is 0 and the next mark 1 again.
    content->Empty();
    EXPECT_EQ(content->Count(), 0);
    EXPECT_TRUE(content->CheckMatchingEntities());
    EXPECT_EQ(content->PushGraphicState(), 0);
    EXPECT_EQ(content->OpenMarkedSequence(steSpan, 0), 1);
}

TEST(ContentModel, IsolationWrapsInOneMatchingPairWithoutCounting)
{
    Orv::CPtr<IContent> content = newContent();
    content->SetLineWidth(1);
    const long long state = content->GetCurrentState();
    content->SetIsISolatedContent(true);
    // The line width gains one opening and one closing item, which makes three. Taking the
    // isolation off removes both, and the change counter stays where it was throughout.
    EXPECT_EQ(content->Count(), 3);
    EXPECT_TRUE(content->GetIsISolatedContent());
    content->SetIsISolatedContent(false);
    EXPECT_EQ(content->Count(), 1);
    EXPECT_EQ(content->GetCurrentState(), state);

    // q x Q q y Q: the first q is closed before the end, so wrapping it again is needed.
    Orv::CPtr<IContent> pairs = newContent();
    for (int i = 0; i < 2; ++i)
    {
        const int id = pairs->PushGraphicState();
        pairs->SetLineWidth(float(i));
        pairs->PopGraphicState(id);
    }
    EXPECT_FALSE(pairs->GetIsISolatedContent());
    pairs->SetIsISolatedContent(true);
    // Two groups of three items make six, and the new outer pair brings that to eight.
    EXPECT_EQ(pairs->Count(), 8);
    EXPECT_TRUE(pairs->GetIsISolatedContent());
}

TEST(ContentModel, AddedContentsShareTheirItems)
{
    Orv::CPtr<IContent> other = newContent();
    other->SetLineWidth(2);
    Orv::CPtr<IContent> content = newContent();
    content->AddContent(other);
    content->AddContent(other);
    // Inserting a content into itself must work from the list as it was before the call: two items
    // become four. The entries are the same objects, not copies, so Find reports the first
    // position, 0.
    content->InsertContent(content, 1);
    ASSERT_EQ(content->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(content->Item(i), other->Item(0));
    EXPECT_EQ(content->Find(other->Item(0)), 0);
    // A refused call must leave the list as it was, which the count after it confirms.
    ORV_EXPECT_INTERNAL_ERROR(content->AddContent(nullptr));
    ORV_EXPECT_INTERNAL_ERROR(content->InsertContent(other, 9));
    EXPECT_EQ(content->Count(), 4);
}

TEST(ContentModel, RandomEditsAgreeWithAPlainListAndCountTheirChanges)
{
    // The fixed seed makes every run repeat the same edits, so a failing step can be reproduced.
    // An added or removed draw changes all the steps after it.
    std::mt19937 random(27);
    Orv::CPtr<IContent> content = newContent();
    // These raw pointers own nothing: the content keeps the items alive, and here they are
    // compared but not dereferenced.
    std::vector<const IContentItem*> model;
    std::vector<int> states, marks;
    int nextState = 0, nextMark = 1;
    long long changes = 1;
    for (int step = 0; step < 4000; ++step)
    {
        SCOPED_TRACE(step);
        const int size = int(model.size());
        // The extra check avoids a modulo by zero on an empty list. The index is then 0 but not
        // valid, so the cases that use it test the size first.
        const int index = size == 0 ? 0 : int(random() % unsigned(size));
        switch (random() % 9)
        {
        case 0:
            content->SetLineWidth(float(step));
            ++changes;
            // The size was read before the edit, so it is the index of the item just appended.
            model.push_back(content->Item(size));
            break;
        case 1:
            states.push_back(nextState++);
            EXPECT_EQ(content->PushGraphicState(), states.back());
            ++changes;
            model.push_back(content->Item(size));
            break;
        case 2:
            marks.push_back(nextMark++);
            EXPECT_EQ(content->OpenMarkedSequence(steP, step), marks.back());
            ++changes;
            model.push_back(content->Item(size));
            break;
        case 3:
            if (!states.empty())
            {
                content->PopGraphicState(states.back());
                states.pop_back();
                ++changes;
                model.push_back(content->Item(size));
            }
            else
            {
                // A refused pop still counts, as every counted operation does before its checks.
                ORV_EXPECT_INTERNAL_ERROR(content->PopGraphicState(0));
                ++changes;
            }
            break;
        case 4:
        {
            Orv::CPtr<IContentItem> item(new CCharSpacing(float(step)));
            // Insertion accepts the position after the last item, hence size + 1 choices. Neither
            // this nor a replacement raises the change counter, unlike removal.
            const int at = size == 0 ? 0 : int(random() % unsigned(size + 1));
            content->InsertContentItem(item, at);
            model.insert(model.begin() + at, item.Get());
            break;
        }
        case 5:
            if (size > 0)
            {
                Orv::CPtr<IContentItem> item(new CTextRise(float(step)));
                content->ReplaceContentItem(index, item);
                model[size_t(index)] = item.Get();
            }
            break;
        case 6:
            if (size > 0)
            {
                // This may take out an item that opened a state or a mark, yet the lists of open
                // ids stay untouched. Matching follows the ids handed out and closed, not the
                // items left in the list.
                content->RemoveContentItem(index);
                ++changes;
                model.erase(model.begin() + index);
            }
            break;
        case 7:
            // With nine cases this comes up about once in 180 steps, or some 22 times in 4000, so
            // the list has time to grow in between. Emptying adds to the change counter and does
            // not reset it.
            if (random() % 20 == 0)
            {
                content->Empty();
                ++changes;
                model.clear();
                states.clear();
                marks.clear();
                nextState = 0;
                nextMark = 1;
            }
            break;
        case 8:
            if (!marks.empty())
            {
                content->CloseMarkedSequence(marks.back());
                marks.pop_back();
                ++changes;
                model.push_back(content->Item(size));
            }
            break;
        }
        ASSERT_EQ(content->Count(), int(model.size()));
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(content->Item(int(i)), model[i]);
        ASSERT_EQ(content->GetCurrentState(), changes);
        ASSERT_EQ(content->CheckMatchingEntities(), states.empty() && marks.empty());
    }
}

TEST(TextObjects, FontsOfOneStringAndMarkedIds)
{
    Orv::CPtr<ITextContent> text = newText();
    EXPECT_EQ(text->GetContentItemType(), ctTextContent);
    // A text object numbers its marks downwards from -1, whereas a page content counts up from 1,
    // so the two ranges cannot overlap. The innermost rule holds here too: -1 is refused while -2
    // is open.
    EXPECT_EQ(text->OpenMarkedSequence(steP, 0), -1);
    EXPECT_EQ(text->OpenMarkedArtefact(ArtefactPage), -2);
    EXPECT_FALSE(text->CheckMatchingEntities());
    ORV_EXPECT_INTERNAL_ERROR(text->CloseMarkedSequence(-1));
    text->CloseMarkedSequence(-2);
    text->CloseMarkedSequence(-1);
    EXPECT_TRUE(text->CheckMatchingEntities());

    Orv::CPtr<ITextContent> one = newText();
    one->SetFont("F1", 10);
    ITextContentString* a = one->AddString();
    EXPECT_EQ(a->GetTextContent(), one.Get());
    // The argument is the string's position in the list, and the result is the position of a font
    // that serves that string alone.
    EXPECT_EQ(one->FindUniqueFontPos(1), 0);
    // As no other string uses F1, its item gives way to F2, and F1 is set again after the string
    // for whatever follows.
    one->SetFontForString(a, "F1", 10, "F2", 12);
    EXPECT_EQ(kinds(*one), "TfF2 k13 TfF1 ");

    Orv::CPtr<ITextContent> two = newText();
    two->SetFont("F1", 10);
    two->AddString();
    ITextContentString* b = two->AddString();
    // Both strings rely on the font at 0, so there is no unique one. F3 must therefore be inserted
    // before the second string, leaving the first with F1.
    EXPECT_EQ(two->FindUniqueFontPos(2), -1);
    two->SetFontForString(b, "F1", 10, "F3", 12);
    EXPECT_EQ(kinds(*two), "TfF1 k13 TfF3 k13 TfF1 ");

    // The three items of the first text go in after the leading F1, turning five items into eight.
    two->InsertContent(one, 1);
    EXPECT_EQ(kinds(*two), "TfF1 TfF2 k13 TfF1 k13 TfF3 k13 TfF1 ");
    ORV_EXPECT_INTERNAL_ERROR(two->InsertFont("F", 1, 99));
    ORV_EXPECT_INTERNAL_ERROR(two->Item(99));
    ORV_EXPECT_INTERNAL_ERROR(two->ReplaceItem(0, nullptr));
    text->ChangeMatrix(5, -12, true);
    auto* td = dynamic_cast<IChangeTextMatrix*>(text->Item(text->Count() - 1));
    ASSERT_NE(td, nullptr);
    EXPECT_TRUE(td->ShouldSetLeadingToDy());
}

TEST(PathObjects, DefaultsItemsAndCheckedIndices)
{
    auto path = Orv::DynamicPtrCast<IPathConstruction>(Orv::DoCreateObject(PathConstructionClassName));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetPathPaintingType(), ppFill);
    // The matrix is filled with threes so that a getter that writes nothing would fail the
    // comparison.
    CTransformationMatrix m{3, 3, 3, 3, 3, 3};
    path->GetMatrix(m);
    EXPECT_EQ(m, CTransformationMatrix{});
    path->AddRectPath(10, 20, 30, 40);
    path->AddCubicBezierVPath({1, 2}, {3, 4});
    path->CloseSubpath();
    EXPECT_EQ(ContentTesting::DescribePathItem(*path->Item(0)), "path0(10 20 30 40) w0\n");
    EXPECT_EQ(ContentTesting::DescribePathItem(*path->Item(1)), "path4(1,2 3,4 ) w0\n");
    EXPECT_EQ(path->Item(2)->GetPathConstructionType(), pctClose);
    // Three items were added, so index 3 is the first one past the end.
    ORV_EXPECT_INTERNAL_ERROR(path->Item(3));
}
