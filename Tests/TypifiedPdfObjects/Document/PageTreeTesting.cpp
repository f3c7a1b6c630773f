/*
 * Checks a page tree through its wrappers: a recursive walk gathers leaf pages and breaches in two
 * strings, and joining them lets one string comparison cover both.
 */
#include "PageTreeTesting.h"

using namespace Pagewright;

namespace PageTreeTesting
{

namespace
{

int walk(IPagesObject& node, std::string& pages, std::string& breaches, int depth)
{
    int count = 0;
    // The depth limit ends the walk of a tree that loops. A node cut off there counts 0 pages, so
    // a nonzero /Count shows up as a breach.
    for (int i = 0; i < node.GetKidsCount() && depth < 32; ++i)
    {
        IPagesTreeItem* kid = node.GetKidsItem(i);
        if (kid == nullptr)
            continue;
        if (kid->GetParent() != &node)
            breaches += " !parent " + std::to_string(Number(kid));
        if (kid->GetType() == PagesTreePage)
        {
            pages += (pages.empty() ? "" : " ") + std::to_string(Number(kid));
            ++count;
        }
        else
            count += walk(dynamic_cast<IPagesObject&>(*kid), pages, breaches, depth + 1);
    }
    if (count != node.GetCount())
        breaches += " !count " + std::to_string(Number(&node));
    return count;
}

} // namespace

int Number(IPagesTreeItem* item)
{
    return item != nullptr ? item->GetObjectW()->GetRefNumber() : -1;
}

std::string Walk(IPagesObject& node)
{
    std::string pages;
    std::string breaches;
    walk(node, pages, breaches, 0);
    return pages + breaches;
}

} // namespace PageTreeTesting
