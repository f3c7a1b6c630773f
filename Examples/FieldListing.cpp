#include "Listings.h"

#include "ClientCore.h"
#include "ListingJson.h"
#include "ListingWalks.h"

#include "IAcroForm.h"
#include "IAnnotationSubtypes.h"
#include "IDigitalSignature.h"
#include "IPageObject.h"
#include "IPdfTypifiedTrailer.h"

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// A field value as text: UTF-8 text, a name without its slash, an array of texts, or null.
nlohmann::json fieldValue(const CFieldValue& value)
{
    switch (value.kind)
    {
    case CFieldValue::Text:
        return utf8(value.text);
    case CFieldValue::Name:
        return bytes(value.name);
    case CFieldValue::Texts:
    {
        nlohmann::json texts = nlohmann::json::array();
        for (int i = 0; i < value.texts.GetSize(); ++i)
            texts.push_back(utf8(value.texts[i]));
        return texts;
    }
    default:
        return nullptr;
    }
}

IPdfObject* objectOf(IFields& field)
{
    auto* typified = dynamic_cast<IPdfTypifiedObject*>(&field);
    return typified != nullptr ? typified->GetObjectW() : nullptr;
}

// The terminal fields of the form, each with its widgets, as qpdf finds them: the fields /Fields reaches
// (a field whose kids are all widgets is terminal, and so is a widget merged with its field), then the
// widgets of the pages that it does not reach, each a field of its own. A widget on several pages is
// listed on each, and one on none with a null page.
class CFieldLister
{
public:
    CFieldLister(IPdfDocument& document, const Listings::TWarn& warn) : m_document(document), m_warn(warn)
    {
        for (int i = 0; i < document.GetPagesCount(); ++i)
            if (IPageObject* page = document.GetPage(i))
                for (int a = 0; a < page->GetAnnotsCount(); ++a)
                    if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                    {
                        std::vector<int>& on = m_pages[annotation->GetObjectW()];
                        if (on.empty() || on.back() != i + 1)
                            on.push_back(i + 1);
                    }
    }

    nlohmann::json Rows()
    {
        ICatalogObject* catalog =
            m_document.GetTypifiedTrailer() != nullptr ? m_document.GetTypifiedTrailer()->GetRoot() : nullptr;
        IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
        if (form == nullptr)
            return m_rows;
        for (int i = 0; i < form->GetFieldsCount(); ++i)
            if (IFields* field = form->GetFields(i))
                walk(*field);
        for (int i = 0; i < m_document.GetPagesCount(); ++i)
            if (IPageObject* page = m_document.GetPage(i))
                for (int a = 0; a < page->GetAnnotsCount(); ++a)
                {
                    auto* widget = dynamic_cast<IFields*>(page->GetAnnotsItem(a));
                    IPdfObject* object = widget != nullptr ? objectOf(*widget) : nullptr;
                    if (object == nullptr || !widget->IsWidget() || m_reached.count(object) != 0)
                        continue;
                    m_warn("widget " + objectText(object) + " of page " + std::to_string(i + 1) +
                           " is not reached from the form's /Fields: listed as a field of its own");
                    nlohmann::json widgets = nlohmann::json::array();
                    addWidget(*widget, widgets);
                    addRow(*widget, std::move(widgets));
                }
        return m_rows;
    }

private:
    // A field on the walk down the tree, with the widgets found below it so far.
    struct CStep
    {
        IFields* field;
        int next = 0;
        bool terminal = true;
        nlohmann::json widgets = nlohmann::json::array();
    };

    // The tree below a root field, walked without recursion to any depth; a field met again (the /Kids of
    // a damaged file may loop) is not entered twice. A field's row follows those of the fields below it.
    void walk(IFields& root)
    {
        std::vector<CStep> path;
        enter(root, path);
        while (!path.empty())
        {
            CStep& step = path.back();
            if (step.next < step.field->GetKidsCount())
            {
                IFields* kid = step.field->GetKids(step.next++);
                if (kid == nullptr)
                    continue;
                // A widget is the field's own unless it is a field too: named, and naming a parent (a
                // named kid without /Parent is the widget of the field that lists it, as qpdf reads it).
                if (kid->IsWidget() && (kid->GetT().IsEmpty() || kid->GetParent() == nullptr))
                    addWidget(*kid, step.widgets);
                else
                {
                    step.terminal = false;
                    enter(*kid, path);
                }
                continue;
            }
            CStep done = std::move(step);
            path.pop_back();
            if (done.terminal || !done.widgets.empty())
                addRow(*done.field, std::move(done.widgets));
        }
    }

    void enter(IFields& field, std::vector<CStep>& path)
    {
        if (!m_seen.insert(&field).second)
        {
            m_warn("the form's field tree reaches field " + objectText(objectOf(field)) +
                   " again: it is listed once");
            return;
        }
        path.push_back(CStep{&field});
        if (field.IsWidget())
            addWidget(field, path.back().widgets);
    }

    void addWidget(IFields& field, nlohmann::json& widgets)
    {
        auto& annotation = dynamic_cast<IAnnotationObject&>(field);
        IPdfObject* object = annotation.GetObjectW();
        m_reached.insert(object);
        const auto found = m_pages.find(object);
        const std::vector<int> none{0};
        for (const int page : found != m_pages.end() ? found->second : none)
            widgets.push_back({{"page", page != 0 ? nlohmann::json(page) : nlohmann::json(nullptr)},
                               {"rect", rectangle(annotation)},
                               {"state", orNull(bytes(annotation.GetAS()))},
                               {"object", objectId(object)}});
    }

    void addRow(IFields& field, nlohmann::json widgets)
    {
        // A /Parent chain that loops ends the full name where it closes.
        std::set<IFields*> up{&field};
        for (IFields* parent = field.GetParent(); parent != nullptr; parent = parent->GetParent())
            if (!up.insert(parent).second)
            {
                m_warn("the /Parent chain of field " + objectText(objectOf(field)) +
                       " loops: its full name ends where the loop closes");
                break;
            }
        static const char* const types[] = {"Btn", "Tx", "Ch", "Sig"};
        const TPdfDict_Fields_FieldType type = field.GetInheritedFT();
        CFieldValue value;
        CFieldValue defaultValue;
        nlohmann::json shown;
        if (type == FieldTypeSignature)
        {
            // A signed field's value is its signature dictionary.
            auto* widget = dynamic_cast<IWidgetAnnotation*>(&field);
            IDigitalSignature* signature = widget != nullptr ? widget->GetV() : nullptr;
            shown = signature != nullptr ? nlohmann::json{{"signature", objectId(signature->GetObjectW())}}
                                         : nlohmann::json(nullptr);
        }
        else
        {
            field.GetFieldValue(value);
            field.GetDefaultValue(defaultValue);
            shown = fieldValue(value);
        }
        m_rows.push_back(
            {{"name", utf8(field.GetFullName())},
             {"type", type >= 0 && type <= 3 ? nlohmann::json(types[type]) : nlohmann::json(nullptr)},
             {"flags", field.GetInheritedFf()},
             {"value", std::move(shown)},
             {"default", fieldValue(defaultValue)},
             {"widgets", std::move(widgets)}});
    }

    IPdfDocument& m_document;
    const Listings::TWarn& m_warn;
    std::map<IPdfObject*, std::vector<int>> m_pages;
    std::set<IFields*> m_seen;
    std::set<IPdfObject*> m_reached;
    nlohmann::json m_rows = nlohmann::json::array();
};

} // namespace

namespace Listings
{

int Fields(IPdfDocument& document, bool json, const TWarn& warn)
{
    nlohmann::json out = CFieldLister(document, warn).Rows();
    keepBytes(out);
    if (json)
    {
        printJson(out);
        return ExitDone;
    }
    for (const nlohmann::json& row : out)
    {
        std::cout << row["name"].get<std::string>() << " ("
                  << (row["type"].is_null() ? "?" : row["type"].get<std::string>()) << ", flags "
                  << row["flags"] << "): value " << row["value"].dump() << ", default "
                  << row["default"].dump() << "\n";
        for (const nlohmann::json& widget : row["widgets"])
            std::cout << "  widget on page " << widget["page"].dump() << " rect " << widget["rect"].dump()
                      << " state " << widget["state"].dump() << "\n";
    }
    return ExitDone;
}

} // namespace Listings

namespace Commands
{

int Fields(IPdfServices& services, const CArguments& arguments)
{
    return runListing(services, arguments, Listings::Fields);
}

} // namespace Commands
