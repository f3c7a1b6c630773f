/*
 * Presents a number tree as one flat, indexed run of key and value pairs, however deeply its /Kids
 * nest. leaves() walks the tree and keeps the /Nums arrays it finds, and pair() turns a flat index
 * into a leaf and a place in it, on which the getters and editors build. m_leaves is shared state:
 * code that uses it directly must first have gone through leaves(), pair() or insertionPoint().
 * Edits go straight into the arrays; adding or removing one pair ends in updateLimits(), while
 * replacing the root's own entries is followed by forget().
 */
#include "ParentNumberTreeDictImpl.h"

#include "PdfNames.h"
#include "StructureElementDictImpl.h"

#include <algorithm>
#include <unordered_set>

namespace Pagewright
{

const CKeyTable& CParentNumberTreeDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Kids, PdfVersion10, false},
        {&PdfNames::Nums, PdfVersion10, false},
        {&PdfNames::Limits, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

const std::vector<CParentNumberTreeDictImpl::CLeaf>& CParentNumberTreeDictImpl::leaves() const
{
    CPdfDictionary* root = Dict();
    const CPdfValue* kids = root != nullptr ? root->GetValue(PdfNames::Kids) : nullptr;
    const CPdfValue* nums = root != nullptr ? root->GetValue(PdfNames::Nums) : nullptr;
    // The cache holds while the root's /Kids and /Nums are the same value objects as at the last
    // read. Pairs added to a known leaf need no new walk, because a leaf points to the array
    // itself and its size is asked for each time. m_read is needed because both pointers are null
    // for an empty tree as well.
    if (m_read && kids == m_readKids && nums == m_readNums)
        return m_leaves;
    m_leaves.clear();
    m_read = true;
    m_readKids = kids;
    m_readNums = nums;
    if (root == nullptr)
        return m_leaves;
    // Depth first with a stack of our own (large files nest deeply enough); a node met again is a cycle.
    std::unordered_set<const CPdfDictionary*> seen;
    // Each pending item is the whole path from the root to the node to visit, which is its last
    // element. A leaf keeps that path so that updateLimits() can climb it.
    std::vector<std::vector<CPdfDictionary*>> pending{{root}};
    while (!pending.empty())
    {
        std::vector<CPdfDictionary*> path = std::move(pending.back());
        pending.pop_back();
        CPdfDictionary* node = path.back();
        // A node that two parents share is also taken once, under the parent visited first.
        if (!seen.insert(node).second)
            continue;
        CPdfValue* kidsValue = node->GetValue(PdfNames::Kids);
        if (CPdfArray* kidsArray = kidsValue != nullptr ? kidsValue->AsArray(Document()) : nullptr)
        {
            // Pushed from last to first, since the stack gives back the last one pushed: the kids
            // are then visited in file order, which the flat index depends on.
            for (int i = kidsArray->GetSize() - 1; i >= 0; --i)
                if (CPdfDictionary* kid = kidsArray->GetItem(i)->AsDict(Document()))
                {
                    std::vector<CPdfDictionary*> kidPath = path;
                    kidPath.push_back(kid);
                    pending.push_back(std::move(kidPath));
                }
            // A node with a /Kids array does not count as a leaf, even when no kid is a
            // dictionary; its own /Nums is then ignored.
            continue;
        }
        CPdfValue* numsValue = node->GetValue(PdfNames::Nums);
        if (CPdfArray* numsArray = numsValue != nullptr ? numsValue->AsArray(Document()) : nullptr)
            m_leaves.push_back(CLeaf{numsArray, std::move(path)});
    }
    return m_leaves;
}

CParentNumberTreeDictImpl::CPair CParentNumberTreeDictImpl::pair(int index) const
{
    if (index < 0)
        return {};
    const std::vector<CLeaf>& all = leaves();
    for (size_t leaf = 0; leaf < all.size(); ++leaf)
    {
        // With leaves of 3 and 2 pairs, index 4 passes the first leaf, becomes 1 and gives leaf 1,
        // place 1. The division drops a key left at the end without a value.
        const int count = all[leaf].nums->GetSize() / 2;
        if (index < count)
            return CPair{static_cast<int>(leaf), index};
        index -= count;
    }
    return {};
}

// Places count pairs, not array slots: pair 3 has its key in slot 6 and its value in slot 7.
bool CParentNumberTreeDictImpl::keyOf(const CPdfArray& nums, int at, long long& key) const
{
    const CPdfInt* value = nums.GetItem(2 * at)->AsInt(Document());
    if (value == nullptr)
        return false;
    key = value->GetValue();
    return true;
}

// Does not refresh the leaves, so the pair must come from a pair() call with no change to the leaf
// list in between.
CPdfValue* CParentNumberTreeDictImpl::valueOf(const CPair& found) const
{
    return found.leaf >= 0 ? m_leaves[found.leaf].nums->GetItem(2 * found.at + 1) : nullptr;
}

CPdfArray* CParentNumberTreeDictImpl::valueArray(CPdfValue* value) const
{
    return value != nullptr ? value->AsArray(Document()) : nullptr;
}

CPdfDictionary* CParentNumberTreeDictImpl::singleElement(CPdfValue* value) const
{
    // An object's entry (an annotation's /StructParent) names its one element by reference.
    return value != nullptr ? value->AsDict(Document()) : nullptr;
}

void CParentNumberTreeDictImpl::BuildTypifiedChildren()
{
    // The returned wrappers are dropped here; the calls are made for the wrappers they create.
    for (int i = 0; i < GetNumsCount(); ++i)
        for (int j = 0; j < GetValuesObjectCount(i); ++j)
            GetValuesObject(i, j);
}

int CParentNumberTreeDictImpl::GetNumsCount() const
{
    int count = 0;
    for (const CLeaf& leaf : leaves())
        count += leaf.nums->GetSize() / 2;
    return count;
}

int CParentNumberTreeDictImpl::GetNumsKey(int index) const
{
    const CPair found = pair(index);
    long long key = -1;
    return found.leaf >= 0 && keyOf(*m_leaves[found.leaf].nums, found.at, key) ? static_cast<int>(key) : -1;
}

// A linear search over all leaves. A pair whose key is no integer cannot match but still takes up
// an index, so the result agrees with pair(). Of duplicate keys, the first is found.
int CParentNumberTreeDictImpl::GetIndexByKey(int key) const
{
    int index = 0;
    for (const CLeaf& leaf : leaves())
        for (int at = 0; at < leaf.nums->GetSize() / 2; ++at, ++index)
        {
            long long found = 0;
            if (keyOf(*leaf.nums, at, found) && found == key)
                return index;
        }
    return -1;
}

void CParentNumberTreeDictImpl::RemoveNumsItem(int index)
{
    const CPair found = pair(index);
    if (found.leaf < 0)
        return;
    const CLeaf& leaf = m_leaves[found.leaf];
    // Removing the key moves its value into the same slot, so the second call with the same
    // position removes the value.
    leaf.nums->RemoveItem(2 * found.at);
    leaf.nums->RemoveItem(2 * found.at);
    updateLimits(leaf);
}

void CParentNumberTreeDictImpl::RemoveAllNumsItems()
{
    CPdfDictionary& root = WritableDict();
    root.DeleteValue(PdfNames::Kids);
    CPdfValue* nums = root.GetValue(PdfNames::Nums);
    if (nums != nullptr && nums->GetValueType() == pdfArray)
        nums->AsArray()->RemoveAll();
    else
        root.SetValue(PdfNames::Nums, GetValueCreator()->CreateArray());
    // The leaves read before may belong to the deleted /Kids, so the next access has to walk the
    // tree again.
    forget();
}

int CParentNumberTreeDictImpl::GetValuesObjectCount(int index) const
{
    CPdfValue* value = valueOf(pair(index));
    // Null entries of an array count too: [element null] gives 2. A value that is neither an array
    // nor a dictionary gives 0.
    if (const CPdfArray* values = valueArray(value))
        return values->GetSize();
    return singleElement(value) != nullptr ? 1 : 0;
}

IStructureElementDict* CParentNumberTreeDictImpl::GetValuesObject(int index, int position)
{
    CPdfValue* value = valueOf(pair(index));
    CPdfValue* entry = nullptr;
    if (const CPdfArray* values = valueArray(value))
        entry = position >= 0 && position < values->GetSize() ? values->GetItem(position) : nullptr;
    else if (position == 0 && singleElement(value) != nullptr)
        entry = value;
    if (entry == nullptr)
        return nullptr;
    // A referenced element is wrapped through its object, a direct one through its dictionary. A
    // null entry matches neither and gives null.
    if (entry->GetValueType() == pdfRef)
        return GetTypifiedObject<CStructureElementDictImpl>(entry->AsRef()->GetObjectW(Document()));
    return entry->GetValueType() == pdfDict
               ? &GetTypifiedDict<CStructureElementDictImpl>(entry->AsDict(), false)
               : nullptr;
}

void CParentNumberTreeDictImpl::RemoveValuesObject(int index, int position)
{
    const CPair found = pair(index);
    CPdfValue* value = valueOf(found);
    if (CPdfArray* values = valueArray(value))
    {
        if (position >= 0 && position < values->GetSize())
            values->RemoveItem(position);
    }
    else if (singleElement(value) != nullptr)
        m_leaves[found.leaf].nums->SetItem(2 * found.at + 1, GetValueCreator()->CreateArray());
}

void CParentNumberTreeDictImpl::RemoveAllValuesObjects(int index)
{
    const CPair found = pair(index);
    // The pair stays with its key, so neither the flat indexes nor the limits change.
    if (found.leaf >= 0)
        m_leaves[found.leaf].nums->SetItem(2 * found.at + 1, GetValueCreator()->CreateArray());
}

// Finds the place where the key is or belongs, without changing the tree, and sets index to the
// flat index of that place. The keys are taken to be in ascending order. With leaves holding keys
// 0, 1 and 5, 6, key 3 stops at 5 and goes to leaf 0, place 2; key 5 gives leaf 1, place 0. The
// index is 2 both times, as two pairs come before either place.
CParentNumberTreeDictImpl::CPair CParentNumberTreeDictImpl::insertionPoint(long long key, int& index)
{
    const std::vector<CLeaf>& all = leaves();
    index = 0;
    if (all.empty())
        return {};
    // Keys usually come in ascending order: after the last pair, with no search.
    const CLeaf& last = all.back();
    const int total = GetNumsCount();
    long long lastKey = 0;
    const int lastCount = last.nums->GetSize() / 2;
    if (lastCount > 0 && keyOf(*last.nums, lastCount - 1, lastKey) && key > lastKey)
    {
        index = total;
        return CPair{static_cast<int>(all.size()) - 1, lastCount};
    }
    for (size_t leaf = 0; leaf < all.size(); ++leaf)
        for (int at = 0; at < all[leaf].nums->GetSize() / 2; ++at, ++index)
        {
            long long found = 0;
            if (keyOf(*all[leaf].nums, at, found) && found >= key)
            {
                // A key between two leaves goes to the end of the first.
                if (at == 0 && leaf > 0 && found > key)
                    return CPair{static_cast<int>(leaf) - 1, all[leaf - 1].nums->GetSize() / 2};
                return CPair{static_cast<int>(leaf), at};
            }
        }
    // Reached when no integer key is as large as the new one but the shortcut did not apply, for
    // example because the last leaf is empty or its last key is no integer.
    index = total;
    return CPair{static_cast<int>(all.size()) - 1, lastCount};
}

int CParentNumberTreeDictImpl::AddValuesObject(int key)
{
    int index = 0;
    CPair at = insertionPoint(key, index);
    if (at.leaf < 0)
    {
        // No leaf at all (an empty tree, or kids that lead nowhere): the root takes the pairs.
        CPdfDictionary& root = WritableDict();
        // /Kids has to go, because leaves() prefers it to /Nums and would not find the new array.
        root.DeleteValue(PdfNames::Kids);
        root.SetValue(PdfNames::Nums, GetValueCreator()->CreateArray());
        forget();
        // The root is now the only leaf and is empty, so this gives leaf 0, place 0 and index 0.
        at = insertionPoint(key, index);
    }
    const CLeaf& leaf = m_leaves[at.leaf];
    long long found = 0;
    // Keys are unique: the pair of a key already there is the answer.
    if (at.at < leaf.nums->GetSize() / 2 && keyOf(*leaf.nums, at.at, found) && found == key)
        return index;
    // Key and value go in side by side at an even slot; a single insertion would turn every later
    // key into a value.
    leaf.nums->InsertItem(2 * at.at, GetValueCreator()->CreateInt(key));
    leaf.nums->InsertItem(2 * at.at + 1, GetValueCreator()->CreateArray());
    updateLimits(leaf);
    return index;
}

IStructureElementDict* CParentNumberTreeDictImpl::AddValue(int index, IStructureElementDict* element)
{
    const CPair found = pair(index);
    if (found.leaf < 0)
        ORV_INTERNAL_ERROR();
    // The element is checked before anything changes.
    CPdfObject* object = nullptr;
    if (element != nullptr)
    {
        // An element of another implementation, or one not bound to an object, ends in the
        // internal error, since only an object can be referenced. A null element is allowed and is
        // appended as a null entry.
        auto* own = dynamic_cast<CStructureElementDictImpl*>(element);
        object = own != nullptr ? own->Object() : nullptr;
        if (object == nullptr)
            ORV_INTERNAL_ERROR();
    }
    CPdfArray& nums = *m_leaves[found.leaf].nums;
    CPdfValue* value = valueOf(found);
    CPdfArray* values = valueArray(value);
    if (values == nullptr)
    {
        // A single element becomes the first of an array; anything else gives way to one.
        values = GetValueCreator()->CreateArray();
        // A pair that holds the single element A becomes [A], and appending B gives [A B].
        if (singleElement(value) != nullptr)
            values->Add(value);
        nums.SetItem(2 * found.at + 1, values);
    }
    values->Add(object != nullptr ? static_cast<CPdfValue*>(NewRef(*object))
                                  : GetValueCreator()->CreateNull());
    // The new entry is read back by its position, so the caller gets the wrapper that later reads
    // go through, or null for a null entry.
    return GetValuesObject(index, values->GetSize() - 1);
}

void CParentNumberTreeDictImpl::updateLimits(const CLeaf& leaf)
{
    // Bottom up, below the root: a leaf's least and greatest keys, a node's from its kids' limits.
    for (size_t level = leaf.path.size() - 1; level >= 1; --level)
    {
        CPdfDictionary* node = leaf.path[level];
        bool any = false;
        long long least = 0;
        long long greatest = 0;
        const auto take = [&](long long key)
        {
            // The first key sets both ends; comparing it with the initial 0 would give keys 5 and
            // 9 a least value of 0.
            least = any ? std::min(least, key) : key;
            greatest = any ? std::max(greatest, key) : key;
            any = true;
        };
        if (level == leaf.path.size() - 1)
        {
            for (int at = 0; at < leaf.nums->GetSize() / 2; ++at)
                if (long long key = 0; keyOf(*leaf.nums, at, key))
                    take(key);
        }
        else if (CPdfValue* kidsValue = node->GetValue(PdfNames::Kids))
        {
            if (CPdfArray* kids = kidsValue->AsArray(Document()))
                for (int i = 0; i < kids->GetSize(); ++i)
                {
                    CPdfDictionary* kid = kids->GetItem(i)->AsDict(Document());
                    CPdfValue* limitsValue = kid != nullptr ? kid->GetValue(PdfNames::Limits) : nullptr;
                    CPdfArray* limits = limitsValue != nullptr ? limitsValue->AsArray(Document()) : nullptr;
                    // A kid without a two-entry /Limits adds nothing, which is also how a leaf
                    // emptied just before drops out of its parent's range.
                    if (limits == nullptr || limits->GetSize() != 2)
                        continue;
                    for (int end = 0; end < 2; ++end)
                        if (const CPdfInt* key = limits->GetItem(end)->AsInt(Document()))
                            take(key->GetValue());
                }
        }
        // Without any key there is no range to state, so the entry is removed. The climb still
        // goes on, because the parents' limits may have covered the key that is gone.
        if (!any)
        {
            node->DeleteValue(PdfNames::Limits);
            continue;
        }
        CPdfArray* limits = GetValueCreator()->CreateArray();
        limits->Add(GetValueCreator()->CreateInt(least));
        limits->Add(GetValueCreator()->CreateInt(greatest));
        node->SetValue(PdfNames::Limits, limits);
    }
}

} // namespace Pagewright
