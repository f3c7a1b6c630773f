// Feeds arbitrary bytes to the lexer, to the object parser and to the loading of an indirect object
// with its stream.
// Malformed syntax must give lexemes, values, nulls or check failures; an internal error, a crash or a
// sanitizer report is a fault.

#include "CommonStreams.h"
#include "GeneralObjectsParser.h"
#include "PdfDocument.h"
#include "PdfSyntaxParser.h"

#include "FuzzChecks.h"
#include "FuzzInput.h"

#include "Orv/Exceptions.h"

#include <cstdint>

using namespace Pagewright;

namespace
{

void lexAll(Orv::CMemoryFile& file, int bufferSize)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CSafeFileReadStream(file, 0, file.GetLength()), bufferSize));
    while (const CPdfLexeme* lexeme = lexer->NextLexeme())
    {
        if (lexeme->GetType() != PdfLexemeByteStream)
            lexeme->GetLexemeString();
    }
}

void parseAll(Orv::CMemoryFile& file, CPdfDocument& document)
{
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(new CSafeFileReadStream(file, 0, file.GetLength()),
                                                           SyntaxParserObjectBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(&document, supplier);
    while (supplier.GetFutureLexeme(1) != nullptr)
        parser.ParseValue();
}

// The data as the text of object 1, recorded at offset 0 (so that the position repair runs) and at
// offset 1.
void loadObjects(Orv::CMemoryFile& file)
{
    for (long long offset : {0LL, 1LL})
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
        document->SetFile(&file, 0);
        document->GetObjectsManager().RegisterUnparsedObjects({{1, 0, offset, false}, {2, 0, 1, false}}, {});
        for (int number : {1, 2})
        {
            // A check failure: a malformed header.
            FuzzChecks::Tolerate(
                [&]
                {
                    if (CPdfObject* object = document->GetObjectsManager().GetObjectW(number, 0))
                    {
                        object->GetObjectBody();
                        object->GetByteRange(); // loads a stream after the body too
                    }
                });
        }
    }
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
            lexAll(file, 16);
            lexAll(file, SyntaxParserObjectBufferSize);
            Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
            parseAll(file, *document);
            loadObjects(file);
        });
    return 0;
}
