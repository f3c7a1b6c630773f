/*
 * Builds a text object as a list of items in content order: the setters append one new item to
 * m_items, while the insert methods put theirs at a given index. A setter does not compare its
 * value with earlier items, so repeated settings stand side by side. CTextContentParser fills the
 * list operator by operator and finds the item it just added at Count() - 1. Marked sequences are
 * tracked beside the items, through ids kept in m_openIds.
 */
#include "TextContentImpl.h"

#include "ClassRegistration.h"
#include "ContentItems.h"
#include "TextContentString.h"

namespace Pagewright
{

namespace
{

Orv::CPtr<ITextContentItem> undefinedItem(const Orv::CString& text)
{
    auto* item = new CUndefinedContentItem;
    item->SetString(text);
    return item;
}

} // namespace

void CTextContentImpl::SetLineWidth(float width)
{
    m_items.Add(new CLineWidthImpl(width));
}

void CTextContentImpl::SetLineDashPattern(const Orv::CArray<float>& pattern, float phase)
{
    m_items.Add(new CLineDashPatternImpl(pattern, phase));
}

void CTextContentImpl::SetColorSpace(const Orv::CString& name, bool stroking)
{
    m_items.Add(new CColorSpaceCommand(name, stroking));
}

// The colour is one packed number, red in the low byte, so red 255, green 128 and blue 0 give
// 33023. isRGB travels with it because the number alone does not tell a gray from an RGB colour.
void CTextContentImpl::SetColor(unsigned color, bool stroking, bool isRGB)
{
    m_items.Add(new CColor(color, stroking, isRGB));
}

void CTextContentImpl::SetCmykColor(float c, float m, float y, float k, bool stroking)
{
    m_items.Add(new CCmykColor(c, m, y, k, stroking));
}

void CTextContentImpl::SetColorSC(const Orv::CArray<float>& components, bool stroking)
{
    m_items.Add(new CColorSC(components, stroking));
}

void CTextContentImpl::SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                                   bool stroking)
{
    m_items.Add(new CColorSCN(components, pattern, stroking));
}

void CTextContentImpl::SetCharacterSpacing(float spacing)
{
    m_items.Add(new CCharSpacing(spacing));
}

void CTextContentImpl::InsertCharacterSpacing(float spacing, int index)
{
    m_items.Insert(index, new CCharSpacing(spacing));
}

void CTextContentImpl::SetWordSpacing(float spacing)
{
    m_items.Add(new CWordSpacing(spacing));
}

void CTextContentImpl::SetHorizontalScaling(float scale)
{
    m_items.Add(new CHorzScaling(scale));
}

void CTextContentImpl::SetLeading(float leading)
{
    m_items.Add(new CLeading(leading));
}

void CTextContentImpl::SetFont(const Orv::CString& name, float size)
{
    m_items.Add(new CFont(name, size));
}

void CTextContentImpl::InsertFont(const Orv::CString& name, float size, int index)
{
    m_items.Insert(index, new CFont(name, size));
}

// Walks back from the item before position and returns the nearest font that no string has used
// yet, or -1 when a string or the start comes first. With font, string, font, spacing, string,
// position 4 gives 2 and position 2 gives -1. A position past the end counts as the end.
int CTextContentImpl::FindUniqueFontPos(int position) const
{
    for (int i = std::min(position, Count()) - 1; i >= 0; --i)
    {
        const TTextContentItemType type = m_items.At(i)->GetTextContentItemType();
        if (type == tctFont)
            return i;
        if (type == tctString)
            return -1;
    }
    return -1;
}

void CTextContentImpl::SetFontForString(ITextContentString* string, const Orv::CString& nameAfter,
                                        float sizeAfter, const Orv::CString& name, float size)
{
    const int position = m_items.Find(string);
    if (position < 0)
        ORV_INTERNAL_ERROR();
    // Looked up before the inserts: afterwards the search could meet the new font instead of the
    // one it replaces.
    const int unique = FindUniqueFontPos(position);
    // The later font goes in first, so that position still names the string for the second insert.
    // Both land above unique, whose index therefore stays right: F1, S becomes F1, S, after, then
    // F1, new, S, after, and last new, S, after.
    m_items.Insert(position + 1, new CFont(nameAfter, sizeAfter));
    m_items.Insert(position, new CFont(name, size));
    if (unique != -1)
        m_items.Remove(unique);
}

void CTextContentImpl::SetRenderingMode(TTextRenderingMode mode)
{
    m_items.Add(new CRenderMode(mode));
}

void CTextContentImpl::SetTextRise(float rise)
{
    m_items.Add(new CTextRise(rise));
}

ITextContentString* CTextContentImpl::AddString()
{
    return InsertEmptyString(Count());
}

ITextContentString* CTextContentImpl::InsertEmptyString(int index)
{
    auto* string = new CTextContentString;
    string->SetTextContent(this);
    m_items.Insert(index, string);
    return string;
}

void CTextContentImpl::SetMatrix(const CTransformationMatrix& matrix)
{
    m_items.Add(new CSetTextMatrix(matrix));
}

void CTextContentImpl::InsertSetMatrix(const CTransformationMatrix& matrix, int index)
{
    m_items.Insert(index, new CSetTextMatrix(matrix));
}

// setLeading tells TD from Td: TD also sets the leading to -dy, so a move by 0, -14 leaves a
// leading of 14.
void CTextContentImpl::ChangeMatrix(float dx, float dy, bool setLeading)
{
    m_items.Add(new CChangeTextMatrix(dx, dy, setLeading));
}

void CTextContentImpl::ChangeMatrixByLeading()
{
    m_items.Add(new CChangeTextMatrixByLeading);
}

// Ids count down from -1 and are not reused after a close. The caller keeps the id for
// CloseMarkedSequence; it is not the mcid, which goes into the item.
int CTextContentImpl::openMarked(ITextContentItem* item)
{
    m_items.Add(item);
    const int id = m_nextMarkedId--;
    m_openIds.Push(id);
    return id;
}

int CTextContentImpl::OpenMarkedSequence(TStructureElementType type, int mcid)
{
    return openMarked(new COpenMarkedCommand(mcid, type));
}

int CTextContentImpl::OpenMarkedArtefact(TMarkedArtefactType type)
{
    return openMarked(new COpenMarkedArtefact(type));
}

void CTextContentImpl::CloseMarkedSequence(int id)
{
    m_openIds.Pop(id);
    m_items.Add(new CCloseMarkedCommand);
}

void CTextContentImpl::AddStreamBreak()
{
    m_items.Add(new CContentStreamBreak);
}

void CTextContentImpl::InsertContentItem(Orv::CPtr<ITextContentItem> item, int index)
{
    m_items.Insert(index, std::move(item));
}

// Another implementation of ITextContent, or null, is an internal error. Only the items are handed
// over: the open ids and the id counter of the other object are not merged into this one.
void CTextContentImpl::InsertContent(Orv::CPtr<ITextContent> other, int index)
{
    auto* text = dynamic_cast<CTextContentImpl*>(other.Get());
    if (text == nullptr)
        ORV_INTERNAL_ERROR();
    m_items.InsertAll(index, text->m_items);
}

void CTextContentImpl::AddUndefinedContentItem(const Orv::CString& text)
{
    m_items.Add(undefinedItem(text));
}

void CTextContentImpl::InsertUndefinedContentItem(const Orv::CString& text, int index)
{
    m_items.Insert(index, undefinedItem(text));
}

void CTextContentImpl::ReplaceItem(int index, Orv::CPtr<ITextContentItem> item)
{
    m_items.Replace(index, std::move(item));
}

void CTextContentImpl::Serialize(Orv::CArchive& archive)
{
    using namespace ContentArchive;
    Version(archive, 0);
    Items(archive, m_items.Items());
    // Kept together with the open ids, so that ids given out after loading differ from restored
    // ones: with -1 and -2 open, the counter is at -3 or lower.
    Field(archive, m_nextMarkedId);
    Ints(archive, m_openIds.Ids());
    Words(archive, *this);
    // A string does not archive its owner, so only loading has the work below left to do.
    if (archive.IsStoring())
        return;
    // Restored strings belong to this text object again.
    for (const Orv::CPtr<ITextContentItem>& item : m_items.Items())
        if (auto* string = dynamic_cast<ITextContentString*>(item.Get()))
            string->SetTextContent(this);
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CTextContentImpl, L"RirevoVuzuvad.Pagewright.TextContentClass");
