#include "Orv/Object.h"
#include "Orv/Registry.h"

// A class with the same name as one in the registry test, in this unit's own anonymous namespace.
namespace
{

class CTwin : public virtual Orv::IObject
{
};

} // namespace

void RegisterOtherTwin()
{
    Orv::RegisterCreateObjectFunction(
        []() { return Orv::CPtr<Orv::IObject>(static_cast<Orv::IObject*>(new CTwin)); }, typeid(CTwin),
        L"Test.Twin.Other");
}

void UnregisterOtherTwin()
{
    Orv::UnregisterCreateObjectFunction(typeid(CTwin));
}
