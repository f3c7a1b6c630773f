#include "TypifiedPdfObjects/FlateDecodeParamsDict.h"

#include "PdfNames.h"
#include "PdfValues.h"
#include "TypifiedPdfObjects/TypedKeys.h"

namespace Pagewright
{

CFlateDecodeParamsDict::CFlateDecodeParamsDict(const IPdfReferenceResolver* document, CPdfDictionary& dict)
    : m_document(document), m_dict(dict)
{
}

TPredictorType CFlateDecodeParamsDict::GetPredictor() const
{
    return static_cast<TPredictorType>(TInt32Key<PdfNames::Predictor, PredictorNone>::Get(keys()));
}

int CFlateDecodeParamsDict::GetColors() const
{
    return TInt32Key<PdfNames::Colors, 1>::Get(keys());
}

int CFlateDecodeParamsDict::GetBitsPerComponent() const
{
    return TInt32Key<PdfNames::BitsPerComponent, 8>::Get(keys());
}

int CFlateDecodeParamsDict::GetColumns() const
{
    return TInt32Key<PdfNames::Columns, 1>::Get(keys());
}

int CFlateDecodeParamsDict::GetEarlyChange() const
{
    return TInt32Key<PdfNames::EarlyChange, 1>::Get(keys());
}

} // namespace Pagewright
