// Feeds a filter chain arbitrary data under arbitrary parameters. The first line of the input is a stream
// dictionary (its /Filter and /DecodeParms choose the decoders and predictors); the rest is the encoded
// data. The output is read in two passes (pieces of one size, then again after a reset, skipping half)
// and cut off at a bound, so an expanding input costs no more than that. Damaged data must end the data
// or give a check failure; an internal error, a crash, a hang or a sanitizer report is a fault.

#include "CommonStreams.h"
#include "GeneralObjectsParser.h"
#include "PdfCompositeFilter.h"
#include "PdfDocument.h"
#include "PdfDocumentWrappers.h"
#include "PdfNames.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"

#include <cstdint>
#include <vector>

using namespace Pagewright;

namespace
{

constexpr long long OutputBound = 16 << 20;

CPdfDictionary* parseDictionary(CPdfDocument& document, const std::string& text)
{
    Orv::CMemoryFile file;
    if (!text.empty())
        file.Write(text.data(), static_cast<int>(text.size()));
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CSafeFileReadStream(file, 0, file.GetLength()),
                                                           SyntaxParserObjectBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CPdfValue* value = CGeneralObjectsParser(&document, supplier).ParseValue();
    return value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
}

// Reads the chain's end to its end or to the bound, count bytes at a time; the total read.
long long drain(Image::CReadImageStream& stream, int count)
{
    std::vector<unsigned char> buffer(static_cast<size_t>(count));
    long long total = 0;
    for (int read; total < OutputBound && (read = stream.Read(buffer.data(), count)) > 0;)
        total += read;
    return total;
}

void decode(CPdfDictionary& dictionary, Orv::CMemoryFile& data)
{
    Orv::CPtr<CPdfCompositeFilter> chain(
        new CPdfCompositeFilter(new CSafeFileReadStream(data, 0, data.GetLength()), nullptr, nullptr));
    CPdfValue* filter = dictionary.GetValue(PdfNames::Filter);
    CPdfValue* parms = dictionary.GetValue(PdfNames::DecodeParms);
    if (filter == nullptr)
        return;
    if (filter->GetValueType() == pdfArray)
        chain->Add(filter->AsArray(), parms);
    else if (filter->GetValueType() == pdfName)
        chain->Add(filter->AsName()->GetName(),
                   parms != nullptr && parms->GetValueType() == pdfDict ? parms->AsDict() : nullptr);
    else
        return;
    Image::CReadImageStream& stream = *chain->GetStream();
    const long long total = drain(stream, 4093);
    stream.Reset();
    stream.Skip(static_cast<int>(total / 2));
    drain(stream, 1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile body;
    const FuzzInput::CSplit input = FuzzInput::SplitLine(data, size);
    if (!FuzzInput::Load(input.Body, input.BodySize, body))
        return 0;
    // A check failure: damaged data or parameters, reported.
    FuzzChecks::Run(
        [&]
        {
            Orv::CPtr<CPdfDocument> document(CPdfDocumentWrappers::CreateDocument(nullptr));
            if (CPdfDictionary* dictionary = parseDictionary(*document, input.Head))
                decode(*dictionary, body);
        });
    return 0;
}
