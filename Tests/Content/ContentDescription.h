#pragma once

#include "IContent.h"
#include "IPdfDocument.h"
#include "IPdfServices.h"

#include "Orv/Files.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace ContentTesting
{

// A text of every item's kinds, operands and attribute words, nested lists included, for comparing
// contents item by item.
// A content parsed from the bytes, and a content written with the content writer.
Orv::CPtr<Pagewright::IContent> Parsed(const std::string& bytes);
std::string Written(const Pagewright::IContent& content,
                    Pagewright::TContentCreationMode mode = Pagewright::ContentModeCompact);

Orv::CArray<float> Floats(std::initializer_list<float> values);
Orv::CArray<unsigned char> Bytes(const std::string& text);

// A document read by the services from a file, which stays open while the document lives.
class CTestDocument
{
public:
    explicit CTestDocument(const std::string& path);
    ~CTestDocument();
    Pagewright::IPdfServices& Services() { return *m_services; }
    // Null when the file cannot be read.
    Pagewright::IPdfDocument* Get() const { return m_document.Get(); }

private:
    std::unique_ptr<Orv::CFile> m_file;
    Orv::CPtr<Pagewright::IPdfServices> m_services;
    Orv::CPtr<Pagewright::IPdfDocument> m_document;
};
Orv::CUnicodeString WidePath(const std::string& path);

std::string Describe(const Pagewright::IContent& content);
std::string DescribePageItem(const Pagewright::IContentItem& item);
std::string DescribeTextItem(const Pagewright::ITextContentItem& item);
std::string DescribePathItem(const Pagewright::IPathConstructionItem& item);

} // namespace ContentTesting
