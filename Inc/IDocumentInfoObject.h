#pragma once

// Public interface of the document information dictionary. Reached through IPdfTypifiedTrailer::GetInfoDict.

#include "IPdfTypifiedItem.h"

#include "Orv/Array.h"
#include "Orv/String.h"

namespace Pagewright
{

// The document information dictionary: every entry read and written as text.
class ORV_INTERFACE IDocumentInfoObject : public IPdfTypifiedObject
{
public:
    // Empty text for an absent key or a value that is not a string.
    virtual Orv::CUnicodeString Get(const Orv::CString& key) const = 0;
    virtual void Set(const Orv::CString& key, const Orv::CUnicodeString& text) = 0;
    // The keys other than the eight standard ones, in dictionary order, into an empty array.
    virtual void GetAllCustomKeys(Orv::CArray<Orv::CString>& keys) const = 0;
    virtual Orv::CUnicodeString GetTitle() const = 0;
    virtual void SetTitle(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetAuthor() const = 0;
    virtual void SetAuthor(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetSubject() const = 0;
    virtual void SetSubject(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetKeywords() const = 0;
    virtual void SetKeywords(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetCreator() const = 0;
    virtual void SetCreator(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetProducer() const = 0;
    virtual void SetProducer(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetCreationDate() const = 0;
    virtual void SetCreationDate(const Orv::CUnicodeString& text) = 0;
    virtual Orv::CUnicodeString GetModDate() const = 0;
    virtual void SetModDate(const Orv::CUnicodeString& text) = 0;
    ~IDocumentInfoObject() override = default;
};

} // namespace Pagewright
