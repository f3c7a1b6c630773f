/*
 * Runs the client's annotations and fields commands and checks their JSON and text, first on small
 * files with exact expected values, then over the corpus beside qpdf's JSON. For the corpus, small
 * helpers bring both sides to one form, and the differences of each file are gathered as lines of
 * text. These go to one judging function, which fails the test unless the file is listed as known
 * to differ. Without qpdf the corpus tests are skipped, while the fixed values are still checked.
 */
#include "ClientFixture.h"
#include "CorpusTesting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace ClientTesting;

namespace
{

const std::string Annotations = Data + "/Annotations/annotations.pdf";

// The arguments are taken by value, so the client's path can be put in front without changing the
// caller's list. The exit code comes back in status, which callers preset to -1.
std::string client(TArgs args, int& status)
{
    args.insert(args.begin(), PAGEWRIGHT_CLIENT);
    return SecurityTest::RunTool(args, status);
}

} // namespace

TEST(ClientAnnotations, JsonListsEveryAnnotationWithItsTarget)
{
    int status = -1;
    const nlohmann::json rows = nlohmann::json::parse(client({"annotations", "--json", Annotations}, status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(rows.size(), 6u);
    // The row is compared whole, so an extra or a missing key fails as well. What an annotation
    // lacks is still listed: no target is null, no states is an empty array. Numbers compare by
    // value, so 10 also matches 10.0.
    const nlohmann::json note = {{"page", 1},
                                 {"subtype", "Text"},
                                 {"rect", {10, 10, 30, 30}},
                                 {"flags", 4},
                                 {"contents", "Café"},
                                 {"name", "note-1"},
                                 {"appearance_states", nlohmann::json::array()},
                                 {"target", nullptr}};
    EXPECT_EQ(rows[0], note);
    // A braced list of key and value pairs builds an object, here {"page": 2}, whereas the plain
    // strings of the appearance states below build an array, whose order counts.
    EXPECT_EQ(rows[1]["target"], nlohmann::json({{"page", 2}}));
    EXPECT_EQ(rows[2]["target"], nlohmann::json({{"named", "chapter"}}));
    EXPECT_EQ(rows[3]["target"], nlohmann::json({{"uri", "https://example.org/"}}));
    EXPECT_EQ(rows[4]["page"], 2);
    EXPECT_EQ(rows[4]["subtype"], "Widget");
    EXPECT_EQ(rows[4]["appearance_states"], nlohmann::json({"On", "Off"}));
    EXPECT_EQ(rows[4]["contents"], nullptr);
    // The states of the normal appearance, not those of the down appearance.
    EXPECT_EQ(rows[5]["rect"], nlohmann::json({40, 40, 60, 60}));
    EXPECT_EQ(rows[5]["appearance_states"], nlohmann::json({"Yes", "Off"}));
}

TEST(ClientAnnotations, TextListsThemByPage)
{
    int status = -1;
    const std::string text = client({"annotations", Annotations}, status);
    EXPECT_EQ(status, 0);
    // The line break in the searched text ties the first annotation to its heading: it must stand
    // directly under Page 1.
    EXPECT_NE(text.find("Page 1:\n  /Text rect [10.0,10.0,30.0,30.0] flags 4 name \"note-1\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("-> uri \"https://example.org/\""), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2:\n  /Widget"), std::string::npos) << text;
    // A file that does not exist must end with exit status 2, not with an empty list and status 0.
    client({"annotations", Data + "/no-such-file.pdf"}, status);
    EXPECT_EQ(status, 2);
}

TEST(ClientAnnotations, FieldsListsTheFormsFieldsWithTheirWidgets)
{
    int status = -1;
    const nlohmann::json rows = nlohmann::json::parse(client({"fields", "--json", Annotations}, status));
    EXPECT_EQ(status, 0);
    // The second field's name is built from the root down; its widget shows its state /Off.
    const nlohmann::json expected = nlohmann::json::parse(R"([{"name": "box", "type": "Btn", "flags": 0,
        "value": "On", "default": null,
        "widgets": [{"page": 2, "rect": [10, 40, 30, 60], "state": "On", "object": [9, 0]}]},
        {"name": "person.agrees", "type": "Btn", "flags": 0, "value": "Off", "default": null,
        "widgets": [{"page": 2, "rect": [40, 40, 60, 60], "state": "Off", "object": [14, 0]}]}])");
    EXPECT_EQ(rows, expected);
    // Only this part depends on qpdf; the text listing below is checked with or without it.
    if (SecurityTest::HasTool("qpdf"))
    {
        const nlohmann::json shown = nlohmann::json::parse(
            SecurityTest::RunTool({"qpdf", "--json", "--json-key=acroform", Annotations}, status));
        const nlohmann::json& fields = shown["acroform"]["fields"];
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[1]["fullname"], rows[1]["name"]);
        // qpdf keeps the slash of a name, where our rows give the bare "Off".
        EXPECT_EQ(fields[1]["annotation"]["appearancestate"], "/Off");
    }
    const std::string text = client({"fields", Annotations}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("box (Btn, flags 0): value \"On\", default null\n  widget on page 2"),
              std::string::npos)
        << text;
}

// A form the catalog holds as a direct dictionary, listed as qpdf lists it.
TEST(ClientAnnotations, FieldsOfAFormTheCatalogHoldsDirectly)
{
    const std::string file = Data + "/Forms/direct-form.pdf";
    int status = -1;
    const nlohmann::json rows = nlohmann::json::parse(client({"fields", "--json", file}, status));
    EXPECT_EQ(status, 0);
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "name", "type": "Tx", "flags": 0, "value": "Ann", "default": "none",
         "widgets": [{"page": 1, "rect": [10, 10, 110, 30], "state": null, "object": [4, 0]}]},
        {"name": "box", "type": "Btn", "flags": 0, "value": "On", "default": null,
         "widgets": [{"page": 1, "rect": [10, 40, 30, 60], "state": "On", "object": [6, 0]}]}])");
    EXPECT_EQ(rows, expected);
    // The fixed values are checked before this point, so a failure among them still counts when
    // the rest is skipped.
    if (!SecurityTest::HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    const nlohmann::json shown =
        nlohmann::json::parse(SecurityTest::RunTool({"qpdf", "--json", "--json-key=acroform", file}, status));
    ASSERT_TRUE(shown["acroform"]["hasacroform"].get<bool>());
    const nlohmann::json& fields = shown["acroform"]["fields"];
    ASSERT_EQ(fields.size(), rows.size());
    // qpdf lists one entry per widget, so pairing by index holds only because each field of this
    // file has a single widget and both sides keep the same order.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(fields[i]["fullname"], rows[i]["name"]);
        EXPECT_EQ(fields[i]["fieldtype"], "/" + rows[i]["type"].get<std::string>());
        EXPECT_EQ(fields[i]["fieldflags"], rows[i]["flags"]);
        EXPECT_EQ(fields[i]["pageposfrom1"], rows[i]["widgets"][0]["page"]);
    }
    EXPECT_EQ(fields[0]["value"], "u:Ann");
    EXPECT_EQ(fields[1]["value"], "/On");
}

namespace
{

// A qpdf value as our rows give it: text without "u:", a name without its slash, a signature by its
// object.
nlohmann::json asOurs(const nlohmann::json& value)
{
    // Numbers, arrays and null pass through unchanged.
    if (!value.is_string())
        return value;
    const std::string text = value.get<std::string>();
    // The "u:" prefix is tested before the slash, so the text "u:/x" gives "/x" and keeps its
    // slash, while the name "/On" gives "On".
    if (text.rfind("u:", 0) == 0)
        return text.substr(2);
    if (text.rfind('/', 0) == 0)
        return text.substr(1);
    return text;
}

// A signature row such as {"signature": [12, 0]} becomes "12 0 R", the form in which qpdf writes a
// reference; every other value is returned as it is.
nlohmann::json qpdfValueOf(const nlohmann::json& row)
{
    const nlohmann::json& value = row["value"];
    if (value.is_object() && value.contains("signature") && value["signature"].is_array())
        return std::to_string(value["signature"][0].get<int>()) + " " +
               std::to_string(value["signature"][1].get<int>()) + " R";
    return value;
}

// Whether a corpus file is alike (1) or not (0): its differences fail the test unless the file is known to
// differ, when the first is shown with the cause; a file known to differ must differ.
int judged(const std::string& name, const std::vector<std::string>& differences,
           const std::map<std::string, std::string>& known)
{
    const auto cause = known.find(name);
    // A listed file that has become alike fails too, so an entry has to be removed once its cause
    // is gone.
    if (differences.empty())
    {
        EXPECT_TRUE(cause == known.end()) << name << " is listed as different but is alike";
        return 1;
    }
    // ADD_FAILURE does not leave the test, so the files after this one are still judged.
    if (cause == known.end())
        ADD_FAILURE() << name << ":\n" << CorpusTesting::Lines(differences);
    else
        std::cout << name << ": " << differences[0] << " (" << cause->second << ")\n";
    return 0;
}

// The files whose fields differ from qpdf's, and why.
const std::map<std::string, std::string> knownFieldDifferences = {
    {"prefilled_f1040.pdf", "widgets that hold a /V of their own below their field: qpdf reads the widget's "
                            "value, we the field's"},
};

} // namespace

// pagewright fields beside qpdf --json over the corpus: every widget qpdf lists is the widget of one of
// our rows on the same page, with the field's full name, type, flags and value, and we list no other on a
// page.
TEST(ClientFieldsCorpus, EveryWidgetAsQpdfListsIt)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int forms = 0, same = 0, offPages = 0;
    size_t widgets = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file : CorpusTesting::CQpdfJsonWalk(
             corpus, CorpusTesting::ComparableFiles(corpus), {"--json", "--json-key=acroform"}))
    {
        const nlohmann::json& shown = file.Json;
        if (!shown["acroform"].value("hasacroform", false))
            continue;
        ++forms;
        int status = -1;
        const nlohmann::json rows =
            nlohmann::json::parse(client({"fields", file.Path, "--json"}, status), nullptr, false);
        // Output that is not JSON parses to a discarded value, which is no array, so it ends up
        // here as well. Exit status 3 is accepted beside 0 as long as the rows are there.
        if (!rows.is_array() || (status != 0 && status != 3))
        {
            ADD_FAILURE() << file.Name << ": pagewright fields failed (exit " << status << ")";
            continue;
        }
        // Our widgets by object and page.
        std::map<std::string, const nlohmann::json*> ours;
        // The key joins object and page: object [9, 0] on page 2 gives "9 0 R|2", the same text
        // that is built from qpdf's entry below. The map points into rows, which therefore has to
        // outlive it.
        for (const nlohmann::json& row : rows)
            for (const nlohmann::json& widget : row["widgets"])
                if (widget["page"].is_null())
                    ++offPages; // qpdf lists the widgets of the pages
                else if (widget["object"].is_array())
                    ours[std::to_string(widget["object"][0].get<int>()) + " " +
                         std::to_string(widget["object"][1].get<int>()) + " R|" + widget["page"].dump()] =
                        &row;
        std::vector<std::string> differences;
        const nlohmann::json& fields = shown["acroform"].value("fields", nlohmann::json::array());
        // The loop below goes only through qpdf's entries, so this count is what shows a widget
        // that we list and qpdf does not.
        if (fields.size() != ours.size())
            differences.push_back(std::to_string(ours.size()) + " widgets, qpdf " +
                                  std::to_string(fields.size()));
        for (const nlohmann::json& entry : fields)
        {
            const std::string object = entry["annotation"].value("object", "");
            const auto found = ours.find(object + "|" + entry["pageposfrom1"].dump());
            if (found == ours.end())
            {
                differences.push_back("widget " + object + " on page " + entry["pageposfrom1"].dump() +
                                      " not listed");
                continue;
            }
            ++widgets;
            const nlohmann::json& row = *found->second;
            const std::string where = "widget " + object + ": ";
            if (row["name"] != entry["fullname"])
                differences.push_back(where + "name " + row["name"].dump() + ", qpdf " +
                                      entry["fullname"].dump());
            // A row without a type gives an empty string, which matches an entry of qpdf that has
            // no field type.
            const std::string type = row["type"].is_string() ? "/" + row["type"].get<std::string>() : "";
            if (type != entry.value("fieldtype", ""))
                differences.push_back(where + "type " + type + ", qpdf " + entry.value("fieldtype", ""));
            if (row["flags"] != entry["fieldflags"])
                differences.push_back(where + "flags " + row["flags"].dump() + ", qpdf " +
                                      entry["fieldflags"].dump());
            const nlohmann::json value = asOurs(entry["value"]);
            // Only text, names, references and null are compared; when qpdf gives a number, an
            // array or another kind of value, the value is passed over.
            if ((value.is_string() || value.is_null()) && qpdfValueOf(row) != value)
                differences.push_back(where + "value " + row["value"].dump() + ", qpdf " +
                                      entry["value"].dump());
        }
        same += judged(file.Name, differences, knownFieldDifferences);
    }
    std::cout << forms << " forms, " << same << " alike; " << widgets << " widgets compared, " << offPages
              << " widgets on no page (which qpdf does not list) left out\n";
    // Keeps the test from passing on a corpus in which hardly any form was found.
    EXPECT_GT(forms, 10);
}

namespace
{

// A value of qpdf's JSON with a reference ("n g R") followed once through the file's objects.
const nlohmann::json& followed(const nlohmann::json& value, const nlohmann::json& objects)
{
    // The function returns a reference, so the null for a failed lookup has to be static.
    // Otherwise the result points into one of the two arguments and is valid only as long as they
    // are.
    static const nlohmann::json none;
    // The length is tested first because size() - 2 would wrap round for a string of fewer than
    // two characters.
    if (!value.is_string() || value.get<std::string>().size() < 3 ||
        value.get<std::string>().compare(value.get<std::string>().size() - 2, 2, " R") != 0)
        return value;
    // "12 0 R" is looked up as "obj:12 0 R". An object that is not in the file, or that has no
    // "value" member, gives null.
    const auto found = objects.find("obj:" + value.get<std::string>());
    return found != objects.end() && found->contains("value") ? (*found)["value"] : none;
}

// Gives null both when the key is missing and when dict is no dictionary, so calls can be nested
// without checks between them, as is done for the /N entry of /AP.
const nlohmann::json& entryOf(const nlohmann::json& dict, const char* key, const nlohmann::json& objects)
{
    static const nlohmann::json none;
    return dict.is_object() && dict.contains(key) ? followed(dict[key], objects) : none;
}

// The text of a qpdf string ("u:text", "b:hex") or name ("/Name"); empty for anything else.
std::string qpdfText(const nlohmann::json& value)
{
    if (!value.is_string())
        return "";
    const std::string text = value.get<std::string>();
    // Every two hex digits after the prefix make one byte: "b:436166" gives "Caf". A single digit
    // left at the end is ignored.
    if (text.rfind("b:", 0) == 0)
    {
        std::string bytes;
        for (size_t i = 2; i + 1 < text.size(); i += 2)
            bytes += char(std::stoi(text.substr(i, 2), nullptr, 16));
        return bytes;
    }
    return text.rfind("u:", 0) == 0 ? text.substr(2) : text.rfind('/', 0) == 0 ? text.substr(1) : text;
}

// Null becomes an empty string, as it does for qpdf's side, so a missing entry and an empty one
// count as alike.
std::string ourText(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : "";
}

// The differences of one annotation row from the dictionary qpdf shows.
std::vector<std::string> annotationDifferences(const nlohmann::json& row, const nlohmann::json& dict,
                                               const nlohmann::json& objects)
{
    std::vector<std::string> out;
    const auto differ = [&out](const std::string& what, const std::string& ours, const std::string& theirs)
    {
        if (ours != theirs)
            out.push_back(what + " '" + ours + "', qpdf '" + theirs + "'");
    };
    differ("subtype", ourText(row["subtype"]), qpdfText(entryOf(dict, "/Subtype", objects)));
    differ("contents", ourText(row["contents"]), qpdfText(entryOf(dict, "/Contents", objects)));
    differ("name", ourText(row["name"]), qpdfText(entryOf(dict, "/NM", objects)));
    // The flags are compared as an unsigned 32-bit number: -1 in the file becomes 4294967295. A
    // missing or non-integer entry counts as 0.
    const nlohmann::json& flags = entryOf(dict, "/F", objects);
    differ("flags", row["flags"].dump(),
           std::to_string(flags.is_number_integer() ? flags.get<long long>() & 0xFFFFFFFF : 0));
    const nlohmann::json& rect = entryOf(dict, "/Rect", objects);
    std::vector<double> box;
    // A number of the rectangle may itself be a reference, so each is followed. What is not a
    // number is dropped, which leaves fewer than four and so no rectangle.
    for (const nlohmann::json& number : rect.is_array() ? rect : nlohmann::json::array())
        if (followed(number, objects).is_number())
            box.push_back(followed(number, objects).get<double>());
    // With a rectangle on both sides the numbers are compared; with one on a single side that
    // alone is the difference; with none on either side there is nothing to report.
    if (box.size() == 4 && row["rect"].is_array())
    {
        // The file may name any two opposite corners, while the row is expected with the lower
        // values first: [30 30 10 10] has to be listed as 10, 10, 30, 30.
        const double expected[4] = {std::min(box[0], box[2]), std::min(box[1], box[3]),
                                    std::max(box[0], box[2]), std::max(box[1], box[3])};
        // The tolerance grows with the coordinate but does not fall below 0.001: at 600 it is 0.6,
        // at 0.5 it is 0.001.
        for (size_t i = 0; i < 4; ++i)
            if (std::abs(row["rect"][i].get<double>() - expected[i]) >
                1e-3 * std::max(1.0, std::abs(expected[i])))
                out.push_back("rect " + row["rect"].dump() + ", qpdf " + rect.dump());
    }
    else if ((box.size() == 4) != row["rect"].is_array())
        out.push_back("rect " + row["rect"].dump() + ", qpdf " + rect.dump());
    // Sets leave the order of the states out of the comparison.
    std::set<std::string> states, theirs;
    for (const nlohmann::json& state : row["appearance_states"])
        states.insert(state.get<std::string>());
    const nlohmann::json& normal = entryOf(entryOf(dict, "/AP", objects), "/N", objects);
    // /N is either one appearance stream or a dictionary with one entry per state. /Length or
    // /BBox marks a stream's dictionary, whose keys are not states, so then the row must list
    // none. The slash is cut from each key: "/Off" becomes "Off".
    if (normal.is_object() && !normal.contains("/Length") && !normal.contains("/BBox"))
        for (const auto& [key, value] : normal.items())
            theirs.insert(key.substr(1));
    if (states != theirs)
        out.push_back("appearance states " + row["appearance_states"].dump());
    const nlohmann::json& action = entryOf(dict, "/A", objects);
    // Only URI actions are compared, and only where the annotation has no /Dest; other targets are
    // not checked against qpdf here.
    if (qpdfText(entryOf(action, "/S", objects)) == "URI" && !dict.contains("/Dest"))
        differ("uri", row["target"].is_object() ? ourText(row["target"].value("uri", nlohmann::json())) : "",
               qpdfText(entryOf(action, "/URI", objects)));
    return out;
}

// The files whose annotations differ from qpdf's, and why.
const std::map<std::string, std::string> knownAnnotationDifferences = {};

} // namespace

// pagewright annotations beside qpdf --json over the corpus: per page, a row for each annotation
// dictionary of /Annots, in its order, with the subtype, rectangle, flags, contents, name, states of the
// normal appearance and URI that qpdf shows in its dictionary.
TEST(ClientAnnotationsCorpus, RowsAsQpdfShowsTheDictionaries)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    int files = 0, same = 0, compared = 0;
    for (const CorpusTesting::CQpdfJsonWalk::CFile& file :
         CorpusTesting::CQpdfJsonWalk(corpus, CorpusTesting::ComparableFiles(corpus),
                                      {"--json", "--json-key=pages", "--json-key=qpdf"}))
    {
        const nlohmann::json& shown = file.Json;
        // The objects are the second element of qpdf's "qpdf" array, so a shorter array has
        // nothing to compare with.
        if (!shown["qpdf"].is_array() || shown["qpdf"].size() < 2)
            continue;
        const nlohmann::json& objects = shown["qpdf"][1];
        // The annotation dictionaries of each page, as qpdf shows them.
        std::vector<std::pair<int, const nlohmann::json*>> theirs;
        int page = 0;
        for (const nlohmann::json& entry : shown.value("pages", nlohmann::json::array()))
        {
            // Counted for pages without annotations too, so that the number agrees with the
            // one-based page of our rows.
            ++page;
            const nlohmann::json& annots =
                entryOf(followed(entry.value("object", nlohmann::json()), objects), "/Annots", objects);
            for (const nlohmann::json& annotation : annots.is_array() ? annots : nlohmann::json::array())
                if (followed(annotation, objects).is_object())
                    theirs.emplace_back(page, &followed(annotation, objects));
        }
        if (theirs.empty())
            continue;
        ++files;
        int status = -1;
        const nlohmann::json rows =
            nlohmann::json::parse(client({"annotations", file.Path, "--json"}, status), nullptr, false);
        if (!rows.is_array() || (status != 0 && status != 3))
        {
            ADD_FAILURE() << file.Name << ": pagewright annotations failed (exit " << status << ")";
            continue;
        }
        std::vector<std::string> differences;
        if (rows.size() != theirs.size())
            differences.push_back(std::to_string(rows.size()) + " rows, qpdf " +
                                  std::to_string(theirs.size()));
        // Rows are paired by position, so they are compared only when the counts agree. The loop
        // ends after the first row that differs, which keeps one shifted row from reporting all
        // those after it.
        for (size_t k = 0; differences.empty() && k < rows.size(); ++k)
        {
            ++compared;
            std::vector<std::string> found = annotationDifferences(rows[k], *theirs[k].second, objects);
            if (rows[k]["page"] != theirs[k].first)
                found.push_back("page " + rows[k]["page"].dump() + ", qpdf " +
                                std::to_string(theirs[k].first));
            for (const std::string& difference : found)
                differences.push_back("row " + std::to_string(k) + ": " + difference);
        }
        // The list of known differences is empty for annotations, so any difference fails the
        // test.
        same += judged(file.Name, differences, knownAnnotationDifferences);
    }
    std::cout << files << " files with annotations, " << same << " alike; " << compared << " rows compared\n";
    // Guards against a run that compared next to nothing and would otherwise pass.
    EXPECT_GT(files, 50);
}
