#include "TypifiedPdfObjects/FlateDecodeParamsDict.h"

#include "PdfNames.h"
#include "PdfValues.h"

#include <climits>

namespace Pagewright
{

CFlateDecodeParamsDict::CFlateDecodeParamsDict(const IPdfReferenceResolver* document, CPdfDictionary& dict)
    : m_document(document), m_dict(dict)
{
}

TPredictorType CFlateDecodeParamsDict::GetPredictor() const
{
    return static_cast<TPredictorType>(getInteger(PdfNames::Predictor, PredictorNone));
}

int CFlateDecodeParamsDict::GetColors() const
{
    return getInteger(PdfNames::Colors, 1);
}

int CFlateDecodeParamsDict::GetBitsPerComponent() const
{
    return getInteger(PdfNames::BitsPerComponent, 8);
}

int CFlateDecodeParamsDict::GetColumns() const
{
    return getInteger(PdfNames::Columns, 1);
}

int CFlateDecodeParamsDict::GetEarlyChange() const
{
    return getInteger(PdfNames::EarlyChange, 1);
}

int CFlateDecodeParamsDict::getInteger(const Orv::CString& key, int defaultValue) const
{
    CPdfValue* value = m_dict.GetValue(key);
    if (value == nullptr || (value->GetValueType() == pdfRef && m_document == nullptr))
        return defaultValue;
    const CPdfInt* integer = value->AsInt(m_document);
    if (integer == nullptr || integer->GetValue() < INT_MIN || integer->GetValue() > INT_MAX)
        return defaultValue;
    return int(integer->GetValue());
}

} // namespace Pagewright
