#pragma once

// The links of a filter chain and their registered names. Used by the filter chain, the objects and the
// writer.

#include "IDecodeParamsDict.h"
#include "Image/ReadImageStream.h"
#include "Orv/Api.h"
#include "Orv/Object.h"

namespace Pagewright
{

// One link of a filter chain: wraps a source stream in one decoding or encoding stream.
class ORV_INTERFACE IReadImageStreamCreator : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) = 0;
    ~IReadImageStreamCreator() override = default;
};

// A link that takes decode parameters (Flate and LZW).
class ORV_INTERFACE IPdfStreamCreator : public IReadImageStreamCreator
{
public:
    ~IPdfStreamCreator() override = default;
    virtual IDecodeParams* GetDecodeParams() = 0;
    // Keeps a counted reference to the parameters (null clears them).
    virtual void SetDecodeParams(IDecodeParams* params) = 0;
};

// Registered names of the creators.
extern const wchar_t AsciiHexImageStreamCreatorclass[];
extern const wchar_t Ascii85DecodeImageStreamCreatorClass[];
extern const wchar_t Ascii85EncodeImageStreamCreatorClass[];
extern const wchar_t RunLengthImageStreamCreatorClass[];
extern const wchar_t ZipPdfStreamCreatorClass[];
extern const wchar_t LzwPdfStreamCreatorClass[];

class CAsciiHexDecoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

class CAscii85DecoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

class CAscii85EncoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

class CRunLengthDecoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

// Base of the Flate and LZW decoder creators: the decode parameters and the last source.
class CPdfStreamCreatorBase : public IPdfStreamCreator
{
public:
    IDecodeParams* GetDecodeParams() override { return m_params; }
    void SetDecodeParams(IDecodeParams* params) override;

protected:
    Orv::CPtr<Image::CReadImageStream> m_source;
    Orv::CPtr<IDecodeParams> m_params;
};

// Flate decoding through the streams toolkit, with the predictor the parameters ask for.
class CZipDecoderCreator : public CPdfStreamCreatorBase
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

// LZW decoding through the streams toolkit, with /EarlyChange and the predictor of the parameters.
class CLzwDecoderCreator : public CPdfStreamCreatorBase
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;
};

// Flate encoding through the streams toolkit (used directly by the file writer, not registered).
class CZipEncoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override;

private:
    Orv::CPtr<Image::CReadImageStream> m_source;
};

// Wraps stream in the predictor that the Flate/LZW parameters ask for (none without parameters).
// Parameters that no predictor can use are a check failure ERR_PAGEWRIGHT_INVALID_FILE.
void addPredictorIfNecessary(IDecodeParams* params, Orv::CPtr<Image::CReadImageStream>& stream);

} // namespace Pagewright
