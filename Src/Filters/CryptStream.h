#pragma once

#include "Image/ReadImageStream.h"
#include "Orv/FastArray.h"
#include "Orv/Object.h"

namespace Pagewright
{

class IPdfEncryptor;

// Base of the Crypt streams: the whole source is read at construction and transformed at once (the
// ciphers work on whole strings), then served from memory.
class CCryptStream : public Image::CReadImageStream
{
public:
    void Reset() override { m_pos = 0; }
    int Read(void* buffer, int count) override;
    int Skip(int count) override;
    Orv::CUnicodeString GetFileName() const override { return {}; }

protected:
    // Reads source to its end into the data.
    explicit CCryptStream(Image::CReadImageStream* source);

    Orv::CFastArray<unsigned char, 32> m_data;

private:
    int m_pos = 0;
};

} // namespace Pagewright
