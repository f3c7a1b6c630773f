// A unit of the values layer calling a method that only the document's wrappers define, declared here as
// a header of theirs would: the link of its layer must refuse it.
#include "PdfValues.h"

namespace Pagewright
{

class CPdfDocumentWrappers
{
public:
    int GetPagesCount();
};

int CountPagesFromBelow(CPdfDocumentWrappers& wrappers)
{
    return wrappers.GetPagesCount();
}

} // namespace Pagewright
