#pragma once

#include "Orv/Array.h"
#include "Orv/Object.h"

namespace Pagewright
{

class IPdfDocument;

// Registered names of the page-content list and of its writer.
inline constexpr const wchar_t* ContentClassName = L"RirevoVuzuvad.Pagewright.Content";
inline constexpr const wchar_t* ContentCreatorClassName = L"RirevoVuzuvad.Pagewright.ContentCreator";

// A page-content list: an ordered list of operator items.
class IContent : public virtual Orv::IObject
{
public:
    // The change counter: it changes whenever the list changes.
    virtual long long GetCurrentState() const = 0;
    // Raises the change counter by one.
    virtual void NotifyChanges() = 0;
    ~IContent() override = default;
};

// Serializes a content list into a content stream.
class IContentWriter : public virtual Orv::IObject
{
public:
    virtual void SetContent(Orv::CPtr<const IContent> content) = 0;
    virtual void SetDocument(IPdfDocument* document) = 0;
    // Replaces the array's contents with the serialized content stream.
    virtual void Process(Orv::CArray<unsigned char>& data) = 0;
    ~IContentWriter() override = default;
};

} // namespace Pagewright
