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
#include "JpxHeader.h"
#include "PagewrightModules.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// The part of a transformation matrix that sizes what is drawn: [x y] becomes [x y] x [a b; c d].
struct CLinear
{
    double a = 1, b = 0, c = 0, d = 1;

    static CLinear Of(const CTransformationMatrix& m) { return {m.a, m.b, m.c, m.d}; }
    // This one first, then outer.
    CLinear Then(const CLinear& outer) const
    {
        return {a * outer.a + b * outer.c, a * outer.b + b * outer.d, c * outer.a + d * outer.c,
                c * outer.b + d * outer.d};
    }
};

// What pdfimages -list shows of one image, but for where it is drawn. The words are pdfimages's.
struct CImageRow
{
    const char* kind = "image"; // image, stencil, smask, mask
    const char* color = "-";
    const char* filter = "image";
    int width = -1, height = -1, components = -1, bpc = -1;
    bool interpolate = false;
    int number = -1, generation = 0; // -1: an inline image
    long long size = 0;              // the stream's bytes as the file stores them; 0 for an inline image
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
const char* encodingOf(TFilterType last)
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

// pdfimages reads a JPX image's colours from its data where the dictionary gives none, and shows 8 bits
// per component for every JPX image, whatever its dictionary says.
void describeJpx(IPdfObjectStream* data, bool hasSpace, CImageRow& row)
{
    row.bpc = 8;
    if (hasSpace)
        return;
    // The headers lie at the start of the data as coded (an encrypted stream's deciphered).
    const std::string head = data != nullptr ? leadingBytes(*data, StreamStateEncoded, 65536) : std::string();
    const int components = JpxComponents(head);
    // Data that is neither a JP2 file nor a codestream is shown as one gray component.
    row.color = components == 3 ? "rgb" : components == 4 ? "cmyk" : "gray";
    row.components = components == 3 || components == 4 ? components : 1;
}

void describeImage(IPdfImage& image, Orv::CPtr<IColorSpace> space, CImageRow& row)
{
    row.width = image.GetWidth();
    row.height = image.GetHeight();
    row.interpolate = image.IsInterpolate();
    if (image.IsImageMask())
    {
        row.kind = std::string_view(row.kind) == "image" ? "stencil" : row.kind;
        row.components = 1;
        row.bpc = 1;
        return;
    }
    describeColor(space.Get(), row);
    row.bpc = image.GetBitsPerComponent();
}

// The text of a column, made without taking memory: a row is printed for every image drawn.
using TColumn = char[32];

// x-ppi and y-ppi: the image's samples per inch along its two sides as drawn (a unit square, in the
// space of the matrix in force); below 1 with three decimals.
void ppiText(int samples, double a, double b, TColumn& text)
{
    const double ppi = samples * 72.0 / std::sqrt(a * a + b * b);
    std::snprintf(text, sizeof text, ppi < 1 ? "%.3f" : "%.0f", ppi);
}

// The stored bytes: up to 9999 in bytes, else in K, M or G of 1024 with three significant digits.
void sizeText(long long size, TColumn& text)
{
    if (size < 10000)
    {
        std::snprintf(text, sizeof text, "%lldB", size);
        return;
    }
    static const char units[] = "KMG";
    double value = size / 1024.0;
    int unit = 0;
    for (; value >= 10000 && unit < 2; ++unit)
        value /= 1024;
    for (int decimals = 2;; --decimals)
    {
        const int length = std::snprintf(text, sizeof text - 1, "%.*f", decimals, value);
        if (decimals == 0 || std::strcspn(text, ".") + size_t(decimals) <= 3)
        {
            text[length] = units[unit];
            text[length + 1] = '\0';
            return;
        }
    }
}

// The stored bytes in percent of the samples' bytes (their bits divided by 8), one decimal up to 9.9;
// "-" for an image of no bytes.
void ratioText(const CImageRow& row, TColumn& text)
{
    const double samples = std::floor(double(row.width) * row.height * row.components * row.bpc / 8);
    if (!(samples > 0))
    {
        std::snprintf(text, sizeof text, "  - ");
        return;
    }
    const double ratio = 100.0 * double(row.size) / samples;
    std::snprintf(text, sizeof text, ratio > 9.9 ? "%.0f%%" : "%.1f%%", ratio);
}

// Prints each row as it is found, in pdfimages -list's columns or as an element of one JSON array, so that
// no row is kept.
class CImagePrinter
{
public:
    explicit CImagePrinter(bool json) : m_json(json)
    {
        if (!m_json)
            std::printf(
                "page   num  type   width height color comp bpc  enc interp  object ID x-ppi y-ppi size "
                "ratio\n"
                "------------------------------------------------------------------------------------"
                "--------\n");
    }

    void Row(int page, const CImageRow& row, const CLinear& ctm)
    {
        TColumn xPpi, yPpi, ratio;
        ppiText(row.width, ctm.a, ctm.b, xPpi);
        ppiText(row.height, ctm.c, ctm.d, yPpi);
        ratioText(row, ratio);
        if (m_json)
            jsonRow(page, row, xPpi, yPpi, ratio);
        else
        {
            TColumn size;
            sizeText(row.size, size);
            std::printf("%4d %5lld %-7s %5d %5d  %-5s%4d %3d  %-5s  %-3s  ", page, m_count, row.kind,
                        row.width, row.height, row.color, row.components, row.bpc, row.filter,
                        row.interpolate ? "yes" : "no");
            if (row.number < 0)
                std::printf("[inline]  ");
            else
                std::printf("%7d %2d", row.number, row.generation);
            std::printf(" %5s %5s %5s %4s\n", xPpi, yPpi, size, ratio);
        }
        ++m_count;
    }

    long long Count() const { return m_count; }

    void Finish() const
    {
        if (m_json)
            std::printf(m_count == 0 ? "[]\n" : "\n]\n");
    }

private:
    // As the client's other JSON is printed: keys in order, two spaces a level. The numbers are those of
    // the columns; one that pdfimages shows as inf or nan (an image drawn in no area), and a ratio it
    // shows as "-", is null.
    void jsonRow(int page, const CImageRow& row, TColumn& xPpi, TColumn& yPpi, TColumn& ratio) const
    {
        for (TColumn* number : {&xPpi, &yPpi})
            if (!std::isfinite(std::strtod(*number, nullptr)))
                std::snprintf(*number, sizeof *number, "null");
        char* percent = std::strchr(ratio, '%');
        if (percent != nullptr)
            *percent = '\0';
        else
            std::snprintf(ratio, sizeof ratio, "null");
        const char* kind = row.number < 0                            ? "inline"
                           : std::string_view(row.kind) == "stencil" ? "image"
                                                                     : row.kind;
        std::printf("%s  {\n    \"bpc\": %d,\n    \"color_space\": \"%s\",\n    \"components\": %d,\n"
                    "    \"filter\": \"%s\",\n    \"height\": %d,\n    \"kind\": \"%s\",\n",
                    m_count == 0 ? "[\n" : ",\n", row.bpc, row.color, row.components, row.filter, row.height,
                    kind);
        if (row.number < 0)
            std::printf("    \"object\": null,\n");
        else
            std::printf("    \"object\": [\n      %d,\n      %d\n    ],\n", row.number, row.generation);
        std::printf("    \"page\": %d,\n    \"ratio\": %s,\n    \"size\": %lld,\n    \"width\": %d,\n"
                    "    \"x_ppi\": %s,\n    \"y_ppi\": %s\n  }",
                    page, ratio, row.size, row.width, xPpi, yPpi);
    }

    bool m_json;
    long long m_count = 0;
};

// The images each page draws, in the order pdfimages meets them: the page's content (with the groups of
// the soft masks it sets), then the shown appearance of each visible annotation, each with the matrix in
// force where it is drawn. A form yields the same images wherever it is drawn with the same resources, so
// each form is read once per resource dictionary into the steps it takes (the images it draws and the
// forms it draws, with their matrices in the form's space), which are then drawn wherever it is drawn:
// rows are printed as they are found and only the steps of the forms are kept. As pdfimages, forms are
// drawn 100 deep at most.
class CImageLister
{
public:
    CImageLister(IPdfDocument& document, const Listings::TWarn& warn, CImagePrinter& printer)
        : m_document(document), m_warn(warn), m_printer(printer)
    {
    }

    void Page(int index)
    {
        IPageObject* page = m_document.GetPage(index);
        if (page == nullptr)
            return;
        m_page = index + 1;
        Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
        content->AddPageContent(*page);
        walk(*content, page->GetResources(), nullptr);
        // Hidden (2) and NoView (32) annotations are not drawn on the screen.
        for (int a = 0; a < page->GetAnnotsCount(); ++a)
            if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                if ((annotation->GetFlags() & 34u) == 0)
                    if (IFormObject* appearance = shownAppearance(*annotation))
                        put(formStep(appearanceMatrix(*annotation, *appearance), *appearance, nullptr),
                            nullptr);
    }

private:
    // An image drawn, or a form (not null) drawn with its resources: its own, else its drawer's.
    struct CStep
    {
        CLinear ctm;
        CImageRow image;
        IFormObject* form = nullptr;
        IResourcesDict* resources = nullptr;
    };

    static CStep formStep(const CLinear& ctm, IFormObject& form, IResourcesDict* drawer)
    {
        IResourcesDict* own = form.GetResources();
        return CStep{ctm, {}, &form, own != nullptr ? own : drawer};
    }
    using TSteps = std::vector<CStep>;
    using TFormKey = std::pair<IPdfObject*, IResourcesDict*>;
    static constexpr size_t MostNestedForms = 100;

    // An appearance is drawn into the annotation's rectangle: its bounding box, as its matrix turns it,
    // is scaled to the rectangle (not along a side of no length).
    CLinear appearanceMatrix(IAnnotationObject& annotation, IFormObject& appearance)
    {
        const CTransformationMatrix matrix = matrixOf(appearance);
        const CFloatRect box = appearance.GetBBox();
        double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
        for (const auto& [x, y] : {std::pair{box.left, box.bottom},
                                   {box.left, box.top},
                                   {box.right, box.bottom},
                                   {box.right, box.top}})
        {
            const double u = double(x) * matrix.a + double(y) * matrix.c + matrix.e;
            const double v = double(x) * matrix.b + double(y) * matrix.d + matrix.f;
            left = std::min(left, u), right = std::max(right, u);
            bottom = std::min(bottom, v), top = std::max(top, v);
        }
        CFloatRect rect;
        annotation.GetRect(rect);
        const double width = std::fabs(double(rect.right) - rect.left);
        const double height = std::fabs(double(rect.top) - rect.bottom);
        const CLinear scale{right > left ? width / (right - left) : 1, 0, 0,
                            top > bottom ? height / (top - bottom) : 1};
        return CLinear::Of(matrix).Then(scale);
    }

    // A form's /Matrix; one with an item that is no number is taken as the identity.
    CTransformationMatrix matrixOf(IFormObject& form)
    {
        try
        {
            return form.GetMatrix();
        }
        catch (Orv::CException* e)
        {
            if (m_badMatrices.insert(form.GetObjectW()).second)
                m_warn("form " + objectText(form.GetObjectW()) + ": " + utf8(e->GetMessageText()) +
                       ": its /Matrix is taken as the identity");
            e->Delete();
            return {};
        }
    }

    // A step of a page's content is drawn at once; a form's is kept among the form's steps.
    void put(CStep step, TSteps* form)
    {
        if (form != nullptr)
            form->push_back(std::move(step));
        else
            draw(step, CLinear{});
    }

    void draw(const CStep& step, const CLinear& outer)
    {
        const CLinear ctm = step.ctm.Then(outer);
        if (step.form == nullptr)
        {
            m_printer.Row(m_page, step.image, ctm);
            return;
        }
        if (m_open.size() == MostNestedForms)
        {
            ++m_cuts;
            if (!m_tooDeep)
                m_warn("forms are drawn more than " + std::to_string(MostNestedForms) +
                       " deep: the images of those deeper are not listed");
            m_tooDeep = true;
            return;
        }
        const TFormKey key{step.form->GetObjectW(), step.resources};
        if (m_empty.count(key) != 0)
            return;
        // The forms being drawn are few (100 at most) and their list takes no memory for each form drawn.
        if (std::find(m_open.begin(), m_open.end(), key) != m_open.end())
        {
            ++m_cuts;
            if (m_looped.insert(key).second)
                m_warn("form " + objectText(key.first) + " draws itself: its images are listed once");
            return;
        }
        const long long rows = m_printer.Count();
        const long long cuts = m_cuts;
        m_open.push_back(key);
        for (const CStep& inner : stepsOf(*step.form, key))
            draw(inner, ctm);
        m_open.pop_back();
        // A form that drew no image, where nothing was cut short, draws none wherever it is drawn.
        if (m_printer.Count() == rows && m_cuts == cuts)
            m_empty.insert(key);
    }

    const TSteps& stepsOf(IFormObject& form, const TFormKey& key)
    {
        if (const auto found = m_forms.find(key); found != m_forms.end())
            return found->second;
        TSteps& steps = m_forms[key];
        auto* stream = dynamic_cast<IStreamObject*>(&form);
        if (IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr)
        {
            const std::vector<unsigned char> bytes = decoded(*data);
            Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
            content->AddParsedContent(bytes.data(), int(bytes.size()));
            walk(*content, key.second, &steps);
        }
        return steps;
    }

    // The steps of a content, with the matrix that q, Q and cm set (cm in text objects too).
    void walk(IContent& content, IResourcesDict* resources, TSteps* form)
    {
        std::vector<CLinear> saved;
        CLinear ctm;
        for (int i = 0; i < content.Count(); ++i)
        {
            IContentItem* item = content.Item(i);
            switch (item->GetContentItemType())
            {
            case ctPushGraphicsState:
                saved.push_back(ctm);
                break;
            case ctPopGraphicsState:
                if (!saved.empty())
                {
                    ctm = saved.back();
                    saved.pop_back();
                }
                break;
            case ctConcatenateMatrixes:
                ctm = concatenated(*dynamic_cast<IConcatenateMatrixes*>(item), ctm);
                break;
            case ctTextContent:
            {
                auto& text = *dynamic_cast<ITextContent*>(item);
                for (int k = 0; k < text.Count(); ++k)
                    if (auto* matrix = dynamic_cast<IConcatenateMatrixes*>(text.Item(k)))
                        ctm = concatenated(*matrix, ctm);
                break;
            }
            case ctInlineImage:
                inlineImage(*dynamic_cast<IInlineImageContentItem*>(item), resources, ctm, form);
                break;
            case ctDrawExternalObject:
                if (resources != nullptr)
                    xobject(resources->GetXObject(dynamic_cast<IDrawExternalObject*>(item)->GetObjectName()),
                            resources, ctm, form);
                break;
            case ctExtGState:
                if (resources != nullptr)
                    softMask(dynamic_cast<IExtGStateCommand*>(item)->GetObjectName(), resources, ctm, form);
                break;
            case ctUndefined:
                if (resources != nullptr)
                    softMask(stateName(dynamic_cast<IUndefinedContentItem*>(item)->GetString()), resources,
                             ctm, form);
                break;
            default:
                break;
            }
        }
    }

    static CLinear concatenated(const IConcatenateMatrixes& item, const CLinear& ctm)
    {
        CTransformationMatrix matrix;
        item.GetAdditionalMatrix(matrix);
        return CLinear::Of(matrix).Then(ctm);
    }

    // The resource name of a gs operator, which the content parser keeps as it stands ("/GS1 gs"); empty
    // for any other operator.
    static Orv::CString stateName(const Orv::CString& text)
    {
        std::string operation = bytes(text);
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
    void softMask(const Orv::CString& name, IResourcesDict* resources, const CLinear& ctm, TSteps* form)
    {
        IPdfTypifiedDictDict<IExtGState>* states = resources->GetExtGState();
        IExtGState* state = states != nullptr ? states->GetValue(name) : nullptr;
        ISoftMask* mask = state != nullptr ? state->GetSMask() : nullptr;
        if (IFormObject* group = mask != nullptr ? mask->GetGForm() : nullptr)
            put(formStep(CLinear::Of(matrixOf(*group)).Then(ctm), *group, resources), form);
    }

    void xobject(IXObjectObject* xobject, IResourcesDict* resources, const CLinear& ctm, TSteps* form)
    {
        if (auto* image = dynamic_cast<IImageObject*>(xobject))
        {
            add(*image, "image", ctm, form);
            if (IImageObject* smask = image->GetSMask())
                add(*smask, "smask", ctm, form);
            if (IImageObject* mask = image->GetMask())
                add(*mask, "mask", ctm, form);
            return;
        }
        if (auto* drawn = dynamic_cast<IFormObject*>(xobject))
            put(formStep(CLinear::Of(matrixOf(*drawn)).Then(ctm), *drawn, resources), form);
    }

    void add(IImageObject& image, const char* kind, const CLinear& ctm, TSteps* form)
    {
        CStep step{ctm, {}};
        CImageRow& row = step.image;
        row.kind = kind;
        Orv::CPtr<IColorSpace> space = image.GetColorSpaceView();
        describeImage(image, space, row);
        auto* stream = dynamic_cast<IStreamObject*>(&image);
        const int filters = stream != nullptr ? stream->GetFiltersCount() : 0;
        const TFilterType last = filters > 0 ? stream->GetFilterItem(filters - 1) : TFilterType(-1);
        row.filter = encodingOf(last);
        IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr;
        row.size = data != nullptr ? data->GetSize() : 0;
        if (last == ftJPX && !image.IsImageMask())
            describeJpx(data, space != nullptr, row);
        if (IPdfObject* object = image.GetObjectW())
        {
            row.number = object->GetRefNumber();
            row.generation = object->GetGeneration();
        }
        put(std::move(step), form);
    }

    void inlineImage(IInlineImageContentItem& item, IResourcesDict* resources, const CLinear& ctm,
                     TSteps* form)
    {
        IInlineImage& image = *item.GetInlineImage(m_document.GetTypifiedTrailer());
        CStep step{ctm, {}};
        CImageRow& row = step.image;
        Orv::CPtr<IColorSpace> space = image.GetColorSpaceView();
        IColorSpacesDict* spaces = resources != nullptr ? resources->GetColorSpaces() : nullptr;
        if (space == nullptr && spaces != nullptr && !image.GetColorSpaceResource().IsEmpty())
            space = spaces->GetColorSpace(image.GetColorSpaceResource());
        describeImage(image, space, row);
        const int filters = image.GetFiltersCount();
        row.filter = encodingOf(filters > 0 ? image.GetFilter(filters - 1) : TFilterType(-1));
        put(std::move(step), form);
    }

    IPdfDocument& m_document;
    const Listings::TWarn& m_warn;
    CImagePrinter& m_printer;
    int m_page = 0;
    bool m_tooDeep = false;
    long long m_cuts = 0; // forms not drawn for being too deep or drawing themselves
    std::map<TFormKey, TSteps> m_forms;
    std::vector<TFormKey> m_open;
    std::set<TFormKey> m_looped;
    std::set<TFormKey> m_empty;
    std::set<IPdfObject*> m_badMatrices;
};

} // namespace

namespace Listings
{

int Images(IPdfDocument& document, bool json, const TWarn& warn)
{
    CImagePrinter printer(json);
    CImageLister lister(document, warn, printer);
    for (int i = 0; i < document.GetPagesCount(); ++i)
        lister.Page(i);
    printer.Finish();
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
