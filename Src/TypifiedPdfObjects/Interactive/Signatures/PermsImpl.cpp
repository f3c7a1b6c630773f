#include "PermsImpl.h"

#include "ChildSlot.h"
#include "DigitalSignatureImpl.h"

namespace Pagewright
{

namespace
{
// Signature dictionaries are objects, but writers give /UR3 directly too; a new one, or one made
// through GetOrCreate, is an object.
using TDocMDP = TChildSlot<CDigitalSignatureImpl, PdfNames::DocMDP, ChildDictOrNewObject>;
using TUR3 = TChildSlot<CDigitalSignatureImpl, PdfNames::UR3, ChildDictOrNewObject>;
} // namespace

IDigitalSignature* CPermsImpl::GetDocMDP()
{
    return TDocMDP::Get(*this);
}

IDigitalSignature* CPermsImpl::GetUR3()
{
    return TUR3::Get(*this);
}

IDigitalSignature* CPermsImpl::GetOrCreateDocMDP()
{
    return &TDocMDP::GetOrCreate(*this);
}

IDigitalSignature* CPermsImpl::GetOrCreateUR3()
{
    return &TUR3::GetOrCreate(*this);
}

const CKeyTable& CPermsImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::DocMDP, PdfVersion15, false},
        {&PdfNames::UR3, PdfVersion16, false},
    };
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
