#include "CorpusTesting.h"
#include "ReaderTesting.h"

#include "OrvTesting/CorpusManifest.h"
#include "OrvTesting/ToolRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

using namespace Pagewright;
using namespace ReaderTesting;

namespace
{

struct CVariant
{
    const char* name;
    std::vector<std::string> qpdfArguments;
    bool encrypted;
};

// What qpdf makes of a clean file: the same document in another file structure or under each revision of
// the standard security handler.
const std::vector<CVariant> Variants = {
    {"object and cross-reference streams", {"--object-streams=generate"}, false},
    {"linearized", {"--linearize"}, false},
    {"RC4 40-bit", {"--allow-weak-crypto", "--encrypt", "user", "owner", "40", "--"}, true},
    {"RC4 128-bit", {"--allow-weak-crypto", "--encrypt", "user", "owner", "128", "--use-aes=n", "--"}, true},
    {"AES-128", {"--encrypt", "user", "owner", "128", "--use-aes=y", "--"}, true},
    {"AES-256", {"--encrypt", "user", "owner", "256", "--"}, true},
};

int pagesOf(const std::string& path, const std::wstring& password, bool& opened)
{
    CRecordingCallback callback;
    if (!password.empty())
        callback.Passwords = {password};
    const COpenedFile file(path, &callback);
    opened = file.Get() != nullptr;
    return opened ? PageCount(*file.Get()) : -1;
}

} // namespace

// A sample of clean corpus files, rewritten by qpdf in other structures and encryptions, opens with the
// manifest's page count; encrypted variants open with the user and with the owner password.
TEST(CorpusVariants, QpdfVariantsOpenWithTheSamePages)
{
    const std::string corpus = CorpusTesting::Folder();
    if (const std::string missing = CorpusTesting::Missing({{"qpdf"}}); !missing.empty())
        GTEST_SKIP() << missing;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pagewright-variants-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int sample = 0;
    int checked = 0;
    for (const OrvTesting::CCorpusEntry& row : OrvTesting::ReadCorpusManifest(corpus))
    {
        if (row.qpdfCheck != 0 || !row.password.empty() || row.pages <= 0 || sample++ % 16 != 0)
            continue;
        const std::string source = std::string(corpus) + "/" + row.name;
        for (const CVariant& variant : Variants)
        {
            SCOPED_TRACE(row.name + ", " + variant.name);
            const std::string made = (folder / "variant.pdf").string();
            std::vector<std::string> arguments = {"qpdf"};
            arguments.insert(arguments.end(), variant.qpdfArguments.begin(), variant.qpdfArguments.end());
            arguments.insert(arguments.end(), {source, made});
            int status = 0;
            SecurityTest::RunTool(arguments, status);
            if (status != 0 && status != 3)
                continue; // qpdf could not make this variant
            bool opened = false;
            EXPECT_EQ(pagesOf(made, variant.encrypted ? L"user" : L"", opened), row.pages);
            EXPECT_TRUE(opened);
            if (variant.encrypted)
            {
                EXPECT_EQ(pagesOf(made, L"owner", opened), row.pages);
                EXPECT_TRUE(opened);
            }
            ++checked;
        }
    }
    std::filesystem::remove_all(folder);
    std::cout << "corpus variants: " << checked << " files made by qpdf checked\n";
    EXPECT_GT(checked, 0);
}
