#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace Pagewright
{

static_assert(sizeof(uintptr_t) == 8, "slots keep 61-bit scalars and 32-bit reals beside their tag");
static_assert(alignof(CPdfValue) >= 8 && alignof(CPdfKey) >= 8, "the low three bits of a slot are its tag");

CPdfSlot CPdfSlot::Reference(long long targetId)
{
    if (targetId < 0 || targetId > (std::numeric_limits<long long>::max() >> 3))
        ORV_INTERNAL_ERROR();
    CPdfSlot slot;
    slot.m_bits = static_cast<uintptr_t>(targetId) << 3 | ReferenceTag;
    return slot;
}

CPdfSlot CPdfSlot::Integer(long long value)
{
    if (!FitsInteger(value))
        ORV_INTERNAL_ERROR();
    CPdfSlot slot;
    slot.m_bits = static_cast<uintptr_t>(value) << 3 | IntegerTag;
    return slot;
}

CPdfSlot CPdfSlot::Real(float value)
{
    CPdfSlot slot;
    slot.m_bits = static_cast<uintptr_t>(std::bit_cast<uint32_t>(value)) << 32 | RealTag;
    return slot;
}

CPdfSlot CPdfSlot::Name(const CPdfKey& key)
{
    CPdfSlot slot;
    slot.m_bits = reinterpret_cast<uintptr_t>(&key) | NameTag;
    return slot;
}

void CPdfSlot::wrongKind()
{
    ORV_INTERNAL_ERROR();
}

CPdfSlot CPdfSlot::InCreator(CPdfValueCreator& creator) const
{
    if (tag() != NameTag || GetKey().Creator == &creator)
        return *this;
    return Name(creator.GetKey(GetKey().Text));
}

CPdfValue* CPdfSlot::MakeValue(CPdfValueCreator& creator) const
{
    switch (tag())
    {
    case 0:
        return reinterpret_cast<CPdfValue*>(m_bits);
    case ReferenceTag:
        return creator.CreateRefToTarget(GetTargetId());
    case IntegerTag:
        return creator.CreateInt(GetInt());
    case RealTag:
        return creator.CreateFloat(GetFloat());
    case NameTag:
        return creator.CreateName(GetKey());
    }
    ORV_INTERNAL_ERROR();
}

CPdfValue* CPdfSlot::Settle(CPdfValueCreator* creator)
{
    if (IsWaiting())
    {
        if (creator == nullptr)
            ORV_INTERNAL_ERROR();
        *this = CPdfSlot(MakeValue(*creator));
    }
    return GetValue();
}

} // namespace Pagewright
