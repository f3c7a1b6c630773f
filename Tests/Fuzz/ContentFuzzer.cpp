// Feeds arbitrary bytes to the content stream parser and writes what it made back: any data gives items
// that the writer can write, and the written stream parses again. An exception, a crash or a sanitizer
// report is a fault.

#include "ContentStreamParser.h"
#include "IContent.h"

#include "FuzzInput.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <cstdint>
#include <cstdlib>

using namespace Pagewright;

namespace
{

Orv::CPtr<IContent> parse(const unsigned char* data, int size)
{
    auto content = Orv::DynamicPtrCast<IContent>(Orv::DoCreateObject(ContentClassName));
    CContentStreamParser(content, data, size).Parse();
    return content;
}

void write(const IContent& content, TContentCreationMode mode, Orv::CArray<unsigned char>& bytes)
{
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    writer->SetContent(&content);
    writer->SetMode(mode);
    writer->Process(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    try
    {
        Orv::CPtr<IContent> content = parse(data, static_cast<int>(size));
        for (TContentCreationMode mode : {ContentModeCompact, ContentModeLines})
        {
            Orv::CArray<unsigned char> bytes;
            write(*content, mode, bytes);
            Orv::CPtr<IContent> again = parse(bytes.GetData(), bytes.GetSize());
            write(*again, mode, bytes);
        }
    }
    catch (Orv::CException* e)
    {
        e->Delete();
        std::abort();
    }
    return 0;
}
