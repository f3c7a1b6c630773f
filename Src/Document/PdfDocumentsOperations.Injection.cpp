#include "PdfDocumentsOperations.h"

#include "IContent.h"
#include "IPdfObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "OutsideModule.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfKeyItems.h"
#include "PdfNames.h"
#include "PdfTypifiedItem.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

namespace
{

constexpr auto FormXObject = static_cast<TXObjectType>(1);

// What a target page gets of the source page of its index, gathered before anything changes.
struct CInjection
{
    IPageObject* target;
    IPageObject* source;
    CFloatRect box;
    CTransformationMatrix matrix;
    std::vector<IPdfObjectStream*> contents;
};

// The crop box, else the media box, else zeros.
CFloatRect formBox(const IPageObject& page)
{
    CFloatRect box;
    if (!page.GetCropBox(box) && !page.GetMediaBox(box))
        box = CFloatRect{};
    return box;
}

// Turns the form clockwise by the page's rotation about the centre of its box, as a viewer shows the page.
CTransformationMatrix rotationAbout(const CFloatRect& box, int degrees)
{
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cx = (box.left + box.right) * 0.5f;
    const double cy = (box.bottom + box.top) * 0.5f;
    return {
        float(c), float(-s), float(s), float(c), float(cx - c * cx - s * cy), float(cy + s * cx - c * cy)};
}

// The source page's content streams in order; an entry that leads to no stream draws nothing, as in a
// viewer. A filter the library does not know is refused here, before the target changes, not on the
// page whose stream is decoded.
std::vector<IPdfObjectStream*> contentStreams(IPageObject& page)
{
    std::vector<IPdfObjectStream*> streams;
    const int count = page.GetContentsCount();
    for (int i = 0; i < count; ++i)
    {
        IStreamObject* item = page.GetContentsItem(i);
        IPdfObjectStream* data = item != nullptr ? item->GetStream() : nullptr;
        if (data == nullptr)
            continue;
        for (int filter = 0; filter < item->GetFiltersCount(); ++filter)
            if (item->GetFilterItem(filter) == -1)
                Orv::GenerateCheck(ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
        streams.push_back(data);
    }
    return streams;
}

// Entries of the page's /Contents that refer to no object go: a save would write them as nulls among
// the page's streams.
void dropDanglingContents(IPageObject& page)
{
    auto& item = dynamic_cast<CPdfTypifiedItem&>(page);
    CPdfKeyItems contents(item.Dict(), PdfNames::Contents, *item.Document());
    // A single reference to nothing counts no item, yet is one.
    for (int i = std::max(contents.GetCount(), 1) - 1; i >= 0; --i)
        if (const CPdfObjRef* ref = contents.GetItemRef(i);
            ref != nullptr && ref->GetObjectW(item.Document()) == nullptr)
            contents.Remove(i);
}

// Lays the pages' sources beneath them; the content list and writer serve every page.
class CPageInjector
{
public:
    CPageInjector()
        : m_content(CreateOutsideModule<IContent>(ContentClassName)),
          m_writer(CreateOutsideModule<IContentWriter>(ContentCreatorClassName))
    {
    }

    void Inject(const CInjection& page)
    {
        IResourcesDict& resources = page.target->GetOrCreateResources();
        const Orv::CString name = freeName(resources);
        // q /PIn Do Q before the page's own streams: the page's content covers the source's.
        m_content->Empty();
        const int level = m_content->PushGraphicState();
        m_content->DrawExternalObject(name);
        m_content->PopGraphicState(level);
        m_writer->SetContent(m_content);
        dropDanglingContents(*page.target);
        m_writer->Process(page.target->AddContentsItemAt(0));

        auto* form = dynamic_cast<IFormObject*>(resources.GetOrCreateXObject(name, FormXObject));
        if (form == nullptr)
            ORV_INTERNAL_ERROR();
        form->SetBBox(page.box);
        form->SetMatrix(page.matrix);
        IResourcesDict* own = form->GetOrCreateResources();
        if (own == nullptr)
            ORV_INTERNAL_ERROR();
        // Read, not got or created: a source page without resources gains none.
        if (const IResourcesDict* used = page.source->GetResources())
            own->MergeWith(used);
        // The page's transparency group (blending space, isolation) is the form's.
        auto& from = dynamic_cast<CPdfTypifiedItem&>(*page.source);
        auto& into = dynamic_cast<CPdfTypifiedItem&>(*form);
        if (const CPdfValue* group = from.Dict()->GetValue(PdfNames::Group))
            into.SetValue(PdfNames::Group, into.GetValueCreator()->Clone(group));
        IPdfObject* object = form->GetObjectW();
        IPdfObjectStream* data = object != nullptr ? object->CreateStream() : nullptr;
        if (data == nullptr)
            ORV_INTERNAL_ERROR();
        writeJoined(page.contents, *data);
    }

private:
    // The first name PIn that the resources do not hold. Names given out before are not tried again,
    // so pages sharing one dictionary cost no search each.
    Orv::CString freeName(IResourcesDict& resources)
    {
        unsigned& next = m_nextName[&resources];
        for (;; ++next)
        {
            const Orv::CString name(("PI" + std::to_string(next)).c_str());
            if (resources.GetXObject(name) == nullptr)
            {
                ++next;
                return name;
            }
        }
    }

    // The streams' decoded bytes, each followed by a space. The sources are converted on the side and
    // keep their own state; the joined bytes pass in pieces, so no size is bounded by one buffer's.
    void writeJoined(const std::vector<IPdfObjectStream*>& contents, IPdfObjectStream& into)
    {
        static const unsigned char space = ' ';
        for (IPdfObjectStream* part : contents)
        {
            m_buffer.SetLength(0);
            part->WriteToFile(StreamStateDecoded, m_buffer);
            const long long size = m_buffer.GetLength();
            for (long long done = 0; done < size;)
            {
                const int piece = int(std::min<long long>(size - done, 1 << 20));
                into.Write(m_buffer.GetBuffer() + done, piece);
                done += piece;
            }
            into.Write(&space, 1);
        }
    }

    Orv::CPtr<IContent> m_content;
    Orv::CPtr<IContentWriter> m_writer;
    std::unordered_map<const IResourcesDict*, unsigned> m_nextName;
    Orv::CMemoryFile m_buffer{1 << 16};
};

} // namespace

bool CPdfDocumentsOperations::Inject(IPdfDocument* target, const IPdfDocument* source)
{
    if (!setDocuments(target, source))
        return false;
    catalogOf(*m_target);
    catalogOf(*m_source);
    // A document laid beneath itself, or a source the target holds already: the forms need objects of
    // their own, and the pages must be read before their first streams are added.
    if (sourceSharesObjects())
        makeSourceIndependent();
    // Everything the pages need, before the target changes. Target pages without a source page of
    // their index are left as they are.
    const int count = std::min(m_target->GetPagesCount(), m_source->GetPagesCount());
    std::vector<CInjection> pages;
    pages.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
    {
        IPageObject* into = m_target->GetPage(i);
        IPageObject* from = m_source->GetPage(i);
        if (into == nullptr || from == nullptr)
            ORV_INTERNAL_ERROR();
        const CFloatRect box = formBox(*from);
        pages.push_back({into, from, box, rotationAbout(box, from->GetRotate()), contentStreams(*from)});
    }
    CPageInjector injector;

    raiseVersion();
    // Of the source's catalog only what its drawn content depends on: its layers, so that those it
    // turned off stay off. Its outline, destinations, page labels, form fields, structure tree and the
    // like are about pages the target does not show.
    static const CCatalogRule rules[] = {{&PdfNames::Version, false}, {&PdfNames::OCProperties, false}};
    mergeCatalogEntries(rules, std::size(rules));
    m_target->CopyObjectsFromDocument(m_source);
    for (const CInjection& page : pages)
        injector.Inject(page);
    return true;
}

} // namespace Pagewright
