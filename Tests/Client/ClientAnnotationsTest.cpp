#include "ClientFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ClientTesting;

namespace
{

const std::string Annotations = Data + "/Annotations/annotations.pdf";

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
    ASSERT_EQ(rows.size(), 5u);
    const nlohmann::json note = {{"page", 1},
                                 {"subtype", "Text"},
                                 {"rect", {10, 10, 30, 30}},
                                 {"flags", 4},
                                 {"contents", "Café"},
                                 {"name", "note-1"},
                                 {"appearance_states", nlohmann::json::array()},
                                 {"target", nullptr}};
    EXPECT_EQ(rows[0], note);
    EXPECT_EQ(rows[1]["target"], nlohmann::json({{"page", 2}}));
    EXPECT_EQ(rows[2]["target"], nlohmann::json({{"named", "chapter"}}));
    EXPECT_EQ(rows[3]["target"], nlohmann::json({{"uri", "https://example.org/"}}));
    EXPECT_EQ(rows[4]["page"], 2);
    EXPECT_EQ(rows[4]["subtype"], "Widget");
    EXPECT_EQ(rows[4]["appearance_states"], nlohmann::json({"On", "Off"}));
    EXPECT_EQ(rows[4]["contents"], nullptr);
}

TEST(ClientAnnotations, TextListsThemByPage)
{
    int status = -1;
    const std::string text = client({"annotations", Annotations}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("Page 1:\n  /Text rect [10.0,10.0,30.0,30.0] flags 4 name \"note-1\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("-> uri \"https://example.org/\""), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2:\n  /Widget"), std::string::npos) << text;
    client({"annotations", Data + "/no-such-file.pdf"}, status);
    EXPECT_EQ(status, 2);
}

TEST(ClientAnnotations, FieldsListsTheFormsFieldsWithTheirWidgets)
{
    int status = -1;
    const nlohmann::json rows = nlohmann::json::parse(client({"fields", "--json", Annotations}, status));
    EXPECT_EQ(status, 0);
    const nlohmann::json expected = nlohmann::json::parse(R"([{"name": "box", "type": "Btn", "flags": 0,
        "value": "On", "default": null, "widgets": [{"page": 2, "rect": [10, 40, 30, 60], "state": "On"}]}])");
    EXPECT_EQ(rows, expected);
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
         "widgets": [{"page": 1, "rect": [10, 10, 110, 30], "state": null}]},
        {"name": "box", "type": "Btn", "flags": 0, "value": "On", "default": null,
         "widgets": [{"page": 1, "rect": [10, 40, 30, 60], "state": "On"}]}])");
    EXPECT_EQ(rows, expected);
    if (!SecurityTest::HasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    const nlohmann::json shown =
        nlohmann::json::parse(SecurityTest::RunTool({"qpdf", "--json", "--json-key=acroform", file}, status));
    ASSERT_TRUE(shown["acroform"]["hasacroform"].get<bool>());
    const nlohmann::json& fields = shown["acroform"]["fields"];
    ASSERT_EQ(fields.size(), rows.size());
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
