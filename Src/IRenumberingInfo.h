#pragma once

namespace Pagewright
{

// The number under which an object of the saved document is written.
class IRenumberingInfo
{
public:
    virtual int GetRenumberedRefId(int number) const = 0;

protected:
    ~IRenumberingInfo() = default;
};

} // namespace Pagewright
