#pragma once

// Public interface of name trees and of the catalog's names dictionary that holds them (destinations,
// embedded files and the others). Reached through ICatalogObject.

#include "IFileSpecification.h"
#include "IPdfDestination.h"
#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

// A node of a name tree: keys (text strings) in byte order mapped to values, in leaves (/Names) under
// intermediate nodes (/Kids) whose /Limits give the least and greatest key below them. Reading is by
// position; the edits, made on the root, keep the tree valid: keys sorted, /Limits current, no node
// with both /Kids and /Names. Walks are guarded against cycles.
class IPdfNameTreeNode : public IPdfTypifiedItem
{
public:
    virtual int GetKidsCount() const = 0;
    // Null when the entry leads to no dictionary.
    virtual IPdfNameTreeNode* GetKid(int index) = 0;
    // The pairs of /Names (an odd last entry is no pair).
    virtual int GetNamesCount() const = 0;
    // Empty when the key entry is not a string.
    virtual Orv::CUnicodeString GetKey(int index) const = 0;
    // The destination of pair i: its value when that is a direct array, or the direct array under /D
    // of its dictionary; null otherwise.
    virtual Orv::CPtr<IPdfDestination> GetDestination(int index) = 0;
    // The file specification of pair i (an embedded file): its value, one reference followed, when that
    // is a dictionary; null otherwise.
    virtual IFileSpecification* GetFileSpecification(int index) = 0;
    // The /Limits entries; empty when absent or not strings.
    virtual Orv::CUnicodeString GetLeastKey() const = 0;
    virtual Orv::CUnicodeString GetGreatestKey() const = 0;

    // Tree edits, this node being the root. Removing answers whether the key was there.
    virtual bool Remove(const Orv::CUnicodeString& key) = 0;
    // Maps the key to a new file specification (an indirect object holding /Type /Filespec), in place of
    // the key's former value.
    virtual IFileSpecification& InsertFileSpecification(const Orv::CUnicodeString& key) = 0;
    // Removes every pair and node below the root.
    virtual void RemoveAll() = 0;
    ~IPdfNameTreeNode() override = default;
};

// The names dictionary of the catalog: the document's name trees.
class INamesObject : public IPdfTypifiedItem
{
public:
    // Named destinations and embedded files: the tree roots; null when absent.
    virtual IPdfNameTreeNode* GetDests() = 0;
    virtual IPdfNameTreeNode& GetOrCreateDests() = 0;
    virtual IPdfNameTreeNode* GetEmbeddedFiles() = 0;
    virtual IPdfNameTreeNode& GetOrCreateEmbeddedFiles() = 0;
    // Puts the node's own dictionary directly under /EmbeddedFiles. A null node, or one of another kind
    // or document, is an internal error.
    virtual void SetEmbeddedFiles(IPdfNameTreeNode* node) = 0;
    virtual void RemoveAllEmbedFiles() = 0;
    ~INamesObject() override = default;
};

} // namespace Pagewright
