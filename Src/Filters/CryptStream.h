#pragma once

// The base of the decrypting and encrypting streams.

#include "IPdfEncryptor.h"

#include "Image/ReadImageStream.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"

#include <memory>

namespace Pagewright
{

// Base of the Crypt streams. The encryptor's data cipher transforms the source piece by piece as it is
// read, with the key of the object selected when the stream was made; only an encryptor without a data
// cipher has the whole source read and transformed at construction.
class CCryptStream : public Image::CReadImageStream
{
public:
    ~CCryptStream() override;

    void Reset() override;
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override
    {
        return m_source != nullptr ? m_source->GetFileName() : Orv::CUnicodeString();
    }

protected:
    CCryptStream(Image::CReadImageStream* source, IPdfEncryptor& encryptor, bool encrypt);

private:
    static constexpr int Piece = 16384;

    // Transforms the next piece of the source into output (room for a piece and the cipher's growth);
    // returns how many bytes it wrote.
    int refill(unsigned char* output);

    Orv::CPtr<Image::CReadImageStream> m_source;
    Orv::CPtr<IPdfDataCipher> m_cipher; // null: the whole data is transformed already
    std::unique_ptr<unsigned char[]> m_input;
    Orv::CFastArray<unsigned char, 32> m_data;
    int m_filled = 0; // bytes of the data ready to read
    int m_pos = 0;
    bool m_ended = false;
};

} // namespace Pagewright
