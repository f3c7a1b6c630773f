/*
 * Builds the links of a filter chain: each creator's CreateStream wraps a source stream in one
 * that decodes or encodes it. The ASCII and run-length creators construct their stream directly,
 * while the Flate and LZW decoders get theirs from the streams toolkit and let
 * addPredictorIfNecessary put a row predictor on top. Decode parameters have to be set before
 * CreateStream, which reads them while it builds the stream. Bad values from the file end in
 * ThrowInvalidFile, a wrong use by the program in ORV_INTERNAL_ERROR.
 */
#include "ReadImageStreamCreator.h"

#include "Ascii85Decoder.h"
#include "Ascii85Encoder.h"
#include "AsciiHexDecoder.h"
#include "InvalidFileReport.h"
#include "PdfErrors.h"
#include "PredictorReader.h"
#include "RunLengthDecoder.h"

#include "Image/LzwParams.h"
#include "Image/StreamsToolkit.h"
#include "Orv/Exceptions.h"
#include "Orv/Registrars.h"
#include "Orv/Registry.h"

namespace Pagewright
{

// A const array has internal linkage by default; the extern declarations in the header are what
// make these names visible to other units.
const wchar_t AsciiHexImageStreamCreatorclass[] = L"Pagewright.AsciiHexImageStreamCreator";
const wchar_t Ascii85DecodeImageStreamCreatorClass[] = L"Pagewright.Ascii85DecodeImageStreamCreator";
const wchar_t Ascii85EncodeImageStreamCreatorClass[] = L"Pagewright.Ascii85EncodeImageStreamCreator";
const wchar_t RunLengthImageStreamCreatorClass[] = L"Pagewright.RunLengthImageStreamCreator";
const wchar_t ZipPdfStreamCreatorClass[] = L"Pagewright.ZipPdfStreamCreator";
const wchar_t LzwPdfStreamCreatorClass[] = L"Pagewright.LzwPdfStreamCreator";

namespace
{

// In this order: the registrars of one unit are constructed in order of definition.
const Orv::CClassRegistrar<CAsciiHexDecoderCreator> asciiHexRegistrar(AsciiHexImageStreamCreatorclass);
const Orv::CClassRegistrar<CAscii85DecoderCreator>
    ascii85DecoderRegistrar(Ascii85DecodeImageStreamCreatorClass);
const Orv::CClassRegistrar<CAscii85EncoderCreator>
    ascii85EncoderRegistrar(Ascii85EncodeImageStreamCreatorClass);
const Orv::CClassRegistrar<CRunLengthDecoderCreator> runLengthRegistrar(RunLengthImageStreamCreatorClass);
const Orv::CClassRegistrar<CZipDecoderCreator> zipRegistrar(ZipPdfStreamCreatorClass);
const Orv::CClassRegistrar<CLzwDecoderCreator> lzwRegistrar(LzwPdfStreamCreatorClass);

template <class T>
Orv::CPtr<T> createModule(const wchar_t* name)
{
    // An object that does not implement T casts to null, which counts as a fault of the program
    // and not of the file.
    Orv::CPtr<T> module = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(name));
    if (module == nullptr)
        ORV_INTERNAL_ERROR();
    return module;
}

// The toolkit creators: keep the (non-null) source as the last one and give the streams toolkit.
Orv::CPtr<Image::IStreamsToolkit> keepSource(Orv::CPtr<Image::CReadImageStream>& kept,
                                             const Orv::CPtr<Image::CReadImageStream>& source)
{
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    kept = source;
    return createModule<Image::IStreamsToolkit>(L"Image.StreamsToolkit");
}

// For values that come from the file only; mistakes of the calling code go to ORV_INTERNAL_ERROR.
void checkDecodeParams(bool valid)
{
    if (!valid)
        ThrowInvalidFile();
}

} // namespace

Orv::CPtr<Image::CReadImageStream>
CAsciiHexDecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    return new CAsciiHexDecoder(std::move(source));
}

Orv::CPtr<Image::CReadImageStream>
CAscii85DecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    return new CAscii85Decoder(source);
}

Orv::CPtr<Image::CReadImageStream>
CAscii85EncoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    return new CAscii85Encoder(std::move(source));
}

Orv::CPtr<Image::CReadImageStream>
CRunLengthDecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    return new CRunLengthDecoder(std::move(source));
}

void CPdfStreamCreatorBase::SetDecodeParams(IDecodeParams* params)
{
    // Affects later CreateStream calls only: streams already built were given plain copies of the
    // numbers.
    m_params = params;
}

Orv::CPtr<Image::CReadImageStream> CZipDecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    auto toolkit = keepSource(m_source, source);
    Orv::CPtr<Image::CReadImageStream> stream = toolkit->CreateFlateDecodeStream(source);
    addPredictorIfNecessary(m_params, stream);
    return stream;
}

Orv::CPtr<Image::CReadImageStream> CLzwDecoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    auto toolkit = keepSource(m_source, source);
    auto params = createModule<Image::ILzwParams>(L"Image.LzwParams");
    // The cast yields null for missing parameters and for ones of another type. The first case
    // gets the early change of 1, the PDF default; the second is stopped by
    // addPredictorIfNecessary below.
    auto* flateParams = dynamic_cast<IFlateDecodeParams*>(m_params.Get());
    params->SetEarlyChange(flateParams != nullptr ? flateParams->GetEarlyChange() : 1);
    params->ChangeAttributes(0, Image::LzwMsbFirstCodes);
    Orv::CPtr<Image::CReadImageStream> stream = toolkit->CreateLzwDecodeStream(source, params);
    addPredictorIfNecessary(m_params, stream);
    return stream;
}

Orv::CPtr<Image::CReadImageStream> CZipEncoderCreator::CreateStream(Orv::CPtr<Image::CReadImageStream> source)
{
    auto toolkit = keepSource(m_source, source);
    return toolkit->CreateFlateEncodeStream(source);
}

void addPredictorIfNecessary(IDecodeParams* params, Orv::CPtr<Image::CReadImageStream>& stream)
{
    if (params == nullptr)
        return;
    // Parameters without the Flate/LZW interface mean that the chain was put together wrongly, so
    // this is not reported as a bad file.
    auto* flateParams = dynamic_cast<IFlateDecodeParams*>(params);
    if (flateParams == nullptr)
        ORV_INTERNAL_ERROR();
    const int predictor = flateParams->GetPredictor();
    // Leaves before the other values are read, so senseless colors or columns do no harm when no
    // predictor is asked for.
    if (predictor == PredictorNone)
        return;
    // The three values are tested for being positive before GetRowLength sees them, as && stops at
    // the first false. For example 3 colors of 8 bits in 100 columns make a row of 300 bytes, well
    // under the limit of 16777216.
    const int colors = flateParams->GetColors();
    const int bitsPerComponent = flateParams->GetBitsPerComponent();
    const int columns = flateParams->GetColumns();
    // The parameters come from the file: values no predictor can use are bad input, not our fault.
    checkDecodeParams(colors >= 1 && bitsPerComponent >= 1 && columns >= 1 &&
                      CRowPredictor::GetRowLength(colors, bitsPerComponent, columns) <=
                          CRowPredictor::MaxRowLength);
    if (predictor == PredictorTiff)
    {
        checkDecodeParams(CDiffPredictor::IsSupportedBitsPerComponent(bitsPerComponent));
        // The old stream becomes the predictor's source before the pointer is replaced. Mind the
        // argument order: columns comes first here but last in CPdfPredictor, and as all are int
        // the compiler would not notice a swap.
        stream = new CDiffPredictor(stream, columns, colors, bitsPerComponent);
        return;
    }
    // Reached by every value but none and TIFF, so a number outside the PNG range, such as 3, is
    // refused here.
    checkDecodeParams(predictor >= PredictorPngNone && predictor <= PredictorPngOptimum);
    stream = new CPdfPredictor(stream, predictor, colors, bitsPerComponent, columns);
}

} // namespace Pagewright
