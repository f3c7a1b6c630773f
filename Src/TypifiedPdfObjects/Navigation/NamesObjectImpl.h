/*
 * Gives typed access to two name trees, destinations and embedded files, held under keys of one
 * dictionary. The accessors forward to child slot types, each bound to a node class and a key, so
 * the class declares no fields of its own for them.
 */
#pragma once

// The implementation of the catalog's names dictionary.

#include "ChildSlot.h"
#include "IPdfNameTreeNode.h"
#include "PdfNameTreeNode.h"
#include "PdfNames.h"

namespace Pagewright
{

// The catalog's names dictionary, direct or the value of an object.
class CNamesObjectImpl : public TPdfTypifiedDictImpl<INamesObject>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using TDests = TChildSlot<CPdfNameTreeNode, PdfNames::Dests, ChildDict>;
    using TEmbeddedFiles = TChildSlot<CPdfNameTreeNode, PdfNames::EmbeddedFiles, ChildDict>;

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Names"; }

    IPdfNameTreeNode* GetDests() override { return TDests::Get(*this); }
    IPdfNameTreeNode& GetOrCreateDests() override { return TDests::GetOrCreate(*this); }
    IPdfNameTreeNode* GetEmbeddedFiles() override { return TEmbeddedFiles::Get(*this); }
    IPdfNameTreeNode& GetOrCreateEmbeddedFiles() override { return TEmbeddedFiles::GetOrCreate(*this); }
    // Takes a node made elsewhere, unlike the slot calls around it, so it has to check the node's
    // document itself.
    void SetEmbeddedFiles(IPdfNameTreeNode* node) override;
    void RemoveAllEmbedFiles() override { TEmbeddedFiles::Remove(*this); }
};

} // namespace Pagewright
