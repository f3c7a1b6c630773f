/*
 * Takes over the supplier and refuses an empty one, since the look-ahead calls dereference it
 * unchecked.
 */
#include "PdfLexemesBufferedSupplier.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfLexemesBufferedSupplier::CPdfLexemesBufferedSupplier(Orv::CPtr<IPdfLexemesSupplier> supplier)
    : m_supplier(std::move(supplier))
{
    if (!m_supplier)
        ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
