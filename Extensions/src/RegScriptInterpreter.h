#pragma once

// The interpreter of registry scripts. Part of the extension utilities.

#include "Orv/Array.h"
#include "Orv/Map.h"
#include "Orv/Messages.h"
#include "Orv/String.h"
#include "WinEmu/WinEmuRegistry.h"

#include <memory>

// A fault of a registry script (%0: the line, %1: what is wrong there).
extern const Orv::CError ERR_QZ_REGISTRY_SCRIPT_SYNTAX;

// Flags of script entries.
enum TRegScriptFlags : unsigned
{
    RegScriptForceRemove = 1,
    RegScriptNoRemove = 2,
    RegScriptDelete = 4,
};

struct CRegScriptValueNode
{
    Orv::CUnicodeString Name;
    unsigned Flags = 0;
    // 0 when the script gives no data, else REG_SZ, REG_BINARY or REG_DWORD.
    unsigned Type = 0;
    Orv::CArray<unsigned char> Data;
};

struct CRegScriptKeyNode
{
    Orv::CUnicodeString Name;
    unsigned Flags = 0;
    Orv::CPointerArray<CRegScriptKeyNode> SubKeys;
    Orv::CPointerArray<CRegScriptValueNode> Values;
};

struct CRegScriptRootKeyNode
{
    HKEY Root = nullptr;
    Orv::CPointerArray<CRegScriptKeyNode> Keys;
    Orv::CPointerArray<CRegScriptValueNode> Values;
};

// Reads a registry script into root nodes. Macros (%NAME%, "%%" for "%") are replaced inside tokens, so
// that a macro's value is always data: it never forms a keyword, a brace or another token.
class CRegScriptParser
{
public:
    static constexpr int MaxNesting = 64;

    CRegScriptParser(const Orv::CUnicodeString& text,
                     const Orv::CMap<Orv::CUnicodeString, Orv::CUnicodeString>& macros);
    void Process(Orv::CPointerArray<CRegScriptRootKeyNode>& roots);

private:
    struct CToken
    {
        Orv::CUnicodeString Text;
        // Holds a macro's value, so it is no keyword.
        bool Substituted = false;
        int Start = 0;
    };

    bool atEnd();
    void parseRootKey(Orv::CPointerArray<CRegScriptRootKeyNode>& roots);
    HKEY parseRootKeyHandle();
    void parseKeyContent(Orv::CPointerArray<CRegScriptKeyNode>& keys,
                         Orv::CPointerArray<CRegScriptValueNode>& values, int depth);
    void parseEntry(Orv::CPointerArray<CRegScriptKeyNode>& keys,
                    Orv::CPointerArray<CRegScriptValueNode>& values, int depth);
    unsigned parseFlags();
    void parseValueData(CRegScriptValueNode& value);
    CToken parseToken();
    bool checkToken(const wchar_t* keyword);
    void skipWhitespace();
    Orv::CUnicodeString substitute(const Orv::CUnicodeString& text, int start, bool& substituted) const;
    [[noreturn]] void fail(int position, const Orv::CUnicodeString& what) const;

    Orv::CUnicodeString m_text;
    const Orv::CMap<Orv::CUnicodeString, Orv::CUnicodeString>& m_macros;
    int m_position = 0;
};

// Applies a registration script to the registry, or takes it back out.
class CRegScriptInterpreter
{
public:
    CRegScriptInterpreter() = default;

    // The name is kept upper-cased; an empty name or one defined already is an internal error.
    void AddMacro(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value);
    // Registers (true) or unregisters every root key of the script, in script order.
    void RunScript(const Orv::CUnicodeString& script, bool doRegister);

private:
    static void registerKeyContent(bool doRegister, HKEY key,
                                   const Orv::CPointerArray<CRegScriptKeyNode>& keys,
                                   const Orv::CPointerArray<CRegScriptValueNode>& values);
    static void registerKey(HKEY parent, const CRegScriptKeyNode& node);
    static void unregisterKey(HKEY parent, const CRegScriptKeyNode& node);
    static void registerValue(HKEY key, const CRegScriptValueNode& node);
    static void unregisterValue(HKEY key, const CRegScriptValueNode& node);
    static void deleteKey(HKEY parent, const Orv::CUnicodeString& name);
    static void deleteSubkeys(HKEY key);
    static void deleteValue(HKEY key, const Orv::CUnicodeString& name);
    static void setValue(HKEY key, const Orv::CUnicodeString& name, unsigned type,
                         const Orv::CArray<unsigned char>& data);
    static HKEY openKey(HKEY parent, const Orv::CUnicodeString& name);
    static HKEY createKey(HKEY parent, const Orv::CUnicodeString& name);
    static bool isEmptyKey(HKEY key);
    static void checkError(LSTATUS result);

    Orv::CMap<Orv::CUnicodeString, Orv::CUnicodeString> m_macros;
};
