/*
 * Declares the list of content items that stands behind IContent. Items live in m_items in stream
 * order, and the calls that draw or set state append to it. Two id stacks follow the graphics
 * states and marked sequences opened through this interface, and m_state is a change counter that
 * a caller can compare with an earlier reading. The stacks and the counter are stored along with
 * the items by Serialize, so content saved half open can be closed after loading.
 */
#pragma once

// The implementation of the page-content list. Registered for clients to create; the parser fills it and the
// content writer writes it.

#include "IContent.h"
#include "ItemList.h"

namespace Pagewright
{

class CContentImpl final : public IContent
{
public:
    int Count() const override { return m_items.Count(); }
    IContentItem* Item(int index) override { return m_items.At(index); }
    const IContentItem* Item(int index) const override { return m_items.At(index); }
    void SetLineWidth(float width) override;
    void SetLineDashPattern(const Orv::CArray<float>& pattern, float phase) override;
    void ConcatenateMatrixes(const CTransformationMatrix& matrix) override;
    int PushGraphicState() override;
    void PopGraphicState(int id) override;
    void SetColorSpace(const Orv::CString& name, bool stroking) override;
    void SetColor(unsigned color, bool stroking, bool isRGB) override;
    void SetCmykColor(float c, float m, float y, float k, bool stroking) override;
    void SetColorSC(const Orv::CArray<float>& components, bool stroking) override;
    void SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                     bool stroking) override;
    void SetCharacterSpacing(float spacing) override;
    void SetWordSpacing(float spacing) override;
    void SetHorizontalScaling(float scale) override;
    void SetLeading(float leading) override;
    void SetFont(const Orv::CString& name, float size) override;
    void SetRenderingMode(TTextRenderingMode mode) override;
    void SetTextRise(float rise) override;
    int OpenMarkedSequence(TStructureElementType type, int mcid) override;
    int OpenMarkedArtefact(TMarkedArtefactType type, TMarkedArtefaceSubtype subtype) override;
    void CloseMarkedSequence(int id) override;
    ITextContent* AddTextContent() override;
    IPathConstruction* AddPathConstruction() override;
    void DrawExternalObject(const Orv::CString& name) override;
    void SetExtGState(const Orv::CString& name) override;
    void AddStreamBreak() override;
    // Tells only of ids handed out by this object. A q or Q that came in as a ready item, or as
    // text, has no id and is not looked at here.
    bool CheckMatchingEntities() const override { return m_openMarked.IsEmpty() && m_openStates.IsEmpty(); }
    // Takes a ready item as it is: no id is opened for it and m_state stays put. NotifyChanges is
    // the way to count such a change.
    void AddContentItem(Orv::CPtr<IContentItem> item) override { m_items.Add(std::move(item)); }
    void AddUndefinedContentItem(const Orv::CString& text) override;
    void InsertContentItem(Orv::CPtr<IContentItem> item, int index) override;
    void InsertUndefinedContentItem(const Orv::CString& text, int index) override;
    void ReplaceContentItem(int index, Orv::CPtr<IContentItem> item) override;
    void RemoveContentItem(IContentItem* item) override;
    void RemoveContentItem(int index) override;
    void Empty() override;
    void AddContent(Orv::CPtr<IContent> other) override;
    void InsertContent(Orv::CPtr<IContent> other, int index) override;
    void SetIsISolatedContent(bool isolated) override;
    bool GetIsISolatedContent() const override;
    int Find(const IContentItem* item) const override;
    void SetMaxZOrder(int order) override { m_maxZOrder = order; }
    // -1 until SetMaxZOrder has been called.
    int GetMaxZOrder() const override { return m_maxZOrder; }
    long long GetCurrentState() const override { return m_state; }
    void NotifyChanges() override { ++m_state; }
    Orv::CPtr<IContentItem> GetIsolatedItemBefore() const override;
    Orv::CPtr<IContentItem> GetIsolatedItemAfter() const override;
    void AddParsedContent(const unsigned char* data, int size) override;
    void AddPageContent(IPageObject& page) override;
    void Serialize(Orv::CArchive& archive) override;

private:
    // Appends a new item and counts the change.
    void add(IContentItem* item);
    // Appends an item that opens marked content and returns the id under which CloseMarkedSequence
    // closes it.
    int openMarked(IContentItem* item);

    CItemList<IContentItem> m_items;
    // The next id to hand out, and below it the ids still open. Ids are not reused after closing;
    // only Empty starts the count again.
    int m_nextMarkedId = 1;
    CIdStack m_openMarked;
    int m_nextStateId = 0;
    CIdStack m_openStates;
    // Raised by edits and never lowered by them. Starting at 1 leaves 0 free for a caller that has
    // not read a state yet.
    long long m_state = 1;
    int m_maxZOrder = -1;
};

} // namespace Pagewright
