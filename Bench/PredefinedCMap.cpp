// Predefined CMaps: reading one from its resource file (the CMap parser, as a process without a cache file
// does), and from its cache file (as later processes do). The resource files are two made like those of
// the Adobe collections (8,500 code-to-CID entries in cidrange blocks, most of one code; 19,000 CID-to-
// Unicode entries in bfchar blocks) and, with poppler-data installed, its UniJIS-UCS2-H and
// Adobe-Japan1-UCS2. The same files read by pdfminer's CMap parser, for comparison:
//   python3 -c 'import io,sys,time; from pdfminer.cmapdb import CMapParser, FileUnicodeMap;
//   d=open(sys.argv[1],"rb").read(); t=time.perf_counter(); CMapParser(FileUnicodeMap(),
//   io.BytesIO(d)).run(); print(time.perf_counter()-t)' FILE
#include "BenchSupport.h"
#include "PdfCMap.h"
#include "PdfCMapCache.h"

#include "Orv/FileSystem.h"
#include "Orv/IniFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Pagewright;
namespace fs = std::filesystem;

namespace
{

const fs::path PopplerCMaps = "/usr/share/poppler/cMap/Adobe-Japan1";

std::string hex4(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "<%04x>", value);
    return text;
}

std::string header(const char* ordering)
{
    return std::string("%!PS-Adobe-3.0 Resource-CMap\n/CIDInit /ProcSet findresource begin\n12 dict begin\n"
                       "begincmap\n/CIDSystemInfo 3 dict dup begin\n  /Registry (Adobe) def\n  /Ordering (") +
           ordering +
           ") def\n  /Supplement 6 def\nend def\n\n/CMapName /Bench def\n/WMode 0 def\n\n"
           "1 begincodespacerange\n  <0000> <FFFF>\nendcodespacerange\n";
}

std::string trailer()
{
    return "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n\n%%EndResource\n%%EOF\n";
}

// Codes to CIDs: one range in eight spans 20 codes, the others one.
std::string codesToCids()
{
    std::string text = header("Japan1");
    for (unsigned entry = 0, code = 0x20; entry < 8500; ++entry)
    {
        if (entry % 100 == 0)
            text += (entry > 0 ? "endcidrange\n\n" : "") + std::string("100 begincidrange\n");
        const unsigned last = code + (entry % 8 == 0 ? 19 : 0);
        text += hex4(code) + " " + hex4(last) + " " + std::to_string((entry * 7919) % 23000 + 1) + "\n";
        code = last + 1 + entry % 3;
    }
    return text + "endcidrange\n" + trailer();
}

// CIDs to Unicode, one CID a line.
std::string cidsToUnicode()
{
    std::string text = header("UCS");
    for (unsigned cid = 0; cid < 19000; ++cid)
    {
        if (cid % 100 == 0)
            text += (cid > 0 ? "endbfchar\n\n" : "") + std::string("100 beginbfchar\n");
        text += hex4(cid) + " " + hex4(0x4E00 + (cid * 7919) % 0x5000) + "\n";
    }
    return text + "endbfchar\n" + trailer();
}

// A resources folder of the program's own with the CMap files; application data in a folder beside it.
struct CFolders
{
    CFolders() : root(fs::temp_directory_path() / ("pagewright-bench-cmaps-" + std::to_string(::getpid())))
    {
        fs::create_directories(root / "Resource" / "CMap");
        fs::create_directories(root / "appdata");
        std::ofstream(root / "not-a-folder") << "x";
        std::ofstream(root / "Resource" / "CMap" / "Bench-Cids", std::ios::binary) << codesToCids();
        std::ofstream(root / "Resource" / "CMap" / "Bench-UCS2", std::ios::binary) << cidsToUnicode();
        for (const char* name : {"UniJIS-UCS2-H", "Adobe-Japan1-UCS2"})
            if (fs::exists(PopplerCMaps / name))
                fs::create_symlink(PopplerCMaps / name, root / "Resource" / "CMap" / name);
        Orv::FileSystem::SetResourcesDir(Orv::CUnicodeString(root.wstring().c_str()));
    }
    ~CFolders()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    const fs::path root;
};

const CFolders& folders()
{
    static const CFolders instance;
    return instance;
}

void Read(benchmark::State& state, const char* name, bool fromCache)
{
    const fs::path file = folders().root / "Resource" / "CMap" / name;
    // With an application-data path that is a file nothing is cached: every construction reads the
    // resource file.
    const fs::path appdata = folders().root / (fromCache ? "appdata" : "not-a-folder");
    Orv::FileSystem::SetApplicationDataPath(Orv::CUnicodeString(appdata.wstring().c_str()));
    const CPdfCMapCache cache;
    try
    {
        Orv::CPtr<const CPdfCMap> warm(new CPdfCMap(name, &cache, false));
        for (auto _ : state)
        {
            Orv::CPtr<const CPdfCMap> cmap(new CPdfCMap(name, &cache, false));
            benchmark::DoNotOptimize(cmap->Convert(0x3042));
        }
    }
    catch (Orv::CException* e)
    {
        e->Delete();
        Bench::Fail(state, std::string(name) + " does not read");
        return;
    }
    state.SetBytesProcessed(state.iterations() * (long long)fs::file_size(file));
}

} // namespace

int main(int argc, char** argv)
{
    for (const char* name : {"Bench-Cids", "Bench-UCS2", "UniJIS-UCS2-H", "Adobe-Japan1-UCS2"})
        if (fs::exists(folders().root / "Resource" / "CMap" / name))
            for (const bool fromCache : {false, true})
                benchmark::RegisterBenchmark(
                    (std::string(fromCache ? "ReadCacheFile/" : "ReadResourceFile/") + name).c_str(),
                    [name, fromCache](benchmark::State& state) { Read(state, name, fromCache); })
                    ->Unit(benchmark::kMillisecond);
    return Bench::Main(argc, argv);
}
