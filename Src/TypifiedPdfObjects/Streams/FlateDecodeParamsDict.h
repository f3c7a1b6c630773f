#pragma once

// The implementation of Flate and LZW decode parameters.

#include "FlateDecodeParamsReader.h"
#include "PdfTypifiedDict.h"

namespace Pagewright
{

// The typed wrapper of Flate and LZW parameters (also what a decoder can be given).
class CFlateDecodeParamsDict
    : public TFlateDecodeValues<CFlateDecodeParamsDict, TPdfTypifiedDictImpl<IFlateDecodeParamsDict>>
{
public:
    using TFlateDecodeValues::TFlateDecodeValues;

    CPdfKeyReader ParamKeys() const { return Keys(); }
    TFilterType GetType() const override { return ftFlate; }
    void SetPredictor(TPredictorType predictor) override { Predictor::Set(*this, predictor); }
    void SetColors(int colors) override { Colors::Set(*this, colors); }
    void SetBitsPerComponent(int bitsPerComponent) override
    {
        BitsPerComponent::Set(*this, bitsPerComponent);
    }
    void SetColumns(int columns) override { Columns::Set(*this, columns); }

    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"FlateDecodeParams"; }
    // Colours at least 1 (5 and more from PDF 1.3), bits per component 1, 2, 4, 8 or 16 (16 from 1.5).
    bool CheckTypifiedDict(const IPdfCheckingCallback& callback) const override;
};

} // namespace Pagewright
