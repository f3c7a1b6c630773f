// The forms of the corpus's real files read as qpdf --json shows them: for every widget of a field, the
// field's full name, type, flags, value and the widget's page.

#include "CatalogObjectImpl.h"
#include "IAcroForm.h"
#include "ICatalogObject.h"
#include "IDigitalSignature.h"
#include "IPdfServices.h"
#include "PdfDocument.h"

#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/OrvTesting.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

using namespace Pagewright;
using OrvTesting::Utf8;
using SecurityTest::HasTool;
using SecurityTest::RunTool;

namespace
{

// Gives text such as "5 0 R", the key by which widgets, page annotations and qpdf's entries are
// matched. Null, or an object that is no CPdfObject, gives "".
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
    // Kinds other than Text and Name also end up as null, so the caller compares only these two
    // with qpdf.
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
    // Each field is visited once, which ends the walk of a tree whose /Kids lead back up, and the
    // depth bounds the recursion. A widget listed by two fields is therefore judged as a stray
    // against the first one that reaches it.
    if (!seen.insert(&field).second || depth > 64)
        return;
    if (field.IsWidget())
    {
        widgets[refText(dynamic_cast<IPdfTypifiedObject&>(field).GetObjectW())] = &field;
        // For an entry of the form's own /Fields, from is null, so a top-level widget that names a
        // parent is a stray too.
        if (strays != nullptr && field.GetParent() != from)
            strays->insert(&field);
        // A widget ends the branch: its kids are not read.
        return;
    }
    // The field hands itself on as from, the parent each kid is expected to name.
    for (int i = 0; i < field.GetKidsCount(); ++i)
        if (IFields* kid = field.GetKids(i))
            collect(*kid, widgets, seen, depth + 1, strays, &field);
}

} // namespace

// Differences are collected as text instead of asserted on the spot, so one run lists them for the
// whole corpus. The comparison goes from qpdf's entries to the library's widgets; a widget that
// only the library finds is not reported.
TEST(CorpusForms, FullNamesTypesFlagsValuesAndPagesReadAsQpdfShowsThem)
{
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        GTEST_SKIP() << "PAGEWRIGHT_CORPUS is not set";
    if (!HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    const std::vector<std::string> names = CorpusTesting::ComparableFiles(corpus);
    // The outputs run parallel to the names: outputs[i] belongs to names[i], and the loop below
    // relies on that.
    const std::vector<CorpusTesting::CToolOutput> outputs =
        CorpusTesting::Qpdf(corpus, names, {"--json", "--json-key=acroform"});
    std::vector<std::string> failures;
    int forms = 0, fields = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        const nlohmann::json shown = outputs[i].Json();
        // Output that did not parse is sorted out first, before any key is looked up in it. Files
        // in which qpdf sees no form are passed over as well.
        if (shown.is_discarded() || !shown["acroform"].value("hasacroform", false))
            continue;
        // Declared outside the try block, so the differences found before an exception are still
        // reported.
        std::vector<std::string> out;
        try
        {
            const ReaderTesting::COpenedFile opened(std::string(corpus) + "/" + names[i]);
            CPdfDocument* pdf = opened.Get();
            // A file that gives no document is passed over and not counted as a difference; a
            // document without a form, below, is one.
            if (pdf == nullptr)
                continue;
            auto* catalog = dynamic_cast<CCatalogObjectImpl*>(pdf->GetTypifiedContainer().GetRoot());
            IAcroForm* form = catalog != nullptr ? catalog->GetAcroForm() : nullptr;
            if (form == nullptr)
            {
                // qpdf sees one, also where the catalog holds it directly.
                failures.push_back(names[i] + ": no form");
                continue;
            }
            ++forms;
            std::map<std::string, IFields*> widgets;
            // One set serves all top-level fields of the file, so a field reachable from two of
            // them is collected once.
            std::set<IFields*> seen;
            std::set<IFields*> strays;
            for (int f = 0; f < form->GetFieldsCount(); ++f)
                if (IFields* field = form->GetFields(f))
                    collect(*field, widgets, seen, 0, &strays);
            // The page of every widget, from the pages' annotations.
            std::map<std::string, int> pages;
            // emplace keeps the first page found: an annotation listed by pages 2 and 5 stays on
            // page 2. The index starts at 0 and qpdf's page position at 1, hence p + 1.
            for (int p = 0; p < pdf->GetPagesCount(); ++p)
                if (IPageObject* page = pdf->GetPage(p))
                    for (int a = 0; a < page->GetAnnotsCount(); ++a)
                        if (IAnnotationObject* annotation = page->GetAnnotsItem(a))
                            pages.emplace(refText(annotation->GetObjectW()), p + 1);
            for (const nlohmann::json& entry : shown["acroform"].value("fields", nlohmann::json::array()))
            {
                const std::string object = entry["annotation"].value("object", "");
                const auto found = widgets.find(object);
                if (found == widgets.end())
                {
                    out.push_back("widget " + object + " of '" + entry.value("fullname", "") + "' not found");
                    continue;
                }
                // Strays are counted here as well, although their entries are not compared.
                ++fields;
                IFields& widget = *found->second;
                // qpdf takes such a widget's field from /Kids, the library from the widget's own entries.
                if (strays.count(&widget) != 0)
                    continue;
                const std::string where = "widget " + object;
                if (Utf8(widget.GetFullName()) != entry.value("fullname", ""))
                    out.push_back(where + ": name '" + Utf8(widget.GetFullName()) + "', qpdf '" +
                                  entry.value("fullname", "") + "'");
                static const char* const types[] = {"/Btn", "/Tx", "/Ch", "/Sig"};
                // The type's number is the index into the names above, 0 for /Btn up to 3 for
                // /Sig. A value outside that range gives "", which equals an entry of qpdf without
                // a field type.
                const TPdfDict_Fields_FieldType type = widget.GetInheritedFT();
                const std::string ours = type >= 0 && type <= 3 ? types[type] : "";
                if (ours != entry.value("fieldtype", ""))
                    out.push_back(where + ": type " + ours + ", qpdf " + entry.value("fieldtype", ""));
                if (widget.GetInheritedFf() != entry.value("fieldflags", 0))
                    out.push_back(where + ": flags " + std::to_string(widget.GetInheritedFf()));
                // Only text and name values are compared. For other kinds valueText gives null,
                // which would differ from whatever array or number qpdf shows.
                CFieldValue value;
                widget.GetFieldValue(value);
                const nlohmann::json expected = entry.value("value", nlohmann::json());
                if ((value.kind == CFieldValue::Text || value.kind == CFieldValue::Name) &&
                    valueText(value) != expected)
                    out.push_back(where + ": value " + valueText(value).dump() + ", qpdf " + expected.dump());
                // 0 means that no page lists the widget, and it is also the default for an entry
                // without a page position, so the two agree.
                const int page = pages.count(object) != 0 ? pages[object] : 0;
                if (page != entry.value("pageposfrom1", 0))
                    out.push_back(where + ": page " + std::to_string(page));
            }
        }
        catch (Orv::CException* e)
        {
            // The exception is thrown as a pointer, so its text is copied out before Delete()
            // releases it. The loop then goes on with the next file.
            out.push_back("exception: " + Utf8(e->GetMessageText()));
            e->Delete();
        }
        for (const std::string& line : out)
            failures.push_back(names[i] + ": " + line);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " differences:\n" << CorpusTesting::Lines(failures);
    std::cout << forms << " forms, " << fields << " fields compared\n";
    // Keeps the test from passing when hardly anything was compared: at least 11 forms must have
    // been read.
    EXPECT_GT(forms, 10);
}

// Fills a text field and checks a check box of a corpus form: qpdf reads the values back and poppler
// draws the box's on appearance.
TEST(CorpusForms, AFilledTextFieldAndACheckedBoxAreSavedAndDrawn)
{
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        GTEST_SKIP() << "PAGEWRIGHT_CORPUS is not set";
    if (!HasTool("qpdf") || !HasTool("pdftoppm", "-v"))
        GTEST_SKIP() << "qpdf or poppler-utils are not installed";
    const std::string path = std::string(corpus) + "/issue14705.pdf";
    // The process id in the name keeps test runs at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-form-fill-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string saved = (dir / "filled.pdf").string();
    CFloatRect boxRect;
    {
        // The opened document lives only in this block, so it is gone before qpdf and poppler read
        // the saved copy.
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
        // Both fields are looked up by full name; if several widgets shared one, the last in the
        // map's order would be taken.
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
        annotation.GetAP()->GetNStates(states);
        Orv::CString on;
        // If there are several states besides Off, the last one wins.
        for (int s = 0; s < states.GetSize(); ++s)
            if (states[s] != Orv::CString("Off"))
                on = states[s];
        // Without an on state there would be no name to put into /V and /AS below.
        ASSERT_FALSE(on.IsEmpty());
        value.kind = CFieldValue::Name;
        value.name = on;
        box->SetFieldValue(value);
        // /V holds the field's value, but /AS selects the appearance that is drawn. Both get the
        // same name; with /V alone qpdf would read the new value while the drawing could stay as
        // it was.
        annotation.SetAS(on);
        ASSERT_TRUE(annotation.GetRect(boxRect));
        ReaderTesting::Save(*document, saved);
    }
    int status = -1;
    // The last argument turns parse exceptions off: bad output gives a discarded value, which the
    // assertion below catches.
    const nlohmann::json shown = nlohmann::json::parse(
        RunTool({"qpdf", "--json", "--json-key=acroform", saved}, status), nullptr, false);
    ASSERT_FALSE(shown.is_discarded());
    // Keyed by full name, so a later entry of the same name replaces an earlier one.
    std::map<std::string, nlohmann::json> values;
    for (const nlohmann::json& entry : shown["acroform"]["fields"])
        values[entry.value("fullname", "")] = entry.value("value", nlohmann::json());
    // qpdf marks a text value with "u:" and a name with "/", so the two expectations also check
    // the kind that was written.
    EXPECT_EQ(values["txt_field"], "u:Pagewright");
    EXPECT_EQ(values["chk_set_textfield"], "/checked");

    // The box's rectangle (60.6 744.4 83.4 766.0 on a page of 792 points) is drawn differently now.
    const auto render = [&](const std::string& pdf, const std::string& stem)
    {
        // At 72 dpi one pixel is one point, and -y counts from the top of the page. The box's top
        // edge lies at 792 - 766.0 = 26, so the crop starts just inside at 27 and its 21 rows end
        // at 48, close to the lower edge at 792 - 744.4 = 47.6.
        RunTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-x", "61", "-y", "27", "-W", "22", "-H", "21",
                 pdf, (dir / stem).string()},
                status);
        // pdftoppm appends the page number to the stem, with as many digits as the page count asks
        // for, so the picture is found by its prefix and extension. If none was made the result is
        // empty, which the assertions after the calls catch.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind(stem, 0) == 0 && entry.path().extension() == ".ppm")
                return OrvTesting::ReadFileBytes(entry.path().string());
        return std::string();
    };
    const std::string before = render(path, "before");
    const std::string after = render(saved, "after");
    ASSERT_FALSE(before.empty());
    // The loop below indexes both pictures with one counter, so their sizes must be equal.
    ASSERT_EQ(before.size(), after.size());
    size_t changed = 0;
    // Bytes are counted, not pixels. A pixel of a colour picture has three, so the 21 or more
    // changed bytes asked for below mean at least 7 changed pixels.
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    EXPECT_GT(changed, 20u) << "the on appearance is drawn";
    // An ASSERT that fails above returns before this line, and the directory then stays with its
    // files.
    std::filesystem::remove_all(dir);
}

namespace
{

// The unknown-key reports of a check, as "Key in identificator".
class CUnknownKeys : public IPdfCheckingCallback
{
public:
    int OnCheckMessage(int severity, int code, const Orv::CUnicodeString& text) const override
    {
        // Only this pair of severity and code is kept. The set holds a key once however many
        // fields report it.
        if (severity == 2 && code == 0)
            keys.insert(Utf8(text));
        return 1;
    }
    // Mutable because the callback's method is const and still has to record.
    mutable std::set<std::string> keys;
};

// Checks a field, then the dictionaries that hang off it if it is a widget, then its kids. The
// caller passes one seen set for the whole form, so shared or looping kids are checked once.
void checkTree(IFields& field, std::set<IFields*>& seen, int depth, const CUnknownKeys& callback)
{
    if (!seen.insert(&field).second || depth > 64)
        return;
    dynamic_cast<IPdfTypifiedItem&>(field).CheckIntegrity(callback);
    if (auto* widget = dynamic_cast<IWidgetAnnotation*>(&field))
    {
        if (IAppearanceCharacteristics* mk = widget->GetMK())
        {
            mk->CheckIntegrity(callback);
            if (IIconFit* fit = mk->GetIF())
                fit->CheckIntegrity(callback);
        }
        if (IBorderStyle* border = widget->GetBS())
            border->CheckIntegrity(callback);
        // /V is read as a signature only in a signature field; in other fields it holds text,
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
    const char* corpus = std::getenv("PAGEWRIGHT_CORPUS");
    if (corpus == nullptr)
        GTEST_SKIP() << "PAGEWRIGHT_CORPUS is not set";
    // Maps each unknown key to the files that have it, which gives the report a count and an
    // example file.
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
            CUnknownKeys callback;
            form->CheckIntegrity(callback);
            // The set is made anew for each file, because it holds addresses and a later document
            // may get the same ones.
            std::set<IFields*> seen;
            for (int f = 0; f < form->GetFieldsCount(); ++f)
                if (IFields* field = form->GetFields(f))
                    checkTree(*field, seen, 0, callback);
            // Merged only after the whole form was checked, so a file that throws midway adds no
            // keys.
            for (const std::string& key : callback.keys)
                unknown[key].insert(name);
        }
        catch (Orv::CException* e)
        {
            e->Delete();
        }
    }
    std::string list;
    // A key gets its entry together with its first file, so files.begin() exists for each of them.
    for (const auto& [key, files] : unknown)
        list += key + " (" + std::to_string(files.size()) + " files, " + *files.begin() + ")\n";
    std::cout << forms << " forms checked; unknown keys:\n" << list;
    EXPECT_GT(forms, 10);
    // Keys the standard gives other dictionaries: a markup annotation's /CreationDate and the form's /DR
    // (pdf.js reads a field's own /DR as well), put into widgets.
    static const std::set<std::string> misplaced = {"CreationDate in WidgetAnnotation",
                                                    "DR in WidgetAnnotation"};
    // Each key is expected separately, so one run names all keys that are neither in the tables
    // nor listed as misplaced.
    for (const auto& [key, files] : unknown)
        EXPECT_EQ(misplaced.count(key), 1u) << key << " in " << *files.begin();
}
