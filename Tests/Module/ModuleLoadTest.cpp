#include "Image/ExtensionsManager.h"
#include "Orv/Module.h"
#include "Orv/Registry.h"
#include "OrvTesting/OrvTesting.h"
#include "PortLayer/PortLayer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace
{

using TNames = std::set<std::wstring>;

// Every name the library registers once all of it is there.
const wchar_t* const LibraryNames[] = {
    L"Pagewright.AsciiHexImageStreamCreator",
    L"Pagewright.Ascii85DecodeImageStreamCreator",
    L"Pagewright.Ascii85EncodeImageStreamCreator",
    L"Pagewright.RunLengthImageStreamCreator",
    L"Pagewright.ZipPdfStreamCreator",
    L"Pagewright.LzwPdfStreamCreator",
    L"Pagewright.PdfFileEncryptionParams",
    L"Pagewright.PdfServices",
    L"Pagewright.PdfParsingParams",
    L"Pagewright.PdfSavingParams",
    L"Pagewright.PdfOutputPrecisionParamsClass",
    L"Pagewright.CPdfStoredObjectBase",
    L"Pagewright.CPdfStructureItemStoredObject",
    L"Pagewright.IPdfCMapCreator",
    L"RirevoVuzuvad.Pagewright.ContentBuilder",
    L"RirevoVuzuvad.Pagewright.ContentCreator",
    L"RirevoVuzuvad.Pagewright.Content",
    L"RirevoVuzuvad.Pagewright.TextContentClass",
    L"Pagewright.IPathConstruction",
    L"Pagewright.IInlineImageContentItem",
    L"Pagewright.IConcatenateMatrixes",
    L"Pagewright.IPushGraphicsState",
    L"Pagewright.IPopGraphicsState",
    L"Pagewright.IChangeTextMatrixByLeading",
    L"Pagewright.ICloseMarkedCommand",
    L"Pagewright.IContentStreamBreak",
    L"Pagewright.IDrawExternalObject",
    L"Pagewright.IExtGStateCommand",
    L"Pagewright.ITextContentString",
    L"Pagewright.ISetTextMatrix",
    L"Pagewright.IChangeTextMatrix",
    L"Pagewright.IColorSpace",
    L"Pagewright.IColor",
    L"Pagewright.ICmykColor",
    L"Pagewright.IColorSC",
    L"Pagewright.IColorSCN",
    L"Pagewright.ICharSpacing",
    L"Pagewright.IWordSpacing",
    L"Pagewright.IHorzScaling",
    L"Pagewright.ILeading",
    L"Pagewright.IFont",
    L"Pagewright.IRenderMode",
    L"Pagewright.ITextRise",
    L"Pagewright.IOpenMarkedCommand",
    L"Pagewright.IOpenMarkedArtefact",
    L"Pagewright.ILineWidth",
    L"Pagewright.ILineDashPattern",
    L"Pagewright.IPathCurrentPoint",
    L"Pagewright.IPathLineTo",
    L"Pagewright.IPathCubicBezierC",
    L"Pagewright.IPathCubicBezierV",
    L"Pagewright.IPathCubicBezierY",
    L"Pagewright.IRectanglePath",
    L"Pagewright.IPathCloseSubpath",
    L"Pagewright.IPathClipNonZeroWindingRule",
    L"Pagewright.IPathClipEvenOddRule",
    L"Pagewright.IUndefinedContentItem",
    L"Pagewright.IFontsCreator",
    L"Pagewright.IFontsManagerParams",
    L"Pagewright.IFontsManager",
    L"Pagewright.IPFBFileParser",
    L"Pagewright.IPdfRenderingUniscribe",
    L"RirevoVuzuvad.Pagewright.MetadataCreator",
    L"RirevoVuzuvad.Pagewright.ICCProfileCreator",
    L"RirevoVuzuvad.Pagewright.CIDSetProcessor",
    L"Pagewright.CStructureElementDictUnloadable",
};
// Names for which two creations must give the same object; for the rest they must give two
// different ones.
const TNames SingletonNames = {L"Pagewright.PdfServices", L"Pagewright.PdfOutputPrecisionParamsClass",
                               L"Pagewright.IPdfCMapCreator"};

// Copied into an ordered set, so snapshots taken at different moments compare equal whatever order
// the registry lists its names in.
TNames RegisteredNames()
{
    TNames names;
    for (const Orv::CUnicodeString& name : Orv::Testing::GetRegisteredNames())
        names.insert(std::wstring(name.GetView()));
    return names;
}

// What the library's sources register: the names given to the registration macros, and the number of
// registrars, whatever their form (each registers one name).
struct CSourceRegistrations
{
    TNames MacroNames;
    // Covers the macro uses and the registrars written out directly, so it can be larger than the
    // set of names.
    size_t Count = 0;
};

// Reads each .cpp file under the library's source folders as text and searches it with two
// patterns. Macro uses yield a name and a count; registrars written out directly yield only a
// count. A direct registrar that fails to register therefore shows up as a wrong total, not by its
// name.
CSourceRegistrations RegistrationsInSources()
{
    // The second group is the registered name: PAGEWRIGHT_REGISTER_CLASS(CFoo, L"Pagewright.Foo")
    // yields Pagewright.Foo. The wide string literal is required, so a definition of the macro
    // with plain parameters does not match.
    const std::regex macro(R"(PAGEWRIGHT_REGISTER_(CLASS|SINGLETON)\s*\([^,]+,\s*L"([^"]+)\"\s*\))");
    const std::regex direct(R"(C(Singleton)?ClassRegistrar\s*<)");
    CSourceRegistrations found;
    for (const char* folder : {"Src", "Tools/Src", "Shared", "Extensions/src", "RirevoVuzuvad"})
    {
        const std::filesystem::path root = std::filesystem::path(PAGEWRIGHT_SOURCE_DIR) / folder;
        // Iterating over a folder that does not exist would throw, so an absent one is passed
        // over.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (entry.path().extension() != ".cpp")
                continue;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), macro);
                 it != std::sregex_iterator(); ++it)
            {
                const std::string name = (*it)[2];
                found.MacroNames.insert(std::wstring(name.begin(), name.end()));
                ++found.Count;
            }
            found.Count += size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), direct),
                                                std::sregex_iterator()));
        }
    }
    return found;
}

// Kept outside the class because the module creates the object itself, by name, and the test never
// holds it.
int extensionsInitialized = 0;

class CCountingExtensions final : public Image::IExtensionsManager
{
public:
    void InitializeExtensions() override { ++extensionsInitialized; }
};

Orv::CPtr<Orv::IObject> CreateCountingExtensions()
{
    return Orv::CPtr<Orv::IObject>(new CCountingExtensions);
}

using TDllMain = int (*)(void*, unsigned, void*);

} // namespace

// The README lists the classes a client creates by name: every name of the library it gives is registered.
TEST(ModuleLoad, EveryNameTheReadmeGivesIsOneTheLibraryRegisters)
{
    std::ifstream file(std::filesystem::path(PAGEWRIGHT_SOURCE_DIR) / "README.md");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const TNames known(std::begin(LibraryNames), std::end(LibraryNames));
    // Group 1 is the name without its quotes. At least one dotted part is required, so the bare
    // word "Pagewright" in quotes is not taken for a class.
    const std::regex quoted(R"re("((Pagewright|RirevoVuzuvad)(\.[A-Za-z]+)+)")re");
    size_t given = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it)
    {
        const std::string name = (*it)[1];
        EXPECT_TRUE(known.contains(std::wstring(name.begin(), name.end()))) << name;
        ++given;
    }
    // Without a lower bound, a README in which the pattern found nothing would pass with the loop
    // never entered.
    EXPECT_GE(given, 20u);
}

TEST(ModuleLoad, LoadingRegistersTheLibraryAndItsClassesAndUnloadingRemovesThem)
{
    // Stands in for the image module's own, to see the module's initialiser call it.
    Orv::RegisterCreateObjectFunction(&CreateCountingExtensions, typeid(CCountingExtensions),
                                      L"Image.ExtensionsManager");
    const TNames before = RegisteredNames();

    void* module = dlopen(PAGEWRIGHT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();

    TNames added;
    for (const std::wstring& name : RegisteredNames())
        if (!before.contains(name))
            added.insert(name);
    const CSourceRegistrations sources = RegistrationsInSources();
    // The added names form a set, so two registrars using one name would also break this equality.
    EXPECT_EQ(added.size(), sources.Count) << "one name for each registrar in the sources";
    for (const std::wstring& name : sources.MacroNames)
        EXPECT_TRUE(added.contains(name)) << "not registered: " << std::string(name.begin(), name.end());
    const TNames known(std::begin(LibraryNames), std::end(LibraryNames));
    // A name listed twice in the table would collapse in the set and miss this count.
    ASSERT_EQ(known.size(), 66u);
    for (const std::wstring& name : added)
        EXPECT_TRUE(known.contains(name))
            << "not a name of the library: " << std::string(name.begin(), name.end());

    // Attached through its entry, which is all it exports (its allocation operators stay private).
    EXPECT_TRUE(Orv::Testing::IsModuleRegistered(module));
    EXPECT_TRUE(Orv::Testing::IsResourceModule(module));
    // Starts as true so that the false expected below proves FindModule wrote the answer.
    bool attachFailed = true;
    EXPECT_TRUE(PortLayer::FindModule(module, &attachFailed));
    EXPECT_FALSE(attachFailed);
    const auto entry = reinterpret_cast<TDllMain>(dlsym(module, "DllMain"));
    ASSERT_NE(entry, nullptr);
    // The mangled names of operator new, operator delete and the nothrow operator new. dlsym on a
    // handle also searches the libraries the module depends on, so finding an address proves
    // nothing; the check is which module the address belongs to.
    for (const char* symbol : {"_Znwm", "_ZdlPv", "_ZnwmRKSt9nothrow_t"})
    {
        // Found in the libraries the module depends on, never in the module itself.
        const void* found = dlsym(module, symbol);
        EXPECT_NE(Orv::GetModuleHandleOfAddress(found), module) << symbol;
    }

    // The module's initialiser runs once, at the first creation by name.
    EXPECT_EQ(extensionsInitialized, 0);
    // The name need not exist: the attempt alone runs the initialiser, and the unknown name then
    // answers null. A second attempt leaves the counter at 1.
    EXPECT_TRUE(Orv::DoCreateObject(L"No.Such.Class") == nullptr);
    EXPECT_EQ(extensionsInitialized, 1);
    Orv::DoCreateObject(L"No.Such.Class");
    EXPECT_EQ(extensionsInitialized, 1);

    // A reason other than attach and detach changes nothing.
    EXPECT_EQ(entry(module, 2, nullptr), 1);
    EXPECT_TRUE(Orv::Testing::IsModuleRegistered(module));

    for (const std::wstring& name : added)
    {
        const Orv::CUnicodeString orvName(name.c_str());
        Orv::CPtr<Orv::IObject> first = Orv::DoCreateObject(orvName);
        // The first object is still held while the second is made, so a new object cannot reuse
        // its address and pass for the same one. Both pointers go at the end of each turn, before
        // the module that holds their code is unloaded.
        Orv::CPtr<Orv::IObject> second = Orv::DoCreateObject(orvName);
        ASSERT_TRUE(first != nullptr && second != nullptr) << std::string(name.begin(), name.end());
        EXPECT_EQ(first == second, SingletonNames.contains(name)) << std::string(name.begin(), name.end());
    }

    EXPECT_EQ(dlclose(module), 0);
    EXPECT_EQ(RegisteredNames(), before);
    EXPECT_FALSE(Orv::Testing::IsModuleRegistered(module));
    EXPECT_FALSE(Orv::Testing::IsResourceModule(module));
    EXPECT_FALSE(PortLayer::FindModule(module, nullptr));
    // Frees the name Image.ExtensionsManager, under which the next test registers a class of its
    // own.
    Orv::UnregisterCreateObjectFunction(typeid(CCountingExtensions));
}

namespace
{

// Derives from the base object interface alone, so a cast to the extensions interface cannot
// succeed.
class CNotExtensions final : public virtual Orv::IObject
{
};

Orv::CPtr<Orv::IObject> CreateNotExtensions()
{
    return Orv::CPtr<Orv::IObject>(new CNotExtensions);
}

} // namespace

TEST(ModuleLoad, InitialisingWithoutTheImageModulesExtensionsIsAnInternalError)
{
    // An object without the interface under the name, then no class at all under it.
    Orv::RegisterCreateObjectFunction(&CreateNotExtensions, typeid(CNotExtensions),
                                      L"Image.ExtensionsManager");
    // The first round finds the wrong kind of object under the name, and the second finds nothing,
    // because the first removed the class at its end. The module is loaded afresh each time, so
    // the initialiser, which runs once at the first creation, gets its turn in both rounds.
    for (int round = 0; round < 2; ++round)
    {
        void* module = dlopen(PAGEWRIGHT_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        // An unknown name by itself answers null, as the test above shows, so the error can only
        // come from the initialiser.
        ORV_EXPECT_INTERNAL_ERROR(Orv::DoCreateObject(L"No.Such.Class"));
        EXPECT_EQ(dlclose(module), 0);
        Orv::UnregisterCreateObjectFunction(typeid(CNotExtensions));
        // Confirms that no other class holds the name, without which the second round would not
        // test an absent one.
        EXPECT_FALSE(Orv::IsRegisteredClassName(L"Image.ExtensionsManager"));
    }
}
