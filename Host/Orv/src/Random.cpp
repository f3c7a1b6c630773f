/*
 * Fills buffers with random bytes from the kernel, or from a replacement source when one is
 * installed.
 */
#include "Orv/Random.h"

#include "Orv/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <sys/random.h>

namespace Orv
{

namespace
{

std::atomic<Testing::TRandomSource> installedSource{nullptr};

void systemSource(void* buffer, size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    while (count > 0)
    {
        // The call may deliver fewer bytes than asked, so the loop advances until count is 0; an
        // interrupted call is repeated.
        const ssize_t got = getrandom(out, count, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            ORV_INTERNAL_ERROR();
        }
        out += got;
        count -= static_cast<size_t>(got);
    }
}

} // namespace

void GetSecureRandomBytes(void* buffer, size_t count)
{
    // Loaded once, so the test and the call use the same pointer.
    const Testing::TRandomSource source = installedSource.load();
    (source != nullptr ? source : systemSource)(buffer, count);
}

Testing::TRandomSource Testing::SetRandomSource(TRandomSource source)
{
    return installedSource.exchange(source);
}

} // namespace Orv
