#pragma once

// The implementation of decoded destinations. Made by links, outline items, actions and the name trees.

#include "IPdfDestination.h"
#include "PdfTypifiedItem.h"
#include "PdfValues.h"

namespace Pagewright
{

class IPdfReferenceResolver;

// A destination over a copy of a stored value; the copy lives in the document's value store.
class CPdfDestination : public IPdfDestination
{
public:
    // A destination over a copy of the value made in the document's value creator; null for no value.
    static Orv::CPtr<IPdfDestination> Create(const CPdfValue* value, CPdfValueCreator& creator);

    int GetDestinationType() const override;
    CPageDest GetPageDestination() const override;
    int GetInternalPageIndex(const IPdfDocument* document) const override;
    int GetExternalPageIndex() const override;
    Orv::CUnicodeString GetName() const override;

    // The kind of a value, as GetDestinationType answers it.
    static int KindOf(const CPdfValue* value);
    // The name of a named destination (a string or a name).
    static Orv::CUnicodeString NameOf(const CPdfValue& value);
    // The view of a destination array; items may be references. A view name outside the table gives
    // PageDestUnknown, or with strictName the invalid-file check failure; a non-number where a number
    // belongs is always that failure.
    static CPageDest DecodeView(const CPdfArray& array, const IPdfReferenceResolver* document,
                                bool strictName);

    // Destinations [page /View numbers...] under a key of the owner. Reading: an absent key, a name or a
    // string (a named destination) gives PageDestUnknown; an unknown view name or a non-number where a
    // number belongs is the invalid-file check failure. Writing replaces the key's value; a null page
    // writes null in its place; null fields are written as null, and so is a zoom of 0.
    static CPageDest GetUnder(const CPdfTypifiedItem& owner, const Orv::CString& key);
    static void SetUnder(CPdfTypifiedItem& owner, const Orv::CString& key, IPageObject* page,
                         const CPageDest& dest);
    // The page the destination under the key names by reference; null when it names none.
    static IPageObject* PageUnder(CPdfTypifiedItem& owner, const Orv::CString& key);

private:
    explicit CPdfDestination(CPdfValue* value) : m_value(value) {}
    const CPdfArray& array(int kind) const;

    CPdfValue* m_value;
};

} // namespace Pagewright
