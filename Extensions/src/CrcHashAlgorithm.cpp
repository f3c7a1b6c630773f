/*
 * Computes CRCs of up to 32 bits as a parameter record describes them, with one table lookup per
 * byte. The register is held in the data's bit order, and a narrow value in most-significant-first
 * order sits at the top of the 32 bits. It is reversed on the way in and out when the result has
 * the other order. The table is part of the record and is filled when the first algorithm is built
 * on it, so the record must outlive its algorithms. Reading a result leaves the register as it is,
 * and more data may follow.
 */
#include "CrcHashAlgorithm.h"

#include "Crc32Tables.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Sync.h"

namespace
{

Orv::CCriticalSection divisionTableInitializationGuard;

std::uint32_t reverseBits(std::uint32_t v)
{
    // Swaps neighbouring bits, then pairs, then groups of four, and last the bytes: 1 becomes
    // 0x80000000.
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    return __builtin_bswap32(v);
}

void checkOrder(int order)
{
    if (order != CCrcHashAlgorithmParams::BO_LsbFirst && order != CCrcHashAlgorithmParams::BO_MsbFirst)
        ORV_INTERNAL_ERROR();
}

int shiftOf(std::int32_t width)
{
    // The distance that lifts a value of this width to the top of the register: 16 for width 16, 0
    // for width 32. The remainder keeps it below 32, as a shift requires.
    return static_cast<int>(static_cast<unsigned>(32 - width) % 32);
}

constexpr CCrcHashAlgorithmParams makeZlibParams()
{
    CCrcHashAlgorithmParams p{32,
                              0x04C11DB7,
                              0xFFFFFFFF,
                              0xFFFFFFFF,
                              CCrcHashAlgorithmParams::BO_LsbFirst,
                              CCrcHashAlgorithmParams::BO_LsbFirst,
                              true,
                              {}};
    // The table is copied in at compile time and the flag is already true, so the constructor
    // never tries to fill this constant record.
    for (int i = 0; i < 256; ++i)
        p.DivisionTable[i] = Hash::Crc32Tables.Table[0][i];
    return p;
}

} // namespace

constexpr CCrcHashAlgorithmParams ZlibCrc32Params = makeZlibParams();

void CCrcHashAlgorithmParams::InitializeDivisionTable()
{
    checkOrder(DataBitOrder);
    const std::uint32_t p = Polynome << shiftOf(Width);
    if (DataBitOrder == BO_MsbFirst)
    {
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            // Each entry is the register after eight bit steps on one byte. With width 16 and
            // polynomial 0x1021, p is 0x10210000; entry 1 reaches the top bit after seven shifts,
            // and the eighth makes it 0x10210000.
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r << 1) ^ ((r & 0x80000000u) != 0 ? p : 0);
            DivisionTable[i] = r;
        }
    }
    else
    {
        // Reversing the lifted polynomial brings it to the low end: 0x10210000 becomes 0x8408. The
        // steps then mirror those above, with bits leaving on the right.
        const std::uint32_t q = reverseBits(p);
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            std::uint32_t r = i;
            for (int k = 0; k < 8; ++k)
                r = (r >> 1) ^ ((r & 1) != 0 ? q : 0);
            DivisionTable[i] = r;
        }
    }
    DivisionTableInitialized = true;
}

Orv::CUnicodeString CCrcHashAlgorithmParams::Dump() const
{
    const auto order = [](TBitOrder o) { return o != BO_LsbFirst ? L"BO_MsbFirst" : L"BO_LsbFirst"; };
    Orv::CUnicodeString text = Orv::Format(
        L"static const CCrcHashAlgorithmParams CrcHashAlgorithmParams = {\r\n\t/* Width */ %d,\r\n\t/* "
        L"Polynome */ "
        L"0x%08X,\r\n\t/* InitialValue */ 0x%08X,\r\n\t/* FinalXorMask */ 0x%08X,\r\n\t/* DataBitOrder */ "
        L"CCrcHashAlgorithmParams::%ls,\r\n\t/* ResultBitOrder */ CCrcHashAlgorithmParams::%ls,\r\n\t/* "
        L"DivisionTableInitialized */ %ls",
        Width, Polynome, InitialValue, FinalXorMask, order(DataBitOrder), order(ResultBitOrder),
        DivisionTableInitialized ? L"true" : L"false");
    // The text is a C++ definition of the record. With the table included its flag reads true, so
    // a constant made from it needs no filling at run time.
    if (DivisionTableInitialized)
    {
        text += L",\r\n\t/* DivisionTable */ {";
        for (int i = 0; i < 256; ++i)
        {
            if (i > 0)
                text += L",";
            text += i % 4 == 0 ? L"\r\n\t\t" : L" ";
            text += Orv::Format(L"0x%08X", DivisionTable[i]);
        }
        text += L"\r\n\t}";
    }
    text += L"\r\n};\r\n";
    return text;
}

CCrcHashAlgorithm::CCrcHashAlgorithm(const CCrcHashAlgorithmParams& params) : m_params(&params)
{
    if (!params.DivisionTableInitialized)
    {
        Orv::CCriticalSectionLock lock(divisionTableInitializationGuard);
        // The record is the caller's and not constant until its table is filled, once.
        if (!params.DivisionTableInitialized)
            const_cast<CCrcHashAlgorithmParams&>(params).InitializeDivisionTable();
    }
    Reset();
}

void CCrcHashAlgorithm::Reset()
{
    const CCrcHashAlgorithmParams& p = *m_params;
    // InitialValue is given in the result's bit order and has to be brought into the data's. With
    // width 16, a most-significant-first result and least-significant-first data, 0x1D0F is lifted
    // to 0x1D0F0000 and then reversed to 0xF0B8.
    m_register = p.InitialValue;
    if (p.ResultBitOrder == CCrcHashAlgorithmParams::BO_MsbFirst)
        m_register <<= shiftOf(p.Width);
    if (p.DataBitOrder != p.ResultBitOrder)
        m_register = reverseBits(m_register);
}

void CCrcHashAlgorithm::ProcessData(const void* data, int size)
{
    CheckData(data, size);
    const CCrcHashAlgorithmParams& p = *m_params;
    checkOrder(p.DataBitOrder);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t r = m_register;
    // The byte meets the end of the register that is shifted out next, the low one here and the
    // high one below. Both indexes stay within 0 to 255.
    if (p.DataBitOrder == CCrcHashAlgorithmParams::BO_LsbFirst)
        for (int i = 0; i < size; ++i)
            r = (r >> 8) ^ p.DivisionTable[(r & 0xFF) ^ bytes[i]];
    else
        for (int i = 0; i < size; ++i)
            r = (r << 8) ^ p.DivisionTable[(r >> 24) ^ bytes[i]];
    m_register = r;
}

std::uint32_t CCrcHashAlgorithm::resultRegister() const
{
    return m_params->DataBitOrder != m_params->ResultBitOrder ? reverseBits(m_register) : m_register;
}

std::uint32_t CCrcHashAlgorithm::GetResult() const
{
    std::uint32_t r = resultRegister();
    // Undoes the lift from Reset, so that the mask applies to a value that starts at bit 0.
    if (m_params->ResultBitOrder == CCrcHashAlgorithmParams::BO_MsbFirst)
        r >>= shiftOf(m_params->Width);
    return r ^ m_params->FinalXorMask;
}

void CCrcHashAlgorithm::GetResult(Orv::CArray<unsigned char>& result) const
{
    const CCrcHashAlgorithmParams& p = *m_params;
    checkOrder(p.DataBitOrder);
    checkOrder(p.ResultBitOrder);
    result.SetSize(0);
    const std::uint32_t r = resultRegister();
    const int shift = shiftOf(p.Width);
    if (p.ResultBitOrder == CCrcHashAlgorithmParams::BO_LsbFirst)
    {
        std::uint32_t v = r ^ p.FinalXorMask;
        // A width that isn't a multiple of 8 rounds up to whole bytes: 12 bits give two.
        for (int n = 0; 8 * n < p.Width; ++n, v >>= 8)
            result.Add(static_cast<unsigned char>(v));
    }
    else
    {
        // The mask belongs to the value at bit 0, so the register is lowered, masked and lifted
        // again to send its high byte first. A 12-bit result 0xABC gives the bytes AB and C0.
        std::uint32_t v = ((r >> shift) ^ p.FinalXorMask) << shift;
        for (int n = 0; 8 * n < p.Width; ++n, v <<= 8)
            result.Add(static_cast<unsigned char>(v >> 24));
    }
}
