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

CPdfLexeme* CPdfLexemesBufferedSupplier::NextLexeme()
{
    if (!m_ahead.empty())
    {
        m_current = m_ahead.front();
        m_ahead.pop_front();
    }
    else
        m_current = m_supplier->NextLexeme();
    return m_current;
}

CPdfLexeme* CPdfLexemesBufferedSupplier::GetFutureLexeme(int n)
{
    if (n <= 0)
        return m_current;
    while (static_cast<int>(m_ahead.size()) < n)
        m_ahead.push_back(m_supplier->NextLexeme());
    return m_ahead[n - 1];
}

} // namespace Pagewright
