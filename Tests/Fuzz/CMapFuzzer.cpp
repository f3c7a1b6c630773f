// Feeds arbitrary bytes as a ToUnicode CMap stream to the CMap parser, writes what it read and reads that
// again. Damage must end as warnings of check failures; an internal error, a crash or a sanitizer report
// is a fault, and so is a written CMap that reads back to another table.

#include "CMapParser.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfObject.h"
#include "UnicodeCMapObjectImpl.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"

#include <cstdint>

using namespace Pagewright;

namespace
{

CUnicodeCMapObjectImpl& cmapOver(CPdfDocument& document, const void* data, int size)
{
    CPdfObject& object = *dynamic_cast<CPdfObject*>(document.AddObject());
    object.CreateStream()->Write(static_cast<const unsigned char*>(data), size);
    auto* cmap = new CUnicodeCMapObjectImpl(Orv::CPtr<CPdfObject>(&object), document.GetTypifiedContainer());
    document.GetTypifiedContainer().AddTypifiedItem(Orv::CPtr<IPdfTypifiedItem>(cmap),
                                                    object.GetObjectBody()->AsDict()->GetUniqueId());
    return *cmap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    Orv::SetWarningSink(
        [](Orv::CException* e)
        {
            if (dynamic_cast<Orv::CCheckException*>(e) == nullptr)
                FuzzChecks::Fault("the parse ended in", e);
        });
    FuzzChecks::RunStrictly(
        [&]
        {
            Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
            CUnicodeCMapObjectImpl& first = cmapOver(*document, data, int(size));
            first.ParseFromFile();
            const std::string text = first.Text();
            CUnicodeCMapObjectImpl& second = cmapOver(*document, text.data(), int(text.size()));
            second.ParseFromFile();
            if (second.Text() != text)
                FuzzChecks::Fault("the written CMap reads back otherwise:\n" + text);
        });
    return 0;
}
