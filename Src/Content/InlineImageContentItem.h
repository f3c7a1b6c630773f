#pragma once

// The content item of an inline image as it was read. Made by the content parser.

#include "IInlineImage.h"
#include "InlineImage.h"

namespace Pagewright
{

// An inline image as read: the dictionary's text and the data, kept as they were until a typed image is
// asked for, which then holds both.
class CInlineImageContentItem final : public IInlineImageContentItem
{
public:
    CInlineImageContentItem() = default;
    CInlineImageContentItem(Orv::CString read, Orv::CString dictionary, Orv::CArray<unsigned char> data)
        : m_read(std::move(read)), m_dictionary(std::move(dictionary)), m_data(std::move(data))
    {
    }

    IInlineImage* GetInlineImage(IPdfTypifiedTrailer* trailer) override;
    Orv::CString GetDictionaryText() const override
    {
        return m_image != nullptr ? m_image->GetBodyString() : m_dictionary;
    }
    const Orv::CArray<unsigned char>& GetImageData() const override
    {
        return m_image != nullptr ? m_image->GetData() : m_data;
    }
    Orv::CString GetReadText() const override { return m_image != nullptr ? Orv::CString() : m_read; }
    void Serialize(Orv::CArchive& archive) override;

private:
    Orv::CString m_read;
    Orv::CString m_dictionary;
    Orv::CArray<unsigned char> m_data;
    Orv::CPtr<CInlineImage> m_image;
};

} // namespace Pagewright
