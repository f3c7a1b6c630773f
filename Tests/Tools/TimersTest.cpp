// The scoped timers, the processor count and the wait time source.

#include "Timers.h"
#include "CPUCoreDetector.h"
#include "WaitTimeSource.h"

#include "Orv/Messages.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{

class CTraceCapture
{
public:
    CTraceCapture()
        : m_previous(Orv::SetTraceSink([this](const Orv::CUnicodeString& text)
                                       { Lines.push_back(OrvTesting::Utf8(text)); }))
    {
    }
    ~CTraceCapture() { Orv::SetTraceSink(m_previous); }

    std::vector<std::string> Lines;

private:
    Orv::TTraceSink m_previous;
};

TEST(Timers, TraceTheirDuration)
{
    const struct
    {
        long long Seconds;
        int Milliseconds;
        const char* Line;
    } cases[] = {{1, 500, "step duration = 1.500 seconds\r\n"},
                 {0, 999, "step duration = 0.999 seconds\r\n"},
                 {60, 0, "step duration = 60.000 seconds\r\n"}};
    for (auto c : cases)
    {
        CTraceCapture trace;
        ExportUtils::TraceDuration(L"step", c.Seconds, c.Milliseconds);
        ASSERT_EQ(trace.Lines.size(), 3u);
        EXPECT_EQ(trace.Lines[0], std::string(40, '=') + "\r\n");
        EXPECT_EQ(trace.Lines[1], c.Line);
        EXPECT_EQ(trace.Lines[2], trace.Lines[0]);
    }
    CTraceCapture trace;
    {
        ExportUtils::CSimpleTimer wall(L"wall");
        ExportUtils::CPreciseTimer processor(L"processor");
        usleep(150000);
    }
    ASSERT_EQ(trace.Lines.size(), 6u);
    EXPECT_EQ(trace.Lines[1].rfind("processor duration = 0.0", 0), 0u) << trace.Lines[1];
    EXPECT_EQ(trace.Lines[4].rfind("wall duration = 0.1", 0), 0u) << trace.Lines[4];
}

TEST(CPUCoreDetector, CountsTheProcessors)
{
    CPU::CCPUCoreDetector detector;
    EXPECT_EQ(detector.GetLogicalCount(), sysconf(_SC_NPROCESSORS_CONF));
    EXPECT_EQ(detector.GetPhysicalCount(), detector.GetLogicalCount());
}

TEST(WaitTimeSource, IntervalsGrowWithinTheirBounds)
{
    OrvExt::CWaitTimeSource source(1000, 100, 400);
    EXPECT_EQ(source.NextInterval(), 100);
    const int second = source.NextInterval();
    EXPECT_GE(second, 100);
    EXPECT_LE(second, 200);
    for (int i = 0; i < 20; ++i)
    {
        const int next = source.NextInterval();
        EXPECT_GE(next, 100);
        EXPECT_LE(next, 400);
    }
    EXPECT_TRUE(source.IsTotalWaitTimeExceeded());
    source.Reset();
    EXPECT_FALSE(source.IsTotalWaitTimeExceeded());
    EXPECT_EQ(source.NextInterval(), 100);

    OrvExt::CWaitTimeSource fixed(1000, 50, 50);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fixed.NextInterval(), 50);
    EXPECT_TRUE(OrvExt::CWaitTimeSource(0, 10, 20).IsTotalWaitTimeExceeded());

    OrvExt::CWaitTimeSource exact(100, 100, 100);
    exact.NextInterval();
    EXPECT_FALSE(exact.IsTotalWaitTimeExceeded()); // equal to the limit
    exact.NextInterval();
    EXPECT_TRUE(exact.IsTotalWaitTimeExceeded());

    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CWaitTimeSource(-1, 0, 0));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CWaitTimeSource(10, -1, 0));
    ORV_EXPECT_INTERNAL_ERROR(OrvExt::CWaitTimeSource(10, 5, 4));
}

// A minimum of 0 must not make a retry loop spin for ever.
TEST(WaitTimeSource, MinimumZeroStillEnds)
{
    for (int maximum : {0, 5})
    {
        OrvExt::CWaitTimeSource source(50, 0, maximum);
        int calls = 0;
        while (!source.IsTotalWaitTimeExceeded() && calls < 1000)
        {
            const int interval = source.NextInterval();
            EXPECT_LE(interval, maximum);
            ++calls;
        }
        EXPECT_TRUE(source.IsTotalWaitTimeExceeded()) << maximum;
        EXPECT_LE(calls, 51);
    }
}

} // namespace
