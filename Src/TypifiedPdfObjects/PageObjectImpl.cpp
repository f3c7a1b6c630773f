/*
 * Reads the media box and the rotation of a page. A page without a box of its own takes it from
 * the nearest node up the /Parent chain that has one.
 */
#include "TypifiedPdfObjects/PageObjectImpl.h"

#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfValues.h"

#include <unordered_set>

namespace Pagewright
{

bool CPageObjectImpl::GetMediaBox(CFloatRect& rect) const
{
    if (GetRect(PdfNames::MediaBox, rect))
        return true;
    // Up the /Parent chain, through uncached wrappers of the nodes; a node met twice ends the walk.
    std::unordered_set<long long> seen{Object()->GetUniqueId()};
    const CPdfDictionary* node = Dict();
    while (node != nullptr)
    {
        const CPdfValue* parent = node->GetValue(PdfNames::Parent);
        CPdfObject* object = parent != nullptr && parent->GetValueType() == pdfRef
                                 ? parent->AsRef()->GetObjectW(Document())
                                 : nullptr;
        // The set starts with this page, so a chain leading back to it ends as well. A missing
        // parent, a repeated node or a body that is no dictionary all give false. The null test
        // must stay first, as the later ones use the object.
        if (object == nullptr || !seen.insert(object->GetUniqueId()).second ||
            object->GetObjectBody() == nullptr || object->GetObjectBody()->GetValueType() != pdfDict)
            return false;
        Orv::CPtr<CPageObjectImpl> item(new CPageObjectImpl(Orv::CPtr<CPdfObject>(object), Container()));
        if (item->GetRect(PdfNames::MediaBox, rect))
            return true;
        node = item->Dict();
    }
    return false;
}

int CPageObjectImpl::GetRotate() const
{
    long long rotate = 0;
    // A page whose /Rotate gives no integer counts as not rotated.
    return GetInt(PdfNames::Rotate, rotate) ? static_cast<int>(rotate) : 0;
}

} // namespace Pagewright
