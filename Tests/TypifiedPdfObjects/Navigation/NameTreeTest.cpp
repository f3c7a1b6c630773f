/*
 * Edits, searches and walks name trees parsed from small in-memory documents. In the edit test a
 * std::map receives the same steps as the tree; CTreeCheck then reads the raw dictionaries,
 * bypassing the node class under test, and the lookups of that class are compared with the same
 * map. The other tests read nodes by position, meet cycles and damaged kids, visit pairs in order
 * and reach the trees through a names dictionary. Each test builds its own CTwoPages documents, so
 * no state passes from one test to another.
 */
#include "NavigationTesting.h"

#include "NamesObjectImpl.h"
#include "PdfErrors.h"
#include "PdfNameTreeNode.h"

#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace Pagewright;
using namespace NavigationTesting;

namespace
{

// Walks the tree by its raw values and checks what a reader of the file relies on: no node with both
// /Kids and /Names, keys strictly ascending in tree order, /Limits of every node below the root equal
// to its least and greatest key, none on the root. Answers the pairs in tree order as "key=value ...".
class CTreeCheck
{
public:
    // Keeps a reference, so the image must outlive the checker.
    CTreeCheck(TypedTesting::CDocumentImage& image) : m_image(image) {}

    // May be called after each edit, since it starts from cleared state. Broken rules show as
    // failed expectations, not in the result; for the fourth tree, unedited, the answer is "b=20
    // d=40 f=60 h=80".
    std::string Pairs(CPdfDictionary* root)
    {
        m_pairs.clear();
        m_last.clear();
        std::string least, greatest;
        walk(root, true, least, greatest, 0);
        return m_pairs;
    }

private:
    // Follows a reference first, so a key or limit may be an indirect string. A value that is no
    // string fails the test but still gives "?", which lets the walk go on.
    std::string str(const CPdfValue* value)
    {
        const CPdfValue* resolved =
            value != nullptr ? const_cast<CPdfValue*>(value)->ResolveValue(&m_image.Document()) : nullptr;
        EXPECT_TRUE(resolved != nullptr && resolved->GetValueType() == pdfString);
        if (resolved == nullptr || resolved->GetValueType() != pdfString)
            return "?";
        const auto& bytes = resolved->AsString()->GetBytes();
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
    }

    // Hands the least and greatest key of the subtree back through its parameters, because the
    // ASSERT macros need a function that returns void. m_last is shared by the whole walk, so
    // order is also checked across leaves: in the fourth tree "f" of the second leaf is compared
    // with "d" of the first.
    void walk(CPdfDictionary* node, bool root, std::string& least, std::string& greatest, int depth)
    {
        // The root has depth 0, so ten levels pass. A failure ends this call alone, and the
        // callers above it go on with their next kid.
        ASSERT_LT(depth, 10) << "cycle";
        CPdfValue* kids = node->GetValue(PdfNames::Kids);
        CPdfValue* names = node->GetValue(PdfNames::Names);
        EXPECT_FALSE(kids != nullptr && names != nullptr) << "node with /Kids and /Names";
        least.clear();
        greatest.clear();
        if (kids != nullptr)
        {
            CPdfArray* array = kids->AsArray(&m_image.Document());
            ASSERT_NE(array, nullptr);
            // An empty array is accepted on the root alone, as in the second tree.
            EXPECT_TRUE(root || array->GetSize() > 0) << "empty intermediate node";
            for (int i = 0; i < array->GetSize(); ++i)
            {
                std::string kidLeast, kidGreatest;
                walk(array->GetItem(i)->AsDict(&m_image.Document()), false, kidLeast, kidGreatest, depth + 1);
                // The first kid gives the least key and the last one overwrites the greatest. In
                // the fifth tree the direct node takes "f" from object 12 and "p" from object 13,
                // which its /Limits must repeat.
                if (i == 0)
                    least = kidLeast;
                greatest = kidGreatest;
            }
        }
        if (names != nullptr)
        {
            CPdfArray* array = names->AsArray(&m_image.Document());
            ASSERT_NE(array, nullptr);
            EXPECT_EQ(array->GetSize() % 2, 0);
            EXPECT_TRUE(root || array->GetSize() > 0) << "empty leaf";
            for (int i = 0; i + 1 < array->GetSize(); i += 2)
            {
                const std::string key = str(array->GetItem(i));
                // An empty m_pairs means that no key has come yet. The comparison is strict, so a
                // duplicate key fails; it goes byte by byte, which puts "a" before "ab" before
                // "abc".
                EXPECT_TRUE(m_pairs.empty() || key > m_last) << key << " after " << m_last;
                m_last = key;
                if (i == 0)
                    least = key;
                greatest = key;
                m_pairs += (m_pairs.empty() ? "" : " ") + key + "=" + m_image.Describe(array->GetItem(i + 1));
            }
        }
        // Read after the kids and pairs, when least and greatest are known.
        CPdfValue* limits = node->GetValue(PdfNames::Limits);
        if (root)
            EXPECT_EQ(limits, nullptr) << "limits on the root";
        else
        {
            CPdfArray* array = limits != nullptr ? limits->AsArray(&m_image.Document()) : nullptr;
            ASSERT_TRUE(array != nullptr && array->GetSize() == 2) << "limits missing";
            EXPECT_EQ(str(array->GetItem(0)), least);
            EXPECT_EQ(str(array->GetItem(1)), greatest);
        }
    }

    TypedTesting::CDocumentImage& m_image;
    std::string m_pairs;
    std::string m_last;
};

// Trees as object 10 and its nodes.
const char* const Trees[] = {
    "10 0 obj <<>> endobj\n",
    "10 0 obj <</Kids[]>> endobj\n",
    "10 0 obj <</Names[(c) 30 (m) 130]>> endobj\n",
    "10 0 obj <</Kids[11 0 R 12 0 R]>> endobj\n"
    "11 0 obj <</Limits[(b)(d)]/Names[(b) 20 (d) 40]>> endobj\n"
    "12 0 obj <</Limits[(f)(h)]/Names[(f) 60 (h) 80]>> endobj\n",
    "10 0 obj <</Kids[11 0 R <</Limits[(f)(p)]/Kids[12 0 R 13 0 R]>>]>> endobj\n"
    "11 0 obj <</Limits[(b)(d)]/Names[(b) 20 (d) 40]>> endobj\n"
    "12 0 obj <</Limits[(f)(h)]/Names[(f) 60 (h) 80]>> endobj\n"
    "13 0 obj <</Limits[(n)(p)]/Names[(n) 140 (p) 160]>> endobj\n",
};

// Edit sequences: +k puts k (its value the key's letter code), -k removes k, ! removes everything.
const char* const Edits[] = {
    "+e",
    "+a +z +e",
    "+e +e +a -e -a",
    "-b -d",
    "-b -d -f -h +q",
    "-f -h -n -p +c",
    "+c +g +o +x -b -p",
    "-x +b -b -b",
    "! +k",
    "+ab +a +abc -a",
};

// The model: what the tree maps after the same edits.
std::map<std::string, std::string> pairsOf(const std::string& tree)
{
    // The blank after the closing parenthesis tells a key in /Names from one in /Limits: "(b) 20"
    // matches, "[(b)(d)]" does not. The value runs to the next blank or bracket, so "(m) 130]"
    // gives m=130. A new key in Trees must also join the list below, or the model lacks it.
    std::map<std::string, std::string> model;
    for (const char* key : {"b", "c", "d", "f", "h", "m", "n", "p"})
    {
        const std::string pattern = std::string("(") + key + ") ";
        const size_t at = tree.find(pattern);
        if (at != std::string::npos)
            model[key] = tree.substr(at + pattern.size(),
                                     tree.find_first_of(" ]", at + pattern.size()) - at - pattern.size());
    }
    return model;
}

TEST(NameTrees, EditSequencesKeepTheTreeValid)
{
    // Five trees by ten sequences make fifty runs, each on a fresh document because the edits
    // change it.
    for (const char* tree : Trees)
        for (const char* edits : Edits)
        {
            CTwoPages f("", tree);
            CPdfDictionary* root = f.image.Object(10)->GetObjectBody()->AsDict();
            // Wraps the same dictionary that the checker reads, so the edits must keep this root
            // in place.
            CPdfNameTreeNode& node = f.item.GetTypifiedDict<CPdfNameTreeNode>(root, false);
            std::map<std::string, std::string> model = pairsOf(tree);
            CTreeCheck check(f.image);
            std::istringstream steps(edits);
            for (std::string step; steps >> step;)
            {
                const std::string key = step.substr(1);
                const Orv::CUnicodeString wide(Orv::CString(key.c_str()).CreateUnicodeString());
                // Each branch applies the step to the tree and to the model. The erase inside the
                // Remove expectation is the model's half of the step, and its count says whether
                // the key was there: in "-b -b" the second removal must answer false.
                if (step == "!")
                {
                    node.RemoveAll();
                    model.clear();
                }
                else if (step[0] == '+')
                {
                    // The value is the code of the first letter, so "+ab" and "+abc" both store
                    // 97. Putting "b" over a pair read from the file replaces 20 with 98.
                    node.Put(wide, f.item.GetValueCreator()->CreateInt(key[0]));
                    model[key] = std::to_string(int(key[0]));
                }
                else
                    EXPECT_EQ(node.Remove(wide), model.erase(key) == 1) << tree << edits << step;
                std::string expected;
                // The map iterates in the byte order that the checker demands of the tree, so the
                // two texts can be compared directly.
                for (const auto& [k, v] : model)
                    expected += (expected.empty() ? "" : " ") + k + "=" + v;
                EXPECT_EQ(check.Pairs(root), expected) << tree << " after " << step << " of " << edits;
                for (const auto& [k, v] : model)
                {
                    const CPdfValue* found = node.Find(Orv::CString(k.c_str()).CreateUnicodeString());
                    EXPECT_EQ(found != nullptr ? f.image.Describe(found) : "<none>", v) << k;
                }
                // Sorts after each key used in the trees and edits, so this is a miss past the
                // end.
                EXPECT_TRUE(node.Find(L"zz") == nullptr);
            }
        }
}

TEST(NameTrees, ReadsNodesByPosition)
{
    CTwoPages f(
        "", "10 0 obj <</Kids[11 0 R]/Limits[(a)]>> endobj\n"
            "11 0 obj <</Limits[(a) 12 0 R]/Names[(a)[3 0 R/Fit] (b) 14 0 R 7 (c) (d) <</D[4 0 R/FitH 5]>> "
            "(e)]>> endobj\n"
            "12 0 obj (m) endobj\n14 0 obj <</D[3 0 R/XYZ null null null]>> endobj\n");
    auto& root =
        f.item.GetTypifiedDict<CPdfNameTreeNode>(f.image.Object(10)->GetObjectBody()->AsDict(), false);
    // The root holds kids and no pairs, and its /Limits has one entry: the least key reads as "a"
    // and the absent greatest as an empty string.
    EXPECT_EQ(root.GetKidsCount(), 1);
    EXPECT_EQ(root.GetNamesCount(), 0);
    EXPECT_EQ(text(root.GetLeastKey()), "a");
    EXPECT_EQ(text(root.GetGreatestKey()), "");
    IPdfNameTreeNode* leaf = root.GetKid(0);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(root.GetKid(0), leaf); // the cached wrapper
    // Comes from /Limits through the reference to object 12, not from the pairs, whose last key is
    // "d".
    EXPECT_EQ(text(leaf->GetGreatestKey()), "m");
    EXPECT_EQ(leaf->GetNamesCount(), 4); // the ninth entry is no pair
    EXPECT_EQ(text(leaf->GetKey(0)), "a");
    EXPECT_EQ(text(leaf->GetKey(2)), ""); // 7 is no key
    EXPECT_EQ(leaf->GetDestination(0)->GetDestinationType(), DestinationThisDocument);
    EXPECT_EQ(leaf->GetDestination(1)->GetPageDestination().nullFields,
              unsigned(PageDestLeft | PageDestTop | PageDestZoom)); // through a reference
    EXPECT_TRUE(leaf->GetDestination(2) == nullptr);                // a string
    EXPECT_EQ(leaf->GetDestination(3)->GetPageDestination().top, 5);
}

TEST(NameTrees, CyclesAndDamageAreNotFollowed)
{
    CTwoPages f("", "10 0 obj <</Kids[11 0 R]>> endobj\n11 0 obj <</Limits[(a)(z)]/Kids[10 0 R]>> endobj\n"
                    "20 0 obj <</Kids[(x)]>> endobj\n");
    auto& cyclic =
        f.item.GetTypifiedDict<CPdfNameTreeNode>(f.image.Object(10)->GetObjectBody()->AsDict(), false);
    // Objects 10 and 11 are each other's kid. A lookup or removal in the loop answers as for an
    // absent key, while Put reports an invalid file.
    EXPECT_TRUE(cyclic.Find(L"k") == nullptr);
    EXPECT_FALSE(cyclic.Remove(L"k"));
    ORV_EXPECT_CHECK(cyclic.Put(L"k", f.item.GetValueCreator()->CreateNull()), ERR_PAGEWRIGHT_INVALID_FILE);
    auto& damaged =
        f.item.GetTypifiedDict<CPdfNameTreeNode>(f.image.Object(20)->GetObjectBody()->AsDict(), false);
    EXPECT_EQ(damaged.GetKid(0), nullptr);
    EXPECT_TRUE(damaged.Find(L"x") == nullptr);
    // Kids that are no array are not dropped by an edit.
    CTwoPages g("", "10 0 obj <</Kids 11 0 R>> endobj\n11 0 obj <</Names[(a) 1]>> endobj\n");
    auto& single =
        g.item.GetTypifiedDict<CPdfNameTreeNode>(g.image.Object(10)->GetObjectBody()->AsDict(), false);
    // /Kids leads to a dictionary instead of an array and is counted as one kid. Put refuses to
    // edit it and leaves the entry as it was.
    EXPECT_EQ(single.GetKidsCount(), 1);
    ORV_EXPECT_CHECK(single.Put(L"b", g.item.GetValueCreator()->CreateNull()), ERR_PAGEWRIGHT_INVALID_FILE);
    EXPECT_EQ(g.Body(10), "<</Kids 11,0R>>");
}

// Every pair once, in tree order, whatever the tree's damage: a node with both kids and pairs gives its
// pairs first; a kid that names an ancestor or a node met before, or that leads to no dictionary, is passed
// over; a key that is no string comes as none.
TEST(NameTrees, EveryPairIsVisitedOnceInTreeOrder)
{
    // In the last row object 11 gives a=1 before its kids; its kid 10 is an ancestor and is passed
    // over. Object 12 then skips the string, the missing object 99 and its ancestor 11, and object
    // 13 gives three pairs from the array in object 14. The root's own second kid, 12, has been
    // met by then and adds nothing.
    const struct
    {
        const char* tree;
        const char* pairs;
    } rows[] = {
        {"10 0 obj <<>> endobj\n", ""},
        {"10 0 obj <</Names[(c) 30 (m) 130 (z)]>> endobj\n", "c=30 m=130"},
        {Trees[4], "b=20 d=40 f=60 h=80 n=140 p=160"},
        {"10 0 obj <</Kids[11 0 R 12 0 R]>> endobj\n"
         "11 0 obj <</Names[(a) 1]/Kids[10 0 R 12 0 R]>> endobj\n"
         "12 0 obj <</Kids[(x) 13 0 R 99 0 R 11 0 R]>> endobj\n"
         "13 0 obj <</Names 14 0 R>> endobj\n"
         "14 0 obj [15 0 R 2 7 3 (c) 16 0 R] endobj\n15 0 obj (b) endobj\n16 0 obj (value) endobj\n",
         "a=1 b=2 ?=3 c=16,0R"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tree);
        CTwoPages f("", row.tree);
        const auto& root =
            f.item.GetTypifiedDict<CPdfNameTreeNode>(f.image.Object(10)->GetObjectBody()->AsDict(), false);
        std::string pairs;
        root.ForEachPair(
            [&](const CPdfString* key, CPdfValue* value)
            {
                // The key arrives resolved, as "b" from object 15 shows, but the value arrives as
                // stored: 16,0R stays a reference.
                const std::string bytes =
                    key != nullptr ? std::string(reinterpret_cast<const char*>(key->GetBytes().GetData()),
                                                 size_t(key->GetBytes().GetSize()))
                                   : "?";
                pairs += (pairs.empty() ? "" : " ") + bytes + "=" + f.image.Describe(value);
            });
        EXPECT_EQ(pairs, row.pairs);
    }
}

TEST(NameTrees, NamesDictionaryHandsOutTheTrees)
{
    CTwoPages f("/Dests 10 0 R", "10 0 obj <</Names[(a)[3 0 R/Fit]]>> endobj\n");
    CNamesObjectImpl names(f.item.Dict(), f.image.Cache());
    IPdfNameTreeNode* dests = names.GetDests();
    ASSERT_NE(dests, nullptr);
    // Repeated calls, with or without creation, must hand out the same wrapper.
    EXPECT_EQ(names.GetDests(), dests);
    EXPECT_EQ(&names.GetOrCreateDests(), dests);
    EXPECT_EQ(dests->GetNamesCount(), 1);
    // A plain getter creates nothing; GetOrCreateEmbeddedFiles below adds an empty direct
    // dictionary under its key.
    EXPECT_EQ(names.GetEmbeddedFiles(), nullptr);
    IPdfNameTreeNode& files = names.GetOrCreateEmbeddedFiles();
    EXPECT_EQ(files.GetKidsCount() + files.GetNamesCount(), 0);
    EXPECT_EQ(f.Body(5), "<</Dests 10,0R /EmbeddedFiles <<>>>>");
    // Takes the whole entry out instead of leaving an empty tree, and does not touch /Dests.
    names.RemoveAllEmbedFiles();
    EXPECT_EQ(names.GetEmbeddedFiles(), nullptr);
    EXPECT_EQ(f.Body(5), "<</Dests 10,0R>>");
    EXPECT_EQ(names.GetMinVersion(), PdfVersion12);
}

} // namespace
