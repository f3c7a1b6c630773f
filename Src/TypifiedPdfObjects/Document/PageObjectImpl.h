#pragma once

// The implementation of a page of the page tree. Used by the document's page list, its operations and the
// writer.

#include "ChildSlot.h"
#include "GroupXObjectImpl.h"
#include "ImageObjectImpl.h"
#include "MetadataObjectImpl.h"
#include "PagesObjectImpl.h"
#include "PdfFileSpecification.h"
#include "TypedKeys.h"

namespace Pagewright
{

// A page of the page tree.
class CPageObjectImpl : public TPagesTreeItemImpl<CPageObjectImpl, IPageObject>
{
public:
    using TPagesTreeItemImpl::TPagesTreeItemImpl;
    using TStructParents = TInt32Key<PdfNames::StructParents, -1>;
    using TMetadata = TChildSlot<CMetadataObjectImpl, PdfNames::Metadata, ChildObject>;
    using TThumb = TChildSlot<CImageObjectImpl, PdfNames::Thumb, ChildObject>;

    const CKeyTable& AllowedKeys() const override;
    void FillRequiredFields() override { SetName(PdfNames::Type, PdfNames::Page); }
    // /Type /Page, and a media box and resources, the page's own or inherited.
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
    void BuildTypifiedChildren() override;

    TPagesTreeItemType GetType() const override { return PagesTreePage; }
    int GetContentsCount() const override { return GetArrayCount(PdfNames::Contents); }
    IStreamObject* GetContentsItem(int index) override
    {
        return GetTypifiedObject<CStreamObjectImpl>(GetArrayPdfObject(PdfNames::Contents, index));
    }
    void RemoveContentsItem(int index) override { RemoveArrayItem(PdfNames::Contents, index); }
    void RemoveAllContentsItems() override { RemoveAllArrayItems(PdfNames::Contents); }
    IStreamObject& AddContentsItemAt(int index) override;
    IMetadataObject* GetMetadata() override { return TMetadata::Get(*this); }
    IMetadataObject& GetOrCreateMetadata() override { return TMetadata::GetOrCreate(*this); }
    int GetStructParents() const override { return TStructParents::Get(*this); }
    void SetStructParents(int key) override { TStructParents::Set(*this, key); }
    int GetAFCount() const override { return CAssociatedFiles::Count(*this); }
    IFileSpecification* GetAF(int index) override { return CAssociatedFiles::Get(*this, index); }
    void AddAF(IFileSpecification* file) override { CAssociatedFiles::Add(*this, file); }
    bool GetBleedBox(CFloatRect& rect) const override { return GetRect(PdfNames::BleedBox, rect); }
    bool GetTrimBox(CFloatRect& rect) const override { return GetRect(PdfNames::TrimBox, rect); }
    bool GetArtBox(CFloatRect& rect) const override { return GetRect(PdfNames::ArtBox, rect); }
    IImageObject* GetThumb() override { return CImageObjectImpl::ImageUnder(*this, PdfNames::Thumb); }
    IImageObject& GetOrCreateThumb() override { return TThumb::GetOrCreate(*this); }
    ITransparencyGroupXObject* GetGroup() override { return CTransparencyGroupXObject::GroupUnder(*this); }
    int GetAnnotsCount() const override { return GetArrayCount(PdfNames::Annots); }
    IAnnotationObject* GetAnnotsItem(int index) override;
    IAnnotationObject& AddAnnotsItem(TAnnotationType type) override;
    IAnnotationObject& AddAnnotsItem(IAnnotationObject& annotation) override;
    IAnnotationObject& InsertAnnotsItem(IAnnotationObject& annotation, int index) override;
    void RemoveAnnotsItem(int index) override { RemoveArrayItem(PdfNames::Annots, index); }
};

} // namespace Pagewright
