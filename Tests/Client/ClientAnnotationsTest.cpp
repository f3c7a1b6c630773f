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
