/*
 * Checks the ground the module stands on when it is loaded: its error and message identifiers, its
 * own path and handle, and the version of the object library it was built against. One object is
 * constructed during static initialisation and copies two identifier names, which a test compares
 * later, so a wrong initialisation order shows up as a wrong name. The remaining checks run inside
 * the tests themselves.
 */
#include "ClassRegistration.h"
#include "ModuleInfo.h"
#include "ObjectLibraryVersion.h"
#include "PdfErrors.h"

#include "Orv/CodePage.h"
#include "OrvTesting/OrvTesting.h"
#include "WinEmu/WinEmu.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace
{

// Read by an initialiser that runs where the registrars do: the identifiers must already stand.
struct CEarlyReader
{
    // Copied into strings of its own, so the test sees what the names were at that moment and not
    // what they became later.
    std::string Name = Pagewright::MSG_PAGEWRIGHT_GENERAL_ERROR.GetName();
    std::string Error = Pagewright::ERR_PAGEWRIGHT_INVALID_FILE.GetName();
};
// The priority orders initialisers across source files, lower numbers first. The identifiers must
// therefore be constructed at a lower number than this one, or be constants that need no
// construction.
const CEarlyReader earlyReader __attribute__((init_priority(PAGEWRIGHT_INIT_REGISTRARS)));

} // namespace

TEST(Identifiers, EachCarriesItsOwnNameFromTheFirstInitialiserOn)
{
    EXPECT_EQ(earlyReader.Name, "MSG_PAGEWRIGHT_GENERAL_ERROR");
    EXPECT_EQ(earlyReader.Error, "ERR_PAGEWRIGHT_INVALID_FILE");
    using namespace Pagewright;
    const Orv::CMessage* all[] = {&MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND,
                                  &MSG_PAGEWRIGHT_DUPLICATE_ROOT,
                                  &MSG_PAGEWRIGHT_XREF_NOT_FOUND,
                                  &MSG_PAGEWRIGHT_GENERAL_ERROR,
                                  &MSG_PAGEWRIGHT_NULL_OBJECT,
                                  &MSG_PAGEWRIGHT_CORRUPTED_XREF,
                                  &MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER,
                                  &MSG_PAGEWRIGHT_EOF_NOT_FOUND,
                                  &ERR_PAGEWRIGHT_INVALID_FILE,
                                  &ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND,
                                  &ERR_PAGEWRIGHT_INVALID_FILTER_NAME,
                                  &ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT,
                                  &ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED,
                                  &ERR_PAGEWRIGHT_BAD_STREAM,
                                  &ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR,
                                  &ERR_PAGEWRIGHT_CMAP_CORRUPTED,
                                  &ERR_PAGEWRIGHT_FONT_EMBEDDING_COPYRIGHT_VS_PDFA,
                                  &ERR_PAGEWRIGHT_UNSUPPORTED_FONT};
    // Runs parallel to the array above: entry i here is the name of entry i there, so both must be
    // extended at the same place, together with the count 18 in the loop.
    const char* names[] = {"MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND",
                           "MSG_PAGEWRIGHT_DUPLICATE_ROOT",
                           "MSG_PAGEWRIGHT_XREF_NOT_FOUND",
                           "MSG_PAGEWRIGHT_GENERAL_ERROR",
                           "MSG_PAGEWRIGHT_NULL_OBJECT",
                           "MSG_PAGEWRIGHT_CORRUPTED_XREF",
                           "MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER",
                           "MSG_PAGEWRIGHT_EOF_NOT_FOUND",
                           "ERR_PAGEWRIGHT_INVALID_FILE",
                           "ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND",
                           "ERR_PAGEWRIGHT_INVALID_FILTER_NAME",
                           "ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT",
                           "ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED",
                           "ERR_PAGEWRIGHT_BAD_STREAM",
                           "ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR",
                           "ERR_PAGEWRIGHT_CMAP_CORRUPTED",
                           "ERR_PAGEWRIGHT_FONT_EMBEDDING_COPYRIGHT_VS_PDFA",
                           "ERR_PAGEWRIGHT_UNSUPPORTED_FONT"};
    for (int i = 0; i < 18; ++i)
    {
        EXPECT_STREQ(all[i]->GetName(), names[i]);
        // Compares each identifier with those before it, 153 pairs for 18 entries, so that no two
        // count as the same error.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(*all[i] == *all[j]) << names[i] << " and " << names[j];
    }
    // A raised check must carry the identifier it was generated from, which is what a caller
    // compares.
    ORV_EXPECT_CHECK(
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE, MSG_PAGEWRIGHT_GENERAL_ERROR.UnicodeStr()),
        ERR_PAGEWRIGHT_INVALID_FILE);
}

TEST(ModuleInfo, CodeLinkedIntoAProgramNamesTheProgramAndItsHandle)
{
    // In a program (not a module of its own) the load hook would see the main program and call no entry.
    char self[PATH_MAX];
    // The link names the running executable, and realpath resolves it to the full path. The buffer
    // needs PATH_MAX bytes, and the test stops here on failure because self would hold no usable
    // text.
    ASSERT_NE(realpath("/proc/self/exe", self), nullptr);
    EXPECT_STREQ(Pagewright::ModuleInfo::GetModulePath(), self);
    // A null name asks for the handle of the program itself, and code linked into the program has
    // to answer the same one.
    EXPECT_EQ(Pagewright::ModuleInfo::GetModuleHandle(), GetModuleHandleA(nullptr));
    EXPECT_EQ(Orv::FileSystem::GetCurrentModuleFileName(),
              Orv::MultiByteToUnicode(Orv::CString(self), 65001));
}

TEST(ObjectLibraryVersion, OnlyTheVersionBuiltAgainstIsAccepted)
{
    // The constructor does the checking, so this line is a test too: an exception for 1108 would
    // fail it.
    const Pagewright::COrvikObjVersionChecker built(1108);
    // The match must be exact. The next higher number is refused like the next lower one, and 2108
    // shows that equal last digits are not enough.
    for (unsigned other : {0u, 1107u, 1109u, 2108u})
        ORV_EXPECT_INTERNAL_ERROR(Pagewright::COrvikObjVersionChecker{other});
}
