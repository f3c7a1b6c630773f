/*
 * Writes a structure tree as lines twice, once through the wrappers and once from qpdf's JSON, so
 * that comparing text shows where the two disagree. Both walks give the root line, then the
 * elements from an explicit stack, then the parent-tree pairs. Their formats must match character
 * for character, so a change to one walk's line needs the same change in the other. Lines and seen
 * numbers gather in the walk object and are not cleared, so each object serves one call of Lines.
 */
#include "StructureWalks.h"

#include "IPageObject.h"
#include "IParentNumberTreeDict.h"
#include "IStructureAttributesDict.h"
#include "PdfObject.h"
#include "StructureElementDictImpl.h"
#include "StructureReferencesImpl.h"

#include <algorithm>
#include <climits>

using namespace Pagewright;

namespace StructureTesting
{

namespace
{

// A negative type is not used as an index into the mapper; its number is written instead, in both
// walks.
std::string typeText(TStructureElementType type)
{
    return type >= 0 ? CStructureElementTypeMapperHolder::GetMapper()[type].c_str() : std::to_string(type);
}

// Counterpart of CQpdfWalk::id; the two must agree on the letter for an element without a number.
std::string number(const CPdfObject* object)
{
    return object != nullptr ? std::to_string(object->GetRefNumber()) : "d";
}

} // namespace

TTreeLines CWrapperWalk::Lines(IStructureTreeRootDict& root)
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
                // The cast gives null for a missing entry as well as for one of another class, so
                // both are written as null.
                auto* element = dynamic_cast<CStructureElementDictImpl*>(parents->GetValuesObject(i, j));
                line += " " + (element != nullptr ? number(element->Object()) : "null");
            }
            m_lines.push_back(line);
        }
    return m_lines;
}

// The list is taken by value because it becomes the stack. The last item is popped first, hence
// the reversals: for kids B and C the stack gets C, then B, and B's whole subtree is written
// before C.
void CWrapperWalk::walk(std::vector<IStructureElementDict*> pending)
{
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty())
    {
        auto* element = dynamic_cast<CStructureElementDictImpl*>(pending.back());
        pending.pop_back();
        // A numbered element gets one line, at its first visit; a second path to it or a loop ends
        // here, though every parent still names it under K. Elements without an object are not
        // tracked.
        if (element->Object() != nullptr && !m_seen.insert(element->Object()->GetRefNumber()).second)
            continue;
        ++m_elements;
        std::string line = number(element->Object()) + " S=" + typeText(element->GetType());
        if (IPageObject* page = element->GetPage())
            line += " Pg=" + number(dynamic_cast<CPdfObject*>(page->GetObjectW()));
        line += " A=";
        for (int i = 0; i < element->GetAttribsCount(); ++i)
        {
            // Reset for each attribute, so that a revision from the one before cannot show up
            // here.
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
            // The order of the tests matters: an element, a content reference and an object
            // reference are recognized by class, and only then is the child asked for as a bare
            // id, where -1 counts as no id.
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
// Goes from the trailer over /Root to /StructTreeRoot. A missing step gives a null value that the
// next one accepts, so a document without a structure tree yields the single line "root K=".
TTreeLines CQpdfWalk::Lines()
{
    const nlohmann::json& trailer = member(member(m_objects, "trailer"), "value");
    const nlohmann::json& catalog = resolve(member(trailer, "/Root"));
    const nlohmann::json& root = resolve(member(catalog, "/StructTreeRoot"));
    std::string kids;
    std::vector<const nlohmann::json*> pending;
    for (const nlohmann::json* entry : items(member(root, "/K")))
    {
        const nlohmann::json& kid = resolve(*entry);
        // Only elements are kept under the root; content references, object references and bare
        // integers are passed over here, while walk writes them for elements.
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

// Gives a shared null for a missing key or a value that is no dictionary, so lookups can be
// chained without checks. The result is a reference into the JSON, which must outlive it.
const nlohmann::json& CQpdfWalk::member(const nlohmann::json& dict, const char* key)
{
    static const nlohmann::json none;
    if (!dict.is_object())
        return none;
    const auto found = dict.find(key);
    return found != dict.end() ? *found : none;
}

// Accepts exactly two numbers and an R, each number followed by one space. For "12 0 R" the loop
// stops at index 5, where the R must be the last character. The number is written only on success.
bool CQpdfWalk::isRef(const nlohmann::json& value, int* number)
{
    // "N G R"
    if (!value.is_string())
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    size_t at = 0;
    int parts = 0;
    long long first = 0;
    for (; parts < 2; ++parts)
    {
        const size_t start = at;
        // Only the first ten digits are added up, at most 9999999999, which a long long holds; the
        // range check after the loop then refuses what an int cannot take.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            if (parts == 0 && at - start < 10)
                first = first * 10 + (text[at] - '0');
        if (at == start || at >= text.size() || text[at++] != ' ')
            return false;
    }
    if (at + 1 != text.size() || text[at] != 'R' || first > INT_MAX)
        return false;
    if (number != nullptr)
        *number = static_cast<int>(first);
    return true;
}

// Follows a single reference: "12 0 R" is looked up as "obj:12 0 R", generation included. Other
// values come back unchanged, a stream gives its dictionary, and an unknown object gives null.
const nlohmann::json& CQpdfWalk::resolve(const nlohmann::json& value) const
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

// Needs the entry before it is resolved, because the object number stands only in the reference.
std::string CQpdfWalk::id(const nlohmann::json& entry) const
{
    int number = 0;
    return isRef(entry, &number) ? std::to_string(number) : "d";
}

std::string CQpdfWalk::type(const nlohmann::json& dict)
{
    const nlohmann::json& value = member(dict, "/Type");
    return value.is_string() ? value.get<std::string>() : "";
}

// An array, direct or referenced, gives its items, null gives none, and anything else is a list of
// one. That one is the unresolved value: for /K "7 0 R" leading to a dictionary the list holds "7
// 0 R", from which id can still read the 7.
std::vector<const nlohmann::json*> CQpdfWalk::items(const nlohmann::json& value) const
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

// These numbers are compared with the attribute type the wrapper walk prints, so they must equal
// what GetType returns there.
std::string CQpdfWalk::owner(const nlohmann::json& dict) const
{
    const nlohmann::json& o = resolve(member(dict, "/O"));
    const std::string name = o.is_string() ? o.get<std::string>() : "";
    return name == "/Layout" ? "0" : name == "/List" ? "1" : name == "/Table" ? "2" : "-2";
}

void CQpdfWalk::walk(std::vector<const nlohmann::json*> pending)
{
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty())
    {
        const nlohmann::json& entry = *pending.back();
        pending.pop_back();
        int ref = 0;
        // Direct elements have no number to remember and are written wherever they are met.
        if (isRef(entry, &ref) && !m_seen.insert(ref).second)
            continue;
        const nlohmann::json& element = resolve(entry);
        const nlohmann::json& s = resolve(member(element, "/S"));
        // The name's leading slash is cut off before the lookup: "/P" is asked for as "P".
        const std::string name = s.is_string() ? s.get<std::string>().substr(1) : "";
        std::string line =
            id(entry) + " S=" + typeText(CStructureElementTypeMapperHolder::GetType(name.c_str()));
        int page = 0;
        // The page is left out when its reference does not lead to a dictionary.
        if (isRef(member(element, "/Pg"), &page) && resolve(member(element, "/Pg")).is_object())
            line += " Pg=" + std::to_string(page);
        line += " A=";
        const nlohmann::json& attributes = resolve(member(element, "/A"));
        const std::vector<const nlohmann::json*> all = items(member(element, "/A"));
        for (size_t i = 0; i < all.size(); ++i)
        {
            // An integer in a longer list is the revision of the attribute before it and is
            // printed with that one. A /Layout dictionary, 3 and a /Table dictionary give " 0/3
            // 2/-1".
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
                    line +=
                        " O:" + (isRef(member(child, "/Obj"), &object) &&
                                         m_objects.contains("obj:" + member(child, "/Obj").get<std::string>())
                                     ? std::to_string(object)
                                     : "d");
                else
                {
                    // The unresolved entry goes on the stack, since the seen check and the
                    // element's own line need its number.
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

// Visits the number tree's leaves from left to right; kids are pushed in reverse for the same
// reason as in walk.
void CQpdfWalk::pairs(const nlohmann::json& tree)
{
    std::vector<const nlohmann::json*> nodes;
    if (!tree.is_null())
        nodes.push_back(&tree);
    // Nodes are told apart by address. Two references to one object resolve to the same place in
    // m_objects, so a loop among the kids ends.
    std::set<const nlohmann::json*> seen;
    while (!nodes.empty())
    {
        const nlohmann::json& node = resolve(*nodes.back());
        nodes.pop_back();
        if (!node.is_object() || !seen.insert(&node).second)
            continue;
        const nlohmann::json& kids = resolve(member(node, "/Kids"));
        // A node with a /Kids array is treated as an inner node, and its /Nums, if present, is not
        // read.
        if (kids.is_array())
        {
            for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid)
                nodes.push_back(&*kid);
            continue;
        }
        const nlohmann::json& nums = resolve(member(node, "/Nums"));
        if (!nums.is_array())
            continue;
        // Keys and values alternate. A last key without a value is dropped: of five entries, only
        // the pairs at 0 and 2 are read.
        for (size_t i = 0; i + 1 < nums.size(); i += 2)
        {
            const nlohmann::json& key = resolve(nums[i]);
            std::string line =
                "pair " +
                (key.is_number_integer() ? std::to_string(static_cast<int>(key.get<long long>())) : "-1") +
                ":";
            // An array value lists one element per entry, a dictionary is a single element, and
            // any other value leaves the line ending at the colon.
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

// A reference counts only if it leads to a dictionary; one to an unknown object is written as
// null.
std::string CQpdfWalk::element(const nlohmann::json& entry) const
{
    return isRef(entry) && resolve(entry).is_object() ? id(entry) : entry.is_object() ? "d" : "null";
}
std::string FirstDifference(const TTreeLines& ours, const TTreeLines& qpdf)
{
    size_t at = 0;
    while (at < ours.size() && at < qpdf.size() && ours[at] == qpdf[at])
        ++at;
    if (at == ours.size() && at == qpdf.size())
        return {};
    return "line " + std::to_string(at) + " of " + std::to_string(ours.size()) + "/" +
           std::to_string(qpdf.size()) + ": '" + (at < ours.size() ? ours[at] : "") + "', qpdf '" +
           (at < qpdf.size() ? qpdf[at] : "") + "'";
}

} // namespace StructureTesting
