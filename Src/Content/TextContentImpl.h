/*
 * Keeps a text object as one flat list of items, addressed by index, with strings, state settings
 * and marked-content commands side by side. Callers append, insert, replace or remove items, and
 * an index they hold is good only until an earlier item comes or goes. Beside the list stands the
 * record of open marked sequences, which changes through the open and close calls and through
 * loading, not through edits of the list.
 */
#pragma once

// The implementation of a text object (BT ... ET) and its items. Registered for clients to create.

#include "IContent.h"
#include "ItemList.h"

namespace Pagewright
{

class CTextContentImpl final : public ITextContent
{
public:
    int Count() const override { return m_items.Count(); }
    ITextContentItem* Item(int index) override { return m_items.At(index); }
    const ITextContentItem* Item(int index) const override { return m_items.At(index); }
    void SetLineWidth(float width) override;
    void SetLineDashPattern(const Orv::CArray<float>& pattern, float phase) override;
    void SetColorSpace(const Orv::CString& name, bool stroking) override;
    void SetColor(unsigned color, bool stroking, bool isRGB) override;
    void SetCmykColor(float c, float m, float y, float k, bool stroking) override;
    void SetColorSC(const Orv::CArray<float>& components, bool stroking) override;
    void SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                     bool stroking) override;
    void SetCharacterSpacing(float spacing) override;
    void InsertCharacterSpacing(float spacing, int index) override;
    void SetWordSpacing(float spacing) override;
    void SetHorizontalScaling(float scale) override;
    void SetLeading(float leading) override;
    void SetFont(const Orv::CString& name, float size) override;
    void InsertFont(const Orv::CString& name, float size, int index) override;
    int FindUniqueFontPos(int position) const override;
    void SetFontForString(ITextContentString* string, const Orv::CString& nameAfter, float sizeAfter,
                          const Orv::CString& name, float size) override;
    void SetRenderingMode(TTextRenderingMode mode) override;
    void SetTextRise(float rise) override;
    ITextContentString* AddString() override;
    ITextContentString* InsertEmptyString(int index) override;
    void SetMatrix(const CTransformationMatrix& matrix) override;
    void InsertSetMatrix(const CTransformationMatrix& matrix, int index) override;
    void ChangeMatrix(float dx, float dy, bool setLeading) override;
    void ChangeMatrixByLeading() override;
    int OpenMarkedSequence(TStructureElementType type, int mcid) override;
    int OpenMarkedArtefact(TMarkedArtefactType type) override;
    void CloseMarkedSequence(int id) override;
    void AddStreamBreak() override;
    // True when each sequence opened by id has been closed. It reads the ids alone, so
    // marked-content commands added or removed as plain items do not count.
    bool CheckMatchingEntities() const override { return m_openIds.IsEmpty(); }
    // A result below 0 means the item is not in the list, as SetFontForString relies on.
    int FindContentItem(Orv::CPtr<ITextContentItem> item) const override { return m_items.Find(item); }
    void InsertContentItem(Orv::CPtr<ITextContentItem> item, int index) override;
    void InsertContent(Orv::CPtr<ITextContent> other, int index) override;
    void AddUndefinedContentItem(const Orv::CString& text) override;
    void InsertUndefinedContentItem(const Orv::CString& text, int index) override;
    void RemoveItem(int index) override { m_items.Remove(index); }
    void ReplaceItem(int index, Orv::CPtr<ITextContentItem> item) override;
    // Takes the item as it is. The owner of a string is not set here, so the caller does that
    // first, as CTextContentParser::process_TJ does.
    void AddContentItem(Orv::CPtr<ITextContentItem> item) override { m_items.Add(std::move(item)); }
    void Serialize(Orv::CArchive& archive) override;

private:
    int openMarked(ITextContentItem* item);

    CItemList<ITextContentItem> m_items;
    // The next id to hand out; it only goes down, which keeps the ids of one object distinct.
    int m_nextMarkedId = -1;
    CIdStack m_openIds;
};

} // namespace Pagewright
