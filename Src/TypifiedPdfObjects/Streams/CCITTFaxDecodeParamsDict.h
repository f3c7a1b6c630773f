/*
 * Gives typed access to four CCITTFax parameters of a dictionary, K, Columns, Rows and BlackIs1.
 * Each has a key alias that pairs the PDF name with its default, and the getters and setters pass
 * straight through to that alias, so no copy of a value is kept here.
 */
#pragma once

// The implementation of CCITTFax decode parameters.

#include "IDecodeParamsDict.h"
#include "PdfNames.h"
#include "PdfTypifiedDict.h"
#include "TypedKeys.h"

namespace Pagewright
{

// The typed wrapper of CCITTFax parameters (the library does not decode CCITTFax data).
class CCCITTFaxDecodeParamsDict : public TPdfTypifiedDictImpl<ICCITTFaxDecodeParamsDict>
{
public:
    using TPdfTypifiedDictImpl::TPdfTypifiedDictImpl;
    using K = TInt32Key<PdfNames::K, 0>;
    using Columns = TInt32Key<PdfNames::Columns, 1728>;
    using Rows = TInt32Key<PdfNames::Rows, 0>;
    using BlackIs1 = TBoolKey<PdfNames::BlackIs1, false>;

    TFilterType GetType() const override { return ftCCITTFax; }
    int GetK() const override { return K::Get(*this); }
    void SetK(int k) override { K::Set(*this, k); }
    int GetColumns() const override { return Columns::Get(*this); }
    void SetColumns(int columns) override { Columns::Set(*this, columns); }
    int GetRows() const override { return Rows::Get(*this); }
    void SetRows(int rows) override { Rows::Set(*this, rows); }
    bool GetBlackIs1() const override { return BlackIs1::Get(*this); }
    void SetBlackIs1(bool blackIs1) override { BlackIs1::Set(*this, blackIs1); }

    // Wider than the accessors above: /EndOfLine, /EncodedByteAlign, /EndOfBlock and
    // /DamagedRowsBeforeError are in the table too, though they have no getter.
    const CKeyTable& AllowedKeys() const override;
    Orv::CUnicodeString GetDictIdentificator() const override { return L"CCITTFaxDecodeParams"; }
};

} // namespace Pagewright
