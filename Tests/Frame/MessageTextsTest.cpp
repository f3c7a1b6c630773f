// Every message and error identifier defined in the sources of the library, its platform and the engine
// modules has an English text in the message resources: a report never shows a bare identifier.

#include "Orv/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The names of the identifiers defined in the source folders: `CError NAME("NAME")`, `CMessage
// NAME("NAME")` and the library's `PW_IDENTIFIER(CError, NAME)`.
std::set<std::string> DefinedIdentifiers(const fs::path& root)
{
    const std::regex definition(
        R"re(\bC(?:Error|Message)\s+\w+\("(\w+)"\)|PW_IDENTIFIER\(C(?:Error|Message),\s*(\w+)\))re");
    std::set<std::string> names;
    for (const char* folder : {"Src", "Host", "Platform", "Shared", "Tools", "Extensions", "RirevoVuzuvad"})
    {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);)
                if ((line.find("CError") != std::string::npos ||
                     line.find("CMessage") != std::string::npos) &&
                    std::regex_search(line, match, definition))
                    names.insert(match[1].matched ? match[1].str() : match[2].str());
        }
    }
    return names;
}

} // namespace

TEST(MessageTexts, EveryIdentifierTheLibraryCanRaiseHasAText)
{
    const std::set<std::string> names =
        DefinedIdentifiers(fs::path(PAGEWRIGHT_TEST_DATA).parent_path().parent_path());
    // The library's own 19 and those of the platform and the engine modules at the least.
    EXPECT_GE(names.size(), 28u);
    EXPECT_EQ(names.count("ERR_PAGEWRIGHT_INVALID_FILE"), 1u);
    EXPECT_EQ(names.count("MSG_FILE_EXCEPTION"), 1u);
    for (const std::string& name : names)
    {
        const Orv::CUnicodeString text = Orv::CMessage(name.c_str()).UnicodeStr();
        const Orv::CUnicodeString bare(std::wstring(name.begin(), name.end()).c_str());
        EXPECT_NE(text, bare) << name << " has no text";
        EXPECT_EQ(text.Find(L"_"), -1) << name << ": " << text.c_str();
    }
}
