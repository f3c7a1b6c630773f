#include "KernelObject.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace
{

std::mutex tableLock;

struct CTable
{
    std::set<const CKernelObject*> Live;
    std::map<std::wstring, CKernelObject*> Named;
};

CTable& table()
{
    static auto* t = new CTable; // never destroyed: handles may be closed from other static destructors
    return *t;
}

} // namespace

CKernelObject::~CKernelObject() = default;

DWORD CKernelObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

CKernelObject* CKernelObject::Create(LPCWSTR name, int kind, const std::function<CKernelObject*()>& make,
                                     bool& existed)
{
    std::lock_guard<std::mutex> lock(tableLock);
    existed = false;
    if (name != nullptr && *name != 0)
    {
        const auto found = table().Named.find(name);
        if (found != table().Named.end())
        {
            if (found->second->Kind != kind)
            {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            existed = true;
            ++found->second->Handles;
            return found->second;
        }
    }
    CKernelObject* object = make();
    if (object == nullptr)
        return nullptr;
    table().Live.insert(object);
    if (name != nullptr && *name != 0)
    {
        object->Name = name;
        table().Named[object->Name] = object;
    }
    return object;
}

CKernelObject* CKernelObject::Open(LPCWSTR name, int kind)
{
    std::lock_guard<std::mutex> lock(tableLock);
    const auto found = name != nullptr ? table().Named.find(name) : table().Named.end();
    if (found == table().Named.end() || found->second->Kind != kind)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    ++found->second->Handles;
    return found->second;
}

CKernelObject* CKernelObject::FromHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(tableLock);
    auto* object = static_cast<CKernelObject*>(handle);
    return table().Live.count(object) != 0 ? object : nullptr;
}

bool CKernelObject::AddHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(tableLock);
    auto* object = static_cast<CKernelObject*>(handle);
    if (table().Live.count(object) == 0)
        return false;
    ++object->Handles;
    return true;
}

bool CKernelObject::Close(HANDLE handle)
{
    CKernelObject* doomed = nullptr;
    {
        std::lock_guard<std::mutex> lock(tableLock);
        auto* object = static_cast<CKernelObject*>(handle);
        if (table().Live.count(object) == 0)
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        if (--object->Handles == 0)
        {
            table().Live.erase(object);
            if (!object->Name.empty())
                table().Named.erase(object->Name);
            doomed = object;
        }
    }
    delete doomed;
    return true;
}

std::string ProcStatAfterName(const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (f == nullptr)
        return std::string();
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const std::string text(buffer, n);
    const size_t name = text.rfind(')');
    return name != std::string::npos ? text.substr(name + 1) : std::string();
}
