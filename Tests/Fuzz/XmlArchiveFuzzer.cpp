// Opens arbitrary text as an XML archive and reads every object it names, as objects of two classes
// made for the run: one that reads itself from attributes and elements, one from serialised bytes.
// Malformed files must give check failures; an internal error, a crash or a sanitizer report is a fault.

#include "XmlArchive.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Archive.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"
#include "Orv/Registrars.h"
#include "Orv/TempFile.h"

#include <cstdint>

namespace
{

class CFuzzXmlObject : public ExportUtils::IXmlSerializable
{
public:
    void SerializeXml(ExportUtils::CXmlArchive& archive) override
    {
        archive.SerializeVersion(1);
        ExportUtils::CXmlDataExchange dx = archive.GetDataExchange();
        int number = 0;
        ExportUtils::XMLDDX_Attribute(dx, L"n", number);
        Orv::CUnicodeString text;
        dx.DDX_Element(L"t", text);
        dx.DDX_CData(L"c", text);
        for (const wchar_t* name : {L"a", L"b"})
            archive.ReadObject(name, accept);
    }
    static bool accept(const Orv::CUnicodeString& name)
    {
        return name == L"Fuzz.XmlObject" || name == L"Fuzz.BytesObject";
    }
};

class CFuzzBytesObject : public virtual Orv::IObject
{
public:
    void Serialize(Orv::CArchive& archive) override
    {
        Orv::CUnicodeString text;
        int number = 0;
        archive >> text >> number;
    }
};

const Orv::CClassRegistrar<CFuzzXmlObject> xmlRegistrar(L"Fuzz.XmlObject");
const Orv::CClassRegistrar<CFuzzBytesObject> bytesRegistrar(L"Fuzz.BytesObject");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile input;
    if (!FuzzInput::Load(data, size, input) || size > 65536)
        return 0;
    static const Orv::CUnicodeString path = Orv::TempFile::New(L"fuzz", L"xml");
    {
        Orv::CFile file(path, Orv::CFile::modeWrite | Orv::CFile::modeCreate);
        file.Write(data, static_cast<int>(size));
    }
    // A check failure: a malformed archive.
    FuzzChecks::Run(
        [&]
        {
            ExportUtils::CXmlArchive archive(path, ExportUtils::CXmlArchive::load);
            const XML::CXMLNode* storage = archive.GetCurrentElement();
            for (int i = 0; storage != nullptr && i < storage->GetChildCount() && i < 64;)
            {
                const int before = storage->GetChildCount();
                archive.ReadObject(storage->GetChild(i)->GetName(), CFuzzXmlObject::accept);
                if (storage->GetChildCount() == before)
                    ++i;
            }
        });
    return 0;
}
