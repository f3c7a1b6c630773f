#pragma once

// The implementation of the document information dictionary. Made for the trailer.

#include "IDocumentInfoObject.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

class CDocumentInfoObjectImpl : public TPdfTypifiedObjectImpl<CDocumentInfoObjectImpl, IDocumentInfoObject>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    Orv::CUnicodeString Get(const Orv::CString& key) const override;
    void Set(const Orv::CString& key, const Orv::CUnicodeString& text) override { SetTextString(key, text); }
    void GetAllCustomKeys(Orv::CArray<Orv::CString>& keys) const override;
    Orv::CUnicodeString GetTitle() const override { return Get(PdfNames::Title); }
    void SetTitle(const Orv::CUnicodeString& text) override { Set(PdfNames::Title, text); }
    Orv::CUnicodeString GetAuthor() const override { return Get(PdfNames::Author); }
    void SetAuthor(const Orv::CUnicodeString& text) override { Set(PdfNames::Author, text); }
    Orv::CUnicodeString GetSubject() const override { return Get(PdfNames::Subject); }
    void SetSubject(const Orv::CUnicodeString& text) override { Set(PdfNames::Subject, text); }
    Orv::CUnicodeString GetKeywords() const override { return Get(PdfNames::Keywords); }
    void SetKeywords(const Orv::CUnicodeString& text) override { Set(PdfNames::Keywords, text); }
    Orv::CUnicodeString GetCreator() const override { return Get(PdfNames::Creator); }
    void SetCreator(const Orv::CUnicodeString& text) override { Set(PdfNames::Creator, text); }
    Orv::CUnicodeString GetProducer() const override { return Get(PdfNames::Producer); }
    void SetProducer(const Orv::CUnicodeString& text) override { Set(PdfNames::Producer, text); }
    Orv::CUnicodeString GetCreationDate() const override { return Get(PdfNames::CreationDate); }
    void SetCreationDate(const Orv::CUnicodeString& text) override { Set(PdfNames::CreationDate, text); }
    Orv::CUnicodeString GetModDate() const override { return Get(PdfNames::ModDate); }
    void SetModDate(const Orv::CUnicodeString& text) override { Set(PdfNames::ModDate, text); }

    static bool isStandardKey(const Orv::CString& key);
};

} // namespace Pagewright
