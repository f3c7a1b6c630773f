#pragma once

// Public interface of inline images in content (BI ... ID ... EI) and the content item that holds one. Used
// by content readers and writers.

#include "IContentItems.h"
#include "IXObjectObject.h"
#include "PdfFilterType.h"

namespace Pagewright
{

class IDecodeParamsDict;
class IPdfTypifiedTrailer;

inline constexpr const wchar_t* InlineImageContentItemClassName = L"Pagewright.IInlineImageContentItem";

// The typed view of an inline image (BI ... ID data EI): its dictionary, with abbreviated keys and
// names, and its data. Readers take either spelling of a key; writers write the abbreviation.
class ORV_INTERFACE IInlineImage : public IPdfImage, public IPdfTypifiedItem
{
public:
    // The name of the page's colour-space resource that /CS names; empty for a space of its own.
    virtual Orv::CString GetColorSpaceResource() const = 0;
    // The dictionary's entries as they stand between BI and ID.
    virtual Orv::CString GetBodyString() const = 0;
    virtual const Orv::CArray<unsigned char>& GetData() const = 0;
    virtual int GetStreamSize() const = 0;
    virtual void SetStream(const Orv::CArray<unsigned char>& data) = 0;
    // Puts ASCII85 first in the filters (and encodes the data) unless an ASCII filter is first already.
    virtual void AddAsciiFilterIfNeeded() = 0;
    virtual int GetFiltersCount() const = 0;
    // -1 for a name that is no filter's; an image without filters is an internal error.
    virtual TFilterType GetFilter(int index) const = 0;
    virtual IDecodeParamsDict* GetDecodeParms(int index) = 0;
    // Appends a filter by its abbreviation (a kind without one, or outside the kinds, is an internal
    // error), with an empty parameter dictionary when asked.
    virtual IDecodeParamsDict* AddFilter(TFilterType type, bool withParameters) = 0;
    ~IInlineImage() override = default;
};

// The content item of an inline image.
class ORV_INTERFACE IInlineImageContentItem : public IPageContentItem<ctInlineImage>
{
public:
    // The typed image in the document whose wrapper cache the trailer is; made on the first call, the
    // same image afterwards.
    virtual IInlineImage* GetInlineImage(IPdfTypifiedTrailer* trailer) = 0;
    // The dictionary's text between BI and ID and the data, as read or as the typed image holds them now.
    virtual Orv::CString GetDictionaryText() const = 0;
    virtual const Orv::CArray<unsigned char>& GetImageData() const = 0;
    // The bytes from BI to the end of EI as the content stream held them; empty for an item made
    // otherwise and once the typed image exists, which then gives what is written.
    virtual Orv::CString GetReadText() const = 0;
};

} // namespace Pagewright
