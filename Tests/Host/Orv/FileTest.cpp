/*
 * Checks the file classes, the temporary files and the path helpers, mostly against real files. A
 * test that needs files on disk makes a CScratchFolder and opens its files inside it, and the
 * folder vanishes with the test. Rules common to the memory file and the disk file run over both
 * through fileMakers. Where the bytes or the length on disk matter, they are read with the
 * standard library or the system, not with the classes being tested. The TempFile tests that
 * redirect TMPDIR change the environment of the whole process and must put it back.
 */
#include "Orv/CodePage.h"
#include "Orv/FileSystem.h"
#include "Orv/Files.h"
#include "Orv/Memory.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Gives the path as UTF-8 bytes (code page 65001) for system calls and standard streams. The
// length is passed along, so the result does not depend on a terminating zero.
std::string native(const Orv::CUnicodeString& path)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(path, 65001);
    return std::string(bytes.c_str(), static_cast<size_t>(bytes.GetLength()));
}

// Goes around the Orv classes, so what it returns is what really reached the disk. A file that
// cannot be opened reads as empty.
Bytes readWhole(const Orv::CUnicodeString& path)
{
    std::ifstream in(native(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A private folder for one test, removed with its files at the end.
class CScratchFolder
{
public:
    CScratchFolder()
    {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/orvFileTestXXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~CScratchFolder() { std::filesystem::remove_all(m_path); }
    // Without a name this is the folder itself, with no slash at its end.
    Orv::CUnicodeString Path(const char* name = "") const
    {
        const std::string full = *name != '\0' ? m_path + "/" + name : m_path;
        return Orv::MultiByteToUnicode(full.c_str(), static_cast<int>(full.size()), 65001);
    }

private:
    std::string m_path;
};

// Every file class follows one seek rule, so a table runs over each of them.
struct CFileMaker
{
    const char* Name;
    // The memory file ignores the folder; the disk file creates its file there. Each call gives a
    // new, empty file.
    std::function<std::unique_ptr<Orv::CBaseFile>(const CScratchFolder&)> Make;
};

const CFileMaker fileMakers[] = {
    {"memory file", [](const CScratchFolder&) { return std::make_unique<Orv::CMemoryFile>(); }},
    {"disk file",
     [](const CScratchFolder& folder)
     {
         return std::make_unique<Orv::CFile>(folder.Path("seek.bin"),
                                             Orv::CFile::modeReadWrite | Orv::CFile::modeCreate);
     }},
};

TEST(File, SeekFromTheEndCountsBackwards)
{
    for (const CFileMaker& maker : fileMakers)
    {
        SCOPED_TRACE(maker.Name);
        // Declared before the file: locals are destroyed in reverse order, so the file is closed
        // before its folder is removed.
        CScratchFolder folder;
        std::unique_ptr<Orv::CBaseFile> file = maker.Make(folder);
        file->Write("0123456789", 10);
        // From the end, a positive offset moves towards the start: 10 - 3 = 7, and the next byte
        // read is '7'.
        EXPECT_EQ(file->Seek(3, Orv::CBaseFile::end), 7);
        char c = 0;
        EXPECT_EQ(file->Read(&c, 1), 1);
        EXPECT_EQ(c, '7');
        EXPECT_EQ(file->Seek(0, Orv::CBaseFile::end), 10);
        EXPECT_TRUE(file->IsEndOfFile());
        EXPECT_EQ(file->Seek(10, Orv::CBaseFile::end), 0);
        EXPECT_EQ(file->Seek(4, Orv::CBaseFile::begin), 4);
        EXPECT_EQ(file->Seek(-2, Orv::CBaseFile::current), 2);
        EXPECT_EQ(file->GetPosition(), 2);
        // One byte too far: 10 - 11 is -1, before the start. The seek from the current position
        // fails in the same way with 2 - 3.
        ORV_EXPECT_FILE_EXCEPTION(file->Seek(11, Orv::CBaseFile::end), Orv::CFileException::badSeek);
        ORV_EXPECT_FILE_EXCEPTION(file->Seek(-1, Orv::CBaseFile::begin), Orv::CFileException::badSeek);
        ORV_EXPECT_FILE_EXCEPTION(file->Seek(-3, Orv::CBaseFile::current), Orv::CFileException::badSeek);
        // This value has no positive counterpart, so subtracting it from the length would
        // overflow. It must be refused, not wrapped into some valid position.
        ORV_EXPECT_FILE_EXCEPTION(file->Seek(LLONG_MIN, Orv::CBaseFile::end), Orv::CFileException::badSeek);
        // An unknown origin is a mistake of the caller, so it raises an internal error and not a
        // file exception.
        ORV_EXPECT_INTERNAL_ERROR(file->Seek(0, 3));
        // A failed seek leaves the position alone.
        EXPECT_EQ(file->GetPosition(), 2);
    }
}

TEST(File, ReadsAtTheEndComeShortAndWritesPastItFillWithZeros)
{
    for (const CFileMaker& maker : fileMakers)
    {
        SCOPED_TRACE(maker.Name);
        CScratchFolder folder;
        std::unique_ptr<Orv::CBaseFile> file = maker.Make(folder);
        file->Write("abc", 3);
        file->Seek(1, Orv::CBaseFile::begin);
        char buffer[8] = {};
        // From position 1 of 3 only 2 of the 8 bytes asked for exist. A short count, and then 0,
        // marks the end; no exception is raised.
        EXPECT_EQ(file->Read(buffer, 8), 2);
        EXPECT_EQ(std::string(buffer, 2), "bc");
        EXPECT_EQ(file->Read(buffer, 8), 0);
        // Seeking past the end is allowed. The write at 6 makes the length 7, and bytes 3 to 5,
        // which nobody wrote, read as zeros.
        file->Seek(6, Orv::CBaseFile::begin);
        file->Write("z", 1);
        EXPECT_EQ(file->GetLength(), 7);
        file->Seek(0, Orv::CBaseFile::begin);
        EXPECT_EQ(file->Read(buffer, 8), 7);
        // The length is given because a string built from the literal alone would stop at its
        // first zero.
        EXPECT_EQ(std::string(buffer, 7), std::string("abc\0\0\0z", 7));
        file->SetLength(2);
        EXPECT_EQ(file->GetLength(), 2);
        // Growing again must give zeros, not the bytes that stood there before the cut to 2.
        file->SetLength(4);
        file->Seek(0, Orv::CBaseFile::begin);
        EXPECT_EQ(file->Read(buffer, 8), 4);
        EXPECT_EQ(std::string(buffer, 4), std::string("ab\0\0", 4));
    }
}

TEST(File, MemoryFileBytesLiveOnTheHeapWhateverManagerIsCurrent)
{
    Orv::CMemoryFile file(16);
    {
        Orv::CStackManager arena;
        Orv::CMemoryManagerSwitcher use(&arena);
        // The file has to grow while the arena is the current manager, which is when a buffer
        // could end up in the wrong place.
        for (int i = 0; i < 1000; ++i)
            file.Write(&i, sizeof i);
    }
    // The arena is gone; the sanitizer would see any byte of the file that lived in it.
    int last = 0;
    // Copies the last int, at offset 999 * 4 = 3996, without assuming that the buffer is aligned
    // for an int.
    std::memcpy(&last, file.GetBuffer() + 999 * sizeof(int), sizeof last);
    EXPECT_EQ(last, 999);
    EXPECT_EQ(file.GetLength(), 4000);
}

TEST(File, LengthFollowsTheFileThroughWritesAndTruncation)
{
    // The disk file keeps its length itself; after each step it must be the one the system reports.
    CScratchFolder folder;
    const Orv::CUnicodeString path = folder.Path("length.bin");
    {
        // The stream is a temporary, closed at the end of this statement, so all ten bytes are on
        // disk before the file is opened below.
        std::ofstream(native(path), std::ios::binary) << "0123456789";
    }
    // The steps act on one open file, so their order matters. The length goes 10, 10 (3 + 2 stays
    // inside), 12 (8 + 4), 21 (20 + 1), 5, 5 (an empty write extends nothing), 40 and 43.
    const std::function<void(Orv::CFile&)> steps[] = {
        [](Orv::CFile&) {},
        [](Orv::CFile& f) { f.Seek(3, Orv::CBaseFile::begin), f.Write("ab", 2); },
        [](Orv::CFile& f) { f.Seek(8, Orv::CBaseFile::begin), f.Write("wxyz", 4); },
        [](Orv::CFile& f) { f.Seek(20, Orv::CBaseFile::begin), f.Write("q", 1); },
        [](Orv::CFile& f) { f.SetLength(5); },
        [](Orv::CFile& f) { f.Write("", 0); },
        [](Orv::CFile& f) { f.SetLength(40); },
        [](Orv::CFile& f) { f.Seek(0, Orv::CBaseFile::end), f.Write("end", 3); },
    };
    Orv::CFile file(path, Orv::CFile::modeReadWrite);
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        steps[i](file);
        struct stat status
        {
        };
        ASSERT_EQ(::stat(native(path).c_str(), &status), 0);
        EXPECT_EQ(file.GetLength(), status.st_size) << "after step " << i;
    }
    EXPECT_EQ(file.Seek(0, Orv::CBaseFile::end), 43);
}

TEST(File, OpenFlagsCreateShareAndExclude)
{
    CScratchFolder folder;
    const Orv::CUnicodeString path = folder.Path("flags.bin");
    const unsigned createShared = 0x1042; // create, read and write, others allowed
    const unsigned exclusive = 0x12;      // read and write, exclusive, no create
    ORV_EXPECT_FILE_EXCEPTION(Orv::CFile(path, exclusive), Orv::CFileException::fileNotFound);
    {
        Orv::CFile first(path, createShared);
        first.Write("data", 4);
        // Both files allow others, so they can be open together. The 4 bytes are visible here
        // although the first file has not been closed.
        Orv::CFile second(path, createShared | Orv::CFile::modeNoTruncate);
        EXPECT_EQ(second.GetLength(), 4);
        // Wanting the file exclusively fails while others have it open, even though those others
        // would share it.
        ORV_EXPECT_FILE_EXCEPTION(Orv::CFile(path, exclusive), Orv::CFileException::sharingViolation);
    }
    {
        Orv::CFile only(path, exclusive);
        EXPECT_EQ(only.GetLength(), 4);
        ORV_EXPECT_FILE_EXCEPTION(Orv::CFile(path, exclusive), Orv::CFileException::sharingViolation);
        // Denying nothing does not help this reader: the file already open is exclusive and shuts
        // out everyone.
        ORV_EXPECT_FILE_EXCEPTION(Orv::CFile(path, Orv::CFile::modeRead | Orv::CFile::shareDenyNone),
                                  Orv::CFileException::sharingViolation);
    }
    // Creating without modeNoTruncate empties the file.
    Orv::CFile again(path, createShared);
    EXPECT_EQ(again.GetLength(), 0);
}

TEST(File, SystemErrorsBecomeTheirKinds)
{
    CScratchFolder folder;
    const Orv::CUnicodeString plain = folder.Path("plain.txt");
    Orv::CFile(plain, Orv::CFile::modeWrite | Orv::CFile::modeCreate).Close();
    const struct
    {
        Orv::CUnicodeString Path;
        unsigned Flags;
        // A missing file and a missing folder on the way both give fileNotFound. A path that runs
        // through a plain file gives badPath, and opening a folder for writing gives accessDenied.
        int Kind;
        int OsError;
    } cases[] = {
        {folder.Path("missing.bin"), Orv::CFile::modeRead, Orv::CFileException::fileNotFound, 2},
        {folder.Path("no/such/folder.bin"), Orv::CFile::modeWrite | Orv::CFile::modeCreate,
         Orv::CFileException::fileNotFound, 2},
        {plain + L"/below", Orv::CFile::modeRead, Orv::CFileException::badPath, 3},
        {folder.Path(), Orv::CFile::modeWrite, Orv::CFileException::accessDenied, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(native(c.Path));
        try
        {
            Orv::CFile file(c.Path, c.Flags);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "opened";
        }
        catch (Orv::CFileException* e)
        {
            OrvTesting::CExceptionHolder hold(e);
            EXPECT_EQ(e->GetKind(), c.Kind);
            EXPECT_EQ(e->GetOsError(), c.OsError);
            // The exception names the path as the caller gave it.
            EXPECT_EQ(e->GetFileName(), c.Path);
        }
    }
}

TEST(File, WritingToAFullDiskRaisesDiskFull)
{
    // Linux offers this device to test for a full disk: it opens normally, and every write to it
    // fails for lack of space.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this system";
    Orv::CFile full(L"/dev/full", Orv::CFile::modeWrite);
    try
    {
        // The failure has to come from Write itself and not wait for Close.
        full.Write("x", 1);
        ADD_FAILURE() << "written";
    }
    catch (Orv::CFileException* e)
    {
        OrvTesting::CExceptionHolder hold(e);
        EXPECT_EQ(e->GetKind(), Orv::CFileException::diskFull);
        EXPECT_EQ(e->GetOsError(), 112);
    }
}

// Overrides only Read and Write, as the scrambled temporary file does.
class CCountingFile : public Orv::CFile
{
public:
    using Orv::CFile::CFile;
    int Reads = 0;
    int Writes = 0;
    int Read(void* buffer, int count) override
    {
        ++Reads;
        const int got = Orv::CFile::Read(buffer, count);
        // Undoes the scrambling in place, and only for the bytes really read. XOR with the same
        // constant is its own inverse, so Read and Write use the same step.
        for (int i = 0; i < got; ++i)
            static_cast<unsigned char*>(buffer)[i] ^= 0x5A;
        return got;
    }
    void Write(const void* data, int count) override
    {
        ++Writes;
        // The data belongs to the caller and is const, so it is scrambled in a copy.
        std::vector<unsigned char> copy(static_cast<const unsigned char*>(data),
                                        static_cast<const unsigned char*>(data) + count);
        for (unsigned char& b : copy)
            b ^= 0x5A;
        Orv::CFile::Write(copy.data(), count);
    }
};

TEST(File, OtherOperationsNeverCallTheOverriddenReadAndWrite)
{
    CScratchFolder folder;
    const Orv::CUnicodeString path = folder.Path("scrambled.bin");
    {
        CCountingFile file(path, 0x1042);
        file.Write("abc", 3);
        file.Seek(0, Orv::CBaseFile::end);
        // The two added bytes must be made without the overridden Write. Otherwise they would
        // reach the disk as 0x5A instead of 0, and Writes would be 2.
        file.SetLength(5);
        file.Flush();
        EXPECT_EQ(file.GetLength(), 5);
        EXPECT_EQ(file.Seek(1, Orv::CBaseFile::begin), 1);
        char two[2];
        EXPECT_EQ(file.Read(two, 2), 2);
        EXPECT_EQ(std::string(two, 2), "bc");
        file.Close();
        EXPECT_EQ(file.Writes, 1);
        EXPECT_EQ(file.Reads, 1);
    }
    // Each byte was scrambled exactly once on its way to the disk.
    EXPECT_EQ(readWhole(path), (Bytes{'a' ^ 0x5A, 'b' ^ 0x5A, 'c' ^ 0x5A, 0, 0}));
}

TEST(File, WriteTextWritesUtf8WithAByteOrderMark)
{
    CScratchFolder folder;
    const Orv::CUnicodeString path = folder.Path("page.html");
    // The three characters take 2, 3 and 4 bytes in UTF-8, after the 3 bytes of the mark.
    Orv::CFile::WriteText(path, L"<p>\u00e9\u20ac\U0001F600</p>");
    EXPECT_EQ(readWhole(path), (Bytes{0xEF, 0xBB, 0xBF, '<', 'p', '>', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0,
                                      0x9F, 0x98, 0x80, '<', '/', 'p', '>'}));
}

TEST(File, BackslashesInNamesAreFolderSeparators)
{
    CScratchFolder folder;
    Orv::FileSystem::MakeDir(folder.Path("sub"), false);
    Orv::CUnicodeString windowsStyle = folder.Path("sub");
    // To a POSIX system a backslash is an ordinary character, so without the conversion this would
    // create a file beside the folder, with the backslash in its name.
    windowsStyle += L"\\file.bin";
    Orv::CFile(windowsStyle, Orv::CFile::modeWrite | Orv::CFile::modeCreate).Close();
    EXPECT_TRUE(Orv::FileSystem::AccessFile(folder.Path("sub/file.bin"), Orv::FileSystem::AccessExists));
}

TEST(File, NameWithAZeroCharacterNamesNoFile)
{
    // Cut at the zero, the name would be that of another, existing file.
    CScratchFolder folder;
    const Orv::CUnicodeString real = folder.Path("real.pdf");
    Orv::CFile(real, Orv::CFile::modeWrite | Orv::CFile::modeCreate).Close();
    Orv::CUnicodeString cut = real;
    cut += L'\0';
    cut += L".tmp";
    // Calls that report by exception raise badPath, while the yes-or-no calls below answer false.
    ORV_EXPECT_FILE_EXCEPTION(Orv::CFile(cut, Orv::CFile::modeRead), Orv::CFileException::badPath);
    ORV_EXPECT_FILE_EXCEPTION(Orv::FileSystem::Remove(cut), Orv::CFileException::badPath);
    EXPECT_FALSE(Orv::FileSystem::AccessFile(cut, Orv::FileSystem::AccessExists));
    EXPECT_FALSE(Orv::TempFile::Delete(cut));
    // Shows that neither Remove nor Delete reached the file whose name is the part before the
    // zero.
    EXPECT_TRUE(Orv::FileSystem::AccessFile(real, Orv::FileSystem::AccessExists));
    // The length 5 keeps the zero and the x in the prefix; without it the text would end at "pdf".
    ORV_EXPECT_INTERNAL_ERROR(Orv::TempFile::New(Orv::CUnicodeString(L"pdf\0x", 5), L"tmp"));
}

TEST(TempFile, IsCreatedPrivateAndEmptyAndGoesOnDelete)
{
    CScratchFolder folder;
    const std::string tmp = native(folder.Path());
    const char* saved = std::getenv("TMPDIR");
    // Copied now, because a later setenv may invalidate the pointer getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    // A permissive umask must not widen the file's mode.
    const mode_t oldMask = ::umask(0);
    const Orv::CUnicodeString first = Orv::TempFile::New(L"pdf", L"tmp");
    const Orv::CUnicodeString second = Orv::TempFile::New(L"pdf", L"tmp");
    ::umask(oldMask);
    // A variable that was not set is removed again, not left empty. This happens before the first
    // assertion, since a failed ASSERT leaves the test at once.
    if (saved != nullptr)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    EXPECT_NE(first, second);
    for (const Orv::CUnicodeString& path : {first, second})
    {
        const std::string name = native(path);
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(name.rfind(tmp + "/pdf", 0), 0u);
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
        struct stat status
        {
        };
        // lstat does not follow links, so a symbolic link in place of the file would fail the next
        // check.
        ASSERT_EQ(::lstat(name.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(status.st_size, 0);
        EXPECT_EQ(status.st_uid, ::getuid());
        // The file exists, so a store can open it with flags that lack create.
        Orv::CFile(path, 0x12).Close();
        EXPECT_TRUE(Orv::TempFile::Delete(path));
        EXPECT_FALSE(Orv::FileSystem::AccessFile(path, Orv::FileSystem::AccessExists));
        // Deleting a file that is already gone answers false and raises nothing.
        EXPECT_FALSE(Orv::TempFile::Delete(path));
    }
}

TEST(TempFile, FailsInsteadOfNamingAFileItCouldNotCreate)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    CScratchFolder folder;
    const std::string locked = native(folder.Path());
    ::chmod(locked.c_str(), 0500);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", locked.c_str(), 1);
    // A name for a file that was never created must not be returned; the folder can be read but
    // not written to.
    ORV_EXPECT_FILE_EXCEPTION(Orv::TempFile::New(L"pdf", L"tmp"), Orv::CFileException::accessDenied);
    if (saved != nullptr)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ::chmod(locked.c_str(), 0700);
}

TEST(TempFile, PrefixAndExtensionCannotLeaveTheFolder)
{
    ORV_EXPECT_INTERNAL_ERROR(Orv::TempFile::New(L"../escape", L"tmp"));
    ORV_EXPECT_INTERNAL_ERROR(Orv::TempFile::New(L"pdf", L"tmp/../x"));
    // A backslash is refused like a slash, as file names treat both as folder separators.
    ORV_EXPECT_INTERNAL_ERROR(Orv::TempFile::New(L"a\\b", L"tmp"));
}

TEST(FileSystem, MergeJoinsWithOneSeparator)
{
    const struct
    {
        // Backslashes become slashes, and one separator is put between the parts unless it is
        // already there or the folder is empty. An extension gets its dot if it lacks one, and an
        // empty extension adds none. MergePath drops the first part when the second is absolute.
        Orv::CUnicodeString Result, Expected;
    } cases[] = {
        {Orv::FileSystem::Merge(L"/a/b", L"c.txt"), L"/a/b/c.txt"},
        {Orv::FileSystem::Merge(L"/a/b/", L"c.txt"), L"/a/b/c.txt"},
        {Orv::FileSystem::Merge(L"C:\\data\\Export", L"x"), L"C:/data/Export/x"},
        {Orv::FileSystem::Merge(L"", L"c.txt"), L"c.txt"},
        {Orv::FileSystem::Merge(L"/cache\\Export", L"Identity-H", L".ccp"), L"/cache/Export/Identity-H.ccp"},
        {Orv::FileSystem::Merge(L"/cache", L"name", L"ccp"), L"/cache/name.ccp"},
        {Orv::FileSystem::Merge(L"/cache", L"name", L""), L"/cache/name"},
        {Orv::FileSystem::MergePath(L"/res", L"Resource"), L"/res/Resource"},
        {Orv::FileSystem::MergePath(L"/res", L"/elsewhere"), L"/elsewhere"},
        {Orv::FileSystem::NormalizePath(L"a\\b\\c"), L"a/b/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Result, c.Expected);
}

TEST(FileSystem, MakeDirCreatesParentsAndReportsAnExistingFolder)
{
    CScratchFolder folder;
    const Orv::CUnicodeString deep = folder.Path("one/two/three/");
    EXPECT_FALSE(Orv::FileSystem::AccessDir(deep));
    // With false only the last folder may be created, and here its parents are missing.
    ORV_EXPECT_FILE_EXCEPTION(Orv::FileSystem::MakeDir(deep, false), Orv::CFileException::fileNotFound);
    Orv::FileSystem::MakeDir(deep, true);
    EXPECT_TRUE(Orv::FileSystem::AccessDir(deep));
    // AccessFile also says yes for a folder, while AccessDir, further down, says no for a plain
    // file.
    EXPECT_TRUE(Orv::FileSystem::AccessFile(deep, Orv::FileSystem::AccessExists));
    // Allowing parents to be created does not excuse an existing target: that is still an error.
    ORV_EXPECT_FILE_EXCEPTION(Orv::FileSystem::MakeDir(deep, true), Orv::CFileException::alreadyExists);
    // Unlike TempFile::Delete, Remove raises an exception when there is nothing to remove.
    ORV_EXPECT_FILE_EXCEPTION(Orv::FileSystem::Remove(folder.Path("gone")),
                              Orv::CFileException::fileNotFound);
    const Orv::CUnicodeString file = folder.Path("one/f");
    Orv::CFile(file, Orv::CFile::modeWrite | Orv::CFile::modeCreate).Close();
    EXPECT_FALSE(Orv::FileSystem::AccessDir(file));
    Orv::FileSystem::Remove(file);
    EXPECT_FALSE(Orv::FileSystem::AccessFile(file, Orv::FileSystem::AccessExists));
}

} // namespace
