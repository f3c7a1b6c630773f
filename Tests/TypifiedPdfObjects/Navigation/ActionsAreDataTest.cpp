// Launch actions, addresses and file specifications are read, checked and saved as data: nothing the
// library does opens the files they name or runs the program they name. The kernel's record of opens
// in the folder that holds those files (inotify) is the witness.

#include "NavigationTesting.h"

#include "ActionDictImpl.h"
#include "AdditionalActionsImpl.h"
#include "IPdfServices.h"
#include "NamesObjectImpl.h"
#include "PdfSavingParamsImpl.h"
#include "PdfServicesImpl.h"

#include "Orv/Files.h"
#include "OrvTesting/OrvTesting.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Pagewright;

// The order of the steps carries the proof: the files are written, the watch starts, the document
// is built, read, checked and saved, and only then are the recorded events read. A step that
// touched the two files in between would leave an event behind.
TEST(ActionsAreData, NamedFilesAreNeverOpenedNorRun)
{
    const TestFiles::CTemporaryFolder folder("actions");
    const std::filesystem::path& dir = folder.Folder();
    const std::string script = (dir / "run.sh").string();
    const std::string attached = (dir / "attached.txt").string();
    // Both files are written through temporary streams, which close at the end of their
    // statements. These opens therefore come before the watch and leave no event. If the script
    // were run, it would create "ran" in the same folder.
    std::ofstream(script) << "#!/bin/sh\ntouch " << (dir / "ran").string() << "\n";
    // The script must be executable, or a launch would fail by itself and the missing "ran" would
    // prove nothing.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::ofstream(attached) << "bytes of the file";
    // Non-blocking, because the expected outcome is an empty queue, on which a blocking read would
    // wait forever.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // A watch on a folder also reports on the files directly in it, so one watch covers the
    // script, the attached file and a newly created "ran".
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_ACCESS | IN_CREATE), 0);

    const std::string uri = "file://" + attached;
    // The two paths are placed in each kind of entry that can name a file: the open action, the
    // catalog's and the page's additional actions, and the embedded file's specification. Object 6
    // holds its own five bytes, "hello", which differ from those of attached.txt.
    TypedTesting::CDocumentImage image(
        "1 0 obj <</Type/Catalog/Pages 2 0 R/OpenAction 4 0 R/AA<</WC<</S/URI/URI(" + uri +
        ")>>/DP<</S/Launch/F(" + script +
        ")>>>>/Names<</EmbeddedFiles<</Names[(a) 5 0 R]>>>>>> endobj\n"
        "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
        "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]/AA<</O<</S/GoToR/F(" +
        attached +
        ")/D[0/Fit]/NewWindow true>>>>>> endobj\n"
        "4 0 obj <</S/Launch/F<</FS/URL/F(" +
        uri + ")/UF(" + script + ")/Unix(" + script + ")>>/Win<</F(" + script + ")/D(" + dir.string() +
        ")/O(open)/P(" + attached +
        ")>>/NewWindow true>> endobj\n"
        "5 0 obj <</Type/Filespec/F(" +
        attached + ")/UF(" + attached +
        ")/EF<</F 6 0 R>>>> endobj\n"
        "6 0 obj <</Type/EmbeddedFile/Length 5>> stream\nhello\nendstream endobj\n");
    image.Cache().SetRoot(image.Object(1));
    TypedTesting::CTestPlain catalog(image.Object(1)->GetObjectBody()->AsDict(), image.Cache());
    TypedTesting::CTestPlain page(image.Object(3)->GetObjectBody()->AsDict(), image.Cache());

    // Every reading there is of what the actions and file specifications say.
    auto* launch = dynamic_cast<ILaunch*>(CActions::GetTyped(catalog, PdfNames::OpenAction));
    ASSERT_NE(launch, nullptr);
    IFileSpecification* fs = launch->GetF();
    ASSERT_NE(fs, nullptr);
    // The entries of one specification differ on purpose: /F holds the address and /UF and /Unix
    // the script's path, so a getter that read the wrong key would show.
    EXPECT_EQ(std::string(fs->GetF().c_str()), uri);
    EXPECT_EQ(OrvTesting::Utf8(fs->GetUF()), script);
    EXPECT_EQ(OrvTesting::Utf8(fs->GetUnix()), script);
    // Object 4's specification has no /EF, so there is no stream; object 5 has one and yields it
    // below.
    EXPECT_EQ(fs->GetEF(EmbeddedFileF), nullptr);
    Orv::CArray<unsigned char> bytes;
    EXPECT_TRUE(launch->GetWin()->GetF(bytes));
    EXPECT_TRUE(launch->GetWin()->GetP(bytes));
    EXPECT_EQ(std::string(launch->GetWin()->GetO().c_str()), "open");
    auto* aa = catalog.GetTypifiedDict<CAdditionalActionsImpl>(PdfNames::AA);
    ASSERT_NE(aa, nullptr);
    auto* address = dynamic_cast<IURIActionDict*>(CActions::GetTyped(*aa, PdfNames::WC));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(std::string(address->GetURI().c_str()), uri);
    auto* remote = dynamic_cast<IGoToR*>(
        CActions::GetTyped(*page.GetTypifiedDict<CAdditionalActionsImpl>(PdfNames::AA), PdfNames::O));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(std::string(remote->GetFAsString().c_str()), attached);
    // The destination names its page by the number 0 and not by a reference, since the page lies
    // in another file.
    EXPECT_EQ(remote->GetD()->GetDestinationType(), DestinationOtherDocument);
    auto* names = catalog.GetTypifiedDict<CNamesObjectImpl>(PdfNames::Names);
    ASSERT_NE(names, nullptr);
    IFileSpecification* embedded = names->GetEmbeddedFiles()->GetFileSpecification(0);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(std::string(embedded->GetF().c_str()), attached);
    IEmbeddedFileStream* stream = embedded->GetEF(EmbeddedFileF);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetParams(), nullptr);

    // Checking the whole document and saving it.
    TypedTesting::CRecordingCallback callback(2);
    image.Cache().CheckStructureIntegrity(callback);
    // The cast gives the braced list one element type, without which the loop would not compile.
    for (IActionDict* action : {static_cast<IActionDict*>(launch), aa->GetWC(), aa->GetDP()})
        action->CheckIntegrity(callback);
    // Saving goes to memory, so the output itself creates no file.
    Orv::CMemoryFile output;
    Orv::CPtr<CPdfSavingParamsImpl> params(new CPdfSavingParamsImpl);
    Orv::CPtr<IPdfServices> services(new CPdfServicesImpl);
    services->WriteToFile(&image.Document(), params.Get(), output, nullptr);
    EXPECT_GT(output.GetLength(), 0);

    char events[4096];
    // With no event queued, read returns -1, which passes; one event or more gives a positive byte
    // count. The events are not decoded, as their mere presence fails the test.
    const ssize_t got = read(watch, events, sizeof events);
    close(watch);
    EXPECT_LE(got, 0) << "something opened, read or created a file in " << dir;
    EXPECT_FALSE(std::filesystem::exists(dir / "ran")) << "the launch action ran";
}
