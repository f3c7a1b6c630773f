#pragma once

// Progress and warnings of an export run, passed on to the client's callback. Part of the export library.

#include "ExportInterfaces.h"

#include "Orv/Map.h"
#include "Orv/Rational.h"

namespace Export
{

// Between the stages of an export and the client's callback: weighted stages make one overall
// percentage, and each distinct warning reaches the client once. Without a callback every check still
// runs and nothing is reported.
class CExportCallback
{
public:
    // "%0#%1": the event code and the text.
    static const Orv::CUnicodeString warningStringTemplate;

    explicit CExportCallback(IExporterCallback* callback) : m_callback(callback) {}

    void AddStage(int stage, int weight);
    void ReportWarning(TExportEvent event, const Orv::CUnicodeString& text);
    void ReportPercentage(int percentage);
    // Item index of count done between the two percentages.
    void ReportPercentage(int start, int end, int index, int count);
    // Done of total of a stage.
    void ReportPercentage(int stage, int done, int total);

private:
    struct CStageParams
    {
        int Weight = 1;
        Orv::rational Progress;
    };

    IExporterCallback* m_callback;
    Orv::CArray<Orv::CUnicodeString> m_reportedWarnings;
    Orv::CMap<int, CStageParams> m_stages;
    int m_totalWeight = 0;
    double m_accumulatedPercentage = 0;
};

} // namespace Export
