/*
 * Builds each stream or queue as a new object and hands it back under its interface. The Flate and
 * LZW streams receive the source they pull from, and being streams themselves they can serve as
 * the source of another.
 */
#include "StreamsToolkit.h"

#include "DeflateQueue.h"
#include "FlateDecodeStream.h"
#include "FlateEncodeStream.h"
#include "LzwDecodeStream.h"

namespace Image
{

Orv::CPtr<CReadImageStream>
CStreamsToolkit::CreateFlateDecodeStream(const Orv::CPtr<CReadImageStream>& source)
{
    return Orv::CPtr<CReadImageStream>(new CFlateDecodeStream(source));
}

Orv::CPtr<CReadImageStream>
CStreamsToolkit::CreateFlateEncodeStream(const Orv::CPtr<CReadImageStream>& source)
{
    return Orv::CPtr<CReadImageStream>(new CFlateEncodeStream(source));
}

Orv::CPtr<CReadImageStream> CStreamsToolkit::CreateLzwDecodeStream(const Orv::CPtr<CReadImageStream>& source,
                                                                   ILzwParams* params)
{
    // Null params mean an early change of 1, the default of PDF's LZWDecode filter.
    return Orv::CPtr<CReadImageStream>(
        new CLzwDecodeStream(source, params != nullptr ? params->GetEarlyChange() : 1));
}

Orv::CPtr<IDeflateQueue> CStreamsToolkit::CreateDeflateQueue()
{
    return Orv::CPtr<IDeflateQueue>(new CDeflateQueue);
}

} // namespace Image
