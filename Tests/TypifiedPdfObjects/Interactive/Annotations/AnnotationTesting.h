#pragma once

#include "AnnotationFactory.h"
#include "PageObjectImpl.h"
#include "TestWrappers.h"
#include "TypedTesting.h"

#include <string>
#include <typeinfo>

namespace AnnotationTesting
{

// A document of one page (object 3) whose /Annots lists object 5, the annotation "<<" + entries +
// ">>"; the more objects follow.
class COnePage
{
public:
    explicit COnePage(const std::string& entries, const std::string& more = "",
                      int version = Pagewright::PdfVersion17)
        : image("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
                "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
                "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Annots[5 0 R]>> endobj\n"
                "4 0 obj <</Type/Pages/Count 0>> endobj\n"
                "5 0 obj <<" +
                    entries + ">> endobj\n" + more,
                version),
          owner(image.Object(4)->GetObjectBody()->AsDict(), image.Cache())
    {
        image.Cache().SetRoot(image.Object(1));
    }
    Pagewright::CPageObjectImpl& Page()
    {
        return *owner.GetTypifiedObject<Pagewright::CPageObjectImpl>(image.Object(3));
    }
    Pagewright::IAnnotationObject* Annotation() { return Page().GetAnnotsItem(0); }
    std::string Body(int number) { return image.Body(number); }

    TypedTesting::CDocumentImage image;
    // Any wrapper serves as the owner that hands out others.
    TypedTesting::CTestPlain owner;
};

inline std::string text(const Orv::CUnicodeString& s)
{
    return Orv::CString(s).c_str();
}

} // namespace AnnotationTesting
