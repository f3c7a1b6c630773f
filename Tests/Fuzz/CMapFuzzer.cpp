// Feeds arbitrary bytes to the CMap parser as a ToUnicode CMap stream, writes what it read and reads that
// again; and as the resource file of a predefined CMap, whose lookups it then runs. Damage must end as
// warnings of check failures (ToUnicode) or as a check failure or a file's exception (a predefined CMap,
// whose usecmap may name a file that is not there); an internal error, a crash or a sanitizer report is a
// fault, and so is a written CMap that reads back to another table.

#include "PdfCMapCache.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfObject.h"
#include "UnicodeCMapObjectImpl.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"
#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace Pagewright;

namespace
{

CUnicodeCMapObjectImpl& cmapOver(CPdfDocument& document, const void* data, int size)
{
    CPdfObject& object = *dynamic_cast<CPdfObject*>(document.AddObject());
    object.CreateStream()->Write(static_cast<const unsigned char*>(data), size);
    auto* cmap = new CUnicodeCMapObjectImpl(Orv::CPtr<CPdfObject>(&object), document.GetTypifiedContainer());
    document.GetTypifiedContainer().AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(cmap),
                                                    object.GetObjectBody()->AsDict()->GetUniqueId());
    return *cmap;
}

// A resources folder of this process's own, removed at its end; the application-data path is a file, so
// that nothing is cached.
struct CFolders
{
    CFolders()
        : root(std::filesystem::temp_directory_path() /
               ("pagewright-fuzz-cmap-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root / "Resource" / "CMap");
        std::ofstream(root / "appdata") << "not a folder";
        Orv::FileSystem::SetResourcesDir(Orv::CUnicodeString(root.wstring().c_str()));
        Orv::FileSystem::SetApplicationDataPath(Orv::CUnicodeString((root / "appdata").wstring().c_str()));
    }
    ~CFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    const std::filesystem::path root;
};

void readAsPredefined(const std::uint8_t* data, size_t size)
{
    static const CFolders folders;
    std::ofstream(folders.root / "Resource" / "CMap" / "Input", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try
    {
        FuzzChecks::Tolerate(
            [&]
            {
                const Orv::CPtr<const IPdfCMap> cmap = CPdfCMapCache().GetCMap("Input");
                for (const int code : {0, 0x20, 0x41, 0x3042, 0xFFFF, -1})
                {
                    cmap->InverseConvert(cmap->Convert(code));
                    cmap->HasValue(code, 2);
                }
            });
    }
    catch (Orv::CFileException* e)
    {
        e->Delete();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    Orv::SetWarningSink(
        [](Orv::CException* e)
        {
            if (dynamic_cast<Orv::CCheckException*>(e) == nullptr)
                FuzzChecks::Fault("the parse ended in", e);
        });
    FuzzChecks::RunStrictly(
        [&]
        {
            Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
            CUnicodeCMapObjectImpl& first = cmapOver(*document, data, int(size));
            first.ParseFromFile();
            const std::string text = first.Text();
            CUnicodeCMapObjectImpl& second = cmapOver(*document, text.data(), int(text.size()));
            second.ParseFromFile();
            if (second.Text() != text)
                FuzzChecks::Fault("the written CMap reads back otherwise:\n" + text);
            readAsPredefined(data, size);
        });
    return 0;
}
