#include "PdfCompressedObjectsCollection.h"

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
    CPdfValue* body = m_object->GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        return;
    CPdfDictionary& dict = *body->AsDict();
    m_first = directInteger(dict, PdfNames::First);
    if (m_first < 0)
        ThrowInvalidFile();
    auto* stream = static_cast<CPdfObjectStream*>(m_object->GetStream());
    if (stream == nullptr)
        return;
    const long long count = directInteger(dict, PdfNames::N);
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(stream->GetReadStream(), SyntaxParserCompressedObjectsCollectionBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(m_object->GetPdfDocument(), supplier);
    for (long long i = 0; i < count; ++i)
    {
        CPdfValue* number = parser.ParseValue();
        CPdfValue* offset = parser.ParseValue();
        if (number == nullptr || number->GetValueType() != pdfInt || offset == nullptr ||
            offset->GetValueType() != pdfInt)
        {
            // The header ends early: the objects it lists are kept, the others cannot be found.
            WarnInvalidFile();
            return;
        }
        const long long n = number->AsInt()->GetValue();
        const long long o = offset->AsInt()->GetValue();
        if (n < 0 || n > std::numeric_limits<int>::max() || o < 0)
            ThrowInvalidFile();
        m_entries.push_back({int(n), o});
    }
}

CPdfValue* CPdfCompressedObjectsCollection::GetCompressedObjectBody(int index)
{
    // Both are at least 0 but may be as large as the file writes them: compare before adding.
    const long long offset = entry(index).Offset;
    auto* stream = static_cast<CPdfObjectStream*>(m_object->GetStream());
    if (stream == nullptr)
        return nullptr;
    if (offset > std::numeric_limits<int>::max() - m_first)
        ThrowInvalidFile();
    const long long position = m_first + offset;
    Orv::CPtr<Image::CReadImageStream> data = stream->GetReadStream();
    if (data->Skip(int(position)) != int(position))
        return nullptr; // the slot lies beyond the data
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(data, SyntaxParserCompressedObjectsCollectionBufferSize));
    CPdfLexemesBufferedSupplier supplier(lexer);
    return CGeneralObjectsParser(m_object->GetPdfDocument(), supplier).ParseValue();
}

} // namespace Pagewright
