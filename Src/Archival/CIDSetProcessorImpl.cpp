#include "CIDSetProcessorImpl.h"

#include "ClassRegistration.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"

#include "Orv/Array.h"

namespace Pagewright
{

void CCIDSetProcessorImpl::Process(IStreamObject& stream) const
{
    // Only the CIDs of the set are marked: archival checkers compare the set with the glyphs the
    // embedded program holds, so marking every CID below the highest would claim glyphs it lacks.
    int highest = -1;
    for (int cid = m_cids.GetFirst(); cid >= 0; cid = m_cids.GetNext(cid))
        highest = cid;
    Orv::CArray<unsigned char> bytes;
    bytes.SetSize(highest < 0 ? 1 : highest / 8 + 1);
    for (int i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = 0;
    for (int cid = m_cids.GetFirst(); cid >= 0; cid = m_cids.GetNext(cid))
        bytes[cid / 8] |= static_cast<unsigned char>(0x80u >> (cid % 8));
    stream.CreateStream()->Write(bytes.GetData(), bytes.GetSize());
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CCIDSetProcessorImpl, L"RirevoVuzuvad.Pagewright.CIDSetProcessor");
