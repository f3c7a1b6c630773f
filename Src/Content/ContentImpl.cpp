/*
 * Keeps content as an ordered list of items and carries out the edits on it. The drawing calls
 * each create one item and append it through add, which also counts the change in m_state. Opening
 * a graphics state or a marked sequence hands out an id and pushes it on a stack, and the closing
 * call pops that id, which is how CheckMatchingEntities can tell whether all are closed. Existing
 * PDF bytes come in through AddParsedContent, which lets CContentStreamParser work on this object;
 * AddPageContent first joins the page's streams into one buffer for it.
 */
#include "ContentImpl.h"

#include "ClassRegistration.h"
#include "ContentItems.h"
#include "ContentStreamParser.h"
#include "IPageObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "PathConstructionImpl.h"
#include "TextContentImpl.h"

#include "Orv/Registry.h"

#include <vector>

namespace Pagewright
{

namespace
{

// Creates the item through the registry, by its registered name. An unregistered name, or a class
// that is not a content item, ends in the internal error instead of a null item in the list.
Orv::CPtr<IContentItem> createItem(const wchar_t* name)
{
    Orv::CPtr<IContentItem> item = Orv::DynamicPtrCast<IContentItem>(Orv::DoCreateObject(name));
    if (item == nullptr)
        ORV_INTERNAL_ERROR();
    return item;
}

Orv::CPtr<IContentItem> undefinedItem(const Orv::CString& text)
{
    auto* item = new CUndefinedContentItem;
    item->SetString(text);
    return item;
}

// InsertContent reaches into the other content's m_items, so only another CContentImpl will do; a
// different implementation of IContent raises the internal error.
CContentImpl& cast(IContent* other)
{
    auto* content = dynamic_cast<CContentImpl*>(other);
    if (content == nullptr)
        ORV_INTERNAL_ERROR();
    return *content;
}

} // namespace

void CContentImpl::add(IContentItem* item)
{
    ++m_state;
    m_items.Add(item);
}

void CContentImpl::SetLineWidth(float width)
{
    add(new CLineWidthImpl(width));
}

void CContentImpl::SetLineDashPattern(const Orv::CArray<float>& pattern, float phase)
{
    add(new CLineDashPatternImpl(pattern, phase));
}

void CContentImpl::ConcatenateMatrixes(const CTransformationMatrix& matrix)
{
    add(new CConcatenateMatrixes(matrix));
}

// The id returned is what PopGraphicState has to be given. Graphics state ids count from 0, marked
// sequence ids from 1, each on a stack of its own.
int CContentImpl::PushGraphicState()
{
    add(new CPushGraphicsState);
    m_openStates.Push(m_nextStateId);
    return m_nextStateId++;
}

void CContentImpl::PopGraphicState(int id)
{
    ++m_state;
    // The id comes off before the item is added, so a Pop that raises leaves no closing operator
    // in the list.
    m_openStates.Pop(id);
    m_items.Add(new CPopGraphicsState);
}

void CContentImpl::SetColorSpace(const Orv::CString& name, bool stroking)
{
    add(new CColorSpaceCommand(name, stroking));
}

void CContentImpl::SetColor(unsigned color, bool stroking, bool isRGB)
{
    add(new CColor(color, stroking, isRGB));
}

void CContentImpl::SetCmykColor(float c, float m, float y, float k, bool stroking)
{
    add(new CCmykColor(c, m, y, k, stroking));
}

void CContentImpl::SetColorSC(const Orv::CArray<float>& components, bool stroking)
{
    add(new CColorSC(components, stroking));
}

void CContentImpl::SetColorSCN(const Orv::CArray<float>& components, const Orv::CString& pattern,
                               bool stroking)
{
    add(new CColorSCN(components, pattern, stroking));
}

void CContentImpl::SetCharacterSpacing(float spacing)
{
    add(new CCharSpacing(spacing));
}

void CContentImpl::SetWordSpacing(float spacing)
{
    add(new CWordSpacing(spacing));
}

void CContentImpl::SetHorizontalScaling(float scale)
{
    add(new CHorzScaling(scale));
}

void CContentImpl::SetLeading(float leading)
{
    add(new CLeading(leading));
}

void CContentImpl::SetFont(const Orv::CString& name, float size)
{
    add(new CFont(name, size));
}

void CContentImpl::SetRenderingMode(TTextRenderingMode mode)
{
    add(new CRenderMode(mode));
}

void CContentImpl::SetTextRise(float rise)
{
    add(new CTextRise(rise));
}

// Both kinds of marked content, sequences and artefacts, share one id counter and one stack, so
// CloseMarkedSequence closes either.
int CContentImpl::openMarked(IContentItem* item)
{
    add(item);
    m_openMarked.Push(m_nextMarkedId);
    return m_nextMarkedId++;
}

int CContentImpl::OpenMarkedSequence(TStructureElementType type, int mcid)
{
    return openMarked(new COpenMarkedCommand(mcid, type));
}

int CContentImpl::OpenMarkedArtefact(TMarkedArtefactType type, TMarkedArtefaceSubtype subtype)
{
    auto* item = new COpenMarkedArtefact(type);
    // The subtype goes only with pagination artefacts; for another type the argument is ignored.
    if (type == ArtefactPagination)
        item->SetSubtype(subtype);
    return openMarked(item);
}

void CContentImpl::CloseMarkedSequence(int id)
{
    ++m_state;
    m_openMarked.Pop(id);
    m_items.Add(new CCloseMarkedCommand);
}

// The list holds the new object and the caller gets a plain pointer to fill it through, good for
// as long as the item stays in the list.
ITextContent* CContentImpl::AddTextContent()
{
    auto* text = new CTextContentImpl;
    add(text);
    return text;
}

IPathConstruction* CContentImpl::AddPathConstruction()
{
    auto* path = new CPathConstructionImpl;
    add(path);
    return path;
}

void CContentImpl::DrawExternalObject(const Orv::CString& name)
{
    add(new CDrawExternalObject(name));
}

void CContentImpl::SetExtGState(const Orv::CString& name)
{
    add(new CExtGStateCommand(name));
}

void CContentImpl::AddStreamBreak()
{
    add(new CContentStreamBreak);
}

void CContentImpl::AddUndefinedContentItem(const Orv::CString& text)
{
    ++m_state;
    m_items.Add(undefinedItem(text));
}

void CContentImpl::InsertContentItem(Orv::CPtr<IContentItem> item, int index)
{
    m_items.Insert(index, std::move(item));
}

void CContentImpl::InsertUndefinedContentItem(const Orv::CString& text, int index)
{
    ++m_state;
    m_items.Insert(index, undefinedItem(text));
}

void CContentImpl::ReplaceContentItem(int index, Orv::CPtr<IContentItem> item)
{
    m_items.Replace(index, std::move(item));
}

// Null is an error, but an item that is not in the list is passed over. The change is counted even
// then.
void CContentImpl::RemoveContentItem(IContentItem* item)
{
    ++m_state;
    if (item == nullptr)
        ORV_INTERNAL_ERROR();
    const int index = m_items.Find(item);
    if (index >= 0)
        m_items.Remove(index);
}

void CContentImpl::RemoveContentItem(int index)
{
    ++m_state;
    m_items.Remove(index);
}

void CContentImpl::Empty()
{
    ++m_state;
    m_items.Clear();
    // Ids opened before go with their items, so that the emptied content can be written again.
    m_openMarked.Clear();
    m_openStates.Clear();
    // The counters return to their initial values, while m_state only goes up, so a state read
    // before the emptying differs from the one after it.
    m_nextMarkedId = 1;
    m_nextStateId = 0;
}

void CContentImpl::AddContent(Orv::CPtr<IContent> other)
{
    if (other == nullptr)
        ORV_INTERNAL_ERROR();
    InsertContent(std::move(other), Count());
}

void CContentImpl::InsertContent(Orv::CPtr<IContent> other, int index)
{
    ++m_state;
    if (other == nullptr)
        ORV_INTERNAL_ERROR();
    m_items.InsertAll(index, cast(other).m_items);
}

// For q x Q q y Q the depth goes 1, 0 at the inner Q, and the answer is false. The shortest
// isolated content is q Q, where the loop has nothing to visit.
bool CContentImpl::GetIsISolatedContent() const
{
    const int count = Count();
    if (count < 2 || m_items.At(0)->GetContentItemType() != ctPushGraphicsState ||
        m_items.At(count - 1)->GetContentItemType() != ctPopGraphicsState)
        return false;
    // The first q must be the one that the last Q closes: q x Q q y Q is not isolated.
    int depth = 1;
    for (int i = 1; i < count - 1; ++i)
    {
        const TContentItemType type = m_items.At(i)->GetContentItemType();
        depth += type == ctPushGraphicsState ? 1 : (type == ctPopGraphicsState ? -1 : 0);
        if (depth == 0)
            return false;
    }
    // A depth above 1 means that an inner q was left open: in q q x Q the last Q closes the second
    // q, not the first.
    return depth == 1;
}

void CContentImpl::SetIsISolatedContent(bool isolated)
{
    // Content that is already wrapped, by this call or by its own q and Q, is not wrapped a second
    // time.
    if (isolated == GetIsISolatedContent())
        return;
    if (isolated)
    {
        m_items.Insert(0, GetIsolatedItemBefore());
        m_items.Add(GetIsolatedItemAfter());
        return;
    }
    // The check above has shown that the first and last items are a matching pair, so nothing but
    // the wrapping goes.
    m_items.Remove(Count() - 1);
    m_items.Remove(0);
}

int CContentImpl::Find(const IContentItem* item) const
{
    if (item == nullptr)
        ORV_INTERNAL_ERROR();
    return m_items.Find(item);
}

Orv::CPtr<IContentItem> CContentImpl::GetIsolatedItemBefore() const
{
    return createItem(L"Pagewright.IPushGraphicsState");
}

Orv::CPtr<IContentItem> CContentImpl::GetIsolatedItemAfter() const
{
    return createItem(L"Pagewright.IPopGraphicsState");
}

void CContentImpl::AddParsedContent(const unsigned char* data, int size)
{
    CContentStreamParser::ParseData(nullptr, this, data, size);
}

void CContentImpl::AddPageContent(IPageObject& page)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < page.GetContentsCount(); ++i)
    {
        // A missing stream object, or one without data, adds nothing, and the other streams are
        // still read.
        IStreamObject* stream = page.GetContentsItem(i);
        IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr;
        if (data == nullptr)
            continue;
        // Has to come before GetSize, because the buffer is sized for the decoded bytes that Read
        // is to deliver.
        data->ChangeState(StreamStateDecoded);
        const size_t start = bytes.size();
        bytes.resize(start + size_t(data->GetSize()));
        size_t done = 0;
        // One Read may deliver less than was asked for, so reading goes on until the space is full
        // or nothing more comes.
        while (start + done < bytes.size())
        {
            const int read = data->Read(static_cast<long long>(done), bytes.data() + start + done,
                                        int(bytes.size() - start - done));
            if (read <= 0)
                break;
            done += size_t(read);
        }
        // Cuts off what was not delivered. With a size of 100 and reads of 60 and then 0, only 60
        // bytes stay, and no zero padding reaches the parser.
        bytes.resize(start + done);
        // The streams' bytes are one stream; a line end keeps the last word of one off the next.
        bytes.push_back('\n');
    }
    // Parsed once as a whole, since an operator's operands or a q and its Q may lie in different
    // streams.
    AddParsedContent(bytes.data(), int(bytes.size()));
}

// One routine both loads and saves, so the order of the calls is the archive format. An archive of
// version 0 has no m_state, and the member then keeps its value. m_maxZOrder is not stored.
void CContentImpl::Serialize(Orv::CArchive& archive)
{
    using namespace ContentArchive;
    const int version = Version(archive, 2);
    Items(archive, m_items.Items());
    Field(archive, m_nextMarkedId);
    Ints(archive, m_openMarked.Ids());
    Field(archive, m_nextStateId);
    Ints(archive, m_openStates.Ids());
    if (version >= 1)
        Field(archive, m_state);
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_CLASS(Pagewright::CContentImpl, L"RirevoVuzuvad.Pagewright.Content");
