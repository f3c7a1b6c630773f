// Feeds arbitrary bytes to the object archive's reader, with a class whose content holds further
// objects (so references, cycles and nesting are reached) and one that holds plain values.
// Damaged data must give a check failure; an internal error, a crash or a sanitizer report is a fault.

#include "ObjectArchive.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"
#include "Orv/Registrars.h"

#include <cstdint>

namespace
{

class CFuzzNode : public virtual Orv::IObject
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        auto& objects = static_cast<OrvExt::CObjectArchive&>(archive);
        archive >> Label;
        Left = objects.ReadObjectOf<CFuzzNode>();
        Other = objects.ReadObject();
    }
    // Cycles read from the data would keep each other alive.
    void Unlink()
    {
        Left = nullptr;
        Other = nullptr;
    }

    Orv::CUnicodeString Label;
    Orv::CPtr<CFuzzNode> Left;
    Orv::CPtr<Orv::IObject> Other;
};

class CFuzzValues : public virtual Orv::IObject
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        int n = 0;
        double d = 0;
        Orv::CString s;
        Orv::CArray<unsigned char> bytes;
        archive >> n >> d >> s;
        archive.ReadByteArray(bytes);
    }
};

const Orv::CClassRegistrar<CFuzzNode> nodeRegistrar(L"Pagewright.Fuzz.Node");
const Orv::CClassRegistrar<CFuzzValues> valuesRegistrar(L"Pagewright.Fuzz.Values");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    file.Seek(0, Orv::CBaseFile::begin);
    Orv::CArray<Orv::CPtr<Orv::IObject>> read;
    {
        OrvExt::CObjectArchive archive(&file, Orv::CArchive::load, 64);
        // A check failure: damaged data.
        FuzzChecks::Run(
            [&]
            {
                while (archive.GetPosition() < file.GetLength())
                    read.Add(archive.ReadObject());
            });
        // Every object the archive made, also those of a read that failed half-way, is in its table.
        for (const auto& object : archive.GetObjects())
            if (auto* node = dynamic_cast<CFuzzNode*>(object.Get()))
                node->Unlink();
    }
    return 0;
}
