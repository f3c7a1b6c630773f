#pragma once

// Public interface of additional-actions dictionaries (/AA): the actions of each trigger event. Reached from
// annotations, form fields, pages and the catalog.

#include "IActionDict.h"

// The trigger families of an additional-actions dictionary: PW_ITEM(family, key). JavaScriptC (a form
// field's recalculation) and C (a page's closing) are two names of the key /C.
#define PW_ADDITIONAL_ACTION_LIST(PW_ITEM)                                                                   \
    PW_ITEM(E, E)                                                                                            \
    PW_ITEM(X, X)                                                                                            \
    PW_ITEM(D, D)                                                                                            \
    PW_ITEM(U, U)                                                                                            \
    PW_ITEM(Fo, Fo)                                                                                          \
    PW_ITEM(Bl, Bl)                                                                                          \
    PW_ITEM(PO, PO)                                                                                          \
    PW_ITEM(PC, PC)                                                                                          \
    PW_ITEM(PV, PV)                                                                                          \
    PW_ITEM(PI, PI)                                                                                          \
    PW_ITEM(O, O)                                                                                            \
    PW_ITEM(C, C)                                                                                            \
    PW_ITEM(K, K)                                                                                            \
    PW_ITEM(F, F)                                                                                            \
    PW_ITEM(V, V)                                                                                            \
    PW_ITEM(JavaScriptC, C)                                                                                  \
    PW_ITEM(WC, WC)                                                                                          \
    PW_ITEM(WS, WS)                                                                                          \
    PW_ITEM(DS, DS)                                                                                          \
    PW_ITEM(WP, WP)                                                                                          \
    PW_ITEM(DP, DP)

namespace Pagewright
{

// Trigger events mapped to actions (/AA of an annotation, a form field, a page or the catalog). Every
// action comes back through the generic action wrapper, whatever its /S.
class IAdditionalActions : public IPdfTypifiedItem
{
public:
    // For each family F: GetF, the action under its key (null when the key leads to no dictionary);
    // GetOrCreateF, that action, or a new one of the type (/Type /Action and its /S) stored first (an
    // unknown type is an internal error that changes nothing); DeleteF, removing the key (an indirect
    // action stays in the document).
#define PW_ADDITIONAL_ACTION_FAMILY(family, key)                                                             \
    virtual IActionDict* Get##family() = 0;                                                                  \
    virtual IActionDict& GetOrCreate##family(TActionType type) = 0;                                          \
    virtual void Delete##family() = 0;
    PW_ADDITIONAL_ACTION_LIST(PW_ADDITIONAL_ACTION_FAMILY)
#undef PW_ADDITIONAL_ACTION_FAMILY
    ~IAdditionalActions() override = default;
};

} // namespace Pagewright
