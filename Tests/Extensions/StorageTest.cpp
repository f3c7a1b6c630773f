// The resource file, the virtual-memory file, seeking from the end across the file classes, the
// serialized object and the object archive.

#include "HashingFile.h"
#include "Md5HashAlgorithm.h"
#include "ObjectArchive.h"
#include "ResourceFile.h"
#include "SerializedObject.h"
#include "VirtualMemoryFile.h"

#include "Orv/Archive.h"
#include "Orv/Files.h"
#include "Orv/Module.h"
#include "Orv/Registrars.h"
#include "Orv/TempFile.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

// A node of an object graph: a label and two links.
class CTestNode : public virtual Orv::IObject
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        auto& objects = static_cast<OrvExt::CObjectArchive&>(archive);
        if (archive.IsStoring())
        {
            archive << Label;
            objects.WriteObject(Left);
            objects.WriteObject(Right);
        }
        else
        {
            archive >> Label;
            Left = objects.ReadObjectOf<CTestNode>();
            Right = objects.ReadObjectOf<CTestNode>();
        }
    }

    Orv::CUnicodeString Label;
    Orv::CPtr<CTestNode> Left;
    Orv::CPtr<CTestNode> Right;
};

// Something else that can be archived.
class CTestNumber : public virtual Orv::IObject
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << Value;
        else
            archive >> Value;
    }
    int Value = 0;
};

const Orv::CClassRegistrar<CTestNode> nodeRegistrar(L"Pagewright.Test.Node");
const Orv::CClassRegistrar<CTestNumber> numberRegistrar(L"Pagewright.Test.Number");

Orv::CPtr<CTestNode> node(const wchar_t* label)
{
    Orv::CPtr<CTestNode> n(new CTestNode);
    n->Label = label;
    return n;
}

const unsigned char resourceBytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class ResourceFile : public testing::Test
{
protected:
    void SetUp() override
    {
        Orv::RegisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES", resourceBytes, 10);
    }
    void TearDown() override { Orv::UnregisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES"); }
};

TEST_F(ResourceFile, ReadsAndSeeksAsItsRulesSay)
{
    CResourceFile file(L"TEN", L"BYTES", nullptr);
    EXPECT_EQ(file.GetLength(), 10);
    EXPECT_FALSE(file.GetFileName().IsEmpty());
    unsigned char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(file.Read(buffer, 4), 2);
    EXPECT_EQ(buffer[1], 9);
    ORV_EXPECT_FILE_EXCEPTION(file.Read(buffer, 4), Orv::CFileException::endOfFile);
    EXPECT_EQ(file.Seek(3, Orv::CBaseFile::end), 7);
    EXPECT_EQ(file.Seek(-3, Orv::CBaseFile::end), 13);
    ORV_EXPECT_FILE_EXCEPTION(file.Read(buffer, 1), Orv::CFileException::endOfFile);
    ORV_EXPECT_FILE_EXCEPTION(file.Seek(11, Orv::CBaseFile::end), Orv::CFileException::badSeek);
    file.SetLength(10);
    ORV_EXPECT_INTERNAL_ERROR(file.SetLength(9));
    ORV_EXPECT_INTERNAL_ERROR(file.Write(buffer, 1));
    file.Close();
    EXPECT_EQ(file.GetLength(), -1);
}

TEST_F(ResourceFile, MissingResourceIsError1814)
{
    OrvTesting::CExceptionHolder caught;
    try
    {
        CResourceFile file(L"NONE", L"BYTES", nullptr);
    }
    catch (Orv::CException* e)
    {
        caught.Reset(e);
    }
    auto* lastError = dynamic_cast<Orv::CLastErrorException*>(caught.Get());
    ASSERT_NE(lastError, nullptr);
    EXPECT_EQ(lastError->GetCode(), 1814u);
}

TEST(VirtualMemoryFile, MoreThanEightWindowsReadBack)
{
    CVirtualMemoryFile file;
    file.Write("x", 1);
    EXPECT_EQ(file.GetLength(), 1);
    EXPECT_EQ(file.GetAllocatedSize(), 65536);
    EXPECT_EQ(file.Seek(100, Orv::CBaseFile::begin), 100);
    EXPECT_EQ(file.GetLength(), 100);

    file.Close();
    EXPECT_EQ(file.GetLength(), 0);
    constexpr int windows = 11;
    std::string block(65536 + 123, 0);
    for (int w = 0; w < windows; ++w)
    {
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(w * 31 + i * 7);
        file.Write(block.data(), static_cast<int>(block.size()));
    }
    EXPECT_EQ(file.GetMappedWindowCount(), CVirtualMemoryFile::MaxWindows);
    EXPECT_EQ(file.GetLength(), windows * static_cast<long long>(block.size()));
    file.Seek(0, Orv::CBaseFile::begin);
    for (int w = 0; w < windows; ++w)
    {
        std::string back(block.size(), 0);
        ASSERT_EQ(file.Read(back.data(), static_cast<int>(back.size())), static_cast<int>(back.size()));
        for (size_t i = 0; i < back.size(); ++i)
            ASSERT_EQ(back[i], static_cast<char>(w * 31 + i * 7)) << w << " " << i;
    }
    char extra;
    EXPECT_EQ(file.Read(&extra, 1), 0);
    ORV_EXPECT_INTERNAL_ERROR(file.Seek(-1, Orv::CBaseFile::begin));
}

// Seek(n, end) stands n bytes before the end in every file class.
TEST(FileClasses, SeekFromTheEndCountsBackwards)
{
    const Orv::CUnicodeString path = Orv::TempFile::New(L"seek", L"bin");
    Orv::CFile disk(path, Orv::CFile::modeReadWrite | Orv::CFile::modeCreate);
    Orv::CMemoryFile memory;
    CVirtualMemoryFile virtualMemory;
    CMd5HashAlgorithm md5;
    Orv::CMemoryFile inner;
    CHashingFile hashing(&md5, &inner);
    Orv::CBaseFile* files[] = {&disk, &memory, &virtualMemory, &hashing};
    for (Orv::CBaseFile* file : files)
    {
        file->Write(resourceBytes, 10);
        EXPECT_EQ(file->Seek(3, Orv::CBaseFile::end), 7) << OrvTesting::Utf8(file->GetFileName());
        unsigned char b = 0;
        EXPECT_EQ(file->Read(&b, 1), 1);
        EXPECT_EQ(b, 7);
    }
    Orv::RegisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES", resourceBytes, 10);
    CResourceFile resource(L"TEN", L"BYTES", nullptr);
    EXPECT_EQ(resource.Seek(3, Orv::CBaseFile::end), 7);
    Orv::UnregisterResource(Orv::GetCurrentModuleHandle(), L"TEN", L"BYTES");
    disk.Close();
    Orv::TempFile::Delete(path);
}

TEST(SerializedObject, ComparesCopiesAndRestores)
{
    Orv::CPtr<CTestNumber> number(new CTestNumber);
    number->Value = 42;
    CSerializedObject a(number);
    CSerializedObject b(number);
    EXPECT_TRUE(a == b);
    CSerializedObject copy(a);
    EXPECT_TRUE(copy == a);
    number->Value = 43;
    CSerializedObject changed(number);
    EXPECT_FALSE(changed == a);
    changed = a;
    EXPECT_TRUE(changed == a);
    for (int i = 0; i < 2; ++i)
    {
        auto restored = Orv::DynamicPtrCast<CTestNumber>(copy.restore());
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->Value, 42);
    }
    ORV_EXPECT_INTERNAL_ERROR(CSerializedObject().restore());
}

// Writes the object into a fresh archive's bytes.
Orv::CMemoryFile* store(const Orv::IObject* first, const Orv::IObject* second = nullptr)
{
    auto* file = new Orv::CMemoryFile;
    OrvExt::CObjectArchive archive(file, Orv::CArchive::store);
    archive.WriteObject(first);
    archive.WriteObject(second);
    archive.Close();
    file->Seek(0, Orv::CBaseFile::begin);
    return file;
}

TEST(ObjectArchive, SharedObjectsAndCyclesRoundTrip)
{
    Orv::CPtr<CTestNode> a = node(L"a"), b = node(L"b"), shared = node(L"shared");
    a->Left = b;
    b->Left = a; // a cycle
    a->Right = shared;
    b->Right = shared;
    std::unique_ptr<Orv::CMemoryFile> file(store(a, shared));
    OrvExt::CObjectArchive archive(file.get(), Orv::CArchive::load);
    Orv::CPtr<CTestNode> a2 = archive.ReadObjectOf<CTestNode>();
    Orv::CPtr<CTestNode> shared2 = archive.ReadObjectOf<CTestNode>();
    ASSERT_TRUE(a2 && a2->Left && a2->Right);
    EXPECT_EQ(a2->Label, L"a");
    EXPECT_EQ(a2->Left->Label, L"b");
    EXPECT_EQ(a2->Left->Left.Get(), a2.Get());
    EXPECT_EQ(a2->Right.Get(), shared2.Get());
    EXPECT_EQ(a2->Left->Right.Get(), shared2.Get());
    EXPECT_EQ(shared2->Label, L"shared");
    EXPECT_FALSE(shared2->Left);
    // The cycles hold each other; break them so that both graphs go.
    a->Left = nullptr;
    a2->Left->Left = nullptr;
}

TEST(ObjectArchive, NullAndErase)
{
    Orv::CMemoryFile file;
    Orv::CPtr<CTestNumber> n(new CTestNumber);
    {
        OrvExt::CObjectArchive archive(&file, Orv::CArchive::store);
        archive.WriteObject(nullptr);
        archive.WriteObject(n);
        archive.WriteObject(n);
        archive.Erase();
        archive.WriteObject(n); // in full again
        archive.Close();
    }
    file.Seek(0, Orv::CBaseFile::begin);
    OrvExt::CObjectArchive archive(&file, Orv::CArchive::load);
    EXPECT_FALSE(archive.ReadObject());
    Orv::CPtr<Orv::IObject> first = archive.ReadObject();
    EXPECT_EQ(archive.ReadObject().Get(), first.Get());
    Orv::CPtr<Orv::IObject> again = archive.ReadObject();
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), first.Get());
}

// Damaged data is the archive error, never an internal error or a crash.
TEST(ObjectArchive, RefusesDamagedStreams)
{
    const auto readBytes = [](const std::string& bytes, bool typed)
    {
        Orv::CMemoryFile file;
        file.Write(bytes.data(), static_cast<int>(bytes.size()));
        file.Seek(0, Orv::CBaseFile::begin);
        OrvExt::CObjectArchive archive(&file, Orv::CArchive::load);
        if (typed)
            archive.ReadObjectOf<CTestNode>();
        else
            archive.ReadObject();
    };
    const std::string minusOne("\xFF\xFF\xFF\xFF\xFF", 5);
    const std::string numberName = "Pagewright.Test.Number";
    const std::string nameRecord = std::string("\xFF", 1) + std::string("\x16\x00\x00\x80", 4) + numberName;
    ORV_EXPECT_CHECK(readBytes(minusOne + std::string("\x00", 1), false), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_CHECK(readBytes(minusOne + minusOne, false), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_CHECK(readBytes(std::string("\xFF\x05\x00\x00\x80", 5) + "Nope.", false),
                     Orv::ERR_BAD_ARCHIVE_VERSION);
    ORV_EXPECT_CHECK(readBytes(std::string("\xFF\xFF\xFF\xFF\x80", 5), false), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_CHECK(readBytes(nameRecord.substr(0, 12), false), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_CHECK(readBytes(nameRecord + "\x01\x02\x03\x04", true), Orv::ERR_BAD_ARCHIVE_VERSION);
    ORV_EXPECT_CHECK(readBytes(std::string(), false), Orv::ERR_BAD_ARCHIVE);

    // A chain deeper than the archive allows.
    Orv::CPtr<CTestNode> root = node(L"0");
    CTestNode* last = root;
    for (int i = 0; i < OrvExt::CObjectArchive::MaxNesting + 5; ++i)
    {
        last->Left = node(L"n");
        last = last->Left;
    }
    std::unique_ptr<Orv::CMemoryFile> deep(store(root));
    const std::string bytes(reinterpret_cast<const char*>(deep->GetBuffer()),
                            static_cast<size_t>(deep->GetLength()));
    ORV_EXPECT_CHECK(readBytes(bytes, true), Orv::ERR_BAD_ARCHIVE);
}

TEST(ObjectArchive, HashOfAnObjectIsTheHashOfItsStoredForm)
{
    Orv::CPtr<CTestNumber> n(new CTestNumber);
    n->Value = 7;
    CMd5HashAlgorithm viaObject;
    viaObject.ProcessObject(n);
    CMd5HashAlgorithm viaBytes;
    const unsigned char stored[4] = {7, 0, 0, 0};
    viaBytes.ProcessData(stored, 4);
    EXPECT_EQ(viaObject.GetResult(), viaBytes.GetResult());
}

} // namespace
