#include "AsciiHexDecoder.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PdfSyntaxFormatting.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CAsciiHexDecoder::CAsciiHexDecoder(Orv::CPtr<Image::CReadImageStream> source)
    : CFilterReadStream(std::move(source))
{
}

void CAsciiHexDecoder::Reset()
{
    CFilterReadStream::Reset();
    m_ended = false;
}

int CAsciiHexDecoder::Read(void* buffer, int count)
{
    if (buffer == nullptr && count > 0)
        ORV_INTERNAL_ERROR();
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count && !m_ended)
    {
        const int high = nextNonWhiteByte();
        if (high < 0 || high == '>')
        {
            m_ended = true;
            break;
        }
        int low = nextNonWhiteByte();
        if (low < 0 || low == '>')
        {
            low = '0';
            m_ended = true;
        }
        if (!ConvertHexToPdfByte(static_cast<unsigned char>(high), static_cast<unsigned char>(low),
                                 out[done]))
            ThrowInvalidFile();
        ++done;
    }
    return done;
}

} // namespace Pagewright
