#include "Encryptor.h"

#include <Orv/Exceptions.h>

#include <cstring>

namespace Pagewright
{

namespace
{

template <class From, class To>
void copyBytes(const From& from, To& to)
{
    to.SetSize(from.GetSize());
    if (from.GetSize() > 0)
    {
        std::memcpy(to.GetData(), from.GetData(), size_t(from.GetSize()));
    }
}

} // namespace

CEncryptor::CEncryptor(const TCryptBytes& fileKey, bool isAES, int r)
{
    if (fileKey.GetSize() == 0)
    {
        ORV_INTERNAL_ERROR();
    }
    m_objectEncryptor = new CPDFObjEncryptor(fileKey, isAES, r);
}

CEncryptor::~CEncryptor() = default;

void CEncryptor::SetObjectEncryptionParams(int number, int generation)
{
    if (number < 1 || generation < 0)
    {
        ORV_INTERNAL_ERROR();
    }
    m_number = number;
    m_generation = generation;
}

void CEncryptor::SetObjectUnencrypted()
{
    m_number = -1;
    m_generation = -1;
}

void CEncryptor::Encrypt(const Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& plain,
                         Orv::CArray<unsigned char, Orv::CurrentMemoryManager>& encrypted)
{
    if (m_number == -1)
    {
        copyBytes(plain, encrypted);
        return;
    }
    if (m_number < 1 || m_generation < 0)
    {
        ORV_INTERNAL_ERROR();
    }
    m_objectEncryptor->InitForPDFObj(m_number, m_generation);
    TCryptBytes data;
    copyBytes(plain, data);
    m_objectEncryptor->Encrypt(data);
    copyBytes(data, encrypted);
}

} // namespace Pagewright
