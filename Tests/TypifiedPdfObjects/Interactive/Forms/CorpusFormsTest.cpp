// The forms of the corpus's real files read as qpdf --json shows them: for every widget of a field, the
// field's full name, type, flags, value and the widget's page.

#include "CatalogObjectImpl.h"
#include "IAcroForm.h"
#include "ICatalogObject.h"
#include "IDigitalSignature.h"
#include "IPdfServices.h"
#include "IPerms.h"
#include "PdfDocument.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

using namespace Pagewright;
using OrvTesting::Utf8;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// The text has the form qpdf gives a reference, for example "12 0 R", so it can serve as the key
// that joins library objects with JSON entries. A null pointer or another class of object gives an
// empty string, because the dynamic_cast then yields null.
std::string refText(IPdfObject* object)
{
    auto* pdf = dynamic_cast<CPdfObject*>(object);
    return pdf == nullptr
               ? ""
               : std::to_string(pdf->GetRefNumber()) + " " + std::to_string(pdf->GetGeneration()) + " R";
}

// A field value as qpdf writes it: "u:text", "/name", or null.
nlohmann::json valueText(const CFieldValue& value)
{
    // Text and names are the two kinds that can be compared. Any other kind becomes JSON null, so
    // a caller has to look at the kind first, or an array of texts would look like a missing
    // value.
    switch (value.kind)
    {
    case CFieldValue::Text:
        return "u:" + Utf8(value.text);
    case CFieldValue::Name:
        return std::string("/") + value.name.c_str();
    default:
        return nullptr;
    }
}

// Every widget below the field, by its object. A widget whose /Parent does not name the field that lists
// it (a tree of a damaged file) goes into strays: readers follow one side or the other.
void collect(IFields& field, std::map<std::string, IFields*>& widgets, std::set<IFields*>& seen, int depth,
             std::set<IFields*>* strays = nullptr, IFields* from = nullptr)
{
    // The seen set ends cycles and keeps a field listed twice from being walked twice. The depth
    // limit bounds the recursion: a root has depth 0, so depth 64 is still read and depth 65 is
    // not.
    if (!seen.insert(&field).second || depth > 64)
        return;
    if (field.IsWidget())
    {
        // The field interface does not give the object itself, hence the cast across to the
        // typified object. Should two widgets yield the same reference text, the later one
        // replaces the earlier.
        widgets[refText(dynamic_cast<IPdfTypifiedObject&>(field).GetObjectW())] = &field;
        // For a root field from is null, so a root widget that names a parent counts as a stray as
        // well.
        if (strays != nullptr && field.GetParent() != from)
            strays->insert(&field);
        // A widget ends its branch, so /Kids below it are not followed.
        return;
    }
    for (int i = 0; i < field.GetKidsCount(); ++i)
        if (IFields* kid = field.GetKids(i))
            collect(*kid, widgets, seen, depth + 1, strays, &field);
}

} // namespace

TEST(CorpusForms, FullNamesTypesFlagsValuesAndPagesReadAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<std::string> failures;
    int forms = 0, fields = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file : CorpusTesting::CQpdfJsonWalk(
             corpus, CorpusTesting::ComparableFiles(corpus), {"--json", "--json-key=acroform"}))
    {
        const nlohmann::json& shown = file.Json;
        // Files without a form are left out before the library opens them, so they cost no more
        // than the qpdf run.
        if (!shown["acroform"].value("hasacroform", false))
            continue;
        // Differences of one file gather here and get the file's name in front after the try
        // block, also when an exception cuts the comparison short.
        std::vector<std::string> out;
        try
        {
            // The opened file has to outlive every pointer taken below: form, fields, widgets and
            // pages all come from its document.
            const ReaderTesting::COpenedFile opened(file.Path);
            CPdfDocument* pdf = opened.Get();
            // A file that gives no document is passed over, not counted as a difference.
            if (pdf == nullptr)
                continue;
            auto* catalog = dynamic_cast<CCatalogObjectImpl*>(pdf->GetTypifiedContainer().GetRoot());
            IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
            if (form == nullptr)
            {
                // qpdf sees one, also where the catalog holds it directly.
                failures.push_back(file.Name + ": no form");
                continue;
            }
            // Counted once the library has a form, so the lower bound at the end of the test
            // speaks of forms really read.
            ++forms;
            std::map<std::string, IFields*> widgets;
            std::set<IFields*> seen;
            std::set<IFields*> strays;
            for (int f = 0; f < form->GetFieldsCount(); ++f)
                if (IFields* field = form->GetFields(f))
                    collect(*field, widgets, seen, 0, &strays);
            // The page of every widget, from the pages' annotations.
            std::map<std::string, int> pages;
            // The widget does not have to name its page: its place in a page's /Annots decides.
            // Pages count from 0 here and from 1 in qpdf's pageposfrom1, hence p + 1. Since
            // emplace keeps an existing entry, a widget listed on two pages stays with the first.
            for (int p = 0; p < pdf->GetPagesCount(); ++p)
                if (IPageObject* page = pdf->GetPage(p))
                    for (int a = 0; a < page->GetAnnotsCount(); ++a)
                        if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                            pages.emplace(refText(annotation->GetObjectW()), p + 1);
            for (const nlohmann::json& entry : shown["acroform"].value("fields", nlohmann::json::array()))
            {
                // qpdf describes a field once per widget, and the annotation's object reference is
                // the key under which collect stored it.
                const std::string object = entry["annotation"].value("object", "");
                const auto found = widgets.find(object);
                if (found == widgets.end())
                {
                    out.push_back("widget " + object + " of '" + entry.value("fullname", "") + "' not found");
                    continue;
                }
                // Strays are counted too, as this stands before they are skipped; the printed
                // number is that of widgets found.
                ++fields;
                IFields& widget = *found->second;
                // qpdf takes such a widget's field from /Kids, the library from the widget's own entries.
                if (strays.count(&widget) != 0)
                    continue;
                const std::string where = "widget " + object;
                if (Utf8(widget.GetFullName()) != entry.value("fullname", ""))
                    out.push_back(where + ": name '" + Utf8(widget.GetFullName()) + "', qpdf '" +
                                  entry.value("fullname", "") + "'");
                // The order must follow the values of TPdfDict_Fields_FieldType, which index this
                // table: 0 is /Btn, 3 is /Sig. A type outside 0 to 3 becomes an empty string, the
                // same as a missing fieldtype in the JSON.
                static const char* const types[] = {"/Btn", "/Tx", "/Ch", "/Sig"};
                const TPdfDict_Fields_FieldType type = widget.GetInheritedFT();
                const std::string ours = type >= 0 && type <= 3 ? types[type] : "";
                if (ours != entry.value("fieldtype", ""))
                    out.push_back(where + ": type " + ours + ", qpdf " + entry.value("fieldtype", ""));
                // The inherited flags are needed, not the widget's own: qpdf shows what holds for
                // the field, and /Ff often stands on an ancestor.
                if (widget.GetInheritedFf() != entry.value("fieldflags", 0))
                    out.push_back(where + ": flags " + std::to_string(widget.GetInheritedFf()));
                CFieldValue value;
                widget.GetFieldValue(value);
                // A missing value becomes JSON null, which differs from any text or name, so a
                // value that the library alone sees is reported.
                const nlohmann::json expected = entry.value("value", nlohmann::json());
                // Other kinds, such as an array of texts, go uncompared because valueText has no
                // form for them.
                if ((value.kind == CFieldValue::Text || value.kind == CFieldValue::Name) &&
                    valueText(value) != expected)
                    out.push_back(where + ": value " + valueText(value).dump() + ", qpdf " + expected.dump());
                // Page 0 stands for a widget that is on no page, matching the default taken from
                // the JSON. Counting first keeps pages[object] from adding an entry.
                const int page = pages.count(object) != 0 ? pages[object] : 0;
                if (page != entry.value("pageposfrom1", 0))
                    out.push_back(where + ": page " + std::to_string(page));
            }
        }
        catch (Orv::CException* e)
        {
            // The exception arrives as a pointer that the handler has to release with Delete, so
            // the message is copied out before that.
            out.push_back("exception: " + Utf8(e->GetMessageText()));
            e->Delete();
        }
        for (const std::string& line : out)
            failures.push_back(file.Name + ": " + line);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    std::cout << forms << " forms, " << fields << " fields compared\n";
    // Without a lower bound the test would also pass if no file had been compared.
    EXPECT_GT(forms, 10);
}

// Fills a text field and checks a check box of a corpus form: qpdf reads the values back and poppler
// draws the box's on appearance.
TEST(CorpusForms, AFilledTextFieldAndACheckedBoxAreSavedAndDrawn)
{
    const std::string corpus = CorpusTesting::Folder();
    // Both tools are needed: qpdf for the values and pdftoppm for the drawing. Without one of them
    // the test is skipped, not failed.
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}, {"pdftoppm", "-v"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string path = std::string(corpus) + "/issue14705.pdf";
    const TestFiles::CTemporaryFolder folder("form-fill");
    const std::filesystem::path& dir = folder.Folder();
    const std::string saved = (dir / "filled.pdf").string();
    CFloatRect boxRect;
    {
        // The block closes the document before the tools read the saved file. Widget pointers must
        // not leave it; boxRect is a plain value.
        const ReaderTesting::COpenedFile opened(path);
        CPdfDocument* document = opened.Get();
        ASSERT_TRUE(document);
        IAcroForm* form = document->GetTypifiedTrailer()->GetRoot()->GetAcroForm();
        ASSERT_NE(form, nullptr);
        std::map<std::string, IFields*> widgets;
        std::set<IFields*> seen;
        for (int f = 0; f < form->GetFieldsCount(); ++f)
            if (IFields* field = form->GetFields(f))
                collect(*field, widgets, seen, 0);
        IFields* box = nullptr;
        IFields* text = nullptr;
        // The two widgets are picked by full name, so the test does not depend on object numbers.
        // A name that is not found leaves null, which the assertions below stop at.
        for (const auto& [object, widget] : widgets)
        {
            if (Utf8(widget->GetFullName()) == "chk_set_textfield")
                box = widget;
            if (Utf8(widget->GetFullName()) == "txt_field")
                text = widget;
        }
        ASSERT_NE(box, nullptr);
        ASSERT_NE(text, nullptr);
        CFieldValue value;
        value.kind = CFieldValue::Text;
        value.text = L"Pagewright";
        text->SetFieldValue(value);
        // A check box is on in the state of its appearance that is not Off.
        auto& annotation = dynamic_cast<IAnnotationObject&>(*box);
        Orv::CArray<Orv::CString> states;
        // The names of the states under /AP /N are chosen by the file, so the on state must be
        // looked up: here it turns out to be "checked", the value expected from qpdf further down.
        annotation.GetAP()->GetNStates(states);
        Orv::CString on;
        // If several states differ from Off, the last one is taken; a box without any leaves the
        // name empty and stops the test.
        for (int s = 0; s < states.GetSize(); ++s)
            if (states[s] != Orv::CString("Off"))
                on = states[s];
        ASSERT_FALSE(on.IsEmpty());
        value.kind = CFieldValue::Name;
        value.name = on;
        // The value and /AS have to change together. The value is what qpdf reads back, while /AS
        // selects the appearance that a renderer draws; with the value alone the box could still
        // look unchecked.
        box->SetFieldValue(value);
        annotation.SetAS(on);
        ASSERT_TRUE(annotation.GetRect(boxRect));
        ReaderTesting::Save(*document, saved);
    }
    int status = -1;
    // With exceptions turned off, output that is not JSON gives a discarded value, which the
    // assertion below reports instead of ending the test with a parse error.
    const nlohmann::json shown = nlohmann::json::parse(
        RunTool({"qpdf", "--json", "--json-key=acroform", saved}, status), nullptr, false);
    ASSERT_FALSE(shown.is_discarded());
    std::map<std::string, nlohmann::json> values;
    for (const nlohmann::json& entry : shown["acroform"]["fields"])
        values[entry.value("fullname", "")] = entry.value("value", nlohmann::json());
    // Text carries qpdf's "u:" prefix and names their slash, as in valueText.
    EXPECT_EQ(values["txt_field"], "u:Pagewright");
    EXPECT_EQ(values["chk_set_textfield"], "/checked");

    // The box's rectangle (60.6 744.4 83.4 766.0 on a page of 792 points) is drawn differently now.
    const auto render = [&](const std::string& pdf, const std::string& stem)
    {
        // At 72 dpi one pixel is one point, and y runs down from the top of the page. The crop
        // covers x 61 to 83 of the box's 60.6 to 83.4, and y 27 to 48 where the box lies from 792
        // - 766.0 = 26.0 to 792 - 744.4 = 47.6. Little but the box can therefore change the
        // picture.
        RunTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-x", "61", "-y", "27", "-W", "22", "-H", "21",
                 pdf, (dir / stem).string()},
                status);
        // pdftoppm adds a page number to the stem, with a width that depends on the document, so
        // the file is found by its prefix. The stems "before" and "after" are not prefixes of each
        // other.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind(stem, 0) == 0 && entry.path().extension() == ".ppm")
                return OrvTesting::ReadFileBytes(entry.path().string());
        // An empty string tells that no picture was made, since even a blank one has a header.
        return std::string();
    };
    const std::string before = render(path, "before");
    const std::string after = render(saved, "after");
    ASSERT_FALSE(before.empty());
    // Equal sizes are required for the byte by byte loop, which indexes both strings with one
    // counter. This also catches a missing second picture.
    ASSERT_EQ(before.size(), after.size());
    size_t changed = 0;
    // Each comparison adds 0 or 1. The crop holds 22 x 21 pixels of three bytes, 1386 in all, of
    // which more than 20 must differ.
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    EXPECT_GT(changed, 20u) << "the on appearance is drawn";
}

namespace
{

// The unknown-key reports of a check, as "Key in identificator".
class CUnknownKeys : public IPdfCheckingCallback
{
public:
    int OnCheckMessage(int severity, int code, const Orv::CUnicodeString& text) const override
    {
        // Severity 2 with code 0 marks an unknown key; other reports of the check are let go.
        if (severity == 2 && code == 0)
            keys.insert(Utf8(text));
        return 1;
    }
    // Mutable because the callback's method is const. The set keeps a key once, however many
    // widgets of a file report it.
    mutable std::set<std::string> keys;
};

// The same cycle and depth guards as in collect, but the walk does not stop at a widget: it checks
// the field and the dictionaries hanging on it, then goes on to the kids. The results are gathered
// in the callback, so the return values of the checks are not used.
void checkTree(IFields& field, std::set<IFields*>& seen, int depth, const CUnknownKeys& callback)
{
    if (!seen.insert(&field).second || depth > 64)
        return;
    dynamic_cast<IPdfTypifiedItem&>(field).CheckIntegrity(callback);
    if (auto* widget = dynamic_cast<IWidgetAnnotation*>(&field))
    {
        // The appearance characteristics, the icon fit, the border style and the signature are
        // typed items with key tables of their own, so each gets its own check.
        if (IAppearanceCharacteristics* mk = widget->GetMK())
        {
            mk->CheckIntegrity(callback);
            if (IIconFit* fit = mk->GetIF())
                fit->CheckIntegrity(callback);
        }
        if (IBorderStyle* border = widget->GetBS())
            border->CheckIntegrity(callback);
        // /V is read as a signature just for signature fields; in other fields it holds text,
        // names or other values.
        if (widget->GetFieldType() == FieldTypeSignature)
            if (IDigitalSignature* signature = widget->GetV())
                signature->CheckIntegrity(callback);
    }
    for (int i = 0; i < field.GetKidsCount(); ++i)
        if (IFields* kid = field.GetKids(i))
            checkTree(*kid, seen, depth + 1, callback);
}

} // namespace

// The key tables hold the keys the PDF standard gives forms, fields, widgets, their appearance
// characteristics, icon fits, border styles and signatures: the key checks of the corpus's forms find
// nothing unknown but keys their files put into the wrong dictionary.
TEST(CorpusForms, KeyChecksOfRealFormsFindOnlyPrivateKeys)
{
    const std::string corpus = CorpusTesting::Folder();
    // No tool is named, as this test uses the corpus alone and compares with no other program.
    if (const std::string missing = CorpusTesting::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    // From each unknown key to the files that have it, so that one line per key can be printed
    // however often it occurs.
    std::map<std::string, std::set<std::string>> unknown;
    int forms = 0;
    for (const std::string& name : CorpusTesting::ComparableFiles(corpus))
    {
        try
        {
            const ReaderTesting::COpenedFile opened(std::string(corpus) + "/" + name);
            CPdfDocument* pdf = opened.Get();
            ICatalogObject* catalog = pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot() : nullptr;
            IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
            if (form == nullptr)
                continue;
            ++forms;
            // A fresh callback per file, so the keys it holds belong to the file being read.
            CUnknownKeys callback;
            form->CheckIntegrity(callback);
            std::set<IFields*> seen;
            for (int f = 0; f < form->GetFieldsCount(); ++f)
                if (IFields* field = form->GetFields(f))
                    checkTree(*field, seen, 0, callback);
            // Merged after the whole walk: if a check throws, the keys found so far in that file
            // are dropped with the callback.
            for (const std::string& key : callback.keys)
                unknown[key].insert(name);
        }
        catch (Orv::CException* e)
        {
            // A file that throws does not fail this test, but the exception object still has to be
            // released.
            e->Delete();
        }
    }
    std::string list;
    for (const auto& [key, files] : unknown)
        list += key + " (" + std::to_string(files.size()) + " files, " + *files.begin() + ")\n";
    std::cout << forms << " forms checked; unknown keys:\n" << list;
    EXPECT_GT(forms, 10);
    // Keys the standard gives other dictionaries: a markup annotation's /CreationDate and the form's /DR
    // (pdf.js reads a field's own /DR as well), put into widgets.
    static const std::set<std::string> misplaced = {"CreationDate in WidgetAnnotation",
                                                    "DR in WidgetAnnotation"};
    // Each key outside the list fails separately and names the first of its files, which is where
    // to start looking.
    for (const auto& [key, files] : unknown)
        EXPECT_EQ(misplaced.count(key), 1u) << key << " in " << *files.begin();
}

namespace
{

// The entry of a JSON object; null for anything else.
const nlohmann::json& member(const nlohmann::json& value, const std::string& key)
{
    // Static, because the function returns a reference and a local null would be gone by then. A
    // found entry is a reference into the given value, so that value has to outlive the result.
    static const nlohmann::json none;
    if (!value.is_object())
        return none;
    const auto found = value.find(key);
    return found != value.end() ? *found : none;
}

// qpdf's JSON of a value, a reference ("n g R") followed through the file's objects.
const nlohmann::json& resolved(const nlohmann::json& value, const nlohmann::json& objects)
{
    // "12 0 R" ends in " R" and leads to the entry "obj:12 0 R" and its "value". One step is
    // followed. A reference to a missing object gives null by way of member, and so does one to a
    // stream, whose entry has no "value".
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if (text.size() > 2 && text.compare(text.size() - 2, 2, " R") == 0)
        return member(member(objects, "obj:" + text), "value");
    return value;
}

std::string textOf(const nlohmann::json& dict, const std::string& key)
{
    const nlohmann::json& value = member(dict, key);
    return value.is_string() ? value.get<std::string>() : "";
}

// The numbers qpdf shows under the key (a single number as one) equal the library's.
bool sameNumbers(const nlohmann::json& dict, const std::string& key, const Orv::CArray<float>& ours)
{
    // A lone number is wrapped into an array of one, so 0.5 and [0.5] compare alike. A missing key
    // becomes an array holding null, which gives no numbers and therefore matches an empty list
    // from the library.
    const nlohmann::json& value = member(dict, key);
    std::vector<double> shown;
    for (const nlohmann::json& item : value.is_array() ? value : nlohmann::json::array({value}))
        if (item.is_number())
            shown.push_back(item.get<double>());
    if (int(shown.size()) != ours.GetSize())
        return false;
    // The library holds floats and the JSON doubles, so equality needs a margin: 0.0001 for
    // numbers up to 1, and in proportion above that, for example 0.02 for 200.
    for (size_t i = 0; i < shown.size(); ++i)
        if (std::abs(shown[i] - ours[int(i)]) > 1e-4 * std::max(1.0, std::abs(shown[i])))
            return false;
    return true;
}

// Unlike collect, this gives the widgets as annotations and in tree order, and it goes on below a
// widget; the guards against cycles and depth are the same.
void widgetsOf(IFields& field, std::vector<IWidgetAnnotation*>& widgets, std::set<IFields*>& seen, int depth)
{
    if (!seen.insert(&field).second || depth > 64)
        return;
    if (auto* widget = dynamic_cast<IWidgetAnnotation*>(&field))
        widgets.push_back(widget);
    for (int i = 0; i < field.GetKidsCount(); ++i)
        if (IFields* kid = field.GetKids(i))
            widgetsOf(*kid, widgets, seen, depth + 1);
}

} // namespace

// The appearance characteristics and icon fits of the corpus's widgets read as qpdf shows their
// dictionaries: rotation, colours, captions, caption position and the icon fit's entries.
TEST(CorpusForms, AppearanceCharacteristicsAndIconFitsReadAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<std::string> names;
    for (const std::string& name : CorpusTesting::ComparableFiles(corpus))
    {
        const std::string path = std::string(corpus) + "/" + name;
        // A cheap look at the raw bytes spares qpdf the files without /MK. A file whose /MK stands
        // solely inside compressed object streams is not picked by it.
        if (OrvTesting::ReadFileBytes(path).find("/MK") != std::string::npos)
            names.push_back(name);
    }
    std::vector<std::string> failures;
    int compared = 0, fits = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file : CorpusTesting::CQpdfJsonWalk(
             corpus, names, {"--json", "--json-key=qpdf", "--json-stream-data=none"}))
    {
        const nlohmann::json& shown = file.Json;
        // In this output "qpdf" is an array of two: a header and then the objects by key, to which
        // resolved and member are applied.
        const nlohmann::json& objects = shown["qpdf"][1];
        const ReaderTesting::COpenedFile opened(file.Path);
        CPdfDocument* pdf = opened.Get();
        ICatalogObject* catalog = pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot() : nullptr;
        IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
        if (form == nullptr)
            continue;
        std::vector<IWidgetAnnotation*> widgets;
        std::set<IFields*> seen;
        for (int f = 0; f < form->GetFieldsCount(); ++f)
            if (IFields* field = form->GetFields(f))
                widgetsOf(*field, widgets, seen, 0);
        for (IWidgetAnnotation* widget : widgets)
        {
            IAppearanceCharacteristics* mk = widget->GetMK();
            if (mk == nullptr)
                continue;
            const std::string object = refText(dynamic_cast<IPdfTypifiedObject&>(*widget).GetObjectW());
            // Both the way to the widget and its /MK may go through references, hence resolved
            // around the last step. If any step is missing, the result is null and is reported
            // below.
            const nlohmann::json& dict =
                resolved(member(member(member(objects, "obj:" + object), "value"), "/MK"), objects);
            if (!dict.is_object())
            {
                failures.push_back(file.Name + ": " + object + ": qpdf shows no /MK dictionary");
                continue;
            }
            ++compared;
            const std::string where = file.Name + ": " + object + ": ";
            const nlohmann::json& rotation = member(dict, "/R");
            // Full turns are taken off: 450 becomes 90. The remainder keeps its sign in C++, so
            // -90 stays -90. A rotation that is missing or not an integer counts as 0.
            if (mk->GetR() != (rotation.is_number_integer() ? rotation.get<long long>() % 360 : 0))
                failures.push_back(where + "R " + std::to_string(mk->GetR()) + ", qpdf " + rotation.dump());
            Orv::CArray<float> colour;
            mk->GetBC(colour);
            if (!sameNumbers(dict, "/BC", colour))
                failures.push_back(where + "BC");
            // The array is reused without clearing it, as the getters empty it first.
            mk->GetBG(colour);
            if (!sameNumbers(dict, "/BG", colour))
                failures.push_back(where + "BG");
            // A caption is compared if qpdf shows it as text, with "u:" in front; a missing one,
            // or a string that qpdf gives in another form, is left out.
            for (const auto& [key, caption] : {std::pair{"/CA", mk->GetCA()}, std::pair{"/RC", mk->GetRC()},
                                               std::pair{"/AC", mk->GetAC()}})
            {
                const std::string text = textOf(dict, key);
                if (text.rfind("u:", 0) == 0 && Utf8(caption) != text.substr(2))
                    failures.push_back(where + key + " '" + Utf8(caption) + "', qpdf '" + text + "'");
            }
            const nlohmann::json& position = member(dict, "/TP");
            // The integers 0 to 6 are positions; 7, -1, a real or a missing /TP are all expected
            // to read as -1.
            const int expected =
                position.is_number_integer() && position.get<int>() >= 0 && position.get<int>() <= 6
                    ? position.get<int>()
                    : -1;
            if (mk->GetTP() != expected)
                failures.push_back(where + "TP " + std::to_string(mk->GetTP()));
            IIconFit* fit = mk->GetIF();
            const nlohmann::json& fitDict = resolved(member(dict, "/IF"), objects);
            // Both sides must agree on whether there is an icon fit before its entries can be
            // compared.
            if ((fit != nullptr) != fitDict.is_object())
            {
                failures.push_back(where + "IF " + (fit != nullptr ? "read" : "not read"));
                continue;
            }
            if (fit == nullptr)
                continue;
            ++fits;
            // The numbers are the values of the library's enumerations, so the tables must follow
            // them. /A stands for 3 under /SW but 0 under /S, which is why there are two tables;
            // an unknown or missing name reads as -1.
            static const std::map<std::string, int> when = {{"/B", 0}, {"/S", 1}, {"/N", 2}, {"/A", 3}};
            static const std::map<std::string, int> scaling = {{"/A", 0}, {"/P", 1}};
            const std::string sw = textOf(fitDict, "/SW"), s = textOf(fitDict, "/S");
            if (fit->GetSW() != (when.count(sw) != 0 ? when.at(sw) : -1))
                failures.push_back(where + "SW " + std::to_string(fit->GetSW()) + ", qpdf " + sw);
            if (fit->GetS() != (scaling.count(s) != 0 ? scaling.at(s) : -1))
                failures.push_back(where + "S " + std::to_string(fit->GetS()) + ", qpdf " + s);
            Orv::CArray<float> at;
            fit->GetA(at);
            if (!sameNumbers(fitDict, "/A", at))
                failures.push_back(where + "IF A");
            // The type is asked first, because get<bool> throws on anything but a boolean. A
            // missing /FB counts as false.
            if (fit->GetFB() != (member(fitDict, "/FB").is_boolean() && member(fitDict, "/FB").get<bool>()))
                failures.push_back(where + "FB");
        }
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    std::cout << compared << " appearance characteristics, " << fits << " icon fits compared\n";
    EXPECT_GT(compared, 50);
}

// The usage-rights signatures of real files, given directly in /Perms or as objects, read as qpdf shows
// them.
TEST(CorpusForms, UsageRightsSignaturesReadAsQpdfShowsThem)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    std::vector<std::string> names;
    // The name can also stand in a file for something other than an entry of /Perms, for instance
    // as a transform method, so this is a first choice that the JSON confirms below.
    for (const std::string& name : CorpusTesting::ComparableFiles(corpus))
        if (OrvTesting::ReadFileBytes(corpus + "/" + name).find("/UR3") != std::string::npos)
            names.push_back(name);
    const std::vector<CorpusTesting::CToolOutput> outputs =
        CorpusTesting::Qpdf(corpus, names, {"--json", "--json-key=qpdf", "--json-stream-data=none"});
    std::vector<std::string> failures;
    std::set<std::string> compared;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The outputs are in the order of the names, so one index serves both. Output that cannot
        // be parsed leaves the file out.
        const nlohmann::json shown = outputs[i].Json();
        if (shown.is_discarded())
            continue;
        const nlohmann::json& objects = shown["qpdf"][1];
        const nlohmann::json& catalog =
            resolved(member(member(member(objects, "trailer"), "value"), "/Root"), objects);
        // /Perms and /UR3 may each be direct or a reference, so each step is resolved by itself.
        const nlohmann::json& ur3 =
            resolved(member(resolved(member(catalog, "/Perms"), objects), "/UR3"), objects);
        if (!ur3.is_object())
            continue;
        const ReaderTesting::COpenedFile opened(corpus + "/" + names[i]);
        CPdfDocument* pdf = opened.Get();
        ICatalogObject* root = pdf != nullptr ? pdf->GetTypifiedContainer().GetRoot() : nullptr;
        IPerms* perms = root != nullptr ? root->GetPerms() : nullptr;
        IDigitalSignature* signature = perms != nullptr ? perms->GetUR3() : nullptr;
        if (signature == nullptr)
        {
            failures.push_back(names[i] + ": no /UR3 signature");
            continue;
        }
        compared.insert(names[i]);
        // The library gives the name without its slash, qpdf with it.
        if ("/" + std::string(signature->GetFilter().c_str()) != textOf(ur3, "/Filter"))
            failures.push_back(names[i] + ": /Filter " + signature->GetFilter().c_str());
        const nlohmann::json& range = member(ur3, "/ByteRange");
        // Compared by length, not by content; a missing array counts 0 on both sides.
        if (signature->GetByteRangeCount() != (range.is_array() ? int(range.size()) : 0))
            failures.push_back(names[i] + ": /ByteRange of " +
                               std::to_string(signature->GetByteRangeCount()));
        const nlohmann::json& references = member(ur3, "/Reference");
        if (signature->GetReferenceCount() != (references.is_array() ? int(references.size()) : 0))
            failures.push_back(names[i] + ": /Reference of " +
                               std::to_string(signature->GetReferenceCount()));
    }
    EXPECT_TRUE(failures.empty()) << CorpusTesting::Lines(failures);
    // The loop skips files for several reasons, so this file is named: without it the test could
    // pass while the case of a direct dictionary went unread.
    EXPECT_EQ(compared.count("issue6127.pdf"), 1u) << "the file whose /UR3 is given directly";
}
