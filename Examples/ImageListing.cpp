#include "Listings.h"

#include "ClientCore.h"
#include "ListingJson.h"
#include "ListingWalks.h"

#include "IColorSpace.h"
#include "IColorSpacesDict.h"
#include "IContent.h"
#include "IExtGState.h"
#include "IInlineImage.h"
#include "IPageObject.h"
#include "IPdfTypifiedTrailer.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PagewrightModules.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// What pdfimages -list shows of one image as it is drawn.
struct CImageRow
{
    int page = 0;
    std::string kind, color = "-", filter = "image";
    int width = -1, height = -1, components = -1, bpc = -1;
    bool interpolate = false;
    int number = -1, generation = 0; // -1: an inline image
};

// pdfimages's words for a colour space and its number of components.
void describeColor(IColorSpace* space, CImageRow& row)
{
    static const std::map<int, std::pair<const char*, int>> fixed = {
        {csDeviceGray, {"gray", 1}}, {csCalGray, {"gray", 1}},    {csDeviceRGB, {"rgb", 3}},
        {csCalRGB, {"rgb", 3}},      {csDeviceCMYK, {"cmyk", 4}}, {csLab, {"lab", 3}},
        {csIndexed, {"index", 1}},   {csSeparation, {"sep", 1}}};
    if (space == nullptr)
        return;
    const int type = int(space->GetColorSpaceType());
    if (const auto it = fixed.find(type); it != fixed.end())
        row.color = it->second.first, row.components = it->second.second;
    else if (type == csICCBased)
        row.color = "icc", row.components = dynamic_cast<IIccBasedColorSpace*>(space)->GetStream()->GetN();
    else if (type == csDeviceN)
    {
        Orv::CArray<Orv::CString> names;
        dynamic_cast<IDeviceNColorSpace*>(space)->GetNames(names);
        row.color = "devn", row.components = names.GetSize();
    }
}

// pdfimages's word for the last filter: the coding a viewer meets.
std::string encodingOf(TFilterType last)
{
    switch (int(last))
    {
    case ftDCT:
        return "jpeg";
    case ftJPX:
        return "jpx";
    case ftJBIG2:
        return "jbig2";
    case ftCCITTFax:
        return "ccitt";
    default:
        return "image";
    }
}

void describeImage(IPdfImage& image, Orv::CPtr<IColorSpace> space, CImageRow& row)
{
    row.width = image.GetWidth();
    row.height = image.GetHeight();
    row.interpolate = image.IsInterpolate();
    if (image.IsImageMask())
    {
        row.kind = row.kind == "image" ? "stencil" : row.kind;
        row.components = 1;
        row.bpc = 1;
        return;
    }
    describeColor(space.Get(), row);
    row.bpc = image.GetBitsPerComponent();
}

// The images each page draws, in the order pdfimages meets them: the page's content (with the groups of
// the soft masks it sets), then the shown appearance of each visible annotation. A form yields the same
// images wherever it is drawn with the same resources, so each form is read once per resource dictionary and
// its rows are remembered.
class CImageLister
{
public:
    CImageLister(IPdfDocument& document, const Listings::TWarn& warn) : m_document(document), m_warn(warn) {}

    void Page(int index)
    {
        IPageObject* page = m_document.GetPage(index);
        if (page == nullptr)
            return;
        TRows rows;
        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        content->AddPageContent(*page);
        walk(*content, page->GetResources(), rows);
        // Hidden (2) and NoView (32) annotations are not drawn on the screen.
        for (int a = 0; a < page->GetAnnotsCount(); ++a)
            if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                if ((annotation->GetFlags() & 34u) == 0)
                    if (IFormObject* appearance = shownAppearance(*annotation))
                        append(form(*appearance, nullptr), rows);
        for (CImageRow& row : rows)
        {
            row.page = index + 1;
            m_rows.push_back(row);
        }
    }
    const std::vector<CImageRow>& Rows() const { return m_rows; }

private:
    using TRows = std::vector<CImageRow>;
    using TFormKey = std::pair<IPdfObject*, IResourcesDict*>;

    static void append(const TRows& from, TRows& to) { to.insert(to.end(), from.begin(), from.end()); }

    void walk(IContent& content, IResourcesDict* resources, TRows& rows)
    {
        for (int i = 0; i < content.Count(); ++i)
        {
            IContentItem* item = content.Item(i);
            if (item->GetContentItemType() == ctInlineImage)
                inlineImage(*dynamic_cast<IInlineImageContentItem*>(item), resources, rows);
            else if (item->GetContentItemType() == ctDrawExternalObject && resources != nullptr)
                xobject(resources->GetXObject(dynamic_cast<IDrawExternalObject*>(item)->GetObjectName()),
                        resources, rows);
            else if (item->GetContentItemType() == ctExtGState && resources != nullptr)
                softMask(dynamic_cast<IExtGStateCommand*>(item)->GetObjectName(), resources, rows);
            else if (item->GetContentItemType() == ctUndefined && resources != nullptr)
                softMask(stateName(dynamic_cast<IUndefinedContentItem*>(item)->GetString()), resources, rows);
        }
    }

    // The resource name of a gs operator, which the content parser keeps as it stands ("/GS1 gs"); empty
    // for any other operator.
    static Orv::CString stateName(const Orv::CString& text)
    {
        std::string operation(text.c_str(), static_cast<size_t>(text.GetLength()));
        operation.erase(operation.find_last_not_of(" \t\r\n") + 1);
        const size_t slash = operation.rfind('/');
        if (operation.size() < 2 || operation.compare(operation.size() - 2, 2, "gs") != 0 ||
            slash == std::string::npos)
            return Orv::CString();
        const std::string name = operation.substr(slash + 1, operation.size() - 2 - slash - 1);
        const size_t end = name.find_first_of(" \t\r\n");
        return end == std::string::npos || name.find_first_not_of(" \t\r\n", end) == std::string::npos
                   ? Orv::CString(name.substr(0, end).c_str())
                   : Orv::CString();
    }

    // A graphics state with a soft mask draws the mask's group form as it is set.
    void softMask(const Orv::CString& name, IResourcesDict* resources, TRows& rows)
    {
        IPdfTypifiedDictDict<IExtGState>* states = resources->GetExtGState();
        IExtGState* state = states != nullptr ? states->GetValue(name) : nullptr;
        ISoftMask* mask = state != nullptr ? state->GetSMask() : nullptr;
        if (IFormObject* group = mask != nullptr ? mask->GetGForm() : nullptr)
            append(form(*group, resources), rows);
    }

    void xobject(IXObjectObject* xobject, IResourcesDict* resources, TRows& rows)
    {
        if (auto* image = dynamic_cast<IImageObject*>(xobject))
        {
            add(*image, "image", rows);
            if (IImageObject* smask = image->GetSMask())
                add(*smask, "smask", rows);
            if (IImageObject* mask = image->GetMask())
                add(*mask, "mask", rows);
            return;
        }
        if (auto* drawn = dynamic_cast<IFormObject*>(xobject))
            append(form(*drawn, resources), rows);
    }

    // The rows of a form drawn with the resources of its drawer (those it has of its own first).
    const TRows& form(IFormObject& form, IResourcesDict* drawer)
    {
        static const TRows none;
        IResourcesDict* own = form.GetResources();
        const TFormKey key{form.GetObjectW(), own != nullptr ? own : drawer};
        if (const auto found = m_forms.find(key); found != m_forms.end())
            return found->second;
        if (!m_open.insert(key).second)
        {
            if (m_looped.insert(key).second)
                m_warn("form " + objectText(key.first) + " draws itself: its images are listed once");
            return none;
        }
        TRows rows;
        auto* stream = dynamic_cast<IStreamObject*>(&form);
        if (IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr)
        {
            const std::vector<unsigned char> bytes = decoded(*data);
            Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
            content->AddParsedContent(bytes.data(), int(bytes.size()));
            walk(*content, key.second, rows);
        }
        m_open.erase(key);
        return m_forms.emplace(key, std::move(rows)).first->second;
    }

    void add(IImageObject& image, const char* kind, TRows& rows)
    {
        CImageRow row;
        row.kind = kind;
        describeImage(image, image.GetColorSpaceView(), row);
        auto* stream = dynamic_cast<IStreamObject*>(&image);
        const int filters = stream != nullptr ? stream->GetFiltersCount() : 0;
        row.filter = filters > 0 ? encodingOf(stream->GetFilterItem(filters - 1)) : "image";
        if (IPdfObject* object = image.GetObjectW())
        {
            row.number = object->GetRefNumber();
            row.generation = object->GetGeneration();
        }
        rows.push_back(row);
    }

    void inlineImage(IInlineImageContentItem& item, IResourcesDict* resources, TRows& rows)
    {
        IInlineImage& image = *item.GetInlineImage(m_document.GetTypifiedTrailer());
        CImageRow row;
        row.kind = "image";
        Orv::CPtr<IColorSpace> space = image.GetColorSpaceView();
        IColorSpacesDict* spaces = resources != nullptr ? resources->GetColorSpaces() : nullptr;
        if (space == nullptr && spaces != nullptr && !image.GetColorSpaceResource().IsEmpty())
            space = spaces->GetColorSpace(image.GetColorSpaceResource());
        describeImage(image, space, row);
        const int filters = image.GetFiltersCount();
        row.filter = filters > 0 ? encodingOf(image.GetFilter(filters - 1)) : "image";
        rows.push_back(row);
    }

    IPdfDocument& m_document;
    const Listings::TWarn& m_warn;
    std::vector<CImageRow> m_rows;
    std::map<TFormKey, TRows> m_forms;
    std::set<TFormKey> m_open;
    std::set<TFormKey> m_looped;
};

} // namespace

namespace Listings
{

int Images(IPdfDocument& document, bool json, const TWarn& warn)
{
    CImageLister lister(document, warn);
    for (int i = 0; i < document.GetPagesCount(); ++i)
        lister.Page(i);
    if (json)
    {
        nlohmann::json out = nlohmann::json::array();
        for (const CImageRow& row : lister.Rows())
            out.push_back({{"page", row.page},
                           {"kind", row.number < 0          ? "inline"
                                    : row.kind == "stencil" ? "image"
                                                            : row.kind},
                           {"width", row.width},
                           {"height", row.height},
                           {"color_space", row.color},
                           {"components", row.components},
                           {"bpc", row.bpc},
                           {"filter", row.filter},
                           {"object", row.number < 0 ? nlohmann::json(nullptr)
                                                     : nlohmann::json{row.number, row.generation}}});
        printJson(out);
        return ExitDone;
    }
    std::printf("page   num  type   width height color comp bpc  enc interp  object ID\n");
    std::printf("---------------------------------------------------------------------\n");
    int num = 0;
    for (const CImageRow& row : lister.Rows())
    {
        std::printf("%4d %5d %-7s %5d %5d  %-5s %4d %3d  %-5s %-3s  ", row.page, num++, row.kind.c_str(),
                    row.width, row.height, row.color.c_str(), row.components, row.bpc, row.filter.c_str(),
                    row.interpolate ? "yes" : "no");
        if (row.number < 0)
            std::printf("[inline]\n");
        else
            std::printf("%6d %2d\n", row.number, row.generation);
    }
    return ExitDone;
}

} // namespace Listings

namespace Commands
{

int Images(IPdfServices& services, const CArguments& arguments)
{
    return runListing(services, arguments, Listings::Images);
}

} // namespace Commands
