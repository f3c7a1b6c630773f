/*
 * Skips by reading into a scratch buffer and discarding the bytes.
 */
#include "StreamSkip.h"

namespace Image
{

int SkipByReading(CReadImageStream& stream, int count)
{
    unsigned char scratch[4096];
    int skipped = 0;
    while (skipped < count)
    {
        const int want = count - skipped < int(sizeof scratch) ? count - skipped : int(sizeof scratch);
        const int got = stream.Read(scratch, want);
        skipped += got;
        // A short read is taken as the end of the stream.
        if (got < want)
            break;
    }
    return skipped;
}

} // namespace Image
