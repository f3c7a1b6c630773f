#include "CMaps/UnicodeCMapObjectImpl.h"

namespace Pagewright
{

const CKeyTable& CUnicodeCMapObjectImpl::AllowedKeys() const
{
    static const CKeyTable table{StreamKeys};
    return table;
}

} // namespace Pagewright
