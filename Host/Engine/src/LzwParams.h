/*
 * Declares the object that carries LZW attribute bits and the early-change setting.
 */
#pragma once

// The engine's LZW parameters.

#include "Image/LzwParams.h"

namespace Image
{

class CLzwParams final : public ILzwParams
{
public:
    unsigned int GetAllAttributes() const override;
    void ChangeAttributes(unsigned int mask, unsigned int value) override;
    void SetEarlyChange(int earlyChange) override;
    int GetEarlyChange() const override;

private:
    unsigned int m_attributes = 0;
    // Early change is on until SetEarlyChange says otherwise.
    int m_earlyChange = 1;
};

} // namespace Image
