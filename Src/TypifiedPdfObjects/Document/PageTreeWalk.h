#pragma once

// The one walk over a page tree. Used by the document's page list (repairing), by the check whether a
// tree leads to a page, and by the linearizer, which takes the inherited attributes off every node.

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Orv
{
class CMessage;
}

namespace Pagewright
{

class CPdfDictionary;
class CPdfDocument;
class CPdfKeyItems;
class CPdfObject;

// Walks a page tree from its root, depth first in kid order, without recursion, and shows each item it
// reaches once: a node (CPagesTreeItemImpl::IsNode) or a page; /Count is never trusted. It goes no deeper
// than MaxPageTreeDepth, does not enter a node among its own ancestors (a cycle), and passes over an item
// met before and a kid that leads to no dictionary.
//
// A repairing walk mends the tree as it goes, as viewers read it: a kid given directly in /Kids moves into
// an object of its own (with a warning); an item listed a second time is shown again as a copy of its own,
// so that every item has its one parent (copies are bounded by the document's size, so that a small file
// of subtrees listed twice over cannot unfold into millions of pages); and a kid that leads to no
// dictionary, a cycle and a copy past the bound leave the /Kids that names them, each with a warning, when
// the walk ends. A walk that only reads changes nothing and shows a kid given directly as it stands.
class CPageTreeWalk
{
public:
    struct CItem
    {
        // Null for a kid given directly that a walk reading only meets.
        CPdfObject* object;
        CPdfDictionary* dict;
        bool node;
        // The node whose /Kids lists the item, and the item's place there; null (and -1) for the root.
        CPdfObject* parent;
        CPdfDictionary* parentDict;
        int index;
        int depth;
    };
    // Answers whether the walk goes on.
    using TVisit = std::function<bool(const CItem&)>;

    CPageTreeWalk(CPdfDocument& document, bool repair);
    CPageTreeWalk(const CPageTreeWalk&) = delete;
    CPageTreeWalk& operator=(const CPageTreeWalk&) = delete;

    // Walks the tree below the root, the root first; false when the visit stopped it.
    bool Walk(CPdfObject& root, const TVisit& visit);
    // The nodes above an item shown, from its parent up to the root.
    template <class Each>
    void ForEachAncestor(const CItem& item, Each each) const
    {
        for (CPdfDictionary* node = item.parentDict; node != nullptr; node = m_parents.at(node))
            each(*node);
    }

private:
    // An item still to be shown. A walk that only reads looks a kid up in its parent's /Kids when its
    // turn comes, so that one that stops early costs only the kids it reached; a repairing walk, which goes
    // through every kid, looks them up as it takes the node's /Kids (moving those given directly into
    // objects of their own, the last first).
    struct CPending
    {
        CPdfObject* object;
        // A kid given directly that a walk reading only meets.
        CPdfDictionary* direct;
        CPdfObject* parent;
        CPdfDictionary* parentDict;
        int index;
        int depth;
        bool found;
    };
    // A kid that leaves the /Kids of its parent, and why.
    struct CDropped
    {
        CPdfObject* parent;
        int index;
        const Orv::CMessage* reason;
    };

    // Whether the dictionary is the node or one of the nodes above it.
    bool isAncestor(const CPdfDictionary& dict, const CPdfDictionary* node) const;
    // Sets the kid's object, or its dictionary when it is given directly and the walk only reads.
    void find(const CPdfKeyItems& kids, CPending& kid);
    void pushKids(const CItem& node);
    // A copy of the item for its second listing, at the index of the parent's /Kids.
    CPdfObject* listedAgain(CPdfObject& item, CPdfObject& parent, int index);
    // A kid given directly in the parent's /Kids at the index, moved into an object of its own.
    CPdfObject* madeIndirect(CPdfDictionary& kid, CPdfObject& parent, int index);
    // Makes the parent's /Kids list the kid at the index, and the kid name the parent.
    void putInKids(CPdfObject& kid, CPdfObject& parent, int index);
    void dropKids();

    CPdfDocument& m_document;
    const bool m_repair;
    std::vector<CPending> m_pending;
    std::unordered_set<const CPdfDictionary*> m_seen;
    // Each node shown, with the node above it (null for the root).
    std::unordered_map<const CPdfDictionary*, CPdfDictionary*> m_parents;
    std::vector<CDropped> m_dropped;
    size_t m_copies = 0;
};

} // namespace Pagewright
