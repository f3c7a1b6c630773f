#pragma once

// The registry calls of the Windows interface over an in-memory key tree of this process, with the
// Windows semantics the library relies on: key and value names compare without regard to case, sub-keys
// enumerate in name order, a key with sub-keys cannot be deleted, results are Windows error codes.

#include "WinEmu/WinEmu.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using LSTATUS = LONG;
using REGSAM = DWORD;
using LPWSTR = wchar_t*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t(0x80000000));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t(0x80000002));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t(0x80000003));
inline const HKEY HKEY_PERFORMANCE_DATA = reinterpret_cast<HKEY>(std::uintptr_t(0x80000004));
inline const HKEY HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(std::uintptr_t(0x80000005));
inline const HKEY HKEY_DYN_DATA = reinterpret_cast<HKEY>(std::uintptr_t(0x80000006));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr REGSAM KEY_READ_WRITE = 0x2001F;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;

// A sub-key path may name several levels, separated by backslashes; an empty one opens the key again.
ORV_API LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
ORV_API LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                REGSAM access, const void* security, PHKEY result, DWORD* disposition);
ORV_API LSTATUS RegCloseKey(HKEY key);
// Only a key without sub-keys is deleted (else ERROR_ACCESS_DENIED).
ORV_API LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// A null or empty name is the key's default value.
ORV_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                               DWORD size);
ORV_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                                 DWORD* size);
ORV_API LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);
// The name of sub-key index (in name order) into a buffer of size characters, its end included.
ORV_API LSTATUS RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD size);
// Counts and longest lengths (in characters, without the end) of sub-keys and values; any pointer may be
// null.
ORV_API LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD* reserved,
                                 DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                                 DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor,
                                 void* lastWriteTime);
