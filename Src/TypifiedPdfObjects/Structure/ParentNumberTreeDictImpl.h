#pragma once

// The implementation of the parent tree.

#include "IParentNumberTreeDict.h"
#include "PdfTypifiedDict.h"

#include <vector>

namespace Pagewright
{

// The parent tree over the whole number tree: the pairs of its leaves, in tree order, addressed by one
// index. The leaves are found once (and again when the root's /Kids or /Nums changes); a cycle or a kid
// that is no dictionary ends that branch. New keys go in key order into the leaf that covers them, and
// the /Limits of that leaf and the nodes above it (not the root, which has none) are kept right.
class CParentNumberTreeDictImpl : public TPdfTypifiedDictImpl<IParentNumberTreeDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"ParentNumberTree"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
    void BuildTypifiedChildren() override;

    int GetNumsCount() const override;
    int GetNumsKey(int index) const override;
    int GetIndexByKey(int key) const override;
    void RemoveNumsItem(int index) override;
    void RemoveAllNumsItems() override;
    int GetValuesObjectCount(int index) const override;
    IStructureElementDict* GetValuesObject(int index, int position) override;
    void RemoveValuesObject(int index, int position) override;
    void RemoveAllValuesObjects(int index) override;
    int AddValuesObject(int key) override;
    IStructureElementDict* AddValue(int index, IStructureElementDict* element) override;

private:
    struct CLeaf
    {
        CPdfArray* nums;
        // The nodes from the root down to the leaf.
        std::vector<CPdfDictionary*> path;
    };
    struct CPair
    {
        int leaf = -1; // the leaf's index
        int at = -1;   // the pair's position in the leaf
    };

    const std::vector<CLeaf>& leaves() const;
    // The pair of the index; no leaf outside the pairs.
    CPair pair(int index) const;
    // The key entry as an integer; false for anything else.
    bool keyOf(const CPdfArray& nums, int at, long long& key) const;
    // The pair's value as stored, or null.
    CPdfValue* valueOf(const CPair& found) const;
    // The array the value is or references; null for anything else.
    CPdfArray* valueArray(CPdfValue* value) const;
    // The element dictionary a value stands for on its own (a dictionary, or a reference to one).
    CPdfDictionary* singleElement(CPdfValue* value) const;
    void updateLimits(const CLeaf& leaf);
    // Where a new key goes: the leaf and the position of the pair it goes before, and its index.
    CPair insertionPoint(long long key, int& index);
    void forget() { m_read = false; }

    mutable std::vector<CLeaf> m_leaves;
    // The root's /Kids and /Nums values when the leaves were read.
    mutable const CPdfValue* m_readKids = nullptr;
    mutable const CPdfValue* m_readNums = nullptr;
    mutable bool m_read = false;
};

} // namespace Pagewright
