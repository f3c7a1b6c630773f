#pragma once

// Public interface of filter parameters: the /DecodeParms dictionaries of the Flate, LZW, CCITTFax and JBIG2
// filters, and what a decoder is given of them. Used by the filters and by stream wrappers.

#include "IPdfTypifiedItem.h"
#include "PdfFilterType.h"

#include "Orv/Object.h"

namespace Pagewright
{

class IStreamObject;

// The PDF predictor number itself: 1 none, 2 TIFF, 10 to 15 PNG.
enum TPredictorType : int
{
    PredictorNone = 1,
    PredictorTiff = 2,
    PredictorPngNone = 10,
    PredictorPngOptimum = 15,
};

// What a decoder is given of its filter's parameters.
class ORV_INTERFACE IDecodeParams : public virtual Orv::IObject
{
public:
    ~IDecodeParams() override = default;
};

// What the Flate and LZW decoders read. A key that is absent or not an integer answers its default.
class ORV_INTERFACE IFlateDecodeParams : public IDecodeParams
{
public:
    ~IFlateDecodeParams() override = default;
    // /Predictor, default 1.
    virtual TPredictorType GetPredictor() const = 0;
    // /Colors, default 1.
    virtual int GetColors() const = 0;
    // /BitsPerComponent, default 8.
    virtual int GetBitsPerComponent() const = 0;
    // /Columns, default 1.
    virtual int GetColumns() const = 0;
    // /EarlyChange of LZW, default 1.
    virtual int GetEarlyChange() const = 0;
};

// The typed wrapper of one filter's decode-parameter dictionary.
class ORV_INTERFACE IDecodeParamsDict : public IPdfTypifiedItem
{
public:
    // The filter kind the parameters belong to (Flate also for LZW's).
    virtual TFilterType GetType() const = 0;
    ~IDecodeParamsDict() override = default;
};

// Flate and LZW parameters; the setters store integers.
class ORV_INTERFACE IFlateDecodeParamsDict : public IDecodeParamsDict, public IFlateDecodeParams
{
public:
    virtual void SetPredictor(TPredictorType predictor) = 0;
    virtual void SetColors(int colors) = 0;
    virtual void SetBitsPerComponent(int bitsPerComponent) = 0;
    virtual void SetColumns(int columns) = 0;
    ~IFlateDecodeParamsDict() override = default;
};

// CCITTFax parameters; absent or mistyped values answer the defaults.
class ORV_INTERFACE ICCITTFaxDecodeParamsDict : public IDecodeParamsDict
{
public:
    // /K, default 0.
    virtual int GetK() const = 0;
    virtual void SetK(int k) = 0;
    // /Columns, default 1728.
    virtual int GetColumns() const = 0;
    virtual void SetColumns(int columns) = 0;
    // /Rows, default 0.
    virtual int GetRows() const = 0;
    virtual void SetRows(int rows) = 0;
    // /BlackIs1, default false.
    virtual bool GetBlackIs1() const = 0;
    virtual void SetBlackIs1(bool blackIs1) = 0;
    ~ICCITTFaxDecodeParamsDict() override = default;
};

// JBIG2 parameters: the optional stream of global segments.
class ORV_INTERFACE IJBIG2DecodeParamsDict : public IDecodeParamsDict
{
public:
    // The stream that /JBIG2Globals references; null when absent, direct or not loadable.
    virtual IStreamObject* GetJBIG2Globals() = 0;
    // The stream, made as a new object without data when missing.
    virtual IStreamObject& GetOrCreateJBIG2Globals() = 0;
    // References the stream's object; a wrapper that is no typed object is an internal error.
    virtual void SetJBIG2Globals(IStreamObject* stream) = 0;
    ~IJBIG2DecodeParamsDict() override = default;
};

} // namespace Pagewright
