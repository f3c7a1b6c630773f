/*
 * Turns a content into plain text that tests can compare as strings, and supplies helpers that
 * parse bytes, write a content back and build arrays. A description starts at the page list, goes
 * one level down into text objects and paths, and gives for each item its kind number, its
 * operands in brackets and its attribute words. Operands are found by trying interface casts in
 * turn, so a new interface needs a branch of its own before its operands show up. Tests spell out
 * the exact output, spaces included, so a change of format must be matched there.
 */
#include "ContentDescription.h"

#include "StructureTypes.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "Orv/Registry.h"

#include <sstream>

using namespace Pagewright;

namespace ContentTesting
{

namespace
{

void floats(std::ostream& out, const Orv::CArray<float>& values)
{
    out << '[';
    for (float v : values)
        out << v << ' ';
    out << ']';
}

void matrix(std::ostream& out, const CTransformationMatrix& m)
{
    out << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.e << ' ' << m.f;
}

// The trailing space separates points without the caller's help, which is why a list of points
// ends in a space before the closing bracket.
void point(std::ostream& out, const CFloatPoint& p)
{
    out << p.x << ',' << p.y << ' ';
}

// The operands of the item kinds that both levels share.
void fields(std::ostream& out, const Orv::IObject& item)
{
    // The first cast that succeeds decides the output, so the order matters for a class that
    // implements two of these interfaces. An item that matches no branch prints nothing here and
    // is told apart by its kind number alone.
    if (auto* i = dynamic_cast<const IConcatenateMatrixes*>(&item))
    {
        CTransformationMatrix m;
        i->GetAdditionalMatrix(m);
        matrix(out, m);
    }
    else if (auto* i = dynamic_cast<const IColorSpaceCommand*>(&item))
        out << i->GetSpaceName().c_str() << ' ' << i->IsForStroking();
    else if (auto* i = dynamic_cast<const IColor*>(&item))
    {
        float r, g, b;
        i->GetComponents(r, g, b);
        // The stroking and RGB flags are printed with no space between them, so a default colour
        // reads "0 00 0 0 0": value, both flags, then three components.
        out << i->GetColor() << ' ' << i->IsForStroking() << i->IsRGB() << ' ' << r << ' ' << g << ' ' << b;
    }
    else if (auto* i = dynamic_cast<const ICmykColor*>(&item))
        out << i->GetCyan() << ' ' << i->GetMagneta() << ' ' << i->GetYellow() << ' ' << i->GetBlack() << ' '
            << i->IsForStroking();
    else if (auto* i = dynamic_cast<const IColorSC*>(&item))
    {
        Orv::CArray<float> c;
        i->GetColorComponents(c);
        floats(out, c);
        out << i->IsForStroking();
    }
    else if (auto* i = dynamic_cast<const IColorSCN*>(&item))
    {
        Orv::CArray<float> c;
        i->GetColorComponents(c);
        floats(out, c);
        out << i->GetPatternColorSpaceKeyName().c_str() << ' ' << i->IsForStroking();
    }
    else if (auto* i = dynamic_cast<const ICharSpacing*>(&item))
        out << i->GetCharSpacing();
    else if (auto* i = dynamic_cast<const IWordSpacing*>(&item))
        out << i->GetWordSpacing();
    else if (auto* i = dynamic_cast<const IHorzScaling*>(&item))
        out << i->GetScale();
    else if (auto* i = dynamic_cast<const ILeading*>(&item))
        out << i->GetLeading();
    else if (auto* i = dynamic_cast<const IFont*>(&item))
        out << i->GetFontObjectName().c_str() << ' ' << i->GetSize();
    else if (auto* i = dynamic_cast<const IRenderMode*>(&item))
        out << i->GetMode();
    else if (auto* i = dynamic_cast<const ITextRise*>(&item))
        out << i->GetRise();
    else if (auto* i = dynamic_cast<const IOpenMarkedCommand*>(&item))
        out << i->GetMCID() << ' ' << int(i->GetType());
    else if (auto* i = dynamic_cast<const IOpenMarkedArtefact*>(&item))
        out << i->GetArtefactType() << ' ' << int(i->GetSubtype());
    else if (auto* i = dynamic_cast<const ILineWidth*>(&item))
        out << i->GetLineWidth();
    else if (auto* i = dynamic_cast<const ILineDashPattern*>(&item))
    {
        Orv::CArray<float> d;
        i->GetDashPattern(d);
        floats(out, d);
        out << i->GetPhase();
    }
    else if (auto* i = dynamic_cast<const IUndefinedContentItem*>(&item))
        out << '{' << i->GetString().c_str() << '}';
}

// An item can be both a page item and a text item, with a separate word for each view. Both are
// printed whichever view the caller started from, because the casts go through the whole object.
void words(std::ostream& out, const Orv::IObject& item)
{
    if (auto* page = dynamic_cast<const IContentItem*>(&item))
        out << " p" << page->GetAllAttributes();
    if (auto* text = dynamic_cast<const ITextContentItem*>(&item))
        out << " t" << text->GetAllAttributes();
}

} // namespace

// The result is one line, such as "path0(10 20 30 40) w0" for a rectangle. An item that matches no
// cast leaves the brackets empty, and its kind number still identifies it.
std::string DescribePathItem(const IPathConstructionItem& item)
{
    std::ostringstream out;
    out << "path" << item.GetPathConstructionType() << '(';
    if (auto* i = dynamic_cast<const IRectanglePath*>(&item))
    {
        float x, y, w, h;
        i->GetRect(x, y, w, h);
        out << x << ' ' << y << ' ' << w << ' ' << h;
    }
    else if (auto* i = dynamic_cast<const IPathCurrentPoint*>(&item))
    {
        float x, y;
        i->GetCurrentPoint(x, y);
        out << x << ' ' << y;
    }
    else if (auto* i = dynamic_cast<const IPathLineTo*>(&item))
    {
        float x, y;
        i->GetFinishPoint(x, y);
        out << x << ' ' << y;
    }
    else if (auto* i = dynamic_cast<const IPathCubicBezierC*>(&item))
    {
        point(out, i->GetPoint1());
        point(out, i->GetPoint2());
        point(out, i->GetPoint3());
    }
    else if (auto* i = dynamic_cast<const IPathCubicBezierV*>(&item))
    {
        // This curve form stores no first control point, since in PDF the current point takes that
        // role. Points (1,2) and (3,4) print as "1,2 3,4 ".
        point(out, i->GetPoint2());
        point(out, i->GetPoint3());
    }
    else if (auto* i = dynamic_cast<const IPathCubicBezierY*>(&item))
    {
        // Here the second control point is the one left out, because it coincides with the end
        // point.
        point(out, i->GetPoint1());
        point(out, i->GetPoint3());
    }
    out << ") w" << item.GetAllAttributes() << '\n';
    return out.str();
}

// Strings and the two text matrix items are handled here, and the rest falls through to the
// operands shared with the page level.
std::string DescribeTextItem(const ITextContentItem& item)
{
    std::ostringstream out;
    out << "text" << item.GetTextContentItemType() << '(';
    if (auto* s = dynamic_cast<const ITextContentString*>(&item))
    {
        // The space before the first part comes first, then each part with the space after it:
        // -150, "abc" and -300 give "-150 <abc> -300".
        out << s->GetFirstAdditionalSpace();
        for (int i = 0; i < s->GetPartsCount(); ++i)
        {
            Orv::CArray<unsigned char> bytes;
            s->GetPartText(i, bytes);
            // Building the string from a range keeps zero bytes inside a part, which a C string
            // would cut off.
            out << " <" << std::string(bytes.begin(), bytes.end()) << "> " << s->GetPartAditionalSpace(i);
        }
    }
    else if (auto* i = dynamic_cast<const ISetTextMatrix*>(&item))
    {
        CTransformationMatrix m;
        i->GetTransformationMatrix(m);
        matrix(out, m);
    }
    else if (auto* i = dynamic_cast<const IChangeTextMatrix*>(&item))
    {
        float dx, dy;
        i->GetTransformDirection(dx, dy);
        out << dx << ' ' << dy << ' ' << i->ShouldSetLeadingToDy();
    }
    else
        fields(out, item);
    out << ')';
    words(out, item);
    out << '\n';
    return out.str();
}

// Containers are tested before the shared operands and print their items on indented lines of
// their own. The recursion ends there, as the text and path describers do not call back into this
// one.
std::string DescribePageItem(const IContentItem& item)
{
    std::ostringstream out;
    out << "page" << item.GetContentItemType() << '(';
    if (auto* text = dynamic_cast<const ITextContent*>(&item))
    {
        out << '\n';
        for (int i = 0; i < text->Count(); ++i)
            out << "  " << DescribeTextItem(*text->Item(i));
    }
    else if (auto* path = dynamic_cast<const IPathConstruction*>(&item))
    {
        out << "paint " << path->GetPathPaintingType() << '\n';
        for (int i = 0; i < path->Count(); ++i)
            out << "  " << DescribePathItem(*path->Item(i));
    }
    else if (auto* i = dynamic_cast<const IDrawExternalObject*>(&item))
        out << i->GetObjectName().c_str();
    else if (auto* i = dynamic_cast<const IExtGStateCommand*>(&item))
        out << i->GetObjectName().c_str();
    else
        fields(out, item);
    out << ')';
    words(out, item);
    out << '\n';
    return out.str();
}

// The byte count is passed along with the pointer, so the data may contain zero bytes. It must fit
// in an int.
Orv::CPtr<IContent> Parsed(const std::string& bytes)
{
    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    content->AddParsedContent(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    return content;
}

// The content and the mode have to be set before Process, which fills the array with the finished
// bytes. A new writer is made for each call, so no setting carries over from one to the next.
std::string Written(const IContent& content, TContentCreationMode mode)
{
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    writer->SetContent(&content);
    writer->SetMode(mode);
    Orv::CArray<unsigned char> bytes;
    writer->Process(bytes);
    return std::string(bytes.begin(), bytes.end());
}

Orv::CArray<float> Floats(std::initializer_list<float> values)
{
    Orv::CArray<float> out;
    for (float v : values)
        out.Add(v);
    return out;
}

// The length comes from the string object, so embedded zeros are copied, provided the caller built
// the string with an explicit length and not from a bare literal.
Orv::CArray<unsigned char> Bytes(const std::string& text)
{
    Orv::CArray<unsigned char> out;
    out.Append(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    return out;
}

// Each item's text already ends in a line break, so the parts are joined without a separator. An
// empty content gives an empty string.
std::string Describe(const IContent& content)
{
    std::string all;
    for (int i = 0; i < content.Count(); ++i)
        all += DescribePageItem(*content.Item(i));
    return all;
}

} // namespace ContentTesting
