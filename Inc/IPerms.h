#pragma once

// Public interface of the catalog's /Perms: the signatures that set the document's permissions. Reached
// through ICatalogObject.

#include "IDigitalSignature.h"

namespace Pagewright
{

// /Perms of the catalog: the signatures that set the document's permissions. It only navigates: it
// grants or enforces nothing.
class ORV_INTERFACE IPerms : public IPdfTypifiedItem
{
public:
    // The certification signature /DocMDP and the usage-rights signature /UR3; null when absent or no
    // dictionary. One given directly (writers give /UR3 so) has no object: its GetObjectW is null.
    virtual IDigitalSignature* GetDocMDP() = 0;
    virtual IDigitalSignature* GetDocMDP() const = 0;
    virtual IDigitalSignature* GetUR3() = 0;
    virtual IDigitalSignature* GetUR3() const = 0;
    // As the getters; without one (or with a direct dictionary, whose entries the new object keeps), a
    // new signature dictionary object. Never null.
    virtual IDigitalSignature* GetOrCreateDocMDP() = 0;
    virtual IDigitalSignature* GetOrCreateUR3() = 0;
    // The signature dictionary's object stays in the document.
    virtual void RemoveDocMDP() = 0;
    virtual void RemoveUR3() = 0;
    ~IPerms() override = default;
};

} // namespace Pagewright
