// The annotations of the corpus's real files read as qpdf --json shows them: per page, each
// annotation's subtype, rectangle, flags, contents and link target.

#include "ActionDictImpl.h"
#include "IAnnotationSubtypes.h"
#include "IPdfServices.h"
#include "PageObjectImpl.h"
#include "PdfDocument.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace Pagewright;
using OrvTesting::Utf8;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// qpdf's objects by "n g R", values resolved through them.
class CQpdfObjects
{
public:
    // Keeps pointers into the given JSON instead of copies, so that document must outlive this
    // object. Page identifiers are copied as text.
    explicit CQpdfObjects(const nlohmann::json& shown)
    {
        // A const json does not gain a missing key on access, so the caller must pass output that
        // holds "qpdf".
        const nlohmann::json& qpdf = shown["qpdf"];
        // The objects are in the second element of the array. A key such as "obj:5 0 R" is stored
        // as "5 0 R", the spelling references use, so a reference can be looked up as it stands.
        // Entries without a "value" are left out, and a reference to one resolves to null.
        if (qpdf.is_array() && qpdf.size() > 1)
            for (const auto& [key, object] : qpdf[1].items())
                if (key.rfind("obj:", 0) == 0 && object.contains("value"))
                    m_objects[key.substr(4)] = &object["value"];
        for (const nlohmann::json& page : shown.value("pages", nlohmann::json::array()))
            m_pages.push_back(page.value("object", ""));
    }
    // Names start with a slash and strings with "u:" or "b:", so a leading digit together with the
    // ending " R" marks a reference: "12 0 R" is one, "u:12 0 R" is not. The size test comes first
    // because size() - 2 would wrap around on a shorter text.
    static bool isRef(const nlohmann::json& value)
    {
        if (!value.is_string())
            return false;
        const std::string text = value.get<std::string>();
        return text.size() > 2 && text.compare(text.size() - 2, 2, " R") == 0 && std::isdigit(text[0]);
    }
    // The value, one reference followed; null for a reference that leads nowhere.
    const nlohmann::json& resolve(const nlohmann::json& value) const
    {
        // Static because the function returns a reference, which must stay valid after the call.
        static const nlohmann::json none;
        if (!isRef(value))
            return value;
        auto it = m_objects.find(value.get<std::string>());
        return it == m_objects.end() ? none : *it->second;
    }
    // Looks the key up in dict as given and resolves only the value, so a dict that may be a
    // reference has to be resolved first. Anything but a dictionary gives null, which lets calls
    // be chained through absent entries without checks between them.
    const nlohmann::json& get(const nlohmann::json& dict, const char* key) const
    {
        static const nlohmann::json none;
        return dict.is_object() && dict.contains(key) ? resolve(dict[key]) : none;
    }
    const std::vector<std::string>& pages() const { return m_pages; }
    // The page (from 1) of a page reference; 0 for none.
    int pageOf(const nlohmann::json& ref) const
    {
        // The reference is compared as text and not resolved, since its identity is what names the
        // page. With pages "3 0 R" and "7 0 R", "7 0 R" is found at offset 1 and gives 2.
        const auto it =
            std::find(m_pages.begin(), m_pages.end(), ref.is_string() ? ref.get<std::string>() : "");
        return it == m_pages.end() ? 0 : int(it - m_pages.begin()) + 1;
    }

private:
    // Borrowed pointers into the JSON passed to the constructor.
    std::map<std::string, const nlohmann::json*> m_objects;
    // In document order, because pageOf derives the page number from the position.
    std::vector<std::string> m_pages;
};

// The text of a qpdf string ("u:text" or "b:hex"); names keep their slash off.
std::string textOf(const nlohmann::json& value)
{
    // An absent entry arrives here as null and reads as empty text, so it compares equal to an
    // empty value from the library.
    if (!value.is_string())
        return "";
    const std::string text = value.get<std::string>();
    if (text.rfind("u:", 0) == 0)
        return text.substr(2);
    if (text.rfind("/", 0) == 0)
        return text.substr(1);
    if (text.rfind("b:", 0) == 0)
    {
        // Two hex digits make one byte: "b:4a6f" gives "Jo". A single digit left at the end is
        // ignored.
        std::string bytes;
        for (size_t i = 2; i + 1 < text.size(); i += 2)
            bytes += char(std::stoi(text.substr(i, 2), nullptr, 16));
        return bytes;
    }
    return text;
}

// "page N", "named X", "uri U" or "" for the target of a link as qpdf's objects give it.
std::string qpdfTarget(const CQpdfObjects& objects, const nlohmann::json& annotation)
{
    // A copy, not a reference, because the action's destination may replace it below. /Dest goes
    // first and /A counts only without it, the same precedence as in ourTarget.
    nlohmann::json dest = objects.get(annotation, "/Dest");
    if (dest.is_null())
    {
        // Without an action the type comes out empty, so the function ends at the GoTo test with
        // no target.
        const nlohmann::json& action = objects.get(annotation, "/A");
        const std::string type = textOf(objects.get(action, "/S"));
        if (type == "URI")
            return "uri " + textOf(objects.get(action, "/URI"));
        if (type != "GoTo")
            return "";
        dest = objects.get(action, "/D");
    }
    if (dest.is_array())
    {
        // The first element is passed unresolved, since pageOf matches the reference itself. A
        // plain number there, or a page outside the list, gives 0 and so no target.
        const int page = dest.empty() ? 0 : objects.pageOf(dest[0]);
        return page > 0 ? "page " + std::to_string(page) : "";
    }
    // Names and strings end up alike: "/Intro" and "u:Intro" both give "named Intro".
    if (dest.is_string())
        return "named " + textOf(dest);
    return "";
}

// Describes the library's view of the link in exactly the wording of qpdfTarget, because the two
// results are compared as plain strings. A change of wording in one has to be made in the other.
std::string ourTarget(CPdfDocument& document, ILinkAnnotationObject& link)
{
    Orv::CPtr<IPdfDestination> dest = link.GetDestination();
    IActionDict* action = link.GetAction();
    if (!dest && action != nullptr)
    {
        if (auto* uri = dynamic_cast<IURIActionDict*>(action))
            return std::string("uri ") + uri->GetURI().c_str();
        // A GoTo action only supplies the destination, which then goes through the same steps as a
        // direct one.
        if (auto* goTo = dynamic_cast<IGoToAction*>(action))
            dest = goTo->GetD();
    }
    if (!dest)
        return "";
    if (dest->GetDestinationType() == DestinationNamed)
        return "named " + Utf8(dest->GetName());
    if (dest->GetDestinationType() != DestinationThisDocument)
        return "";
    // The library counts pages from 0 and pageOf from 1, hence the added one. A negative index
    // means no page was found.
    const int index = dest->GetInternalPageIndex(&document);
    return index >= 0 ? "page " + std::to_string(index + 1) : "";
}

// Appends one line to out for each difference and carries on, so a single annotation may report
// several. The where text opens each line.
void compareAnnotation(CPdfDocument& document, const CQpdfObjects& objects, IAnnotationObject* ours,
                       const nlohmann::json& item, const std::string& where, std::vector<std::string>& out)
{
    const nlohmann::json& dict = objects.resolve(item);
    // Only a reference to a dictionary counts as an annotation. For other items, a dictionary
    // written directly in the array included, the library is expected to return null.
    if (!CQpdfObjects::isRef(item) || !dict.is_object())
    {
        if (ours != nullptr)
            out.push_back(where + ": an annotation where qpdf has no annotation object");
        return;
    }
    // Ends here because everything below dereferences ours.
    if (ours == nullptr)
    {
        out.push_back(where + ": no annotation");
        return;
    }
    const std::string subtype = textOf(objects.get(dict, "/Subtype"));
    if (std::string(ours->GetSubtype().c_str()) != subtype)
        out.push_back(where + ": subtype " + ours->GetSubtype().c_str() + ", qpdf " + subtype);
    const nlohmann::json& rect = objects.get(dict, "/Rect");
    CFloatRect box;
    const bool read = ours->GetRect(box);
    // The library must accept the rectangle exactly when it is an array of four numbers, each
    // possibly behind a reference. If both sides reject it, there are no coordinates to compare.
    bool numbers = rect.is_array() && rect.size() == 4;
    for (size_t i = 0; numbers && i < 4; ++i)
        numbers = objects.resolve(rect[i]).is_number();
    if (read != numbers)
        out.push_back(where + ": rectangle read " + std::to_string(read));
    else if (read)
    {
        const double x1 = objects.resolve(rect[0]), y1 = objects.resolve(rect[1]);
        const double x2 = objects.resolve(rect[2]), y2 = objects.resolve(rect[3]);
        // A file may give any two opposite corners, so they are sorted first: [100 200 50 80] is
        // expected as left 50, bottom 80, right 100, top 200.
        const double expected[4] = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        const double got[4] = {box.left, box.bottom, box.right, box.top};
        // The tolerance is relative but at least 0.001: an expected 612 may differ by 0.612, an
        // expected 0.5 by 0.001.
        for (int i = 0; i < 4; ++i)
            if (std::fabs(expected[i] - got[i]) > 1e-3 * std::max(1.0, std::fabs(expected[i])))
                out.push_back(where + ": rectangle " + std::to_string(got[i]) + ", qpdf " +
                              std::to_string(expected[i]));
    }
    const nlohmann::json& flags = objects.get(dict, "/F");
    // Masking keeps the low 32 bits, so a negative value matches its unsigned form: -1 becomes
    // 4294967295. A missing or non-integer entry is expected to read as 0.
    const unsigned expectedFlags =
        flags.is_number_integer() ? unsigned(flags.get<long long>() & 0xFFFFFFFF) : 0;
    if (ours->GetFlags() != expectedFlags)
        out.push_back(where + ": flags " + std::to_string(ours->GetFlags()));
    std::string contents = textOf(objects.get(dict, "/Contents"));
    if (Utf8(ours->GetContents()) != contents)
        out.push_back(where + ": contents '" + Utf8(ours->GetContents()) + "', qpdf '" + contents + "'");
    if (auto* link = dynamic_cast<ILinkAnnotationObject*>(ours))
    {
        const std::string expected = qpdfTarget(objects, dict);
        const std::string got = ourTarget(document, *link);
        if (got != expected)
            out.push_back(where + ": target '" + got + "', qpdf '" + expected + "'");
    }
}

// The value as a reader sees it: every number rounded to four decimals (the library holds reals in
// single precision, so their last digits may change when a file is saved again) and references to
// objects the file lacks as null (which they mean, and which the writer writes).
nlohmann::json normalised(const nlohmann::json& value, const nlohmann::json& objects)
{
    // For example, 12.34567 becomes 12.3457.
    if (value.is_number())
        return std::round(value.get<double>() * 1e4) / 1e4;
    // A live reference stays as text and is not followed, so objects that point at each other
    // cannot cause endless recursion. The lookup adds "obj:" because this takes qpdf's raw table,
    // not the stripped keys of CQpdfObjects. An object without a "value" still counts as present.
    if (CQpdfObjects::isRef(value))
    {
        const nlohmann::json object = objects.value("obj:" + value.get<std::string>(), nlohmann::json());
        if (object.is_null() || (object.contains("value") && object["value"].is_null()))
            return nullptr;
        return value;
    }
    nlohmann::json copy = value;
    if (value.is_array() || value.is_object())
        for (auto it = copy.begin(); it != copy.end(); ++it)
            *it = normalised(*it, objects);
    return copy;
}

} // namespace

TEST(CorpusAnnotations, SubtypesRectanglesFlagsContentsAndLinkTargetsReadAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<std::string> failures;
    int annotations = 0, links = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file :
         CorpusTesting::CQpdfJsonWalk(corpus, CorpusTesting::ComparableFiles(corpus),
                                      {"--json", "--json-key=pages", "--json-key=qpdf"}))
    {
        const nlohmann::json& json = file.Json;
        const CQpdfObjects objects(json);
        // Declared outside the try block, so differences found before an exception are still
        // reported.
        std::vector<std::string> out;
        try
        {
            const ReaderTesting::COpenedFile opened(file.Path);
            CPdfDocument* pdf = opened.Get();
            if (pdf == nullptr)
                continue; // the reader's own corpus test answers for files it refuses
            // Equal counts also keep the index into objects.pages() within range in the loop
            // below.
            if (pdf->GetPagesCount() != int(objects.pages().size()))
                continue; // the pages' corpus test answers for page trees read otherwise
            for (int p = 0; p < pdf->GetPagesCount(); ++p)
            {
                // The page identifier is wrapped as a JSON string so that resolve treats it like
                // any other reference.
                const nlohmann::json& page = objects.resolve(nlohmann::json(objects.pages()[size_t(p)]));
                const nlohmann::json& annots = objects.get(page, "/Annots");
                IPageObject* ours = pdf->GetPage(p);
                const int count = annots.is_array() ? int(annots.size()) : 0;
                // Items are paired by index, so with unequal counts the page gets one line and its
                // annotations are not compared. A page the library cannot give is shown as -1.
                if (ours == nullptr || ours->GetAnnotsCount() != count)
                {
                    out.push_back("page " + std::to_string(p + 1) + ": " +
                                  std::to_string(ours != nullptr ? ours->GetAnnotsCount() : -1) +
                                  " annotations, qpdf " + std::to_string(count));
                    continue;
                }
                for (int a = 0; a < count; ++a)
                {
                    IAnnotationObject* annotation = ours->GetAnnotsItem(a);
                    compareAnnotation(*pdf, objects, annotation, annots[size_t(a)],
                                      "page " + std::to_string(p + 1) + " annotation " + std::to_string(a),
                                      out);
                    annotations += annotation != nullptr;
                    links += dynamic_cast<ILinkAnnotationObject*>(annotation) != nullptr;
                }
            }
        }
        catch (Orv::CException* e)
        {
            // The exception is thrown by pointer, so its text is read before Delete releases it.
            out.push_back("exception: " + Utf8(e->GetMessageText()));
            e->Delete();
        }
        for (const std::string& line : out)
            failures.push_back(file.Name + ": " + line);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    // These minimums make the test fail if hardly anything was compared, since an empty run would
    // produce no differences.
    EXPECT_GT(annotations, 1000);
    EXPECT_GT(links, 300);
    std::cout << annotations << " annotations, " << links << " links compared\n";
}

// Changes the contents of the first annotation on page one, saves the file and compares the page's
// other annotations before and after, both as qpdf reads them. It stops taking files once 40 have
// been saved.
TEST(CorpusAnnotations, AnEditedAnnotationLeavesTheOthersAsTheyWere)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const TestFiles::CTemporaryFolder folder("annotation-edits");
    const std::filesystem::path& dir = folder.Folder();
    std::vector<std::string> failures;
    int edited = 0;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (entry.encrypted || entry.qpdfCheck != 0 || edited >= 40)
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        const std::string saved = (dir / "edited.pdf").string();
        std::vector<std::string> others;
        try
        {
            const ReaderTesting::COpenedFile opened(path);
            IPageObject* page = opened.Get() != nullptr ? opened.Get()->GetPage(0) : nullptr;
            // Two annotations are the least that work: one to edit and another to check.
            if (page == nullptr || page->GetAnnotsCount() < 2 || page->GetAnnotsItem(0) == nullptr)
                continue;
            page->GetAnnotsItem(0)->SetContents(L"edited");
            for (int a = 1; a < page->GetAnnotsCount(); ++a)
                if (IAnnotationObject* other = page->GetAnnotsItem(a))
                {
                    // Identifiers are noted in the spelling of qpdf's object keys, such as "obj:5
                    // 0 R". The same key is looked up in both files, so the comparison relies on
                    // saving to keep object numbers.
                    auto* object = dynamic_cast<CPdfObject*>(other->GetObjectW());
                    others.push_back("obj:" + std::to_string(object->GetRefNumber()) + " " +
                                     std::to_string(object->GetGeneration()) + " R");
                }
            ReaderTesting::Save(*opened.Get(), saved);
        }
        catch (Orv::CException* e)
        {
            failures.push_back(entry.name + ": exception " + Utf8(e->GetMessageText()));
            e->Delete();
            continue;
        }
        // Reached only after a successful save; skipped and failed files do not count towards the
        // limit or the minimum.
        ++edited;
        int status = -1;
        // With exceptions turned off, output that is not JSON gives a discarded value, which is
        // tested below, and the loop can go on to the next file.
        const nlohmann::json before = nlohmann::json::parse(
            RunTool({"qpdf", "--json", "--json-key=qpdf", path}, status), nullptr, false);
        const nlohmann::json after = nlohmann::json::parse(
            RunTool({"qpdf", "--json", "--json-key=qpdf", saved}, status), nullptr, false);
        if (before.is_discarded() || after.is_discarded())
        {
            failures.push_back(entry.name + ": qpdf cannot read the saved file");
            continue;
        }
        // Each side is normalised against its own file's objects, because a reference may lead
        // nowhere in one file and be written as null in the other.
        for (const std::string& key : others)
            if (normalised(before["qpdf"][1].value(key, nlohmann::json()), before["qpdf"][1]) !=
                normalised(after["qpdf"][1].value(key, nlohmann::json()), after["qpdf"][1]))
                failures.push_back(entry.name + ": " + key +
                                   " changed: " + before["qpdf"][1].value(key, nlohmann::json()).dump() +
                                   " to " + after["qpdf"][1].value(key, nlohmann::json()).dump());
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    EXPECT_GE(edited, 20);
}
