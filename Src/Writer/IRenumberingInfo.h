#pragma once

// The numbers under which a save writes its objects. Implemented by the stored document; read by the syntax
// emitter and the writer.

namespace Pagewright
{

// The number under which an object of the saved document is written.
class IRenumberingInfo
{
public:
    // Below 1: the number leads to no object of the written file.
    virtual int GetRenumberedRefId(int number) const = 0;
    // False when every written object has generation 0, as after a renumbering of all objects.
    virtual bool KeepsGenerations() const { return true; }

protected:
    ~IRenumberingInfo() = default;
};

} // namespace Pagewright
