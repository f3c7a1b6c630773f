/*
 * Gives typed access to the entries of the document catalog. Most children are described by a slot
 * type that joins the wrapper class, the key and the way the child is stored, and their accessors
 * merely forward to that slot. Getters that return a pointer may answer null, while the
 * GetOrCreate methods return a reference because they add what is missing. Output intents and
 * associated files are arrays reached by index, and the interactive form and permissions come from
 * a factory instead of a slot.
 */
#pragma once

// The implementation of the document catalog. Made by the wrapper cache for the trailer's /Root; used by the
// document and its operations.

#include "ChildSlot.h"
#include "EnumStringConvertor.h"
#include "ICatalogObject.h"
#include "MetadataObjectImpl.h"
#include "NamesObjectImpl.h"
#include "OptionalContentImpl.h"
#include "OutlineObjectsImpl.h"
#include "PagesObjectImpl.h"
#include "PdfDestination.h"
#include "PdfFileSpecification.h"
#include "PdfLegalAttestationImpl.h"
#include "StructureTreeRootDictImpl.h"
#include "TypedKeys.h"

namespace Pagewright
{

// The document catalog. The wrapper cache makes it over the trailer's root object and keeps it apart
// from the other wrappers.
class CCatalogObjectImpl : public TPdfTypifiedObjectImpl<CCatalogObjectImpl, ICatalogObject>
{
public:
    using TOCProperties =
        TChildSlot<COptionalContentPropertiesImpl, PdfNames::OCProperties, ChildDictOrObject>;
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;
    using TPages = TChildSlot<CPagesObjectImpl, PdfNames::Pages, ChildObject>;
    using TOutlines = TChildSlot<COutlineRootObjectImpl, PdfNames::Outlines, ChildObject>;
    using TNames = TChildSlot<CNamesObjectImpl, PdfNames::Names, ChildDictOrNewObject>;
    using TStructTreeRoot =
        TChildSlot<CStructureTreeRootDictImpl, PdfNames::StructTreeRoot, ChildDictOrNewObject>;
    using TMetadata = TChildSlot<CMetadataObjectImpl, PdfNames::Metadata, ChildObject>;
    using TMarkInfo = TChildSlot<CMarkInfoDictImpl, PdfNames::MarkInfo, ChildDict>;
    using TLegal = TChildSlot<CPdfLegalAttestationImpl, PdfNames::Legal, ChildDict>;
    // Shared by GetPageMode and SetPageMode, so that a mode written by one is read back by the
    // other.
    static const CEnumToStringItem pageModeToNames[];

    const CKeyTable& AllowedKeys() const override;
    // Writes /Type alone. The other required entry, /Pages, has to come from GetOrCreatePages or
    // one of the SetPages overloads.
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::Catalog); }
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override
    {
        // Tests the same /Type value that FillRequiredFields writes, so the two must be changed
        // together.
        return CheckClassName(callback, PdfNames::Type, PdfNames::Catalog);
    }
    void BuildTypifiedChildren() override;
    // The catalog is not copied through its wrapper.
    Orv::CPtr<IPdfTypifiedObject> CreateCopy() override;

    // Can be null, so code that cannot do without a page tree calls GetOrCreatePages.
    IPagesObject* GetPages() override { return TPages::Get(*this); }
    IPagesObject& GetOrCreatePages() override { return TPages::GetOrCreate(*this); }
    // Takes a tree that already has its wrapper; the overload below starts from a bare object and
    // returns the wrapper.
    void SetPages(IPagesObject& pages) override { TPages::Set(*this, pages); }
    // Makes the object the page-tree root (an object without a dictionary gets an empty node).
    IPagesObject& SetPages(CPdfObject& object);
    IMetadataObject* GetMetadata() override { return TMetadata::Get(*this); }
    IMetadataObject& GetOrCrCreateMetadata() override { return TMetadata::GetOrCreate(*this); }
    void RemoveMetadata() override { TMetadata::Remove(*this); }
    void SetMetadata(IMetadataObject* metadata) override;
    // Valid indexes for the item methods run from 0 to this count less one. Removing an item
    // shifts the later ones down, so a loop that removes should run backwards.
    int GetOutputIntentsCount() const override { return GetArrayCount(PdfNames::OutputIntents); }
    IOutputIntentsDict* GetOutputIntentsItem(int index) override;
    void RemoveOutputIntentsItem(int index) override;
    void RemoveAllOutputIntentsItems() override { RemoveAllArrayItems(PdfNames::OutputIntents); }
    IOutputIntentsDict& AddOutputIntentsItem() override
    {
        // The new dictionary is placed directly in the array, which is why RemoveOutputIntentsItem
        // finds its wrapper through the dictionary and not through a reference.
        return AddArrayDictOrObject<COutputIntentsDictImpl>(PdfNames::OutputIntents, false);
    }
    IMarkInfoDict* GetMarkInfo() override { return TMarkInfo::Get(*this); }
    IMarkInfoDict& GetOrCreateMarkInfo() override { return TMarkInfo::GetOrCreate(*this); }
    TPageMode GetPageMode() const override
    {
        // A missing or unknown name reads as PageModeUseNone, which is also the default in PDF.
        // For example, /UseOutlines gives PageModeUseOutlines.
        return StrToEnum(GetName(PdfNames::PageMode), pageModeToNames, PageModeUseNone);
    }
    void SetPageMode(TPageMode mode) override { SetName(PdfNames::PageMode, EnumToStr(mode, pageModeToNames)); }
    // Also called by BuildTypifiedChildren, so a null result for a document without outlines is
    // normal.
    IOutlineRootObject* GetOutlineRoot() override { return TOutlines::Get(*this); }
    IOutlineRootObject& GetOrCreateOutlineRoot() override { return TOutlines::GetOrCreate(*this); }
    INamesObject* GetNames() override { return TNames::Get(*this); }
    INamesObject& GetOrCreateNames() override { return TNames::GetOrCreate(*this); }
    IStructureTreeRootDict* GetStructTreeRoot() override { return TStructTreeRoot::Get(*this); }
    IStructureTreeRootDict& GetOrCreateStructTreeRoot() override
    {
        return TStructTreeRoot::GetOrCreate(*this);
    }
    IPdfLegalAttestation* GetLegal() override { return TLegal::Get(*this); }
    IPdfLegalAttestation& GetOrCreateLegal() override { return TLegal::GetOrCreate(*this); }
    void SetOpenActionAsDest(IPageObject& page, const CPageDest& dest) override
    {
        // /OpenAction may hold an action or a destination in PDF; this writes the destination
        // form, which leads to the given page.
        CPdfDestination::SetUnder(*this, PdfNames::OpenAction, &page, dest);
    }
    // The three methods for associated files pass the catalog to a shared helper as the holder of
    // the array.
    int GetAFCount() const override { return CAssociatedFiles::Count(*this); }
    IFileSpecification* GetAF(int index) override { return CAssociatedFiles::Get(*this, index); }
    void AddAF(IFileSpecification* file) override { CAssociatedFiles::Add(*this, file); }
    IAcroForm* GetAcroForm() override;
    IAcroForm& GetOrCreateAcroForm() override;
    // Takes out the catalog's entry and nothing else: widgets on the pages are not touched here.
    void RemoveAcroForm() override { DeleteValue(PdfNames::AcroForm); }
    // Unlike the form, the permissions have no creating counterpart in this class, so callers must
    // be ready for null.
    IPerms* GetPerms() override;
    IOptionalContentProperties* GetOCProperties() override { return TOCProperties::Get(*this); }
    IOptionalContentProperties& GetOrCreateOCProperties() override
    {
        // The slot decides whether the child is a dictionary inside the catalog or an object of
        // its own, so callers need not tell the two apart.
        return TOCProperties::GetOrCreate(*this);
    }
};

} // namespace Pagewright
