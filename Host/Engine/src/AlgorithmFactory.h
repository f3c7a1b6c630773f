#pragma once

// The engine's digest factory.

#include "Cipherwick/AlgorithmFactory.h"

namespace Cipherwick
{

class CAlgorithmFactory final : public IAlgorithmFactory
{
public:
    Orv::CPtr<IHashAlgorithm> CreateHashAlgorithm(int kind) override;
};

} // namespace Cipherwick
