#pragma once

// Public interface of the CIDSet writer: the archival output and the font writer make a CID font's /CIDSet
// stream through it.

#include "Orv/Object.h"
#include "Orv/PagedBitSet.h"

namespace Pagewright
{

class IStreamObject;

// "RirevoVuzuvad.Pagewright.CIDSetProcessor": writes the /CIDSet stream of a CID font's descriptor, one
// bit per CID (the most significant bit of the first byte for CID 0), set for the CIDs of the set.
class ORV_INTERFACE ICIDSetProcessor : public virtual Orv::IObject
{
public:
    virtual void SetCIDSet(const Orv::CPagedBitSet& cids) = 0;
    virtual void GetCIDSet(Orv::CPagedBitSet& cids) const = 0;
    // Replaces the stream's data.
    virtual void Process(IStreamObject& stream) const = 0;
    ~ICIDSetProcessor() override = default;
};

} // namespace Pagewright
