// Busy-file retries, the deferred deleter, path abbreviation and the resource file of the tools.

#include "FileTools.h"
#include "BusyFileAccess.h"
#include "DeferredFileDeleter.h"

#include "Orv/FileSystem.h"
#include "Orv/Module.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Exercises the file helpers on real temporary files: retries on a file held by another opener,
// deletion put off until a deleter object ends, shortening of paths, and reading a registered
// resource as a file. The recording callback keeps each wait it is told of, so that the retry test
// can compare the number and length of waits with the attempts made. The tests that create files
// remove them again in an order that empties folders first.
class CRecordingCallback : public File::IBusyFileCallback
{
public:
    void WaitInterval(int milliseconds) override { Waits.push_back(milliseconds); }
    void BeginWaiting() override { ++Begun; }
    void EndWaiting() override { ++Ended; }

    std::vector<int> Waits;
    int Begun = 0;
    int Ended = 0;
};

// A file held open exclusively is busy for every other opener: a sharing violation, as another
// program's lock would give.
TEST(BusyFileAccess, RetriesABusyFileThenGivesUp)
{
    const Orv::CUnicodeString path = Orv::TempFile::New(L"busy", L"bin");
    // The holder stays open through the failing attempts and is closed further down, where the
    // same access object must then succeed.
    Orv::CFile holder(path, Orv::CFile::modeRead | Orv::CFile::shareExclusive);
    CRecordingCallback callback;
    File::CBusyFileAccess access(50, &callback);
    Orv::CFile file;
    EXPECT_FALSE(access.TryOpen(file, path, Orv::CFile::modeRead | Orv::CFile::shareDenyNone, 0));
    // Three attempts have two waits between them, so the callback sees 50 twice, while beginning
    // and end are told once for the whole operation.
    EXPECT_EQ(access.GetAttemptCount(), 3);
    EXPECT_EQ(callback.Waits, (std::vector<int>{50, 50}));
    EXPECT_EQ(callback.Begun, 1);
    EXPECT_EQ(callback.Ended, 1);
    // Open reports by exception the failure that TryOpen reports by answering false.
    ORV_EXPECT_FILE_EXCEPTION(access.Open(file, path, Orv::CFile::modeRead | Orv::CFile::shareDenyNone, 0),
                              Orv::CFileException::sharingViolation);

    // Zero intervals still end.
    File::CBusyFileAccess zero(0, nullptr, 0, 100);
    EXPECT_FALSE(zero.TryOpen(file, path, Orv::CFile::modeRead | Orv::CFile::shareDenyNone, 0));
    // With an interval of zero, elapsed waiting time cannot end the loop, so the attempts
    // themselves must be bounded.
    EXPECT_LE(zero.GetAttemptCount(), 102);
    holder.Close();
    EXPECT_TRUE(access.TryOpen(file, path, Orv::CFile::modeRead | Orv::CFile::shareDenyNone, 0));
    // The count starts again with each operation: 1 here, after the 3 of the first failure.
    EXPECT_EQ(access.GetAttemptCount(), 1);
    file.Close();

    // A failure of another kind ends at once.
    ORV_EXPECT_FILE_EXCEPTION(access.RemoveFile(path + L".missing"), Orv::CFileException::fileNotFound);
    EXPECT_EQ(access.GetAttemptCount(), 1);
    const Orv::CUnicodeString copy = path + L".copy";
    // The file gets some content first, so that comparing it with its copy does not just compare
    // two empty files.
    Orv::CFile::WriteText(path, L"text");
    access.CopyFileW(path, copy);
    EXPECT_EQ(OrvTesting::ReadFileBytes(OrvTesting::Utf8(copy)),
              OrvTesting::ReadFileBytes(OrvTesting::Utf8(path)));
    EXPECT_GT(File::CBusyFileAccess::GetFileWriteTime(copy).GetTime(), 0);
    access.RemoveFile(copy);
    access.RemoveFile(path);
    ORV_EXPECT_CHECK(File::CBusyFileAccess::GetFileWriteTime(copy), Orv::ERR_LAST_ERROR);
}

TEST(DeferredFileDeleter, RemovesOnlyWhatWasRegistered)
{
    const Orv::CUnicodeString marker = Orv::TempFile::New(L"deleter", L"dir");
    // New leaves a file under the unique name; it has to go before a folder can take that name.
    Orv::FileSystem::Remove(marker);
    const Orv::CUnicodeString dir = marker, full = marker + L".full", outside = marker + L".outside";
    for (const auto& d : {dir, full, outside})
        Orv::FileSystem::MakeDir(d, false);
    const Orv::CUnicodeString file = dir + L"/a.tmp", kept = full + L"/kept", target = outside + L"/target";
    Orv::CFile::WriteText(file, L"a");
    Orv::CFile::WriteText(kept, L"b");
    Orv::CFile::WriteText(target, L"c");
    // A link in a registered folder to a file elsewhere: neither goes.
    ASSERT_EQ(symlink(OrvTesting::Utf8(target).c_str(), OrvTesting::Utf8(full + L"/link").c_str()), 0);
    {
        // The inner block matters: deletion happens when the deleter is destroyed, so the results
        // can be checked only after it.
        File::CDeferredFileDeleter deleter(File::CDeferredFileDeleter::DeleteOnDestruction);
        deleter.RegisterFile(file);
        // The folder can go because its one file is registered too; the folder registered next
        // still holds an unregistered file and a link, and stays.
        deleter.RegisterDir(dir);
        deleter.RegisterDir(full);
        // The lookup treats a backslash as a slash, so this is the file registered above.
        EXPECT_TRUE(deleter.IsFileRegistered(dir + L"\\a.tmp"));
        EXPECT_FALSE(deleter.IsFileRegistered(kept));
        EXPECT_TRUE(deleter.IsDirRegistered(full));
        // Relative and empty paths are refused at registration.
        ORV_EXPECT_INTERNAL_ERROR(deleter.RegisterFile(L"relative.tmp"));
        ORV_EXPECT_INTERNAL_ERROR(deleter.RegisterDir(L""));
    }
    EXPECT_FALSE(Orv::FileSystem::AccessDir(dir));
    EXPECT_TRUE(Orv::FileSystem::AccessFile(kept, Orv::FileSystem::AccessExists));
    EXPECT_TRUE(Orv::FileSystem::AccessFile(target, Orv::FileSystem::AccessExists));
    {
        File::CDeferredFileDeleter later(File::CDeferredFileDeleter::DeleteAfterReboot);
        later.RegisterFile(kept);
    }
    // In this mode destroying the deleter leaves the file in place, although it was registered.
    EXPECT_TRUE(Orv::FileSystem::AccessFile(kept, Orv::FileSystem::AccessExists));
    for (const auto& f : {kept, full + L"/link", target})
        Orv::FileSystem::Remove(f);
    Orv::FileSystem::DelDir(full);
    Orv::FileSystem::DelDir(outside);
}

TEST(FileTools, AbbreviateName)
{
    // The whole path has 24 characters. At 20, "/.../dir3/file.txt" fits with 18, while keeping
    // dir2 as well would take 23. At 14 the 13 characters of "/.../file.txt" fit, and at 10 only
    // the bare name of 8. Below that, Keep decides between the name, over the maximum, and an
    // empty result.
    const struct
    {
        const wchar_t* Path;
        int Maximum;
        bool Keep;
        const wchar_t* Result;
    } cases[] = {
        {L"/dir1/dir2/dir3/file.txt", 24, false, L"/dir1/dir2/dir3/file.txt"},
        {L"/dir1/dir2/dir3/file.txt", 20, false, L"/.../dir3/file.txt"},
        {L"/dir1/dir2/dir3/file.txt", 14, false, L"/.../file.txt"},
        {L"/dir1/dir2/dir3/file.txt", 10, false, L"file.txt"},
        {L"/dir1/dir2/dir3/file.txt", 5, true, L"file.txt"},
        {L"/dir1/dir2/dir3/file.txt", 5, false, L""},
    };
    for (auto c : cases)
        EXPECT_EQ(File::AbbreviateName(c.Path, c.Maximum, c.Keep), c.Result) << c.Maximum;
}

TEST(FileTools, DeviceWidthsAndCompressionAreInternalErrorsHere)
{
    // The int only supplies a non-null address for the device. The path has 14 characters, so the
    // width of 100 is not what makes the call fail.
    int device = 0;
    ORV_EXPECT_INTERNAL_ERROR(File::AbbreviateName(L"/dir1/file.txt", 100, &device, false));
    ORV_EXPECT_INTERNAL_ERROR(File::AbbreviateName(L"/dir1/file.txt", &device, true));
    ORV_EXPECT_INTERNAL_ERROR(File::SetFileCompression(nullptr, true));
    ORV_EXPECT_INTERNAL_ERROR(File::GetFileCompression(nullptr));
}

TEST(FileTools, ResourceFileByTypeAndName)
{
    // Static storage keeps the bytes valid for as long as the resource is registered.
    static const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Orv::RegisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES", bytes, 10);
    // The two strings come in the opposite order to the registration above.
    File::CResourceFile file(L"BYTES", L"TEN", nullptr);
    // From the end, the offset counts backwards: 10 - 3 = 7.
    EXPECT_EQ(file.Seek(3, Orv::CBaseFile::end), 7);
    unsigned char buffer[5];
    // A read that crosses the end answers the 3 bytes left; only the next one, starting at the
    // end, throws.
    EXPECT_EQ(file.Read(buffer, 5), 3);
    ORV_EXPECT_FILE_EXCEPTION(file.Read(buffer, 5), Orv::CFileException::endOfFile);
    // 11 back from the end would be position -1.
    ORV_EXPECT_FILE_EXCEPTION(file.Seek(11, Orv::CBaseFile::end), Orv::CFileException::badSeek);
    // Setting the length the resource already has is accepted.
    file.SetLength(10);
    // The registration belongs to the module, not to the file object, so it is undone here to keep
    // it from later tests.
    Orv::UnregisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES");
}

} // namespace
