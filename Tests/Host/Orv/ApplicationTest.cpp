// What a program shares with the object library while it runs: the message handler and its switcher,
// default answers, the session's settings key and title, the language, the command line.

#include "Orv/Application.h"
#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"
#include "WinEmu/WinEmuRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// Takes the place of a dialog: it keeps each message as "caption: text" and answers with the
// default button, so that no test waits for a user.
class CRecordingHandler : public Orv::CMessageHandler
{
public:
    std::vector<std::string> Shown;

    int ShowMessage(HWND, const Orv::CUnicodeString& text, const Orv::CUnicodeString& caption,
                    unsigned type) override
    {
        Shown.push_back(OrvTesting::Utf8(caption + L": " + text));
        return GetDefaultReturnValue(type);
    }
};

TEST(MessageHandler, AnswersWithTheDefaultButton)
{
    // The answer follows the button set and the default-button bits; an icon bit doesn't disturb
    // it. MB_YESNO has no third button, so MB_DEFBUTTON3 falls back to the first, IDYES. The
    // unknown set 0xF answers IDOK.
    const struct
    {
        unsigned Type;
        int Answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONWARNING, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {0xF, IDOK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orv::CMessageHandler::GetDefaultReturnValue(c.Type), c.Answer) << c.Type;
}

TEST(MessageHandler, SwitcherInstallsAndRestores)
{
    CRecordingHandler outer;
    CRecordingHandler inner;
    Orv::CMessageHandler& before = Orv::GetMessageHandler();
    {
        Orv::CMessageHandlerSwitcher one(&outer, true, false);
        EXPECT_EQ(Orv::MessageBoxW(nullptr, L"a", L"t", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
        {
            // With false as its second argument the switcher leaves the current handler in place,
            // so "b" reaches outer. Its null caption is recorded as an empty one, giving ": b".
            Orv::CMessageHandlerSwitcher none(&inner, false, true);
            Orv::MessageBoxW(nullptr, L"b", nullptr, MB_OK);
        }
        {
            Orv::CMessageHandlerSwitcher two(&inner, true, true);
            Orv::MessageBoxW(nullptr, L"c", L"t", MB_OK);
            // A warning takes the same route as a message box and must land in the innermost
            // installed handler.
            Orv::CCheckException warning(Orv::CError("ERR_TEST_WARNING"), {}, {}, {});
            Orv::Warning(&warning);
        }
        Orv::MessageBoxW(nullptr, L"d", L"t", MB_OK);
    }
    // Addresses are compared because the very same handler has to be back once the switchers have
    // gone out of scope.
    EXPECT_EQ(&Orv::GetMessageHandler(), &before);
    EXPECT_EQ(outer.Shown, (std::vector<std::string>{"t: a", ": b", "t: d"}));
    ASSERT_EQ(inner.Shown.size(), 2u);
    EXPECT_EQ(inner.Shown[0], "t: c");
    EXPECT_NE(inner.Shown[1].find("ERR_TEST_WARNING"), std::string::npos) << inner.Shown[1];
}

TEST(Application, SessionKeepsItsKeyAndTitleUntilClean)
{
    ASSERT_TRUE(Orv::Initialize(L"Software\\Test\\Session", L"Software\\Test\\Session"));
    Orv::SetAppTitle(L"session");
    EXPECT_EQ(Orv::GetAppTitle(), Orv::CUnicodeString(L"session"));
    EXPECT_EQ(Orv::GetAppRegistryPath(), Orv::CUnicodeString(L"Software\\Test\\Session"));
    HKEY key = nullptr;
    // Asks the registry directly, so the key must really exist and not just be remembered as a
    // path.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\Session", 0, KEY_READ, &key), 0);
    RegCloseKey(key);
    Orv::Clean();
    EXPECT_TRUE(Orv::GetAppTitle().IsEmpty());
    EXPECT_TRUE(Orv::GetAppRegistryPath().IsEmpty());
    // Clean has to bear a second call, and also a call after an Initialize that failed.
    Orv::Clean();
    EXPECT_FALSE(Orv::Initialize(L"", L""));
    Orv::Clean();
}

TEST(Application, KnowsTheLanguagesOfItsMessages)
{
    for (const unsigned english : {0x0409u, 0x0809u, 0x0C09u})
        EXPECT_EQ(Orv::FindLanguageIndex(english), 0) << english;
    // The neutral English code 0x0009 is not matched. 0x10409 guards against cutting the code to
    // 16 bits, which would turn it into 0x0409.
    for (const unsigned other : {0u, 0x0009u, 0x0407u, 0x040Cu, 0x10409u})
        EXPECT_EQ(Orv::FindLanguageIndex(other), -1) << other;
    Orv::SetCurrentLanguageCode(0x0809);
    EXPECT_EQ(Orv::GetCurrentLanguageCode(), 0x0809u);
    ORV_EXPECT_INTERNAL_ERROR(Orv::SetCurrentLanguageCode(0x0407));
    // The language outlives this test, so later tests are left with 0x0409 and not 0x0809.
    Orv::SetCurrentLanguageCode(0x0409);
}

TEST(Application, CommandLineGivesBackTheProcessWords)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    // Each word in this file ends with a zero byte, so splitting there keeps spaces and empty
    // arguments intact, and the last zero adds no extra word.
    for (std::string word; std::getline(in, word, '\0');)
        words.push_back(word);
    Orv::CArray<Orv::CUnicodeString> parsed;
    Orv::ParseCommandLine(GetCommandLineW(), parsed);
    ASSERT_EQ(parsed.GetSize(), int(words.size()));
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(OrvTesting::Utf8(parsed[int(i)]), words[i]);
    Orv::CArray<Orv::CUnicodeString> tricky;
    // Inside quotes a doubled quote stands for one quote. The two backslashes before the closing
    // quote give one backslash and let the quote close the word. A bare pair of quotes is an empty
    // word, and the backslash in x\y stays because no quote follows it.
    Orv::ParseCommandLine(L"p \"a \"\"q\"\" b\\\\\" \"\" x\\y", tricky);
    ASSERT_EQ(tricky.GetSize(), 4);
    EXPECT_EQ(tricky[1], Orv::CUnicodeString(L"a \"q\" b\\"));
    EXPECT_TRUE(tricky[2].IsEmpty());
    EXPECT_EQ(tricky[3], Orv::CUnicodeString(L"x\\y"));
}

} // namespace
