// The outlines, named destinations and embedded files of the corpus's real files read as qpdf --json,
// pdfinfo -dests and pdfdetach -list show them.

#include "NavigationTesting.h"

#include "ActionDictImpl.h"
#include "CatalogObjectImpl.h"
#include "IPdfServices.h"
#include "NamesObjectImpl.h"
#include "OutlineObjectsImpl.h"
#include "PdfDestination.h"
#include "PdfFileSpecification.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <unordered_set>

using namespace Pagewright;
using OrvTesting::Utf8;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// What poppler's tools say about one file.
struct CToolViews
{
    // The raw output of the tools, filled in parallel before the comparison; destsOf and
    // detachedNames take it apart later.
    std::string dests;
    std::string attachments;
};

// Writes a reference as qpdf's JSON does, such as "12 0 R". A null pointer fails the cast as well
// and gives "null".
std::string refText(IPdfObject* object)
{
    auto* pdf = dynamic_cast<CPdfObject*>(object);
    return pdf == nullptr
               ? "null"
               : std::to_string(pdf->GetRefNumber()) + " " + std::to_string(pdf->GetGeneration()) + " R";
}

// The file's navigation as the library reads it, from the catalog.
class CReading
{
public:
    // The catalog is cast by reference, so a root of another type throws here and does not become
    // a null pointer.
    CReading(CPdfDocument& document)
        : m_document(document),
          m_catalog(dynamic_cast<CCatalogObjectImpl&>(*document.GetTypifiedContainer().GetRoot())),
          m_names(m_catalog.GetNames())
    {
    }

    IOutlineRootObject* Outlines() { return m_catalog.GetOutlineRoot(); }
    INamesObject* Names() { return m_names; }

    // The page (from 1) a destination leads to, named ones looked up; 0 for none.
    int PageOf(Orv::CPtr<IPdfDestination> dest)
    {
        // A name is looked up once. Should the value found be a name again, the type check below
        // turns it into 0, so names that lead to each other cannot loop.
        if (dest && dest->GetDestinationType() == DestinationNamed)
            dest = lookUp(dest->GetName());
        if (!dest || dest->GetDestinationType() != DestinationThisDocument)
            return 0;
        // The library counts pages from 0 and the tools from 1, hence the added one; it also keeps
        // 0 free to mean "no page".
        return dest->GetInternalPageIndex(&m_document) + 1;
    }
    // The destination value of a named destination's value: an array or a dictionary's /D.
    Orv::CPtr<IPdfDestination> DestinationOf(CPdfValue* value)
    {
        // /D is taken out first and resolved afterwards, because /D may itself be a reference:
        // <</D 7 0 R>> ends at the array in object 7.
        if (value != nullptr && value->GetValueType() == pdfDict)
            value = value->AsDict()->GetValue(PdfNames::D);
        if (value != nullptr)
            value = value->ResolveValue(&m_document);
        return CPdfDestination::Create(value, m_document.GetValueCreator());
    }
    // The pairs of the /Dests tree and of the catalog's /Dests dictionary as "page name" lines.
    std::vector<std::string> NamedDestinations()
    {
        // Each line is the page and the name, such as "3 intro", with page 0 where the destination
        // leads to no page of this file. A name in both the tree and the dictionary gives two
        // lines.
        std::vector<std::string> lines;
        std::unordered_set<const void*> seen;
        if (m_names != nullptr && m_names->GetDests() != nullptr)
            walk(m_names->GetDests(), seen, lines);
        // Positions are handles of the dictionary and a negative one ends the walk.
        if (CPdfDictionary* dests = m_catalog.GetDictionary(PdfNames::Dests))
            for (int at = dests->GetFirstPosition(); at >= 0; at = dests->GetNextPosition(at))
                lines.push_back(std::to_string(PageOf(DestinationOf(dests->GetValue(at)))) + " " +
                                dests->GetKey(at).c_str());
        // The sort is by text, so "10 a" comes before "2 b". That does no harm, as destsOf sorts
        // its lines the same way.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

private:
    Orv::CPtr<IPdfDestination> lookUp(const Orv::CUnicodeString& name)
    {
        // The name tree is asked first. When a step fails, be it no names dictionary, no tree or
        // no such name, control falls through to the catalog's /Dests dictionary.
        if (m_names != nullptr)
            if (auto* tree = dynamic_cast<CPdfNameTreeNode*>(m_names->GetDests()))
                if (CPdfValue* value = tree->Find(name))
                    return DestinationOf(value);
        CPdfDictionary* dests = m_catalog.GetDictionary(PdfNames::Dests);
        // The dictionary's keys are byte strings, so the Unicode name is converted before the
        // search.
        CPdfValue* value = dests != nullptr ? dests->GetValue(Orv::CString(name)) : nullptr;
        // The value is resolved before DestinationOf sees it, so a reference to a dictionary also
        // gets to its /D. A name found nowhere gives a null destination, which PageOf turns into
        // 0.
        return value != nullptr ? DestinationOf(value->ResolveValue(&m_document)) : nullptr;
    }

    void walk(IPdfNameTreeNode* node, std::unordered_set<const void*>& seen, std::vector<std::string>& lines)
    {
        // Each node is visited once. A damaged tree whose kid points back to an ancestor would
        // otherwise recurse without end.
        if (node == nullptr || !seen.insert(node).second)
            return;
        for (int i = 0; i < node->GetKidsCount(); ++i)
            walk(node->GetKid(i), seen, lines);
        // Keys come through the interface, but the raw value is read through the implementation
        // class.
        auto* leaf = dynamic_cast<CPdfNameTreeNode*>(node);
        for (int i = 0; i < node->GetNamesCount(); ++i)
            lines.push_back(std::to_string(PageOf(DestinationOf(leaf->GetValue(i)))) + " " +
                            Utf8(node->GetKey(i)));
    }

    CPdfDocument& m_document;
    // Must stay declared before m_names, whose initialiser calls GetNames() on it.
    CCatalogObjectImpl& m_catalog;
    INamesObject* m_names;
};

// Differences between the outline items of a node and qpdf's list of them.
void compareOutline(CReading& reading, IOutlineItemParent& node, const nlohmann::json& items,
                    const std::string& path, std::vector<std::string>& out)
{
    // The siblings are collected before anything is compared, since they are paired with qpdf's
    // items by index and that needs equal counts.
    std::vector<IOutlineItemObject*> children;
    std::unordered_set<IOutlineItemObject*> seen;
    // A chain that runs back into itself stops at the first repeated item: A, B, A gives two
    // children.
    for (IOutlineItemObject* child = node.GetFirst(); child != nullptr && seen.insert(child).second;
         child = child->GetNext())
        children.push_back(child);
    // With unequal counts the pairing would be off from some item on, so one line is reported and
    // neither the items nor their descendants are compared.
    if (children.size() != items.size())
    {
        out.push_back(path + ": " + std::to_string(children.size()) + " items, qpdf " +
                      std::to_string(items.size()));
        return;
    }
    for (size_t i = 0; i < children.size(); ++i)
    {
        IOutlineItemObject& item = *children[i];
        const nlohmann::json& shown = items[i];
        const std::string where = path + "/" + std::to_string(i);
        // Text strings read a zero as a space.
        std::string title = shown.value("title", "");
        std::replace(title.begin(), title.end(), '\0', ' ');
        if (Utf8(item.GetUnicodeTitle()) != title)
            out.push_back(where + ": title '" + Utf8(item.GetUnicodeTitle()) + "', qpdf '" + title + "'");
        // An item for which qpdf shows no object is reported too, because refText never returns
        // the empty string used as the default.
        if (refText(item.GetObjectW()) != shown.value("object", ""))
            out.push_back(where + ": object " + refText(item.GetObjectW()));
        if (item.IsOpen() != shown.value("open", true))
            out.push_back(where + ": open state");
        // Pages are compared just where qpdf gives a number; where it has none, the library's
        // answer is not checked.
        if (shown.contains("destpageposfrom1") && shown["destpageposfrom1"].is_number())
        {
            // The item's own destination comes first, then the /D of a go-to action. With neither,
            // PageOf gives 0, which differs from a page counted from 1 and so is reported.
            Orv::CPtr<IPdfDestination> dest = item.GetDestination();
            if (!dest)
                if (auto* goTo = dynamic_cast<IGoToAction*>(item.GetAction()))
                    dest = goTo->GetD();
            const int page = reading.PageOf(dest);
            if (page != shown["destpageposfrom1"].get<int>())
                out.push_back(where + ": page " + std::to_string(page) + ", qpdf " +
                              std::to_string(shown["destpageposfrom1"].get<int>()));
        }
        // Missing kids count as an empty list, so children that the library alone sees show up as
        // a count difference. The recursion goes no deeper than qpdf's lists, even if the items
        // form a loop. The path "outline/0/2" means the third child of the first item.
        compareOutline(reading, item, shown.value("kids", nlohmann::json::array()), where, out);
    }
}

// "page name" lines of pdfinfo -dests.
std::vector<std::string> destsOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool started = false;
    for (std::string line; std::getline(in, line);)
    {
        // Everything up to and including the column heading is skipped, since the lines before it
        // hold no destinations.
        if (!started)
        {
            started = line.rfind("Page  Destination", 0) == 0;
            continue;
        }
        // The name runs from the first quote to the last, so quotes inside it survive. A line with
        // no quote or just one is passed over.
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == std::string::npos || close == open)
            continue;
        // atoi skips the leading blanks and stops after the page number, so a line that starts
        // with page 3 and ends in "intro" in quotes becomes "3 intro".
        lines.push_back(std::to_string(std::atoi(line.c_str())) + " " +
                        line.substr(open + 1, close - open - 1));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The embedded files' names as pdfdetach -list prints them.
std::vector<std::string> detachedNames(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream in(text);
    // A listed file looks like "1: name". The digit test drops other lines with a colon, and it
    // runs after the colon was found, so line[0] exists. The first ": " ends the number, so a
    // later one stays in the name.
    for (std::string line; std::getline(in, line);)
        if (const size_t colon = line.find(": "); colon != std::string::npos && std::isdigit(line[0]))
            names.push_back(line.substr(colon + 2));
    return names;
}

// The files are matched twice: by key with qpdf's list, for object, names and streams, and then by
// position with pdfdetach's list.
void compareAttachments(CReading& reading, const nlohmann::json& shown, const std::string& detached,
                        std::vector<std::string>& out)
{
    std::vector<std::pair<std::string, IFileSpecification*>> files;
    if (reading.Names() != nullptr && reading.Names()->GetEmbeddedFiles() != nullptr)
    {
        std::vector<IPdfNameTreeNode*> stack{reading.Names()->GetEmbeddedFiles()};
        std::unordered_set<IPdfNameTreeNode*> seen;
        // Depth first, kids in order, as a reader of the tree visits it.
        std::function<void(IPdfNameTreeNode*)> visit = [&](IPdfNameTreeNode* node)
        {
            // As in CReading::walk, a node reached a second time is left out, which ends loops in
            // a damaged tree.
            if (node == nullptr || !seen.insert(node).second)
                return;
            // The visiting order counts here, unlike for the named destinations, which are sorted:
            // the names are later compared with pdfdetach's one by one.
            for (int i = 0; i < node->GetKidsCount(); ++i)
                visit(node->GetKid(i));
            for (int i = 0; i < node->GetNamesCount(); ++i)
                files.emplace_back(Utf8(node->GetKey(i)), node->GetFileSpecification(i));
        };
        visit(stack.front());
    }
    // A different count does not end the comparison, because the files are looked up by key and
    // the rest can still be checked.
    if (files.size() != shown.size())
        out.push_back("attachments: " + std::to_string(files.size()) + ", qpdf " +
                      std::to_string(shown.size()));
    std::vector<std::string> ours;
    for (const auto& [key, file] : files)
    {
        // A file left out here, or below for want of a specification, is not added to "ours"
        // either, so the pdfdetach comparison may report it a second time.
        if (!shown.contains(key))
        {
            out.push_back("attachment '" + key + "' not in qpdf's list");
            continue;
        }
        const nlohmann::json& info = shown[key];
        if (file == nullptr)
        {
            out.push_back("attachment '" + key + "': no file specification");
            continue;
        }
        auto* impl = dynamic_cast<CFileSpecificationImpl*>(file);
        // A specification without an object of its own has no number to compare, so that check is
        // skipped for it.
        if (impl->Object() != nullptr && refText(impl->Object()) != info.value("filespec", ""))
            out.push_back("attachment '" + key + "': file specification " + refText(impl->Object()));
        const nlohmann::json names = info.value("names", nlohmann::json::object());
        if (names.contains("/UF") && Utf8(file->GetUF()) != names["/UF"].get<std::string>())
            out.push_back("attachment '" + key + "': /UF '" + Utf8(file->GetUF()) + "'");
        Orv::CUnicodeString f;
        // /F is read as a text string, so that it can be converted to UTF-8 and compared with
        // qpdf's the way /UF is.
        impl->GetTextString(PdfNames::F, f);
        if (names.contains("/F") && Utf8(f) != names["/F"].get<std::string>())
            out.push_back("attachment '" + key + "': /F '" + Utf8(f) + "'");
        const nlohmann::json streams = info.value("streams", nlohmann::json::object());
        for (const auto& [entry, stream] : streams.items())
        {
            // The slash is cut off for the lookup: "/UF" becomes "UF". An unknown key gives -1,
            // which the test below keeps away from GetEF, and it ends as "no stream".
            const TEmbeddedFileKey which = CPdfKeyReader::EnumOfName(
                Orv::CString(entry.substr(1).c_str()), PdfNames::EmbeddedFileKeyTable, TEmbeddedFileKey(-1));
            IEmbeddedFileStream* data = int(which) > 0 ? file->GetEF(which) : nullptr;
            if (data == nullptr)
            {
                out.push_back("attachment '" + key + "': no stream under " + entry);
                continue;
            }
            // A stream without a media type is null in the JSON and is compared as an empty
            // string.
            const std::string type =
                stream["mimetype"].is_string() ? stream["mimetype"].get<std::string>() : "";
            if (std::string(data->GetSubtype().c_str()) != type)
                out.push_back("attachment '" + key + "': media type '" + data->GetSubtype().c_str() + "'");
        }
        // pdfdetach is expected to list a file by its /UF, or by its /F where there is no /UF.
        ours.push_back(names.contains("/UF") ? Utf8(file->GetUF()) : Utf8(f));
    }
    // pdfdetach lists the tree's files first, then those of file-attachment annotations.
    const std::vector<std::string> listed = detachedNames(detached);
    // The size is tested first because std::equal reads as many names from "listed" as "ours" has.
    // Extra names at the end are allowed: a, b against a, b, c passes, while b, a does not.
    if (listed.size() < ours.size() || !std::equal(ours.begin(), ours.end(), listed.begin()))
        out.push_back("pdfdetach lists other names");
}

// Whether a program starts (pdfdetach answers its version flag with status 99).
bool toolRuns(const std::string& name)
{
    int status = -1;
    RunTool({name, "-v"}, status);
    return status >= 0;
}

} // namespace

// The poppler tools run first, in parallel over the corpus. The qpdf walk then yields one file at
// a time, whose Index finds the stored output of the same file, and the differences of all files
// are gathered into one final check.
TEST(CorpusNavigation, OutlinesNamedDestinationsAndEmbeddedFilesReadAsQpdfAndPopplerShowThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}, {"pdfinfo", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    if (!toolRuns("pdfdetach"))
        GTEST_SKIP() << "pdfdetach does not run";
    const std::vector<std::string> names = CorpusTesting::ComparableFiles(corpus);
    std::vector<CToolViews> views(names.size());
    // The vector has its full size before the tasks start and each task writes its own element, so
    // no lock is needed.
    CorpusTesting::InParallel(names.size(),
                              [&](size_t i)
                              {
                                  const std::string path = std::string(corpus) + "/" + names[i];
                                  int status = -1;
                                  views[i].dests = RunTool({"pdfinfo", "-dests", path}, status);
                                  views[i].attachments = RunTool({"pdfdetach", "-list", path}, status);
                              });
    std::vector<std::string> failures;
    // These count the files for which the tools show something, whatever the library reads.
    int outlines = 0, dests = 0, attachments = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file : CorpusTesting::CQpdfJsonWalk(
             corpus, names, {"--json", "--json-key=outlines", "--json-key=attachments"}))
    {
        const nlohmann::json& shown = file.Json;
        std::vector<std::string> out;
        try
        {
            // The document and all that CReading hands out are used inside this block, while the
            // opened file lives.
            const ReaderTesting::COpenedFile opened(file.Path);
            CPdfDocument* pdf = opened.Get();
            if (pdf == nullptr)
                continue; // the reader's own corpus test answers for files it refuses
            CReading reading(*pdf);
            const nlohmann::json items = shown.value("outlines", nlohmann::json::array());
            IOutlineRootObject* root = reading.Outlines();
            // No outline on either side is agreement. An outline root without items is still
            // compared, and passes if qpdf has none either.
            if (root != nullptr)
                compareOutline(reading, *root, items, "outline", out);
            else if (!items.empty())
                out.push_back("no outline, qpdf " + std::to_string(items.size()) + " items");
            outlines += items.empty() ? 0 : 1;
            const std::vector<std::string> expected = destsOf(views[file.Index].dests);
            const std::vector<std::string> ours = reading.NamedDestinations();
            // Both lists are sorted, so they can be compared whole; the message gives just the
            // counts and the first line of each.
            if (ours != expected)
                out.push_back("named destinations: " + std::to_string(ours.size()) + ", pdfinfo " +
                              std::to_string(expected.size()) +
                              (ours.empty() ? "" : ", first '" + ours[0] + "'") +
                              (expected.empty() ? "" : ", pdfinfo first '" + expected[0] + "'"));
            dests += expected.empty() ? 0 : 1;
            const nlohmann::json files = shown.value("attachments", nlohmann::json::object());
            compareAttachments(reading, files, views[file.Index].attachments, out);
            attachments += files.empty() ? 0 : 1;
        }
        catch (Orv::CException* e)
        {
            // The exception is thrown as a pointer and must be released through Delete().
            // Differences found before it are kept, and the run goes on with the next file.
            e->Delete();
            out.push_back("exception");
        }
        for (const std::string& line : out)
            failures.push_back(file.Name + ": " + line);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    // Without these floors the test would also pass if the tools printed nothing and the library
    // read nothing. The bounds are strict: at least 51 files with outlines, 6 with named
    // destinations and 4 with attachments.
    EXPECT_GT(outlines, 50);
    EXPECT_GT(dests, 5);
    EXPECT_GT(attachments, 3);
}
