#include "RegScriptInterpreter.h"

#include "CharacterTools.h"
#include "StringTools.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

#include <new>

const Orv::CError ERR_QZ_REGISTRY_SCRIPT_SYNTAX("ERR_QZ_REGISTRY_SCRIPT_SYNTAX");

namespace
{

const struct
{
    const wchar_t* Short;
    const wchar_t* Long;
    HKEY Key;
} rootKeys[] = {
    {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKU", L"HKEY_USERS", HKEY_USERS},
    {L"HKPD", L"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {L"HKDD", L"HKEY_DYN_DATA", HKEY_DYN_DATA},
    {L"HKCC", L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

const struct
{
    const wchar_t* Keyword;
    unsigned Flag;
} flagKeywords[] = {
    {L"ForceRemove", RegScriptForceRemove}, {L"NoRemove", RegScriptNoRemove}, {L"Delete", RegScriptDelete}};

// The scoped close of an open key.
class CKeyCloser
{
public:
    explicit CKeyCloser(HKEY key) : m_key(key) {}
    ~CKeyCloser() { RegCloseKey(m_key); }
    CKeyCloser(const CKeyCloser&) = delete;
    CKeyCloser& operator=(const CKeyCloser&) = delete;

private:
    HKEY m_key;
};

bool isNotFound(LSTATUS result)
{
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

} // namespace

CRegScriptParser::CRegScriptParser(const Orv::CUnicodeString& text,
                                   const Orv::CMap<Orv::CUnicodeString, Orv::CUnicodeString>& macros)
    : m_text(text), m_macros(macros)
{
}

void CRegScriptParser::fail(int position, const Orv::CUnicodeString& what) const
{
    int line = 1;
    for (int i = 0; i < position && i < m_text.GetLength(); ++i)
        line += m_text[i] == L'\n';
    Orv::GenerateCheck(ERR_QZ_REGISTRY_SCRIPT_SYNTAX, Orv::UnicodeStr(line), what);
}

void CRegScriptParser::Process(Orv::CPointerArray<CRegScriptRootKeyNode>& roots)
{
    roots.RemoveAll();
    m_position = 0;
    while (!atEnd())
        parseRootKey(roots);
}

void CRegScriptParser::skipWhitespace()
{
    for (;;)
    {
        while (m_position < m_text.GetLength() && Orv::IsSpace(m_text[m_position]))
            ++m_position;
        if (m_position + 1 >= m_text.GetLength() || m_text[m_position] != L'/')
            return;
        if (m_text[m_position + 1] == L'/')
        {
            const int next = OrvExt::FindNextLine(m_text.c_str(), m_position);
            m_position = next < 0 ? m_text.GetLength() : next;
        }
        else if (m_text[m_position + 1] == L'*')
        {
            const int end = m_text.Find(L"*/", m_position + 2);
            if (end < 0)
                fail(m_position, L"a comment is not closed");
            m_position = end + 2;
        }
        else
            return;
    }
}

bool CRegScriptParser::atEnd()
{
    skipWhitespace();
    return m_position >= m_text.GetLength();
}

Orv::CUnicodeString CRegScriptParser::substitute(const Orv::CUnicodeString& text, int start,
                                                 bool& substituted) const
{
    if (text.Find(L'%') < 0)
        return text;
    Orv::CUnicodeString result;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] != L'%')
        {
            result += text[i];
            continue;
        }
        const int close = text.Find(L'%', i + 1);
        if (close < 0)
            fail(start, L"a macro name is not closed: " + text);
        if (close == i + 1)
            result += L'%';
        else
        {
            Orv::CUnicodeString name = text.Mid(i + 1, close - i - 1);
            name.MakeUpper();
            const Orv::CUnicodeString* value = m_macros.Lookup(name);
            if (value == nullptr)
                fail(start, L"no macro " + name);
            result += *value;
            substituted = true;
        }
        i = close;
    }
    return result;
}

CRegScriptParser::CToken CRegScriptParser::parseToken()
{
    if (atEnd())
        fail(m_position, L"the script ends where an entry goes on");
    CToken token;
    token.Start = m_position;
    Orv::CUnicodeString raw;
    if (m_text[m_position] == L'\'')
    {
        for (++m_position;; ++m_position)
        {
            if (m_position >= m_text.GetLength())
                fail(token.Start, L"a quoted name is not closed");
            if (m_text[m_position] == L'\'')
            {
                if (m_position + 1 < m_text.GetLength() && m_text[m_position + 1] == L'\'')
                    ++m_position;
                else
                {
                    ++m_position;
                    break;
                }
            }
            raw += m_text[m_position];
        }
    }
    else
        while (m_position < m_text.GetLength() && !Orv::IsSpace(m_text[m_position]) &&
               m_text[m_position] != L'\'')
            raw += m_text[m_position++];
    token.Text = substitute(raw, token.Start, token.Substituted);
    return token;
}

bool CRegScriptParser::checkToken(const wchar_t* keyword)
{
    const int saved = m_position;
    const CToken token = parseToken();
    if (!token.Substituted && token.Text.CompareNoCase(keyword) == 0)
        return true;
    m_position = saved;
    return false;
}

HKEY CRegScriptParser::parseRootKeyHandle()
{
    const CToken token = parseToken();
    for (const auto& root : rootKeys)
        if (token.Text.CompareNoCase(root.Short) == 0 || token.Text.CompareNoCase(root.Long) == 0)
            return root.Key;
    fail(token.Start, L"no root key " + token.Text);
}

void CRegScriptParser::parseRootKey(Orv::CPointerArray<CRegScriptRootKeyNode>& roots)
{
    auto root = std::make_unique<CRegScriptRootKeyNode>();
    root->Root = parseRootKeyHandle();
    parseKeyContent(root->Keys, root->Values, 0);
    roots.Add(root.release());
}

void CRegScriptParser::parseKeyContent(Orv::CPointerArray<CRegScriptKeyNode>& keys,
                                       Orv::CPointerArray<CRegScriptValueNode>& values, int depth)
{
    if (depth > MaxNesting)
        fail(m_position, L"keys are nested too deep");
    if (checkToken(L"="))
    {
        auto value = std::make_unique<CRegScriptValueNode>();
        parseValueData(*value);
        values.Add(value.release());
    }
    if (atEnd() || !checkToken(L"{"))
        return;
    while (!checkToken(L"}"))
        parseEntry(keys, values, depth);
}

unsigned CRegScriptParser::parseFlags()
{
    unsigned flags = 0;
    for (bool found = true; found;)
    {
        found = false;
        for (const auto& f : flagKeywords)
            if (checkToken(f.Keyword))
            {
                flags |= f.Flag;
                found = true;
            }
    }
    return flags;
}

void CRegScriptParser::parseEntry(Orv::CPointerArray<CRegScriptKeyNode>& keys,
                                  Orv::CPointerArray<CRegScriptValueNode>& values, int depth)
{
    const unsigned flags = parseFlags();
    if (checkToken(L"val"))
    {
        auto value = std::make_unique<CRegScriptValueNode>();
        value->Name = parseToken().Text;
        value->Flags = flags;
        if (checkToken(L"="))
            parseValueData(*value);
        values.Add(value.release());
        return;
    }
    const CToken name = parseToken();
    if (name.Text.IsEmpty() || name.Text.Find(L'\\') >= 0)
        fail(name.Start, L"a key name must be one non-empty level: " + name.Text);
    auto key = std::make_unique<CRegScriptKeyNode>();
    key->Name = name.Text;
    key->Flags = flags;
    parseKeyContent(key->SubKeys, key->Values, depth + 1);
    keys.Add(key.release());
}

void CRegScriptParser::parseValueData(CRegScriptValueNode& value)
{
    const CToken type = parseToken();
    const CToken data = parseToken();
    const Orv::CUnicodeString& text = data.Text;
    value.Data.RemoveAll();
    if (!type.Substituted && type.Text.CompareNoCase(L"s") == 0)
    {
        value.Type = REG_SZ;
        for (int i = 0; i <= text.GetLength(); ++i)
        {
            const auto c = static_cast<std::uint32_t>(i < text.GetLength() ? text[i] : 0);
            for (int b = 0; b < static_cast<int>(sizeof(wchar_t)); ++b)
                value.Data.Add(static_cast<unsigned char>(c >> (8 * b)));
        }
    }
    else if (!type.Substituted && type.Text.CompareNoCase(L"d") == 0)
    {
        value.Type = REG_DWORD;
        unsigned number = 0;
        const bool hex = text.GetLength() >= 3 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
        const Orv::CUnicodeString digits = hex ? text.Mid(2) : text;
        if (digits.IsEmpty() || !OrvExt::IsHexDigit(digits[0]) || !digits.Value(number, hex ? 16 : 10))
            fail(data.Start, L"not a number: " + text);
        for (int b = 0; b < 4; ++b)
            value.Data.Add(static_cast<unsigned char>(number >> (8 * b)));
    }
    else if (!type.Substituted && type.Text.CompareNoCase(L"b") == 0)
    {
        value.Type = REG_BINARY;
        for (int i = 0; i < text.GetLength();)
        {
            if (Orv::IsSpace(text[i]))
            {
                ++i;
                continue;
            }
            unsigned byte = 0;
            if (i + 1 >= text.GetLength() || !OrvExt::IsHexDigit(text[i]) ||
                !OrvExt::IsHexDigit(text[i + 1]) || !text.Mid(i, 2).Value(byte, 16))
                fail(data.Start, L"not hexadecimal bytes: " + text);
            value.Data.Add(static_cast<unsigned char>(byte));
            i += 2;
        }
    }
    else
        fail(type.Start, L"no value type " + type.Text);
}

void CRegScriptInterpreter::AddMacro(const Orv::CUnicodeString& name, const Orv::CUnicodeString& value)
{
    Orv::CUnicodeString key = name;
    key.MakeUpper();
    if (key.IsEmpty() || m_macros.Lookup(key) != nullptr)
        ORV_INTERNAL_ERROR();
    m_macros.SetAt(key, value);
}

void CRegScriptInterpreter::RunScript(const Orv::CUnicodeString& script, bool doRegister)
{
    Orv::CPointerArray<CRegScriptRootKeyNode> roots;
    CRegScriptParser(script, m_macros).Process(roots);
    for (int i = 0; i < roots.GetSize(); ++i)
        registerKeyContent(doRegister, roots[i]->Root, roots[i]->Keys, roots[i]->Values);
}

void CRegScriptInterpreter::registerKeyContent(bool doRegister, HKEY key,
                                               const Orv::CPointerArray<CRegScriptKeyNode>& keys,
                                               const Orv::CPointerArray<CRegScriptValueNode>& values)
{
    if (key == nullptr)
        ORV_INTERNAL_ERROR();
    for (int i = 0; i < keys.GetSize(); ++i)
        doRegister ? registerKey(key, *keys[i]) : unregisterKey(key, *keys[i]);
    for (int i = 0; i < values.GetSize(); ++i)
        doRegister ? registerValue(key, *values[i]) : unregisterValue(key, *values[i]);
}

void CRegScriptInterpreter::registerKey(HKEY parent, const CRegScriptKeyNode& node)
{
    if (node.Flags & (RegScriptForceRemove | RegScriptDelete))
        deleteKey(parent, node.Name);
    if (node.Flags & RegScriptDelete)
        return;
    HKEY key = openKey(parent, node.Name);
    if (key == nullptr)
        key = createKey(parent, node.Name);
    CKeyCloser closer(key);
    registerKeyContent(true, key, node.SubKeys, node.Values);
}

void CRegScriptInterpreter::unregisterKey(HKEY parent, const CRegScriptKeyNode& node)
{
    HKEY key = openKey(parent, node.Name);
    if (key == nullptr)
        return;
    bool empty = false;
    {
        CKeyCloser closer(key);
        registerKeyContent(false, key, node.SubKeys, node.Values);
        empty = isEmptyKey(key);
    }
    if (!(node.Flags & RegScriptNoRemove) && ((node.Flags & RegScriptForceRemove) || empty))
        deleteKey(parent, node.Name);
}

void CRegScriptInterpreter::registerValue(HKEY key, const CRegScriptValueNode& node)
{
    if (node.Flags & (RegScriptForceRemove | RegScriptDelete))
        deleteValue(key, node.Name);
    if ((node.Flags & RegScriptDelete) || node.Type == 0)
        return;
    setValue(key, node.Name, node.Type, node.Data);
}

void CRegScriptInterpreter::unregisterValue(HKEY key, const CRegScriptValueNode& node)
{
    if (!(node.Flags & RegScriptNoRemove))
        deleteValue(key, node.Name);
}

void CRegScriptInterpreter::deleteKey(HKEY parent, const Orv::CUnicodeString& name)
{
    if (parent == nullptr || name.IsEmpty())
        ORV_INTERNAL_ERROR();
    if (HKEY key = openKey(parent, name))
    {
        CKeyCloser closer(key);
        deleteSubkeys(key);
    }
    const LSTATUS result = RegDeleteKeyW(parent, name.c_str());
    if (!isNotFound(result))
        checkError(result);
}

void CRegScriptInterpreter::deleteSubkeys(HKEY key)
{
    DWORD longest = 0;
    checkError(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr));
    Orv::CUnicodeString previous;
    for (;;)
    {
        Orv::CUnicodeString name;
        wchar_t* buffer = name.GetBufferSetLength(static_cast<int>(longest) + 1);
        const LSTATUS result = RegEnumKeyW(key, 0, buffer, longest + 1);
        if (result == ERROR_NO_MORE_ITEMS)
            return;
        checkError(result);
        name = Orv::CUnicodeString(buffer);
        // The same first sub-key twice: its deletion did nothing, and asking again would never end.
        if (!previous.IsEmpty() && name.CompareNoCase(previous) == 0)
            checkError(ERROR_ACCESS_DENIED);
        deleteKey(key, name);
        previous = name;
    }
}

void CRegScriptInterpreter::deleteValue(HKEY key, const Orv::CUnicodeString& name)
{
    const LSTATUS result = RegDeleteValueW(key, name.IsEmpty() ? nullptr : name.c_str());
    if (!isNotFound(result))
        checkError(result);
}

void CRegScriptInterpreter::setValue(HKEY key, const Orv::CUnicodeString& name, unsigned type,
                                     const Orv::CArray<unsigned char>& data)
{
    if (key == nullptr || type == 0)
        ORV_INTERNAL_ERROR();
    checkError(RegSetValueExW(key, name.IsEmpty() ? nullptr : name.c_str(), 0, type, data.GetData(),
                              static_cast<DWORD>(data.GetSize())));
}

HKEY CRegScriptInterpreter::openKey(HKEY parent, const Orv::CUnicodeString& name)
{
    if (parent == nullptr || name.IsEmpty())
        ORV_INTERNAL_ERROR();
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ_WRITE, &key) != ERROR_SUCCESS &&
        RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY CRegScriptInterpreter::createKey(HKEY parent, const Orv::CUnicodeString& name)
{
    if (parent == nullptr || name.IsEmpty())
        ORV_INTERNAL_ERROR();
    HKEY key = nullptr;
    checkError(RegCreateKeyExW(parent, name.c_str(), 0, nullptr, 0, KEY_READ_WRITE, nullptr, &key, nullptr));
    if (key == nullptr)
        ORV_INTERNAL_ERROR();
    return key;
}

bool CRegScriptInterpreter::isEmptyKey(HKEY key)
{
    DWORD subKeys = 0, values = 0;
    checkError(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                nullptr, nullptr, nullptr));
    return subKeys == 0 && values == 0;
}

void CRegScriptInterpreter::checkError(LSTATUS result)
{
    if (result != ERROR_SUCCESS)
        Orv::GenerateCheckLastError(static_cast<unsigned>(result));
}
