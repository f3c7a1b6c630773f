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

std::string Describe(const Pagewright::IContent& content);
std::string DescribePageItem(const Pagewright::IContentItem& item);
std::string DescribeTextItem(const Pagewright::ITextContentItem& item);
std::string DescribePathItem(const Pagewright::IPathConstructionItem& item);

} // namespace ContentTesting
