/*
 * Edits a shown string held as a first adjustment followed by parts, each with its bytes and the
 * adjustment after them. Every editing method first drops the numbers as read, since their digits
 * would no longer match the changed parts. Methods that work on two strings do so for both, and
 * accept only another CTextContentString.
 */
#include "TextContentString.h"

#include "ContentArchive.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

const CStringPart& CTextContentString::part(int index) const
{
    if (index < 0 || index >= m_parts.GetSize())
        ORV_INTERNAL_ERROR();
    return m_parts[index];
}

CTextContentString& CTextContentString::cast(ITextContentString* other)
{
    auto* string = dynamic_cast<CTextContentString*>(other);
    if (string == nullptr)
        ORV_INTERNAL_ERROR();
    return *string;
}

void CTextContentString::GetPartText(int index, Orv::CArray<unsigned char>& out) const
{
    out = part(index).bytes;
}

float CTextContentString::GetPartAditionalSpace(int index) const
{
    return part(index).additionalSpace;
}

void CTextContentString::SetPartAdditionalSpace(int index, float space)
{
    forgetNumbersAsRead();
    // Called only for its range check; the part it returns is not needed.
    part(index);
    m_parts[index].additionalSpace = space;
}

// Joins the bytes to the last part only if newPart is false and no adjustment follows that part.
// After AB with 0, adding C gives ABC; after AB with -50, C starts a part of its own, since the
// adjustment lies between them.
void CTextContentString::AddStringPart(const Orv::CArray<unsigned char>& bytes, bool newPart)
{
    forgetNumbersAsRead();
    if (!newPart && !m_parts.IsEmpty() && m_parts[m_parts.GetSize() - 1].additionalSpace == 0)
        m_parts[m_parts.GetSize() - 1].bytes.Append(bytes.GetData(), bytes.GetSize());
    else
        m_parts.Add(CStringPart{bytes, 0});
}

void CTextContentString::ReplaceStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space)
{
    forgetNumbersAsRead();
    part(index);
    m_parts[index] = CStringPart{bytes, space};
}

void CTextContentString::InsertStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space,
                                          bool newPart)
{
    forgetNumbersAsRead();
    if (index < 0 || index > m_parts.GetSize())
        ORV_INTERNAL_ERROR();
    if (index < m_parts.GetSize())
    {
        m_parts.InsertAt(index, CStringPart{bytes, space});
        return;
    }
    // At the end the bytes may join the last part. That part then has an adjustment of 0, as has a
    // new one, so adding space leaves exactly space.
    AddStringPart(bytes, newPart);
    AddAdditionalSpace(space);
}

void CTextContentString::MoveStringPart(int index, ITextContentString* other)
{
    CTextContentString& target = cast(other);
    forgetNumbersAsRead();
    target.forgetNumbersAsRead();
    // A copy, because removing the part would leave a reference pointing at something else. Within
    // one string the part moves to the end: A, B, C with index 0 becomes B, C, A.
    const CStringPart moved = part(index);
    if (&target != this)
        target.m_parts.Add(moved);
    m_parts.RemoveAt(index);
    if (&target == this)
        m_parts.Add(moved);
}

void CTextContentString::DeleteStringPart(int index)
{
    forgetNumbersAsRead();
    part(index);
    m_parts.RemoveAt(index);
}

void CTextContentString::AddAdditionalSpace(float space)
{
    forgetNumbersAsRead();
    // Successive adjustments add up, as the numbers of a TJ array do.
    if (m_parts.IsEmpty())
        m_firstSpace += space;
    else
        m_parts[m_parts.GetSize() - 1].additionalSpace += space;
}

void CTextContentString::Empty()
{
    forgetNumbersAsRead();
    m_firstSpace = 0;
    m_parts.RemoveAll();
}

// Moves the parts from index on, with their adjustments, to the end of the other string; the first
// adjustments of both stay. An index outside the parts, or the same string, moves nothing and is
// no error here.
void CTextContentString::MoveRight(ITextContentString* other, int index)
{
    CTextContentString& target = cast(other);
    forgetNumbersAsRead();
    target.forgetNumbersAsRead();
    if (&target == this || index < 0 || index >= m_parts.GetSize())
        return;
    target.m_parts.Append(m_parts.GetData() + index, m_parts.GetSize() - index);
    m_parts.RemoveAt(index, m_parts.GetSize() - index);
}

void CTextContentString::Serialize(Orv::CArchive& archive)
{
    using namespace ContentArchive;
    Version(archive, 0);
    Field(archive, m_firstSpace);
    int count = m_parts.GetSize();
    Field(archive, count);
    // The array gets its size before the loop, which then fills the parts in place when loading
    // and writes them when storing.
    if (archive.IsLoading())
        m_parts.SetSize(Count(archive, count, 8));
    for (CStringPart& stored : m_parts)
    {
        Bytes(archive, stored.bytes);
        Field(archive, stored.additionalSpace);
    }
    Words(archive, *this);
}

} // namespace Pagewright
