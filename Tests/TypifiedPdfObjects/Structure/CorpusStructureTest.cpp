// The structure trees of the corpus's tagged files read through the wrappers as qpdf --json shows the
// same objects: every element's type, page, attributes and children in order (elements, marked-content
// ids and references, object references), and the parent tree's pairs with their elements.

#include "CatalogObjectImpl.h"
#include "IPdfServices.h"
#include "IStructureAttributesDict.h"
#include "ParentNumberTreeDictImpl.h"
#include "PdfParsingParamsImpl.h"
#include "PdfServicesImpl.h"
#include "StructureElementDictImpl.h"
#include "StructureReferencesImpl.h"
#include "StructureTreeRootDictImpl.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"
#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <thread>

using namespace Pagewright;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// One line per element in depth-first order ("root", then each element by object number, or d for a
// direct one), and one per parent-tree pair.
using TTreeLines = std::vector<std::string>;

std::string typeText(TStructureElementType type)
{
    return type >= 0 ? CStructureElementTypeMapperHolder::GetMapper()[type].c_str() : std::to_string(type);
}

std::string number(const CPdfObject* object)
{
    return object != nullptr ? std::to_string(object->GetRefNumber()) : "d";
}

// The tree as the wrappers give it.
class CWrapperWalk
{
public:
    TTreeLines Lines(IStructureTreeRootDict& root)
    {
        std::string kids;
        std::vector<IStructureElementDict*> pending;
        for (int i = 0; i < root.GetStructureElementsCount(); ++i)
            if (IStructureElementDict* element = root.GetStructureElementsItem(i))
            {
                kids += " E:" + number(dynamic_cast<CStructureElementDictImpl*>(element)->Object());
                pending.push_back(element);
            }
        m_lines.push_back("root K=" + kids);
        walk(pending);
        if (IParentNumberTreeDict* parents = root.GetParentTree())
            for (int i = 0; i < parents->GetNumsCount(); ++i)
            {
                std::string line = "pair " + std::to_string(parents->GetNumsKey(i)) + ":";
                for (int j = 0; j < parents->GetValuesObjectCount(i); ++j)
                {
                    auto* element = dynamic_cast<CStructureElementDictImpl*>(parents->GetValuesObject(i, j));
                    line += " " + (element != nullptr ? number(element->Object()) : "null");
                }
                m_lines.push_back(line);
            }
        return m_lines;
    }
    int Elements() const { return m_elements; }

private:
    void walk(std::vector<IStructureElementDict*> pending)
    {
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty())
        {
            auto* element = dynamic_cast<CStructureElementDictImpl*>(pending.back());
            pending.pop_back();
            if (element->Object() != nullptr && !m_seen.insert(element->Object()->GetRefNumber()).second)
                continue;
            ++m_elements;
            std::string line = number(element->Object()) + " S=" + typeText(element->GetType());
            if (IPageObject* page = element->GetPage())
                line += " Pg=" + number(dynamic_cast<CPdfObject*>(page->GetObjectW()));
            line += " A=";
            for (int i = 0; i < element->GetAttribsCount(); ++i)
            {
                int revision = -1;
                IStructureAttributesDict* attributes = element->GetAttribs(i, &revision);
                line += " " + (attributes != nullptr ? std::to_string(attributes->GetType()) : "x") + "/" +
                        std::to_string(revision);
            }
            line += " K=";
            std::vector<IStructureElementDict*> children;
            for (int i = 0; i < element->GetChildrenCount(); ++i)
            {
                IStructureTreeItem* child = element->GetChildAsStructureTreeItem(i);
                if (auto* kid = dynamic_cast<CStructureElementDictImpl*>(child))
                {
                    line += " E:" + number(kid->Object());
                    children.push_back(kid);
                }
                else if (auto* mcr = dynamic_cast<IMarkedContentReferenceDict*>(child))
                    line += " M:" + std::to_string(mcr->GetMCID());
                else if (auto* objr = dynamic_cast<IObjectReferenceDict*>(child))
                    line += " O:" + number(dynamic_cast<CPdfObject*>(objr->GetObj()));
                else if (element->GetChildAsStructureID(i) != -1)
                    line += " " + std::to_string(element->GetChildAsStructureID(i));
                else
                    line += " ?";
            }
            m_lines.push_back(line);
            std::reverse(children.begin(), children.end());
            pending.insert(pending.end(), children.begin(), children.end());
        }
    }

    TTreeLines m_lines;
    std::set<int> m_seen;
    int m_elements = 0;
};

// The same lines from qpdf's objects, by the rules of PDF: /Type MCR and OBJR are references, any
// other dictionary is an element; a bare integer is a marked-content id.
class CQpdfWalk
{
public:
    explicit CQpdfWalk(const nlohmann::json& objects) : m_objects(objects) {}

    TTreeLines Lines()
    {
        const nlohmann::json& trailer = member(member(m_objects, "trailer"), "value");
        const nlohmann::json& catalog = resolve(member(trailer, "/Root"));
        const nlohmann::json& root = resolve(member(catalog, "/StructTreeRoot"));
        std::string kids;
        std::vector<const nlohmann::json*> pending;
        for (const nlohmann::json* entry : items(member(root, "/K")))
        {
            const nlohmann::json& kid = resolve(*entry);
            if (kid.is_object() && type(kid) != "/MCR" && type(kid) != "/OBJR")
            {
                kids += " E:" + id(*entry);
                pending.push_back(entry);
            }
        }
        m_lines.push_back("root K=" + kids);
        walk(pending);
        pairs(member(root, "/ParentTree"));
        return m_lines;
    }

private:
    // The dictionary's entry, or null.
    static const nlohmann::json& member(const nlohmann::json& dict, const char* key)
    {
        static const nlohmann::json none;
        if (!dict.is_object())
            return none;
        const auto found = dict.find(key);
        return found != dict.end() ? *found : none;
    }
    static bool isRef(const nlohmann::json& value, int* number = nullptr)
    {
        static const std::regex ref(R"(^(\d+) (\d+) R$)");
        std::smatch match;
        if (!value.is_string())
            return false;
        const std::string text = value.get<std::string>();
        if (!std::regex_match(text, match, ref))
            return false;
        if (number != nullptr)
            *number = std::stoi(match[1]);
        return true;
    }
    const nlohmann::json& resolve(const nlohmann::json& value) const
    {
        static const nlohmann::json none;
        if (!isRef(value))
            return value;
        const auto found = m_objects.find("obj:" + value.get<std::string>());
        if (found == m_objects.end())
            return none;
        if (found->contains("stream"))
            return (*found)["stream"]["dict"];
        return found->contains("value") ? (*found)["value"] : none;
    }
    std::string id(const nlohmann::json& entry) const
    {
        int number = 0;
        return isRef(entry, &number) ? std::to_string(number) : "d";
    }
    static std::string type(const nlohmann::json& dict)
    {
        const nlohmann::json& value = member(dict, "/Type");
        return value.is_string() ? value.get<std::string>() : "";
    }
    // An array's items, or a single value as one item.
    std::vector<const nlohmann::json*> items(const nlohmann::json& value) const
    {
        const nlohmann::json& resolved = resolve(value);
        std::vector<const nlohmann::json*> list;
        if (resolved.is_array())
            for (const nlohmann::json& item : resolved)
                list.push_back(&item);
        else if (!value.is_null())
            list.push_back(&value);
        return list;
    }
    std::string owner(const nlohmann::json& dict) const
    {
        const nlohmann::json& o = resolve(member(dict, "/O"));
        const std::string name = o.is_string() ? o.get<std::string>() : "";
        return name == "/Layout" ? "0" : name == "/List" ? "1" : name == "/Table" ? "2" : "-2";
    }

    void walk(std::vector<const nlohmann::json*> pending)
    {
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty())
        {
            const nlohmann::json& entry = *pending.back();
            pending.pop_back();
            int ref = 0;
            if (isRef(entry, &ref) && !m_seen.insert(ref).second)
                continue;
            const nlohmann::json& element = resolve(entry);
            const nlohmann::json& s = resolve(member(element, "/S"));
            const std::string name = s.is_string() ? s.get<std::string>().substr(1) : "";
            std::string line =
                id(entry) + " S=" + typeText(CStructureElementTypeMapperHolder::GetType(name.c_str()));
            int page = 0;
            if (isRef(member(element, "/Pg"), &page) && resolve(member(element, "/Pg")).is_object())
                line += " Pg=" + std::to_string(page);
            line += " A=";
            const nlohmann::json& attributes = resolve(member(element, "/A"));
            const std::vector<const nlohmann::json*> all = items(member(element, "/A"));
            for (size_t i = 0; i < all.size(); ++i)
            {
                if (all.size() >= 2 && all[i]->is_number_integer())
                    continue;
                const nlohmann::json& dict = resolve(*all[i]);
                const bool revised =
                    attributes.is_array() && i + 1 < all.size() && all[i + 1]->is_number_integer();
                line += " " + (dict.is_object() ? owner(dict) : "x") + "/" +
                        (revised ? std::to_string(static_cast<int>(all[i + 1]->get<long long>())) : "-1");
            }
            line += " K=";
            std::vector<const nlohmann::json*> children;
            for (const nlohmann::json* kid : items(member(element, "/K")))
            {
                const nlohmann::json& child = resolve(*kid);
                if (child.is_object())
                {
                    const std::string kind = type(child);
                    int object = 0;
                    if (kind == "/MCR")
                    {
                        const nlohmann::json& mcid = resolve(member(child, "/MCID"));
                        line += " M:" + (mcid.is_number_integer() ? std::to_string(mcid.get<int>()) : "-1");
                    }
                    else if (kind == "/OBJR")
                        line += " O:" +
                                (isRef(member(child, "/Obj"), &object) &&
                                         m_objects.contains("obj:" + member(child, "/Obj").get<std::string>())
                                     ? std::to_string(object)
                                     : "d");
                    else
                    {
                        line += " E:" + id(*kid);
                        children.push_back(kid);
                    }
                }
                else if (kid->is_number_integer())
                    line += " " + std::to_string(kid->get<int>());
                else
                    line += " ?";
            }
            m_lines.push_back(line);
            std::reverse(children.begin(), children.end());
            pending.insert(pending.end(), children.begin(), children.end());
        }
    }

    void pairs(const nlohmann::json& tree)
    {
        std::vector<const nlohmann::json*> nodes;
        if (!tree.is_null())
            nodes.push_back(&tree);
        std::set<const nlohmann::json*> seen;
        while (!nodes.empty())
        {
            const nlohmann::json& node = resolve(*nodes.back());
            nodes.pop_back();
            if (!node.is_object() || !seen.insert(&node).second)
                continue;
            const nlohmann::json& kids = resolve(member(node, "/Kids"));
            if (kids.is_array())
            {
                for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid)
                    nodes.push_back(&*kid);
                continue;
            }
            const nlohmann::json& nums = resolve(member(node, "/Nums"));
            if (!nums.is_array())
                continue;
            for (size_t i = 0; i + 1 < nums.size(); i += 2)
            {
                const nlohmann::json& key = resolve(nums[i]);
                std::string line =
                    "pair " +
                    (key.is_number_integer() ? std::to_string(static_cast<int>(key.get<long long>()))
                                             : "-1") +
                    ":";
                const nlohmann::json& value = resolve(nums[i + 1]);
                if (value.is_array())
                    for (const nlohmann::json& entry : value)
                        line += " " + element(entry);
                else if (value.is_object())
                    line += " " + element(nums[i + 1]);
                m_lines.push_back(line);
            }
        }
    }
    std::string element(const nlohmann::json& entry) const
    {
        return isRef(entry) && resolve(entry).is_object() ? id(entry) : entry.is_object() ? "d" : "null";
    }

    const nlohmann::json& m_objects;
    TTreeLines m_lines;
    std::set<int> m_seen;
};

// Files the two read differently, and why.
const std::map<std::string, std::string> knownDifferences = {
    {"issue17147.pdf", "the last section is an empty table with both /Prev and /XRefStm: our reader follows "
                       "/Prev to the revision whose catalog has /StructTreeRoot, qpdf finds no table at "
                       "startxref and rebuilds one from the objects, whose catalog has none"},
};

} // namespace

TEST(CorpusStructure, TaggedFilesReadThroughTheWrappersAsQpdfShowsThem)
{
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        GTEST_SKIP() << "PAGEWRIGHT_CORPUS is not set";
    if (!HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    Orv::CPtr<IPdfParsingParams> parsing(new CPdfParsingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    const auto open = [&](const std::string& path, Orv::CFile& input) -> Orv::CPtr<IPdfDocument>
    {
        input.Open(Orv::MultiByteToUnicode(path.c_str(), int(path.size()), 65001), Orv::CFile::modeRead);
        return services->ParsePdfFile(input, parsing.Get(), nullptr, nullptr, nullptr, nullptr);
    };
    const auto rootOf = [](IPdfDocument* document) -> IStructureTreeRootDict*
    {
        auto* pdf = dynamic_cast<CPdfDocument*>(document);
        return pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot()->GetStructTreeRoot() : nullptr;
    };
    // Damaged files are recovered each in its own way, and encrypted ones qpdf shows decrypted.
    std::vector<std::string> tagged;
    for (const OrvTesting::CCorpusEntry& entry : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (entry.encrypted || entry.qpdfCheck == 2)
            continue;
        const std::string path = std::string(corpus) + "/" + entry.name;
        try
        {
            Orv::CFile input;
            Orv::CPtr<IPdfDocument> document = open(path, input);
            if (rootOf(document.Get()) != nullptr)
                tagged.push_back(entry.name);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
        }
    }
    std::vector<std::string> shown(tagged.size());
    std::vector<int> status(tagged.size(), -1);
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency() / 4); ++t)
        workers.emplace_back(
            [&]
            {
                for (size_t i; (i = next++) < tagged.size();)
                    shown[i] = RunTool(
                        {"qpdf", "--json=2", "--json-key=qpdf", std::string(corpus) + "/" + tagged[i]},
                        status[i]);
            });
    for (std::thread& worker : workers)
        worker.join();

    std::vector<std::string> failures;
    int compared = 0, elements = 0;
    for (size_t i = 0; i < tagged.size(); ++i)
    {
        const nlohmann::json json = nlohmann::json::parse(shown[i], nullptr, false);
        if ((status[i] != 0 && status[i] != 3) || json.is_discarded())
        {
            failures.push_back(tagged[i] + ": qpdf --json exit " + std::to_string(status[i]));
            continue;
        }
        const TTreeLines expected = CQpdfWalk(json["qpdf"][1]).Lines();
        try
        {
            Orv::CFile input;
            Orv::CPtr<IPdfDocument> document = open(std::string(corpus) + "/" + tagged[i], input);
            CWrapperWalk walk;
            const TTreeLines lines = walk.Lines(*rootOf(document.Get()));
            ++compared;
            elements += walk.Elements();
            size_t at = 0;
            while (at < lines.size() && at < expected.size() && lines[at] == expected[at])
                ++at;
            if (knownDifferences.count(tagged[i]) != 0)
                std::cout << tagged[i]
                          << (at < lines.size() || at < expected.size() ? " differs: " : " agrees: ")
                          << knownDifferences.at(tagged[i]) << "\n";
            else if (at < lines.size() || at < expected.size())
                failures.push_back(tagged[i] + ": line " + std::to_string(at) + " of " +
                                   std::to_string(lines.size()) + "/" + std::to_string(expected.size()) +
                                   ": '" + (at < lines.size() ? lines[at] : "") + "', qpdf '" +
                                   (at < expected.size() ? expected[at] : "") + "'");
        }
        catch (Orv::CException* e)
        {
            e->Delete();
            failures.push_back(tagged[i] + ": exception");
        }
    }
    std::string list;
    for (const std::string& failure : failures)
        list += failure + "\n";
    std::cout << compared << " tagged files, " << elements << " elements compared\n";
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << list;
}
