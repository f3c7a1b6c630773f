/*
 * Declares a stateful cipher object: SetKey prepares the permutation, and Process advances it with
 * each byte it handles.
 */
#pragma once

// The engine's RC4 cipher.

#include "Pagesmith/Rc4Encryption.h"

namespace Pagesmith
{

class CRc4Encryption final : public IRc4Encryption
{
public:
    ~CRc4Encryption() override;

    void SetKey(const Orv::CFastArray<unsigned char, 32>& key) override;
    void Process(const unsigned char* input, unsigned char* output, int count) override;

private:
    unsigned char m_state[256];
    unsigned char m_i = 0;
    unsigned char m_j = 0;
    // Stays false until SetKey succeeds.
    bool m_keyed = false;
};

} // namespace Pagesmith
