/*
 * Implements RC4 as a generator of key bytes that are XORed onto the data, so the same routine
 * encrypts and decrypts. SetKey must come before Process, and the state runs on from one Process
 * call to the next, so a message may be passed in pieces.
 */
#include "Rc4Encryption.h"

#include "Orv/Exceptions.h"

#include <cstring>

#include <utility>

namespace Pagesmith
{

CRc4Encryption::~CRc4Encryption()
{
    // A plain memset just before destruction may be dropped as a dead store; explicit_bzero is
    // not.
    explicit_bzero(m_state, sizeof m_state);
}

void CRc4Encryption::SetKey(const Orv::CFastArray<unsigned char, 32>& key)
{
    const int length = key.GetSize();
    if (length < 1 || length > 256)
        ORV_INTERNAL_ERROR();
    const unsigned char* k = key.GetData();
    for (int n = 0; n < 256; ++n)
        m_state[n] = static_cast<unsigned char>(n);
    unsigned char j = 0;
    for (int n = 0; n < 256; ++n)
    {
        j = static_cast<unsigned char>(j + m_state[n] + k[n % length]);
        std::swap(m_state[n], m_state[j]);
    }
    m_i = m_j = 0;
    m_keyed = true;
}

void CRc4Encryption::Process(const unsigned char* input, unsigned char* output, int count)
{
    if (count <= 0)
        return;
    if (!m_keyed || input == nullptr || output == nullptr)
        ORV_INTERNAL_ERROR();
    for (int n = 0; n < count; ++n)
    {
        m_i = static_cast<unsigned char>(m_i + 1);
        m_j = static_cast<unsigned char>(m_j + m_state[m_i]);
        std::swap(m_state[m_i], m_state[m_j]);
        output[n] = input[n] ^ m_state[static_cast<unsigned char>(m_state[m_i] + m_state[m_j])];
    }
}

} // namespace Pagesmith
