#pragma once

// The implementation of name trees. Used by the names dictionary and the document operations.

#include "IPdfNameTreeNode.h"
#include "PdfTypifiedDict.h"

#include <functional>
#include <vector>

namespace Pagewright
{

class CPdfNameTreeNode : public TPdfTypifiedDictImpl<IPdfNameTreeNode>
{
public:
    using CPdfTypifiedItem::GetValue;
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"NamesTree"; }
    TPdfFileVersion GetMinItemVersion() const override { return PdfVersion13; }
    TPdfFileVersion GetMinVersion() const override { return PdfVersion13; }

    int GetKidsCount() const override;
    IPdfNameTreeNode* GetKid(int index) override;
    int GetNamesCount() const override;
    Orv::CUnicodeString GetKey(int index) const override;
    Orv::CPtr<IPdfDestination> GetDestination(int index) override;
    IFileSpecification* GetFileSpecification(int index) override;
    Orv::CUnicodeString GetLeastKey() const override { return limit(0); }
    Orv::CUnicodeString GetGreatestKey() const override { return limit(1); }
    bool Remove(const Orv::CUnicodeString& key) override;
    IFileSpecification& InsertFileSpecification(const Orv::CUnicodeString& key) override;
    void RemoveAll() override;

    // The value of pair i, one reference followed; null when it leads nowhere.
    CPdfValue* GetValue(int index) const;
    // The value under the key in the tree below this root (one reference followed), or null.
    CPdfValue* Find(const Orv::CUnicodeString& key) const;
    // Maps the key to the value (stored as given), replacing the key's former value. A damaged tree
    // (a cycle, kids that are no dictionaries) is the invalid-file check failure and stays as it was.
    void Put(const Orv::CUnicodeString& key, CPdfValue* value);

    // The same with keys as the bytes of their strings, kept exactly.
    using TKey = Orv::CFastArray<unsigned char, 32>;
    CPdfValue* Find(const TKey& key) const;
    void Put(const TKey& key, CPdfValue* value);

    // Every pair of the tree below this root, in tree order: a node's own pairs, then those below each of
    // its kids in turn. Each node is entered once (a kid naming an ancestor or a node met before ends
    // there) and a kid that leads to no dictionary is passed over. The key comes with a reference
    // followed, null when it is no string; the value as stored.
    void ForEachPair(const std::function<void(const CPdfString* key, CPdfValue* value)>& each) const;

private:
    // The nodes from this root down to the leaf that holds (or would hold) the key, with the kid index
    // taken at each intermediate node; empty when a damaged tree leads nowhere.
    struct CPath
    {
        std::vector<CPdfDictionary*> nodes;
        std::vector<int> kids;
    };

    // The value entry of pair i as stored, or null.
    CPdfValue* pairValue(int index) const;
    Orv::CUnicodeString limit(int index) const;
    CPdfArray* array(const CPdfDictionary* node, const Orv::CString& key) const;
    CPdfDictionary* kid(const CPdfArray& kids, int index) const;
    // The key of pair i, a reference followed; null when it is no string.
    const CPdfString* keyAt(const CPdfArray& names, int pair) const;
    const CPdfString* limitString(const CPdfDictionary* node, int index) const;
    CPath pathTo(const TKey& key) const;
    // The first pair of the leaf whose key is not below the key; exact tells whether it is equal.
    int position(const CPdfArray* names, const TKey& key, bool& exact) const;
    // The path to the key's leaf, the leaf's /Names and the index of the key's pair there (or of the
    // pair it would go before); true when the key is there.
    bool findPair(const TKey& key, CPath& path, CPdfArray*& names, int& at) const;
    // Rewrites /Limits of the path's nodes below the root, bottom up.
    void updateLimits(const CPath& path);
    void put(const TKey& key, CPdfString* keyString, CPdfValue* value);
    static TKey keyBytes(const Orv::CUnicodeString& key);
};

} // namespace Pagewright
