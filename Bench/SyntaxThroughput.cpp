// Lexer, object parser and object loading on the bytes of one PDF file: MB/s and lexemes, values or
// objects per second. The file is the first argument, else PAGEWRIGHT_BENCH_PDF, else the largest file
// of PAGEWRIGHT_CORPUS.
// The lexer and the parser see the file with its stream data cut out (a reader skips stream data by its
// length; lexing compressed bytes measures nothing a reader does). Objects in object streams are not
// visible to the loader; make the input with `qpdf --object-streams=disable` to count them.
#include "BenchSupport.h"
#include "GeneralObjectsParser.h"
#include "PdfDocument.h"
#include "PdfSyntaxParser.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "CommonStreams.h"
#include "Orv/Exceptions.h"
#include "Orv/Files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace Pagewright;

namespace
{

struct CInput
{
    std::string Bytes;
    // The bytes with the data of every stream removed ("stream" is followed by "endstream").
    std::string Syntax;
    // Where each "n g obj" of the file starts.
    std::vector<COffsetRecord> Records;
};

CInput g_input;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Adds the "n g obj" headers that start lines within [begin, end) of the file.
void findObjects(const std::string& bytes, size_t begin, size_t end, std::vector<COffsetRecord>& records)
{
    const std::string_view text(bytes);
    for (size_t at = text.find("obj", begin); at != std::string_view::npos && at < end;
         at = text.find("obj", at + 3))
    {
        // Back over " g " and "n" to the line start.
        size_t p = at;
        if (p == 0 || !isSpace(text[p - 1]))
            continue;
        while (p > 0 && isSpace(text[p - 1]))
            --p;
        const size_t genEnd = p;
        while (p > 0 && isDigit(text[p - 1]))
            --p;
        if (p == genEnd || p == 0 || !isSpace(text[p - 1]))
            continue;
        const size_t gen = p;
        while (p > 0 && isSpace(text[p - 1]))
            --p;
        const size_t numEnd = p;
        while (p > 0 && isDigit(text[p - 1]))
            --p;
        if (p == numEnd || (p > 0 && text[p - 1] != '\n' && text[p - 1] != '\r'))
            continue;
        const int number = std::atoi(bytes.c_str() + p);
        const int generation = std::atoi(bytes.c_str() + gen);
        if (number > 0)
            records.push_back({number, generation, static_cast<long long>(p), false});
    }
}

void prepare(std::string bytes)
{
    g_input.Bytes = std::move(bytes);
    const std::string_view text(g_input.Bytes);
    size_t kept = 0;
    for (size_t at = text.find("stream"); at != std::string_view::npos; at = text.find("stream", at + 6))
    {
        if (at > 0 && text[at - 1] == 'd')
            continue; // endstream
        size_t data = at + 6;
        if (data < text.size() && text[data] == '\r')
            ++data;
        if (data >= text.size() || text[data] != '\n')
            continue;
        const size_t end = text.find("endstream", data);
        if (end == std::string_view::npos)
            break;
        g_input.Syntax.append(text.substr(kept, data + 1 - kept));
        findObjects(g_input.Bytes, kept, data, g_input.Records);
        kept = end;
        at = end + 3;
    }
    g_input.Syntax.append(text.substr(kept));
    findObjects(g_input.Bytes, kept, text.size(), g_input.Records);
    // Later definitions of a number win, as in a file's updates; the manager keeps the first record.
    std::reverse(g_input.Records.begin(), g_input.Records.end());
}

Orv::CPtr<CPdfSyntaxParser> lexerOver(Orv::CMemoryFile& file)
{
    return new CPdfSyntaxParser(new CSafeFileReadStream(file, 0, file.GetLength()),
                                SyntaxParserObjectBufferSize);
}

void BM_Lexer(benchmark::State& state)
{
    Orv::CMemoryFile file;
    Bench::Fill(file, g_input.Syntax);
    long long lexemes = 0;
    for (auto _ : state)
    {
        Orv::CPtr<CPdfSyntaxParser> lexer = lexerOver(file);
        while (CPdfLexeme* lexeme = lexer->NextLexeme())
        {
            benchmark::DoNotOptimize(lexeme);
            ++lexemes;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(g_input.Syntax.size()));
    state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}

void BM_ObjectParser(benchmark::State& state)
{
    Orv::CMemoryFile file;
    Bench::Fill(file, g_input.Syntax);
    long long values = 0;
    size_t arenaBytes = 0;
    for (auto _ : state)
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
        Orv::CPtr<CPdfSyntaxParser> lexer = lexerOver(file);
        CPdfLexemesBufferedSupplier supplier(lexer);
        CGeneralObjectsParser parser(document.Get(), supplier);
        while (supplier.GetFutureLexeme(1) != nullptr)
        {
            if (CPdfValue* value = parser.ParseValue())
            {
                benchmark::DoNotOptimize(value);
                ++values;
            }
        }
        arenaBytes = size_t(document->GetValueCreator().GetBlockCount()) * CPdfValueCreator::BlockSize;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(g_input.Syntax.size()));
    state.counters["values/s"] = benchmark::Counter(double(values), benchmark::Counter::kIsRate);
    // The memory the parsed values hold (the blocks of the document's value creator), per byte of syntax.
    state.counters["arena/syntax"] = double(arenaBytes) / double(g_input.Syntax.size());
}

// What loading every object of an opened file costs: one record per "n g obj", each object made and
// its body parsed through the objects manager.
void BM_LoadObjects(benchmark::State& state)
{
    Orv::CMemoryFile file;
    Bench::Fill(file, g_input.Bytes);
    long long objects = 0;
    for (auto _ : state)
    {
        Orv::CPtr<CPdfDocument> document(CPdfDocument::CreateOfObjects());
        document->SetFile(&file, 0);
        CPdfObjectsManager& manager = document->GetObjectsManager();
        manager.RegisterUnparsedObjects(g_input.Records, {});
        for (const COffsetRecord& record : g_input.Records)
        {
            try
            {
                if (CPdfObject* object = manager.GetObjectW(record.Number, record.Generation))
                {
                    benchmark::DoNotOptimize(object->GetObjectBody());
                    ++objects;
                }
            }
            catch (Orv::CCheckException* e)
            {
                e->Delete(); // a damaged object header
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(g_input.Bytes.size()));
    state.counters["objects/s"] = benchmark::Counter(double(objects), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Lexer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv,
                       {"file.pdf", [](const std::string& path)
                        {
                            std::ifstream in(path, std::ios::binary);
                            prepare(std::string(std::istreambuf_iterator<char>(in), {}));
                            std::printf("%s: %zu bytes, %zu without stream data, %zu objects\n", path.c_str(),
                                        g_input.Bytes.size(), g_input.Syntax.size(), g_input.Records.size());
                        }});
}
