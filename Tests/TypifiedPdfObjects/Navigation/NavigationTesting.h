#pragma once

#include "TestWrappers.h"
#include "TypedTesting.h"

#include <string>

namespace NavigationTesting
{

inline std::string text(const Orv::CUnicodeString& s)
{
    return Orv::CString(s).c_str();
}

// A document of two pages (objects 3 and 4 under the catalog 1 and the page-tree root 2); object 5 is a
// plain dictionary "<<" + holder + ">>" wrapped as item; the more objects follow.
class CTwoPages
{
public:
    explicit CTwoPages(const std::string& holder, const std::string& more = "")
        : image("1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
                "2 0 obj <</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>> endobj\n"
                "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>> endobj\n"
                "4 0 obj <</Type/Page/Parent 2 0 R>> endobj\n"
                "5 0 obj <<" +
                holder + ">> endobj\n" + more),
          item(image.Object(5)->GetObjectBody()->AsDict(), image.Cache())
    {
        image.Cache().SetRoot(image.Object(1));
    }
    std::string Body(int number) { return image.Body(number); }

    TypedTesting::CDocumentImage image;
    TypedTesting::CTestPlain item;
};

} // namespace NavigationTesting
