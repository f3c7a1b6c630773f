// The module entry, the module's initialisation and the load hook that calls the entry.

#include "ClassRegistration.h"
#include "ModuleInfo.h"

#include "Image/ExtensionsManager.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/Module.h"
#include "Orv/Registry.h"
#include "PortLayer/PortLayer.h"
#include "WinEmu/WinEmu.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HMODULE module, DWORD reason, void* reserved);

namespace
{

using TDllMain = BOOL (*)(HMODULE, DWORD, void*);

constexpr DWORD ProcessDetach = 0;
constexpr DWORD ProcessAttach = 1;

void InitializeModule()
{
    Orv::CPtr<Image::IExtensionsManager> extensions =
        Orv::DynamicPtrCast<Image::IExtensionsManager>(Orv::DoCreateObject(L"Image.ExtensionsManager"));
    if (extensions == nullptr)
        ORV_INTERNAL_ERROR();
    extensions->InitializeExtensions();
}

void DeinitializeModule()
{
}

bool OrvikDllMain(HMODULE, DWORD, void*)
{
    return true;
}

// Leaves the object library's static part for its lifetime and then restores the state it found.
class CStaticPartBracket
{
public:
    CStaticPartBracket() : m_wasInside(Orv::IsInsideStaticPart()) { Orv::EndStaticPart(); }
    ~CStaticPartBracket()
    {
        if (m_wasInside)
            Orv::BeginStaticPart();
        else
            Orv::EndStaticPart();
    }
    CStaticPartBracket(const CStaticPartBracket&) = delete;
    CStaticPartBracket& operator=(const CStaticPartBracket&) = delete;

private:
    bool m_wasInside;
};

// Attaches the library through its own entry when it is loaded as a module of its own (not linked into
// the program), registers it with the port layer, and detaches it at unload.
class CModuleHook
{
public:
    CModuleHook()
    {
        try
        {
            m_module = Pagewright::ModuleInfo::GetModuleHandle();
            const Orv::CUnicodeString path =
                Orv::MultiByteToUnicode(Orv::CString(Pagewright::ModuleInfo::GetModulePath()), 65001);
            bool attachFailed = false;
            if (m_module != GetModuleHandleA(nullptr))
            {
                m_entry = reinterpret_cast<TDllMain>(GetProcAddress(m_module, "DllMain"));
                if (m_entry != nullptr)
                    attachFailed = !m_entry(m_module, ProcessAttach, nullptr);
            }
            PortLayer::AddModuleW(m_module, path.c_str(), attachFailed);
        }
        catch (Orv::CException* e)
        {
            // No caller to tell during loading: the object library has noted the static-part error.
            Orv::Warning(e);
            e->Delete();
        }
    }
    ~CModuleHook()
    {
        if (m_module == nullptr)
            return;
        if (m_entry != nullptr)
            m_entry(m_module, ProcessDetach, nullptr);
        PortLayer::DeleteModule(m_module);
    }
    CModuleHook(const CModuleHook&) = delete;
    CModuleHook& operator=(const CModuleHook&) = delete;

private:
    HMODULE m_module = nullptr;
    TDllMain m_entry = nullptr;
};

const CModuleHook moduleHook __attribute__((init_priority(PAGEWRIGHT_INIT_LOAD_HOOK)));

} // namespace

BOOL DllMain(HMODULE module, DWORD reason, void* reserved)
{
    if (reason == ProcessAttach)
    {
        CStaticPartBracket bracket;
        Orv::RegisterModule(module, &InitializeModule, &DeinitializeModule);
        if (Orv::HasStaticPartError())
            return FALSE;
        return OrvikDllMain(module, reason, reserved) ? TRUE : FALSE;
    }
    if (reason == ProcessDetach)
    {
        bool result;
        {
            CStaticPartBracket bracket;
            result = OrvikDllMain(module, reason, reserved);
        }
        Orv::UnregisterModule(module);
        return result ? TRUE : FALSE;
    }
    return OrvikDllMain(module, reason, reserved) ? TRUE : FALSE;
}
