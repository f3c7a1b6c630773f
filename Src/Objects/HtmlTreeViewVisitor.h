#pragma once

// A diagnostic XHTML page of the values of a document. Used by the document's diagnostic output.

#include "PdfValueVisitor.h"

#include "Orv/String.h"

namespace Pagewright
{

// A diagnostic page of the values a walk reaches: the text of every leaf value one after another,
// in an XHTML page meant for the jQuery tree-view plug-in (which the library does not provide).
class CHtmlTreeViewVisitor : public CPdfValueVisitor
{
public:
    explicit CHtmlTreeViewVisitor(const CPdfDocument* document);

    Orv::CUnicodeString GetResultHtml() const;

protected:
    bool UniqueVisitNull(const CPdfNull* value) override;
    bool UniqueVisitReference(const CPdfObjRef* value) override;
    bool UniqueVisitDictionary(const CPdfDictionary* value) override;
    bool UniqueVisitArray(const CPdfArray* value) override;
    bool UniqueVisitString(const CPdfString* value) override;
    bool UniqueVisitFloat(const CPdfFloat* value) override;
    bool UniqueVisitInt(const CPdfInt* value) override;
    bool UniqueVisitName(const CPdfName* value) override;
    bool UniqueVisitBool(const CPdfBool* value) override;

private:
    // Text from the document, with the characters special in HTML text written as references.
    void appendEscaped(const Orv::CUnicodeString& text);

    Orv::CUnicodeString m_text;
};

} // namespace Pagewright
