// Feeds arbitrary bytes to the content stream parser and writes what it made back: any data gives items
// that the writer can write, and the written stream parses again. An exception, a crash or a sanitizer
// report is a fault.

#include "ContentImpl.h"
#include "ContentStreamParser.h"
#include "ContentWriterImpl.h"
#include "PdfSyntaxParser.h"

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

// Over a bare supplier, as lexemes without their bytes reach it: operators kept as text forms.
Orv::CPtr<IContent> parseLexemes(const unsigned char* data, int size)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(data, size));
    CPdfLexemesBufferedSupplier supplier(lexer);
    Orv::CPtr<IContent> content(new CContentImpl);
    CContentStreamParser(nullptr, content, supplier).Parse();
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
                write(*parseLexemes(data, static_cast<int>(size)), mode, bytes);
            }
        });
    return 0;
}
