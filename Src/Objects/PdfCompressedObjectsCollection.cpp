#include "PdfCompressedObjectsCollection.h"

#include "CommonStreams.h"
#include "DamagePlace.h"
#include "GeneralObjectsParser.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"

#include <limits>

namespace Pagewright
{

namespace
{

constexpr int DataGrowth = 65536;

// A direct integer of the dictionary; anything else is damage of the file.
long long directInteger(CPdfDictionary& dict, const Orv::CString& key)
{
    CPdfValue* value = dict.GetValue(key);
    if (value == nullptr || value->GetValueType() != pdfInt)
        ThrowInvalidFile();
    return value->AsInt()->GetValue();
}

} // namespace

CPdfCompressedObjectsCollection::CPdfCompressedObjectsCollection(CPdfObject* object) : m_object(object)
{
    if (m_object == nullptr)
        ORV_INTERNAL_ERROR();
}

int CPdfCompressedObjectsCollection::GetObjectsCount()
{
    parseOnDemand();
    return int(m_entries.size());
}

const CPdfCompressedObjectsCollection::CEntry& CPdfCompressedObjectsCollection::entry(int index)
{
    parseOnDemand();
    if (index < 0 || index >= int(m_entries.size()))
        ORV_INTERNAL_ERROR();
    return m_entries[size_t(index)];
}

int CPdfCompressedObjectsCollection::GetObjectNumber(int index)
{
    return entry(index).Number;
}

CPdfObjectByteRange CPdfCompressedObjectsCollection::GetByteRange()
{
    return m_object->GetByteRange();
}

void CPdfCompressedObjectsCollection::parseOnDemand()
{
    if (m_parsed)
        return;
    // Set first: a damaged header keeps the entries read until then and is not read again.
    m_parsed = true;
    const CDamagePlace place(m_object->GetRefNumber(), m_object->GetGeneration(), -1);
    CPdfValue* body = m_object->GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        return;
    CPdfDictionary& dict = *body->AsDict();
    m_first = directInteger(dict, PdfNames::First);
    if (m_first < 0)
        ThrowInvalidFile();
    const std::shared_ptr<Orv::CMemoryFile> decoded = data();
    if (decoded == nullptr)
        return;
    const long long count = directInteger(dict, PdfNames::N);
    // The pairs are plain integers: read as lexemes, they make no values in the document.
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CSafeFileReadStream(*decoded, 0, decoded->GetLength()),
                             SyntaxParserCompressedObjectsCollectionBufferSize));
    for (long long i = 0; i < count; ++i)
    {
        const CPdfLexeme* number = lexer->NextLexeme();
        const CPdfLexeme* offset =
            number != nullptr && number->GetType() == PdfLexemeInteger ? lexer->NextLexeme() : nullptr;
        if (offset == nullptr || offset->GetType() != PdfLexemeInteger)
        {
            // The header ends early: the objects it lists are kept, the others cannot be found.
            WarnInvalidFile();
            return;
        }
        const long long n = number->GetIntegerNumber();
        const long long o = offset->GetIntegerNumber();
        if (n < 0 || n > std::numeric_limits<int>::max() || o < 0)
            ThrowInvalidFile();
        m_entries.push_back({int(n), o});
    }
}

std::shared_ptr<Orv::CMemoryFile> CPdfCompressedObjectsCollection::data()
{
    if (m_data)
        return m_data;
    auto* stream = static_cast<CPdfObjectStream*>(m_object->GetStream());
    if (stream == nullptr)
        return nullptr;
    Orv::CPtr<Image::CReadImageStream> source = stream->GetReadStream();
    auto decoded = std::make_shared<Orv::CMemoryFile>(DataGrowth);
    unsigned char block[16384];
    for (int got; (got = source->Read(block, int(sizeof block))) > 0;)
        decoded->Write(block, got);
    m_data = decoded;
    return decoded;
}

CPdfValue* CPdfCompressedObjectsCollection::GetCompressedObjectBody(int index)
{
    // Both are at least 0 but may be as large as the file writes them: compare before adding.
    const long long offset = entry(index).Offset;
    const std::shared_ptr<Orv::CMemoryFile> decoded = data();
    if (decoded == nullptr)
        return nullptr;
    if (offset > std::numeric_limits<int>::max() - m_first)
        ThrowInvalidFile();
    const long long position = m_first + offset;
    if (position > decoded->GetLength())
        return nullptr; // the slot lies beyond the data
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CSafeFileReadStream(*decoded, position, decoded->GetLength() - position),
                             SyntaxParserCompressedObjectsCollectionBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    return CGeneralObjectsParser(m_object->GetPdfDocument(), supplier).ParseValue();
}

} // namespace Pagewright
