#pragma once

#include "TypifiedPdfObjects/PdfKeyReader.h"

#include "Orv/Api.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

class CPdfDictionary;
class IPdfReferenceResolver;

// The PDF predictor number itself: 1 none, 2 TIFF, 10 to 15 PNG.
enum TPredictorType : int
{
    PredictorNone = 1,
    PredictorTiff = 2,
    PredictorPngNone = 10,
    PredictorPngOptimum = 15,
};

// The typed wrapper of a stream's decode-parameter dictionary.
class ORV_INTERFACE IDecodeParamsDict : public virtual Orv::IObject
{
public:
    ~IDecodeParamsDict() override = default;
};

// Parameters of the Flate and LZW filters. A key that is absent or not an integer answers its default.
class ORV_INTERFACE IFlateDecodeParamsDict : public IDecodeParamsDict
{
public:
    ~IFlateDecodeParamsDict() override = default;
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

// The Flate/LZW parameter wrapper over a direct dictionary; values given by reference are followed
// through the document (without one, a reference answers the default).
class CFlateDecodeParamsDict : public IFlateDecodeParamsDict
{
public:
    CFlateDecodeParamsDict(const IPdfReferenceResolver* document, CPdfDictionary& dict);

    TPredictorType GetPredictor() const override;
    int GetColors() const override;
    int GetBitsPerComponent() const override;
    int GetColumns() const override;
    int GetEarlyChange() const override;

    CPdfDictionary* GetDict() const { return &m_dict; }

private:
    CPdfKeyReader keys() const { return CPdfKeyReader(&m_dict, m_document); }

    const IPdfReferenceResolver* m_document;
    CPdfDictionary& m_dict;
};

} // namespace Pagewright
