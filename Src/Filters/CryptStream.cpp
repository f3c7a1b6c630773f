#include "CryptStream.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"

#include <algorithm>
#include <cstring>

namespace Pagewright
{

CCryptStream::CCryptStream(Image::CReadImageStream* source, IPdfEncryptor& encryptor, bool encrypt)
    : m_source(source)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    // The buffers live on the heap whatever arena the caller has made current.
    Orv::CMemoryManagerSwitcher heap(nullptr);
    m_cipher = encryptor.CreateDataCipher(encrypt);
    if (m_cipher != nullptr)
    {
        m_input.reset(new unsigned char[Piece]);
        m_data.SetSize(Piece + IPdfDataCipher::MaxGrowth);
        return;
    }
    constexpr int WholePiece = 65536;
    for (;;)
    {
        const int size = m_data.GetSize();
        m_data.SetSize(size + WholePiece);
        const int got = std::max(0, source->Read(m_data.GetData() + size, WholePiece));
        m_data.SetSize(size + got);
        if (got != WholePiece)
            break;
    }
    if (encrypt)
        encryptor.Encrypt(m_data);
    else
        encryptor.Decrypt(m_data);
    m_source = nullptr;
    m_filled = m_data.GetSize();
    m_ended = true;
}

CCryptStream::~CCryptStream() = default;

void CCryptStream::Reset()
{
    m_pos = 0;
    if (m_cipher == nullptr)
        return;
    m_source->Reset();
    m_cipher->Restart();
    m_filled = 0;
    m_ended = false;
}

int CCryptStream::refill(unsigned char* output)
{
    int got = 0;
    while (got < Piece)
    {
        const int n = m_source->Read(m_input.get() + got, Piece - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got == Piece)
        return m_cipher->Update(m_input.get(), got, output);
    m_ended = true;
    return m_cipher->Finish(m_input.get(), got, output);
}

int CCryptStream::Read(void* buffer, int count)
{
    if (buffer == nullptr)
        ORV_INTERNAL_ERROR();
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count)
    {
        if (m_pos == m_filled)
        {
            if (m_ended)
                break;
            // A large read takes the transformed piece without a copy through the data.
            if (count - done >= Piece + IPdfDataCipher::MaxGrowth)
                done += refill(out + done);
            else
            {
                m_filled = refill(m_data.GetData());
                m_pos = 0;
            }
            continue;
        }
        const int n = std::min(count - done, m_filled - m_pos);
        std::memcpy(out + done, m_data.GetData() + m_pos, size_t(n));
        m_pos += n;
        done += n;
    }
    return done;
}

int CCryptStream::Skip(int count)
{
    unsigned char scratch[4096];
    int skipped = 0;
    while (skipped < count)
    {
        const int want = std::min(count - skipped, int(sizeof scratch));
        const int got = Read(scratch, want);
        skipped += got;
        if (got < want)
            break;
    }
    return skipped;
}

} // namespace Pagewright
