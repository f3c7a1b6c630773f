// Feeds arbitrary bytes to the content stream parser and writes what it made back: any data gives items
// that the writer can write, and the written stream parses again. An exception, a crash or a sanitizer
// report is a fault.

#include "ContentImpl.h"
#include "ContentWriterImpl.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"

#include <cstdint>

using namespace Pagewright;

namespace
{

Orv::CPtr<IContent> parse(const unsigned char* data, int size)
{
    // Made directly, so that the fuzzer links the classes it runs.
    Orv::CPtr<IContent> content(new CContentImpl);
    content->AddParsedContent(data, size);
    return content;
}

void write(const IContent& content, TContentCreationMode mode, Orv::CArray<unsigned char>& bytes)
{
    Orv::CPtr<IContentWriter> writer(new CContentWriterImpl);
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
    FuzzChecks::RunStrictly(
        [&]
        {
            Orv::CPtr<IContent> content = parse(data, static_cast<int>(size));
            for (TContentCreationMode mode : {ContentModeCompact, ContentModeLines})
            {
                Orv::CArray<unsigned char> bytes;
                write(*content, mode, bytes);
                Orv::CPtr<IContent> again = parse(bytes.GetData(), bytes.GetSize());
                write(*again, mode, bytes);
            }
        });
    return 0;
}
