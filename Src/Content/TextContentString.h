#pragma once

// The string of a Tj or TJ item, with its adjustments. Used by the content parser, the content items and the
// text objects.

#include "IContent.h"
#include "NumbersAsRead.h"

namespace Pagewright
{

// The string of a Tj or TJ; part indices outside the parts are internal errors. Its numbers as read are
// the adjustments: the first, then the one after each part.
class CTextContentString final : public ITextContentString, public CNumbersAsRead
{
public:
    ITextContent* GetTextContent() const override { return m_owner; }
    void SetTextContent(ITextContent* owner) override { m_owner = owner; }
    int GetPartsCount() const override { return m_parts.GetSize(); }
    void GetPartText(int index, Orv::CArray<unsigned char>& out) const override;
    float GetPartAditionalSpace(int index) const override;
    void SetPartAdditionalSpace(int index, float space) override;
    float GetFirstAdditionalSpace() const override { return m_firstSpace; }
    void SetFirstAdditionalSpace(float space) override
    {
        m_firstSpace = space;
        forgetNumbersAsRead();
    }
    void AddStringPart(const Orv::CArray<unsigned char>& bytes, bool newPart) override;
    void ReplaceStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space) override;
    void InsertStringPart(int index, const Orv::CArray<unsigned char>& bytes, float space,
                          bool newPart) override;
    void MoveStringPart(int index, ITextContentString* other) override;
    void DeleteStringPart(int index) override;
    void AddAdditionalSpace(float space) override;
    void Empty() override;
    void MoveRight(ITextContentString* other, int index) override;
    void Serialize(Orv::CArchive& archive) override;

    const Orv::CArray<CStringPart>& GetParts() const { return m_parts; }

private:
    const CStringPart& part(int index) const;
    static CTextContentString& cast(ITextContentString* other);

    // The text object the string belongs to; not counted.
    ITextContent* m_owner = nullptr;
    float m_firstSpace = 0;
    Orv::CArray<CStringPart> m_parts;
};

} // namespace Pagewright
