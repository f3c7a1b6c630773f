#pragma once

// The implementation of the CIDSet writer, registered for the fonts creator to create.

#include "ICIDSetProcessor.h"

namespace Pagewright
{

class CCIDSetProcessorImpl final : public ICIDSetProcessor
{
public:
    void SetCIDSet(const Orv::CPagedBitSet& cids) override { m_cids = cids; }
    void GetCIDSet(Orv::CPagedBitSet& cids) const override { cids = m_cids; }
    void Process(IStreamObject& stream) const override;

private:
    Orv::CPagedBitSet m_cids;
};

} // namespace Pagewright
