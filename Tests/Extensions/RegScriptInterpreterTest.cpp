// Registry scripts applied to the emulated registry and read back; hostile macro values.

#include "RegScriptInterpreter.h"

#include "Orv/Format.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

bool keyExists(const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The value's type and bytes; type -1 when the key or value is missing.
struct CRead
{
    int Type = -1;
    std::vector<unsigned char> Data;
};

CRead readValue(const wchar_t* path, const wchar_t* name)
{
    CRead read;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return read;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS)
    {
        read.Type = static_cast<int>(type);
        read.Data.resize(size);
        RegQueryValueExW(key, name, nullptr, &type, read.Data.data(), &size);
    }
    RegCloseKey(key);
    return read;
}

std::vector<unsigned char> wide(const wchar_t* text)
{
    std::vector<unsigned char> bytes(sizeof(wchar_t) * (std::wcslen(text) + 1));
    std::memcpy(bytes.data(), text, bytes.size());
    return bytes;
}

using Bytes = std::vector<unsigned char>;

class RegScript : public testing::Test
{
protected:
    void TearDown() override { interpreter.RunScript(L"HKCU { ForceRemove T }", false); }
    void run(const wchar_t* script, bool doRegister = true) { interpreter.RunScript(script, doRegister); }

    CRegScriptInterpreter interpreter;
};

TEST_F(RegScript, RegistersTypedValuesAndUnregistersThem)
{
    interpreter.AddMacro(L"Name", L"Pagewright");
    run(L"HKCU\n"
        L"{\n"
        L"  T = s 'default'\n"
        L"  {\n"
        L"    // a comment\n"
        L"    '%name% Document' = s '%NAME% 100%%' /* another */\n"
        L"    val Number = d 0x10\n"
        L"    val Decimal = d 4294967295\n"
        L"    val Bytes = b '0A 0B'\n"
        L"    val Run = b 0A0B\n"
        L"    val Empty\n"
        L"    Sub { Deeper }\n"
        L"  }\n"
        L"}\n");
    const struct
    {
        const wchar_t* Path;
        const wchar_t* Name;
        int Type;
        Bytes Data;
    } values[] = {
        {L"T", nullptr, REG_SZ, wide(L"default")},
        {L"T\\Pagewright Document", nullptr, REG_SZ, wide(L"Pagewright 100%")},
        {L"T", L"Number", REG_DWORD, {0x10, 0, 0, 0}},
        {L"T", L"Decimal", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
        {L"T", L"Bytes", REG_BINARY, {0x0A, 0x0B}},
        {L"T", L"run", REG_BINARY, {0x0A, 0x0B}},
        {L"T", L"Empty", -1, {}},
    };
    for (const auto& v : values)
    {
        const CRead read = readValue(v.Path, v.Name);
        EXPECT_EQ(read.Type, v.Type) << OrvTesting::Utf8(v.Path) << " "
                                     << (v.Name ? OrvTesting::Utf8(v.Name) : "");
        if (v.Type >= 0)
        {
            EXPECT_EQ(read.Data, v.Data) << OrvTesting::Utf8(v.Path);
        }
    }
    EXPECT_TRUE(keyExists(L"T\\Sub\\Deeper"));

    // A key the script does not name keeps T; without it, unregistering removes everything it made.
    run(L"HKCU { T { Foreign } }");
    run(L"HKCU { T { Sub { Deeper } val Number = d 1 } }", false);
    EXPECT_TRUE(keyExists(L"T"));
    EXPECT_FALSE(keyExists(L"T\\Sub"));
    EXPECT_EQ(readValue(L"T", L"Number").Type, -1);
    EXPECT_EQ(readValue(L"T", L"Bytes").Type, REG_BINARY);
    run(L"HKCU { ForceRemove T }", false);
    EXPECT_FALSE(keyExists(L"T"));
}

TEST_F(RegScript, FlagsForceRemoveNoRemoveAndDelete)
{
    run(L"HKCU { T { Old { Inner } val Keep = d 1 val Gone = d 2 } }");
    run(L"HKCU { T { ForceRemove Old { New } Delete val Gone } }");
    EXPECT_FALSE(keyExists(L"T\\Old\\Inner"));
    EXPECT_TRUE(keyExists(L"T\\Old\\New"));
    EXPECT_EQ(readValue(L"T", L"Gone").Type, -1);
    EXPECT_EQ(readValue(L"T", L"Keep").Type, REG_DWORD);
    run(L"HKCU { T { Delete Old } }");
    EXPECT_FALSE(keyExists(L"T\\Old"));

    run(L"HKCU { T { Kept { Child } } }");
    run(L"HKCU { T { NoRemove ForceRemove Kept { Child } NoRemove val Keep } }", false);
    EXPECT_TRUE(keyExists(L"T\\Kept"));
    EXPECT_FALSE(keyExists(L"T\\Kept\\Child"));
    EXPECT_EQ(readValue(L"T", L"Keep").Type, REG_DWORD);
    // Deleting a key that is not there is no error.
    EXPECT_NO_THROW(run(L"HKCU { T { Delete Missing  Delete val Missing } }"));
    EXPECT_NO_THROW(run(L"HKCU { T { NotThere } }", false));
}

TEST_F(RegScript, MacroValuesAreOnlyValues)
{
    // Each value would change the script's structure if it were read as script text.
    const wchar_t* hostile[] = {L"x' } HKCU { Evil = s 'y", L"a\\b",    L"}",  L"ForceRemove",
                                L"x\r\n} HKCU { Evil",      L"%OTHER%", L"val"};
    interpreter.AddMacro(L"OTHER", L"never");
    for (size_t i = 0; i < std::size(hostile); ++i)
    {
        CRegScriptInterpreter local;
        local.AddMacro(L"V", hostile[i]);
        local.RunScript(L"HKCU { T { val Name = s '%V%' val Other = s %V% } }", true);
        CRead read = readValue(L"T", L"Name");
        EXPECT_EQ(read.Data, wide(hostile[i])) << i;
        read = readValue(L"T", L"Other");
        EXPECT_EQ(read.Data, wide(hostile[i])) << i;
        EXPECT_FALSE(keyExists(L"Evil")) << i;
    }
    // As a key name a value is one level of a key, never a path.
    CRegScriptInterpreter path;
    path.AddMacro(L"K", L"..\\..\\Elsewhere");
    ORV_EXPECT_CHECK(path.RunScript(L"HKCU { T { %K% } }", true), ERR_QZ_REGISTRY_SCRIPT_SYNTAX);
    CRegScriptInterpreter flag;
    flag.AddMacro(L"F", L"ForceRemove");
    flag.RunScript(L"HKCU { T { %F% } }", true);
    EXPECT_TRUE(keyExists(L"T\\ForceRemove"));
}

TEST_F(RegScript, ScriptFaultsAreChecksWithTheirLine)
{
    const struct
    {
        const wchar_t* Script;
        int Line;
    } faults[] = {
        {L"HKCU", 1},
        {L"HKCU {\n T = s '%UNKNOWN%' }", 2},
        {L"HKCU {\n\n T = s '100% }", 3},
        {L"NoRoot { }", 1},
        {L"HKCU { T = x 'a' }", 1},
        {L"HKCU {\n T { val N = d 0x }\n}", 2},
        {L"HKCU { T { val N = d 12z } }", 1},
        {L"HKCU { T { val N = b 0A0 } }", 1},
        {L"HKCU { T { 'a\\b' } }", 1},
        {L"HKCU { T /* open", 1},
        {L"HKCU { T { 'open } }", 1},
        {L"HKCU { T {", 1},
    };
    for (const auto& f : faults)
    {
        OrvTesting::CExceptionHolder holder;
        try
        {
            run(f.Script);
        }
        catch (Orv::CException* e)
        {
            holder.Reset(e);
        }
        ASSERT_TRUE(OrvTesting::IsCheck("script", holder.Get(), ERR_QZ_REGISTRY_SCRIPT_SYNTAX))
            << OrvTesting::Utf8(f.Script);
        EXPECT_EQ(static_cast<Orv::CCheckException*>(holder.Get())->GetParam(0), Orv::UnicodeStr(f.Line))
            << OrvTesting::Utf8(f.Script);
    }
    // Deep nesting is refused, not a stack overflow.
    Orv::CUnicodeString deep = L"HKCU ";
    for (int i = 0; i < 10000; ++i)
        deep += L"{ k ";
    ORV_EXPECT_CHECK(run(deep.c_str()), ERR_QZ_REGISTRY_SCRIPT_SYNTAX);
    // Empty scripts and a root without content do nothing.
    EXPECT_NO_THROW(run(L""));
    EXPECT_NO_THROW(run(L"  // only a comment\n /* and another */ "));
    EXPECT_NO_THROW(run(L"HKCU HKLM { }"));
    ORV_EXPECT_INTERNAL_ERROR(interpreter.AddMacro(L"", L"x"));
    interpreter.AddMacro(L"m", L"x");
    ORV_EXPECT_INTERNAL_ERROR(interpreter.AddMacro(L"M", L"y"));
}

} // namespace
