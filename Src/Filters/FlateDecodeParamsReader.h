#pragma once

// The getters of Flate and LZW decode parameters, shared by the filters and by the typed decode-parameter
// wrappers.

#include "IDecodeParamsDict.h"
#include "PdfKeyReader.h"
#include "PdfNames.h"
#include "TypedKeys.h"

namespace Pagewright
{

class IPdfReferenceResolver;

// The getters of Flate/LZW parameters, for any class with keys() giving its key reader.
template <class Derived, class Base>
class TFlateDecodeValues : public Base
{
public:
    using Base::Base;
    using Predictor = TInt32Key<PdfNames::Predictor, PredictorNone>;
    using Colors = TInt32Key<PdfNames::Colors, 1>;
    using BitsPerComponent = TInt32Key<PdfNames::BitsPerComponent, 8>;
    using Columns = TInt32Key<PdfNames::Columns, 1>;
    using EarlyChange = TInt32Key<PdfNames::EarlyChange, 1>;

    TPredictorType GetPredictor() const override { return TPredictorType(Predictor::Get(keys())); }
    int GetColors() const override { return Colors::Get(keys()); }
    int GetBitsPerComponent() const override { return BitsPerComponent::Get(keys()); }
    int GetColumns() const override { return Columns::Get(keys()); }
    int GetEarlyChange() const override { return EarlyChange::Get(keys()); }

private:
    CPdfKeyReader keys() const { return static_cast<const Derived&>(*this).ParamKeys(); }
};

// What the filter chain hands its Flate and LZW decoders: the values of a parameter dictionary, values
// given by reference followed through the document (without one, a reference answers the default).
class CFlateDecodeParamsReader : public TFlateDecodeValues<CFlateDecodeParamsReader, IFlateDecodeParams>
{
public:
    CFlateDecodeParamsReader(const IPdfReferenceResolver* document, CPdfDictionary& dict)
        : m_document(document), m_dict(dict)
    {
    }
    CPdfKeyReader ParamKeys() const { return CPdfKeyReader(&m_dict, m_document); }

private:
    const IPdfReferenceResolver* m_document;
    CPdfDictionary& m_dict;
};

} // namespace Pagewright
