#pragma once

// Public interface of an indirect stream object's filters and data. Reached by a cast of the typed wrappers
// of streams (images, forms, fonts, ICC profiles, metadata, content).

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

enum TFilterType : int;
class IDecodeParamsDict;
class IPdfObjectStream;

// An indirect stream object's filters (/Filter with its parallel /DecodeParms) and data. A key holding a
// single value reads as a one-item list. The filter operations edit the dictionary only: data pass
// through the filters whenever they are read.
class ORV_INTERFACE IStreamObject : public virtual Orv::IObject
{
public:
    virtual int GetFiltersCount() const = 0;
    // -1 for a name that is no filter's, an item that is no name and an index past the end.
    virtual TFilterType GetFilterItem(int index) const = 0;
    // The typed parameters of filter i (LZW, Flate, CCITTFax, JBIG2); null when it has none.
    virtual IDecodeParamsDict* GetDecodeParmsItem(int index) = 0;
    // Removes filter i and its parameter entry together.
    virtual void RemoveFilterItem(int index) = 0;
    virtual void RemoveAllFilterItems() = 0;
    // Appends a filter. With addParams its parameter entry is appended too, at the filter's own index
    // (earlier filters without one get null), and its typed wrapper answered when the kind has one.
    // A value outside the filter kinds is an internal error.
    virtual IDecodeParamsDict* AddFilterItem(TFilterType type, bool addParams) = 0;

    // The object's stream; null when it has none.
    virtual IPdfObjectStream* GetStream() = 0;
    // A new empty stream (or one over size bytes of the file from offset) in place of any earlier one.
    virtual IPdfObjectStream* CreateStream() = 0;
    virtual IPdfObjectStream* CreateStream(Orv::CBaseFile& file, long long offset, int size) = 0;
    virtual void DeleteStream() = 0;

    ~IStreamObject() override = default;
};

} // namespace Pagewright
