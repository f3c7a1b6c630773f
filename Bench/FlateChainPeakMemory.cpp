// Pushes 100 MB through a Flate encoder and the Flate decoder of a filter chain and reports the peak
// resident memory, which stays far below the data size because every stage streams.
#include "BenchSupport.h"
#include "PdfCompositeFilter.h"
#include "ReadImageStreamCreator.h"

#include "Image/ReadImageStream.h"
#include "Orv/Files.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// 100 MB of compressible bytes made on the fly.
class CGeneratedSource : public Image::CReadImageStream
{
public:
    explicit CGeneratedSource(long long size) : m_size(size) {}
    void Reset() override { m_pos = 0; }
    int Read(void* buffer, int count) override
    {
        const int n = int(std::min<long long>(std::max(count, 0), m_size - m_pos));
        auto* out = static_cast<unsigned char*>(buffer);
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(((m_pos + i) % 997) ^ ((m_pos + i) >> 20));
        m_pos += n;
        return n;
    }
    int Skip(int count) override
    {
        const int n = int(std::min<long long>(std::max(count, 0), m_size - m_pos));
        m_pos += n;
        return n;
    }
    Orv::CUnicodeString GetFileName() const override { return L"generated"; }

private:
    long long m_size;
    long long m_pos = 0;
};

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main()
{
    constexpr long long Size = 100LL << 20;
    const long before = PeakKilobytes();
    Orv::CPtr<Pagewright::CPdfCompositeFilter> chain(
        new Pagewright::CPdfCompositeFilter(new CGeneratedSource(Size), nullptr, nullptr));
    chain->Add(new Pagewright::CZipEncoderCreator);
    chain->Add(Orv::CString("FlateDecode"), nullptr);
    Bench::CCountingFile sink;
    chain->Decode(sink);
    const long after = PeakKilobytes();
    std::printf("decoded %lld of %lld bytes; peak resident memory %ld KB before, %ld KB after\n",
                sink.written, Size, before, after);
    return sink.written == Size ? 0 : 1;
}
