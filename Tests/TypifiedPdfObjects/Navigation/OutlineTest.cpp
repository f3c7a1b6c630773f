/*
 * Drives an outline through scripted edits and compares it after each step with CModel, which
 * keeps plain lists of titles. checkNode descends from the root through the raw link entries and
 * checks them and /Count against the model; the test then asks each item, detached ones included,
 * for its parent. Titles identify items in both worlds, so within a sequence they must be unique,
 * and the step syntax limits them to one letter. The remaining tests cover refused moves and a
 * chain of items that loops.
 */
#include "NavigationTesting.h"

#include "OutlineObjectsImpl.h"
#include "PageObjectImpl.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

using namespace Pagewright;
using namespace NavigationTesting;

namespace
{

// The outline as the test expects it: children per title ("" is the root) and closed items.
struct CModel
{
    // A title stands in one list at most, and in none while it is detached. The order of a list is
    // the order expected along /Next.
    std::map<std::string, std::vector<std::string>> children;
    // A title without an entry is open. The flag stays with the item when it moves or loses its
    // children.
    std::map<std::string, bool> closed;

    // Answers "?" for a detached item, because the empty string already means the root.
    std::string parentOf(const std::string& title) const
    {
        for (const auto& [parent, list] : children)
            for (const std::string& child : list)
                if (child == title)
                    return parent;
        return "?";
    }
    void take(const std::string& title)
    {
        for (auto& [parent, list] : children)
            std::erase(list, title);
    }
    // Counts each child as one, plus what is visible below it unless that child is closed. After
    // "+A/- +B/A +C/A cA" the root has 1 and A has 2. The node's own closed flag is not looked at
    // here; checkNode turns it into the sign, so A must carry -2.
    long long visible(const std::string& node) const
    {
        long long count = 0;
        auto found = children.find(node);
        if (found != children.end())
            for (const std::string& child : found->second)
                count += 1 + (closed.count(child) != 0 && closed.at(child) ? 0 : visible(child));
        return count;
    }
};

// Checks every link and count of the node's list against the model, by the raw dictionaries.
void checkNode(CTwoPages& f, CPdfTypifiedObject& node, const std::string& title, const CModel& model,
               const std::string& context)
{
    // A node without a list counts as one with an empty list.
    const auto found = model.children.find(title);
    const std::vector<std::string> expected =
        found != model.children.end() ? found->second : std::vector<std::string>();
    std::vector<CPdfObject*> objects;
    std::vector<std::string> titles;
    CPdfObjRef* ref = node.GetRef(PdfNames::First);
    CPdfObject* prev = nullptr;
    // Reads at most one item more than expected, so a looping /Next ends and shows up as a wrong
    // list of titles.
    while (ref != nullptr && objects.size() <= expected.size())
    {
        CPdfObject* object = ref->GetObjectW(&f.image.Document());
        ASSERT_NE(object, nullptr) << context;
        CPdfDictionary* dict = object->GetObjectBody()->AsDict();
        const CPdfObjRef* back =
            dict->GetValue(PdfNames::Prev) ? dict->GetValue(PdfNames::Prev)->AsRef() : nullptr;
        // Compares objects by identity. For the first item prev is null, so /Prev must be missing
        // there.
        EXPECT_EQ(back != nullptr ? back->GetObjectW(&f.image.Document()) : nullptr, prev)
            << context << " /Prev";
        const CPdfObjRef* up =
            dict->GetValue(PdfNames::Parent) ? dict->GetValue(PdfNames::Parent)->AsRef() : nullptr;
        EXPECT_EQ(up != nullptr ? up->GetObjectW(&f.image.Document()) : nullptr, node.Object())
            << context << " /Parent";
        objects.push_back(object);
        COutlineItemObjectImpl* item = node.GetTypifiedObject<COutlineItemObjectImpl>(object);
        titles.push_back(text(item->GetUnicodeTitle()));
        // Descends with the title just read, which picks the model's list for the next level.
        checkNode(f, *item, titles.back(), model, context);
        prev = object;
        CPdfValue* next = dict->GetValue(PdfNames::Next);
        ref = next != nullptr ? next->AsRef() : nullptr;
    }
    EXPECT_EQ(titles, expected) << context << " children of '" << title << "'";
    // After the loop prev is the last item seen, or null for an empty list, which must then have
    // no /Last.
    const CPdfObjRef* last = node.GetRef(PdfNames::Last);
    EXPECT_EQ(last != nullptr ? last->GetObjectW(&f.image.Document()) : nullptr, prev) << context << " /Last";
    const long long visible = model.visible(title);
    const bool closed = model.closed.count(title) != 0 && model.closed.at(title);
    // A node without children must have no /Count at all. With children the expected number is at
    // least 1 in size, so a missing entry, left as 0 here, fails too.
    long long count = 0;
    const bool hasCount = node.GetInt(PdfNames::Count, count);
    if (expected.empty())
        EXPECT_FALSE(hasCount) << context << " /Count of '" << title << "'";
    else
        EXPECT_EQ(count, closed ? -visible : visible) << context << " /Count of '" << title << "'";
}

// Steps: "+X/P" adds X as the last child of P (- for the root); "X>P@i" moves X under P at i;
// "^X" detaches X; "cX" closes X, "oX" opens it; "=P<Q" moves Q's children after P's.
const char* const Sequences[] = {
    "+A/- +B/- +C/-",
    "+A/- +B/A +C/A +D/B",
    "+A/- +B/A +C/A cA",
    "+A/- +B/A +C/B cB +D/C oB",
    "+A/- +B/- +C/- ^B",
    "+A/- +B/- +C/- ^A ^C",
    "+A/- +B/- +C/- C>-@0 A>-@9 B>-@1",
    "+A/- +B/A +C/A cA A>-@0 B>-@0",
    "+A/- +B/- +C/B +D/C cC D>A@0 C>A@5",
    "+A/- +B/A +C/B ^B B>-@1 cB +D/B",
    "+A/- +B/A +C/A +D/- +E/D +F/D =A<D",
    "+A/- +B/A +C/A cA +D/C =-<A +E/C",
    "+A/- +B/- +C/B =A<B =A<A =-<-",
    "+A/- +B/A +C/B cB +D/C =A<C =D<B",
};

TEST(Outlines, EditSequencesKeepLinksAndCounts)
{
    for (const char* sequence : Sequences)
    {
        CTwoPages f("", "20 0 obj <</Type/Outlines>> endobj\n");
        COutlineRootObjectImpl& root =
            f.item.GetOrCreateTypifiedObject<COutlineRootObjectImpl>(f.image.Object(20));
        // Keeps the item pointers through the whole sequence, so a detached item can be checked
        // and put back later, as in "^B B>-@1".
        std::map<std::string, COutlineItemObjectImpl*> items;
        CModel model;
        // The cast gives both branches the same reference type. A title not yet added makes at()
        // throw.
        auto parent = [&](const std::string& title) -> IOutlineItemParent&
        { return title == "-" ? static_cast<IOutlineItemParent&>(root) : *items.at(title); };
        std::istringstream steps(sequence);
        for (std::string step; steps >> step;)
        {
            if (step[0] == '+')
            {
                const std::string title = step.substr(1, 1), under = step.substr(3);
                IOutlineItemObject* added = parent(under).AddChild();
                added->SetUnicodeTitle(Orv::CString(title.c_str()).CreateUnicodeString());
                items[title] = dynamic_cast<COutlineItemObjectImpl*>(added);
                model.children[under == "-" ? "" : under].push_back(title);
            }
            else if (step[0] == '^')
            {
                // The model takes the title out of its parent's list but keeps the item's own
                // list, so the children are expected to travel with it.
                items.at(step.substr(1))->Detach();
                model.take(step.substr(1));
            }
            else if (step[0] == 'c' || step[0] == 'o')
            {
                items.at(step.substr(1))->SetOpen(step[0] == 'o');
                model.closed[step.substr(1)] = step[0] == 'c';
            }
            else if (step[0] == '=')
            {
                const std::string into = step.substr(1, 1), from = step.substr(3, 1);
                parent(into).MergeWithOtherParent(&parent(from));
                // Merging a parent with itself must change nothing. Without this test list and
                // moved would be the same vector, and clear() would empty it.
                if (into != from)
                {
                    auto& list = model.children[into == "-" ? "" : into];
                    auto& moved = model.children[from == "-" ? "" : from];
                    list.insert(list.end(), moved.begin(), moved.end());
                    moved.clear();
                }
            }
            else if (step.find('>') != std::string::npos)
            {
                const std::string title = step.substr(0, 1), under = step.substr(2, 1);
                const int at = std::stoi(step.substr(step.find('@') + 1));
                parent(under).InsertAtPos(items.at(title), at);
                // The title is taken out before the position is applied, so the index counts the
                // remaining children, and one past the end means last. With C, A, B in the root,
                // "A>-@9" leaves C, B and puts A at 2.
                model.take(title);
                auto& list = model.children[under == "-" ? "" : under];
                list.insert(list.begin() + std::min<size_t>(size_t(at), list.size()), title);
            }
            checkNode(f, root, "", model, std::string(sequence) + " after " + step);
            // checkNode does not reach detached items from the root, so their missing parent is
            // checked here.
            for (const auto& [title, item] : items)
            {
                const std::string up = model.parentOf(title);
                IOutlineItemParent* found = item->GetParent();
                if (up == "?")
                    EXPECT_EQ(found, nullptr) << title;
                else
                    EXPECT_EQ(found, &parent(up.empty() ? "-" : up)) << sequence << " parent of " << title;
            }
        }
        // Counts direct children alone, unlike /Count, which includes visible descendants.
        EXPECT_EQ(root.CalcCount(), int(model.children[""].size()));
    }
}

TEST(Outlines, MovesUnderItselfAreRefused)
{
    CTwoPages f("", "20 0 obj <</Type/Outlines>> endobj\n");
    auto& root = f.item.GetOrCreateTypifiedObject<COutlineRootObjectImpl>(f.image.Object(20));
    IOutlineItemObject* a = root.AddChild();
    IOutlineItemObject* b = a->AddChild();
    // b is the child of a, so the first move would close a circle; a under itself and a null item
    // are refused as well.
    ORV_EXPECT_INTERNAL_ERROR(b->InsertAtPos(a, 0));
    ORV_EXPECT_INTERNAL_ERROR(a->InsertAtPos(a, 0));
    ORV_EXPECT_INTERNAL_ERROR(root.InsertAtPos(nullptr, 0));
    // Merging the root's children, a among them, under b or a would put a under itself.
    ORV_EXPECT_INTERNAL_ERROR(b->MergeWithOtherParent(&root));
    ORV_EXPECT_INTERNAL_ERROR(a->MergeWithOtherParent(&root));
    ORV_EXPECT_INTERNAL_ERROR(root.MergeWithOtherParent(nullptr));
    CTwoPages other("", "20 0 obj <</Type/Outlines>> endobj\n");
    auto& foreign = other.item.GetOrCreateTypifiedObject<COutlineRootObjectImpl>(other.image.Object(20));
    // Gives the other document's root something to lose. The count below shows that the refused
    // merge left it there.
    foreign.AddChild();
    ORV_EXPECT_INTERNAL_ERROR(root.MergeWithOtherParent(&foreign));
    EXPECT_EQ(foreign.CalcCount(), 1);
    // The refusals must leave the outline as built: a under the root and b under a, two visible
    // items in all.
    EXPECT_EQ(root.GetFirst(), a);
    EXPECT_EQ(a->GetFirst(), b);
    EXPECT_EQ(root.GetCount(), 2);
}

TEST(Outlines, LoopingChainsEndAndReadsGuard)
{
    CTwoPages f("",
                "20 0 obj <</Type/Outlines/First 21 0 R/Last 22 0 R/Count 7>> endobj\n"
                "21 0 obj <</Title(a)/Parent 20 0 R/Next 22 0 R/Dest(Chapter1)>> endobj\n"
                "22 0 obj <</Title<FEFF00E9>/Parent 20 0 R/Next 21 0 R/Dest[3 0 R/XYZ null 5 0]>> endobj\n");
    auto& root = f.item.GetOrCreateTypifiedObject<COutlineRootObjectImpl>(f.image.Object(20));
    // The two items name each other as /Next. The walk ends after both were seen once, while
    // GetCount answers the stored 7 without counting.
    EXPECT_EQ(root.CalcCount(), 2);
    EXPECT_EQ(root.GetCount(), 7);
    IOutlineItemObject* a = root.GetFirst();
    IOutlineItemObject* b = root.GetLast();
    // A string in /Dest is a named destination: it has a name but no page view, so the type stays
    // unknown. The array in the second item gives the reverse.
    EXPECT_EQ(text(a->GetDestName()), "Chapter1");
    EXPECT_EQ(a->GetDestination()->GetDestinationType(), DestinationNamed);
    EXPECT_EQ(a->GetDest().type, PageDestUnknown);
    // The title's bytes start with the UTF-16 byte order mark, so they are read as UTF-16 and not
    // byte by byte.
    EXPECT_EQ(b->GetUnicodeTitle(), Orv::CUnicodeString(L"\u00e9"));
    EXPECT_EQ(text(b->GetDestName()), "");
    EXPECT_EQ(b->GetDestPage(), f.item.GetTypifiedObject<CPageObjectImpl>(f.image.Object(3)));
    EXPECT_EQ(b->GetDest().nullFields, unsigned(PageDestLeft)); // zoom 0 is a number, written as null
    // Keeps the view but writes null in place of the page.
    b->SetInvalidDest(b->GetDest());
    EXPECT_EQ(f.Body(22).substr(f.Body(22).find("/Dest")), "/Dest [null /XYZ null 5 null]>>");
    // An edit repairs the loop: the list is what the walk saw, each once.
    root.AddChild()->SetUnicodeTitle(L"c");
    // The two items seen by the walk and the new one make 3. The stale 7 is replaced, and the last
    // item no longer leads back into the list.
    EXPECT_EQ(root.CalcCount(), 3);
    EXPECT_EQ(root.GetCount(), 3);
    EXPECT_EQ(root.GetLast()->GetNext(), nullptr);
}

} // namespace
