// The library as a resource module of the object library, and the check of the object library's version.

#include "ClassRegistration.h"
#include "ModuleInfo.h"
#include "ObjectLibraryVersion.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"
#include "Orv/Module.h"

namespace
{

// Lists the library among the resource modules, never to be unloaded before the library itself.
class CResourceInitializer
{
public:
    CResourceInitializer()
    {
        try
        {
            m_module = Pagewright::ModuleInfo::GetModuleHandle();
            Orv::AddNotUnloadingResourceModule(m_module);
            const Pagewright::COrvikObjVersionChecker versionChecker(Orv::GetOrvikObjectsVersion());
        }
        catch (Orv::CException* e)
        {
            // Raised while loading: the object library has noted it as an error of its static part.
            Orv::Warning(e);
            e->Delete();
        }
    }
    ~CResourceInitializer()
    {
        if (m_module != nullptr)
            Orv::RemoveResourceModule(m_module);
    }
    CResourceInitializer(const CResourceInitializer&) = delete;
    CResourceInitializer& operator=(const CResourceInitializer&) = delete;

private:
    HMODULE m_module = nullptr;
};

const CResourceInitializer resourceInitializer __attribute__((init_priority(PAGEWRIGHT_INIT_RESOURCES)));

} // namespace
