#pragma once

// The base of every wrapper of an indirect stream: its filters and data.

#include "IStreamObject.h"
#include "PdfNames.h"
#include "PdfTypifiedObject.h"

namespace Pagewright
{

// The base of every wrapper of an indirect stream: the filter list in /Filter with its parallel
// /DecodeParms, and the object's stream data. Derived classes give the class check and the key table,
// whose first rows are StreamKeys.
class CStreamEngine : public IStreamObject, public CPdfTypifiedObject
{
public:
    using CPdfTypifiedObject::CPdfTypifiedObject;

    // The rows every stream dictionary's key table starts with.
    static const CDictionaryKeyRows StreamKeys;

    int GetFiltersCount() const override { return GetArrayCount(PdfNames::Filter); }
    TFilterType GetFilterItem(int index) const override;
    IDecodeParamsDict* GetDecodeParmsItem(int index) override;
    void RemoveFilterItem(int index) override;
    void RemoveAllFilterItems() override;
    IDecodeParamsDict* AddFilterItem(TFilterType type, bool addParams) override;

    IPdfObjectStream* GetStream() override { return Object()->GetStream(); }
    IPdfObjectStream* CreateStream() override { return Object()->CreateStream(); }
    IPdfObjectStream* CreateStream(Orv::CBaseFile& file, long long offset, int size) override
    {
        return Object()->CreateStream(file, offset, size);
    }
    void DeleteStream() override { Object()->DeleteStream(); }

    // Makes the parameter wrappers of every filter.
    void BuildTypifiedChildren() override;
    TStreamNeed StreamNeed() const override { return StreamRequired; }

private:
    // Brings /DecodeParms to what the filter chain reads for the first count filters: absent, or an
    // array of exactly count entries.
    void alignDecodeParms(int count);
};

// The wrapper of a stream without a class of its own (content streams, JBIG2 globals, CMaps...).
class CStreamObjectImpl : public TPdfTypifiedObjectImpl<CStreamObjectImpl, IPdfTypifiedObject, CStreamEngine>
{
public:
    using TPdfTypifiedObjectImpl::TPdfTypifiedObjectImpl;

    const CKeyTable& AllowedKeys() const override;
};

} // namespace Pagewright
