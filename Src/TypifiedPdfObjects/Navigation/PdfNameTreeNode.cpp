/*
 * Reads and edits a name tree: a sorted map from string keys to values, spread over nodes that
 * hold pairs in /Names or children in /Kids. Lookup and editing share one descent, in which pathTo
 * chooses a leaf by the /Limits of the kids and position finds the slot inside it. The recorded
 * path then lets put and Remove bring the ranges up to date from the leaf upwards. The index-based
 * getters look at this node alone, while Find, Put, Remove and ForEachPair take this node as the
 * root of a whole tree.
 */
#include "PdfNameTreeNode.h"

#include "InvalidFileReport.h"
#include "PdfDestination.h"
#include "PdfFileSpecification.h"
#include "PdfNames.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace Pagewright
{

namespace
{

// Byte order of keys; a key that is a prefix of another comes first.
int compareKeys(const unsigned char* a, int aSize, const unsigned char* b, int bSize)
{
    const int common = std::min(aSize, bSize);
    // With "ab" and "abc" the two common bytes are equal, so the sizes decide: 2 - 3 = -1 and "ab"
    // comes first. An empty key skips memcmp, as its data pointer need not be valid.
    const int result = common > 0 ? std::memcmp(a, b, size_t(common)) : 0;
    return result != 0 ? result : aSize - bSize;
}

// Null gives null, so callers can pass on the result of a failed lookup without a test of their
// own.
const CPdfString* asString(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfString ? value->AsString() : nullptr;
}

} // namespace

const CKeyTable& CPdfNameTreeNode::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::Kids, PdfVersion10, false},
                                              {&PdfNames::Names, PdfVersion10, false},
                                              {&PdfNames::Limits, PdfVersion10, false}};
    static const CKeyTable table{rows};
    return table;
}

int CPdfNameTreeNode::GetKidsCount() const
{
    return GetArrayCount(PdfNames::Kids);
}

// The kid comes back as this same class, and an edit called on it would treat it as a root: its
// own /Limits would go and those of its ancestors would not be updated. Edits belong on the root
// of the tree.
IPdfNameTreeNode* CPdfNameTreeNode::GetKid(int index)
{
    return GetArrayDictOrObject<CPdfNameTreeNode>(PdfNames::Kids, index);
}

int CPdfNameTreeNode::GetNamesCount() const
{
    const CPdfArray* names = array(Dict(), PdfNames::Names);
    // Keys and values alternate, so pair i lies at 2 * i and 2 * i + 1. An array of 5 items counts
    // as 2 pairs and the odd last item is ignored.
    return names != nullptr ? names->GetSize() / 2 : 0;
}

Orv::CUnicodeString CPdfNameTreeNode::GetKey(int index) const
{
    const CPdfArray* names = array(Dict(), PdfNames::Names);
    const CPdfString* key = names != nullptr ? keyAt(*names, index) : nullptr;
    return key != nullptr ? key->GetTextString() : Orv::CUnicodeString();
}

CPdfValue* CPdfNameTreeNode::pairValue(int index) const
{
    const CPdfArray* names = array(Dict(), PdfNames::Names);
    return names != nullptr ? names->GetItem(2 * index + 1) : nullptr;
}

CPdfValue* CPdfNameTreeNode::GetValue(int index) const
{
    CPdfValue* value = pairValue(index);
    if (value != nullptr && value->GetValueType() == pdfRef)
    {
        CPdfObject* object = value->AsRef()->GetObjectW(Document());
        return object != nullptr ? object->GetObjectBody() : nullptr;
    }
    return value;
}

Orv::CPtr<IPdfDestination> CPdfNameTreeNode::GetDestination(int index)
{
    CPdfValue* value = GetValue(index);
    // The destination is either the array itself or a dictionary that holds the array under /D.
    if (value != nullptr && value->GetValueType() == pdfDict)
        value = value->AsDict()->GetValue(PdfNames::D);
    if (value == nullptr || value->GetValueType() != pdfArray)
        return nullptr;
    return CPdfDestination::Create(value, *GetValueCreator());
}

IFileSpecification* CPdfNameTreeNode::GetFileSpecification(int index)
{
    // Starts from the stored value and not from GetValue, which would already have followed the
    // reference: the object is needed here, so that the specification is bound to it and can later
    // be referred to.
    CPdfValue* value = pairValue(index);
    if (value != nullptr && value->GetValueType() == pdfRef)
        return GetTypifiedObject<CFileSpecificationImpl>(value->AsRef()->GetObjectW(Document()));
    return value != nullptr && value->GetValueType() == pdfDict
               ? &GetTypifiedDict<CFileSpecificationImpl>(value->AsDict(), false)
               : nullptr;
}

IFileSpecification& CPdfNameTreeNode::InsertFileSpecification(const Orv::CUnicodeString& key)
{
    // Put replaces the value of an existing key, so a second insertion under the same key leaves
    // the tree naming the newer object.
    CPdfObject& object = NewObject();
    // The tree takes the pair first: a damaged tree refuses it before the new object holds anything.
    Put(key, NewRef(object));
    return GetOrCreateTypifiedObject<CFileSpecificationImpl>(&object);
}

Orv::CUnicodeString CPdfNameTreeNode::limit(int index) const
{
    const CPdfString* key = limitString(Dict(), index);
    return key != nullptr ? key->GetTextString() : Orv::CUnicodeString();
}

CPdfArray* CPdfNameTreeNode::array(const CPdfDictionary* node, const Orv::CString& key) const
{
    const CPdfValue* value = node != nullptr ? node->GetValue(key) : nullptr;
    return value != nullptr ? const_cast<CPdfValue*>(value)->AsArray(Document()) : nullptr;
}

CPdfDictionary* CPdfNameTreeNode::kid(const CPdfArray& kids, int index) const
{
    CPdfValue* item = kids.GetItem(index);
    return item != nullptr ? item->AsDict(Document()) : nullptr;
}

const CPdfString* CPdfNameTreeNode::limitString(const CPdfDictionary* node, int index) const
{
    const CPdfArray* limits = array(node, PdfNames::Limits);
    // A /Limits array that is too short counts as having no such limit; pathTo then does not
    // choose the kid by its range.
    if (limits == nullptr || index >= limits->GetSize())
        return nullptr;
    CPdfValue* item = limits->GetItem(index);
    return asString(item != nullptr ? item->ResolveValue(Document()) : nullptr);
}

const CPdfString* CPdfNameTreeNode::keyAt(const CPdfArray& names, int pair) const
{
    // Some writers store keys as indirect strings.
    CPdfValue* key = names.GetItem(2 * pair);
    return asString(key != nullptr ? key->ResolveValue(Document()) : nullptr);
}

CPdfNameTreeNode::TKey CPdfNameTreeNode::keyBytes(const Orv::CUnicodeString& key)
{
    TKey bytes;
    CPdfString::unicodeStringToBytes(key, false, bytes);
    return bytes;
}

// In a path that is not empty, nodes has one entry more than kids: kids[i] is the index taken in
// nodes[i] to reach nodes[i + 1]. Remove relies on this when it climbs back up.
CPdfNameTreeNode::CPath CPdfNameTreeNode::pathTo(const TKey& key) const
{
    CPath path;
    std::unordered_set<long long> seen;
    for (CPdfDictionary* node = Dict(); node != nullptr;)
    {
        if (!seen.insert(node->GetUniqueId()).second)
            return CPath(); // a cycle: the tree is damaged
        path.nodes.push_back(node);
        const CPdfArray* kids = array(node, PdfNames::Kids);
        if (kids == nullptr && node->GetValue(PdfNames::Kids) != nullptr)
            return CPath(); // kids that are no array
        // A node without kids is the leaf, even when it has no /Names yet; an empty root is
        // therefore a valid place for the first pair.
        if (kids == nullptr || kids->GetSize() == 0)
            return path;
        // The first kid whose range does not end below the key, else the last.
        int chosen = kids->GetSize() - 1;
        // With greatest keys "f", "m" and "t", the key "h" goes to kid 1. The key "z" is above
        // them all and keeps the preset last kid, which is where an insertion extends the tree.
        for (int i = 0; i < kids->GetSize(); ++i)
        {
            const CPdfString* greatest = limitString(kid(*kids, i), 1);
            if (greatest != nullptr &&
                compareKeys(greatest->GetBytes().GetData(), greatest->GetBytes().GetSize(), key.GetData(),
                            key.GetSize()) >= 0)
            {
                chosen = i;
                break;
            }
        }
        path.kids.push_back(chosen);
        node = kid(*kids, chosen);
    }
    return CPath(); // a kid that is no dictionary
}

// Needs the pairs in key order, as it stops at the first key that is not below the one sought. For
// keys b, d, f: "d" gives 1 with exact set, "e" gives 2 without it, and "g" gives 3, the place to
// append.
int CPdfNameTreeNode::position(const CPdfArray* names, const TKey& key, bool& exact) const
{
    exact = false;
    const int pairs = names != nullptr ? names->GetSize() / 2 : 0;
    for (int i = 0; i < pairs; ++i)
    {
        const CPdfString* at = keyAt(*names, i);
        // A key that is no string counts as below the one sought, so the scan passes over it.
        const int order = at != nullptr ? compareKeys(at->GetBytes().GetData(), at->GetBytes().GetSize(),
                                                      key.GetData(), key.GetSize())
                                        : -1;
        if (order >= 0)
        {
            exact = order == 0;
            return i;
        }
    }
    return pairs;
}

// True implies that names is not null, since an exact match can only come from a pair of an
// existing array. Find and Remove use names on the strength of this.
bool CPdfNameTreeNode::findPair(const TKey& key, CPath& path, CPdfArray*& names, int& at) const
{
    path = pathTo(key);
    if (path.nodes.empty())
        return false;
    names = array(path.nodes.back(), PdfNames::Names);
    bool exact = false;
    at = position(names, key, exact);
    return exact;
}

CPdfValue* CPdfNameTreeNode::Find(const Orv::CUnicodeString& key) const
{
    return Find(keyBytes(key));
}

CPdfValue* CPdfNameTreeNode::Find(const TKey& key) const
{
    CPath path;
    CPdfArray* names = nullptr;
    int at = 0;
    if (!findPair(key, path, names, at))
        return nullptr;
    CPdfValue* value = names->GetItem(2 * at + 1);
    return value != nullptr ? value->ResolveValue(Document()) : nullptr;
}

void CPdfNameTreeNode::ForEachPair(
    const std::function<void(const CPdfString* key, CPdfValue* value)>& each) const
{
    std::unordered_set<long long> seen;
    // A stack of its own replaces recursion, so the depth of the tree does not use up the call
    // stack.
    std::vector<CPdfDictionary*> pending{Dict()};
    while (!pending.empty())
    {
        CPdfDictionary* node = pending.back();
        pending.pop_back();
        if (node == nullptr || !seen.insert(node->GetUniqueId()).second)
            continue;
        // The arrays are being indexed and plain node pointers are waiting in pending while the
        // callback runs, so the callback must not change the structure of the tree.
        if (const CPdfArray* names = array(node, PdfNames::Names))
            for (int pair = 0; pair < names->GetSize() / 2; ++pair)
                each(keyAt(*names, pair), names->GetItem(2 * pair + 1));
        // The first kid on top, so that it is walked first.
        if (const CPdfArray* kids = array(node, PdfNames::Kids))
            for (int i = kids->GetSize() - 1; i >= 0; --i)
                pending.push_back(kid(*kids, i));
    }
}

void CPdfNameTreeNode::Put(const Orv::CUnicodeString& key, CPdfValue* value)
{
    // The pair is placed by the bytes from keyBytes but stored with the string from CreateString,
    // so both conversions must agree or later lookups would miss the key.
    put(keyBytes(key), GetValueCreator()->CreateString(key), value);
}

void CPdfNameTreeNode::Put(const TKey& key, CPdfValue* value)
{
    put(key, GetValueCreator()->CreateString(key), value);
}

void CPdfNameTreeNode::put(const TKey& bytes, CPdfString* keyString, CPdfValue* value)
{
    if (value == nullptr)
        ORV_INTERNAL_ERROR();
    // The whole descent comes before the first change, so a refused tree is left untouched.
    CPath path = pathTo(bytes);
    if (path.nodes.empty())
        ThrowInvalidFile(); // a damaged tree is not edited
    CPdfDictionary* leaf = path.nodes.back();
    // A node keeps either kids or pairs: an empty /Kids goes when the node takes pairs.
    leaf->DeleteValue(PdfNames::Kids);
    CPdfArray* names = array(leaf, PdfNames::Names);
    if (names == nullptr)
    {
        names = GetValueCreator()->CreateArray();
        leaf->SetValue(PdfNames::Names, names);
    }
    bool exact = false;
    const int at = position(names, bytes, exact);
    // For an equal key only the value is exchanged and the stored key string stays.
    if (exact)
        names->SetItem(2 * at + 1, value);
    else
    {
        // Inserting b at pair 1 of [a 1 c 3] puts the key at item 2 and the value at item 3,
        // giving [a 1 b 2 c 3]. Leaves are not split; they simply grow.
        names->InsertItem(2 * at, keyString);
        names->InsertItem(2 * at + 1, value);
    }
    updateLimits(path);
}

bool CPdfNameTreeNode::Remove(const Orv::CUnicodeString& key)
{
    CPath path;
    CPdfArray* names = nullptr;
    int at = 0;
    if (!findPair(keyBytes(key), path, names, at))
        return false;
    // The value goes first: removing the key would shift the value down to the key's index.
    names->RemoveItem(2 * at + 1);
    names->RemoveItem(2 * at);
    // Nodes left empty leave their parents; the root stays.
    while (path.nodes.size() > 1)
    {
        CPdfDictionary* node = path.nodes.back();
        const CPdfArray* kids = array(node, PdfNames::Kids);
        const CPdfArray* pairs = array(node, PdfNames::Names);
        // The pairs need more than one item to count, because a single leftover item forms no
        // pair.
        if ((kids != nullptr && kids->GetSize() > 0) || (pairs != nullptr && pairs->GetSize() > 1))
            break;
        path.nodes.pop_back();
        // After the pop the last node is the parent, and the last kid index is the place in its
        // /Kids that led to the emptied node. Both lists must shrink together to keep that match.
        array(path.nodes.back(), PdfNames::Kids)->RemoveItem(path.kids.back());
        path.kids.pop_back();
        Container().DeleteItem(node);
    }
    CPdfDictionary* last = path.nodes.back();
    const CPdfArray* kids = array(last, PdfNames::Kids);
    // Only the root can get here with an empty /Kids, as other empty nodes were taken out by the
    // loop. Without the entry it reads as an empty leaf.
    if (path.nodes.size() == 1 && kids != nullptr && kids->GetSize() == 0)
        last->DeleteValue(PdfNames::Kids);
    updateLimits(path);
    return true;
}

// Clears the root's own entries and keeps its dictionary, so whatever refers to the tree still
// finds it, now empty.
void CPdfNameTreeNode::RemoveAll()
{
    CPdfDictionary& root = WritableDict();
    root.DeleteValue(PdfNames::Kids);
    root.DeleteValue(PdfNames::Names);
    root.DeleteValue(PdfNames::Limits);
}

// The path must not be empty, as its first node is used at once; both callers have ruled that out.
void CPdfNameTreeNode::updateLimits(const CPath& path)
{
    // The root has no range of its own.
    path.nodes.front()->DeleteValue(PdfNames::Limits);
    // Runs from the leaf to the node just below the root: a path of 3 nodes visits 2, then 1. This
    // order matters because a parent takes its range from the /Limits of its kids, which must
    // already be rewritten.
    for (size_t depth = path.nodes.size(); depth-- > 1;)
    {
        CPdfDictionary* node = path.nodes[depth];
        const CPdfString* least = nullptr;
        const CPdfString* greatest = nullptr;
        if (const CPdfArray* kids = array(node, PdfNames::Kids); kids != nullptr && kids->GetSize() > 0)
        {
            // Kids are in key order, so the outer two suffice: ranges a to f and h to m give a to
            // m.
            least = limitString(kid(*kids, 0), 0);
            greatest = limitString(kid(*kids, kids->GetSize() - 1), 1);
        }
        else if (const CPdfArray* names = array(node, PdfNames::Names);
                 names != nullptr && names->GetSize() > 1)
        {
            least = keyAt(*names, 0);
            greatest = keyAt(*names, names->GetSize() / 2 - 1);
        }
        // When either end cannot be determined, the old range is dropped instead of being left to
        // misdirect a search.
        if (least == nullptr || greatest == nullptr)
        {
            node->DeleteValue(PdfNames::Limits);
            continue;
        }
        CPdfArray* limits = GetValueCreator()->CreateArray();
        limits->Add(GetValueCreator()->CreateString(*least));
        limits->Add(GetValueCreator()->CreateString(*greatest));
        node->SetValue(PdfNames::Limits, limits);
    }
}

} // namespace Pagewright
