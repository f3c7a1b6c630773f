#include "ExportCallback.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

namespace Export
{

namespace
{

// A term of a running fraction brought back into 32 bits, its denominator kept positive.
void normalize(long long& n, long long& d)
{
    if (d == 0)
        Orv::GenerateCheck(Orv::ERR_DIVIDE_ZERO);
    if (d < 0)
    {
        n = -n;
        d = -d;
    }
    if (n < INT32_MIN || n > INT32_MAX || d > INT32_MAX)
        Orv::rational::reduce(n, d);
}

} // namespace

const Orv::CUnicodeString CExportCallback::warningStringTemplate(L"%0#%1");

void CExportCallback::AddStage(int stage, int weight)
{
    if (weight < 1 || m_stages.Lookup(stage) != nullptr)
        ORV_INTERNAL_ERROR();
    m_stages.SetAt(stage, CStageParams{weight, Orv::rational()});
    m_totalWeight += weight;
}

void CExportCallback::ReportWarning(TExportEvent event, const Orv::CUnicodeString& text)
{
    if (m_callback == nullptr)
        return;
    Orv::CUnicodeString key = warningStringTemplate;
    key.SubstParam(Orv::UnicodeStr(event), text);
    for (const Orv::CUnicodeString& reported : m_reportedWarnings)
        if (reported == key)
            return;
    m_reportedWarnings.Add(key);
    m_callback->ReportWarning(event, text);
}

void CExportCallback::ReportPercentage(int percentage)
{
    if (percentage < 0 || percentage > 100)
        ORV_INTERNAL_ERROR();
    if (m_callback != nullptr)
        m_callback->ReportProgress(percentage);
}

void CExportCallback::ReportPercentage(int start, int end, int index, int count)
{
    if (count < 1 || index < 0 || index >= count)
        ORV_INTERNAL_ERROR();
    const long long n = static_cast<long long>(index + 1) * (static_cast<long long>(end) - start);
    const long long h = count / 2;
    const long long value = start + (n > 0 ? (n + h) / count : (n - h) / count);
    if (value < 0 || value > 100)
        ORV_INTERNAL_ERROR();
    ReportPercentage(static_cast<int>(value));
}

void CExportCallback::ReportPercentage(int stage, int done, int total)
{
    CStageParams* params = m_stages.Lookup(stage);
    if (params == nullptr)
        ORV_INTERNAL_ERROR();
    const Orv::rational f(done, total);
    const Orv::rational g = params->Progress;
    const long long left = static_cast<long long>(f.numerator()) * g.denominator();
    const long long right = static_cast<long long>(g.numerator()) * f.denominator();
    if (left < right)
        ORV_INTERNAL_ERROR();
    if (left > right)
    {
        long long n = static_cast<long long>(f.numerator()) * g.denominator() -
                      static_cast<long long>(g.numerator()) * f.denominator();
        long long d = static_cast<long long>(g.denominator()) * f.denominator();
        normalize(n, d);
        n *= 100;
        normalize(n, d);
        n *= params->Weight;
        normalize(n, d);
        d *= m_totalWeight;
        normalize(n, d);
        m_accumulatedPercentage += double(n) / double(d);
        params->Progress = f;
    }
    const double rounded =
        m_accumulatedPercentage > 0 ? m_accumulatedPercentage + 0.5 : m_accumulatedPercentage - 0.5;
    const long long value = static_cast<long long>(rounded);
    if (value < 0 || value > 100)
        ORV_INTERNAL_ERROR();
    ReportPercentage(static_cast<int>(value));
}

} // namespace Export
