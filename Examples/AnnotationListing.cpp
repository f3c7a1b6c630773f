/*
 * Walks the pages of a document in order, turns each annotation into one JSON row, then prints the
 * rows either as JSON or as text grouped by page. Both forms come from the same array, so a field
 * added to a row reaches the JSON at once but the text only when the printing loop names it. The
 * command entry passes the listing function to the shared runner, which supplies the document.
 */
#include "Listings.h"

#include "ClientCore.h"
#include "ListingJson.h"
#include "ListingWalks.h"

#include "IAnnotationSubtypes.h"
#include "IPageObject.h"

#include <iostream>
#include <string>

using namespace Pagewright;

namespace
{

// The target of a link: the page an explicit destination names (from 1), a named destination or a URI;
// null for any other. Named destinations are not looked up.
nlohmann::json linkTarget(IPdfDocument& document, ILinkAnnotationObject& link)
{
    Orv::CPtr<IPdfDestination> dest = link.GetDestination();
    IActionDict* action = link.GetAction();
    // The link's own destination wins; its action is consulted only when there is none. A URI
    // action returns at once, while a go-to action merely fills in the destination, so both kinds
    // of destination share the switch below.
    if (!dest && action != nullptr)
    {
        if (auto* uri = dynamic_cast<IURIActionDict*>(action))
            return {{"uri", bytes(uri->GetURI())}};
        if (auto* goTo = dynamic_cast<IGoToAction*>(action))
            dest = goTo->GetD();
    }
    if (!dest)
        return nullptr;
    switch (dest->GetDestinationType())
    {
    case DestinationThisDocument:
    {
        const int index = dest->GetInternalPageIndex(&document);
        // The index counts from 0 and is negative when no page is found: index 4 gives page 5,
        // index -1 gives null.
        return index < 0 ? nlohmann::json(nullptr) : nlohmann::json{{"page", index + 1}};
    }
    case DestinationNamed:
        return {{"named", utf8(dest->GetName())}};
    default:
        return nullptr;
    }
}

nlohmann::json describeAnnotation(IPdfDocument& document, int page, IAnnotationObject& annotation)
{
    nlohmann::json out;
    out["page"] = page;
    out["subtype"] = orNull(bytes(annotation.GetSubtype()));
    out["rect"] = rectangle(annotation);
    out["flags"] = annotation.GetFlags();
    out["contents"] = orNull(utf8(annotation.GetContents()));
    out["name"] = orNull(utf8(annotation.GetNM()));
    // Starts as an array so that an annotation without an appearance gives [] and not null.
    nlohmann::json states = nlohmann::json::array();
    if (IAppearanceStream* appearance = annotation.GetAP())
    {
        Orv::CArray<Orv::CString> names;
        appearance->GetNStates(names);
        for (int i = 0; i < names.GetSize(); ++i)
            states.push_back(bytes(names[i]));
    }
    out["appearance_states"] = std::move(states);
    auto* link = dynamic_cast<ILinkAnnotationObject*>(&annotation);
    out["target"] = link != nullptr ? linkTarget(document, *link) : nlohmann::json(nullptr);
    return out;
}

} // namespace

namespace Listings
{

int Annotations(IPdfDocument& document, bool json, const TWarn& /*warn*/)
{
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (IPageObject* page = document.GetPage(i))
            for (int a = 0; a < page->GetAnnotsCount(); ++a)
                if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    out.push_back(describeAnnotation(document, i + 1, *annotation));
    keepBytes(out);
    if (json)
    {
        printJson(out);
        return ExitDone;
    }
    // Rows count pages from 1, so 0 makes the first row print a heading. Rows of one page are
    // adjacent, so each heading appears once, and pages without annotations get none.
    int page = 0;
    for (const nlohmann::json& row : out)
    {
        if (row["page"] != page)
        {
            page = row["page"];
            std::cout << "Page " << page << ":\n";
        }
        std::cout << "  /" << (row["subtype"].is_null() ? "" : row["subtype"].get<std::string>()) << " rect "
                  << (row["rect"].is_null() ? "none" : row["rect"].dump()) << " flags " << row["flags"];
        if (!row["name"].is_null())
            std::cout << " name " << row["name"].dump();
        if (!row["appearance_states"].empty())
            std::cout << " states " << row["appearance_states"].dump();
        // A target that is not null has exactly one member, so its first is the whole of it:
        // {"page": 5} prints as "-> page 5".
        if (!row["target"].is_null())
            std::cout << " -> " << row["target"].begin().key() << " " << row["target"].begin().value().dump();
        // Dumping as JSON quotes the text and escapes its line breaks, which keeps each annotation
        // on one line.
        if (!row["contents"].is_null())
            std::cout << " contents " << row["contents"].dump();
        std::cout << "\n";
    }
    return ExitDone;
}

} // namespace Listings

namespace Commands
{

int Annotations(IPdfServices& services, const CArguments& arguments)
{
    return runListing(services, arguments, Listings::Annotations);
}

} // namespace Commands
