#include "PdfFileReader.h"

#include "CommonStreams.h"
#include "GeneralObjectsParser.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileReader.Helpers.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfObject.h"
#include "PdfSyntaxParser.h"

#include "Orv/Format.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Pagewright
{

namespace
{

const Orv::CString pdfHeadSignature("%PDF");
const Orv::CString pdfAlternateHeadSignature("%!PS-Adobe-");
const Orv::CString pdfEOFSignature("%%EOF");
const Orv::CString pdfHeaderPrefix("PDF-");
constexpr int HeaderArea = 1024;
constexpr int TailArea = 16384;
constexpr int LinearizedProbeArea = 1024;
constexpr int LinearizedXrefArea = 1280;
// The bytes from the header signature in which its version is looked for.
constexpr int HeaderVersionArea = 25;

// The header as read, for a report: its line, within the bytes its version is looked for in, with each
// byte that does not print as \xNN and "..." where the line goes on.
Orv::CUnicodeString headerText(const unsigned char* bytes, long long size, long long available)
{
    std::string text;
    long long i = 0;
    for (; i < size && bytes[i] != '\r' && bytes[i] != '\n'; ++i)
    {
        char shown[8];
        std::snprintf(shown, sizeof shown, bytes[i] >= 0x20 && bytes[i] < 0x7F ? "%c" : "\\x%02X", bytes[i]);
        text += shown;
    }
    if (i == size && size < available && bytes[size] != '\r' && bytes[size] != '\n' && bytes[size] != 0)
        text += "...";
    return Orv::UnicodeStr(Orv::CString(text.c_str()));
}

// The start of the last occurrence of the pattern that ends at or before from, or -1.
long long scanBackTo(const unsigned char* data, long long from, const char* pattern)
{
    const long long length = static_cast<long long>(std::strlen(pattern));
    if (from < 0)
        return -1;
    for (long long start = from - length + 1; start >= 0; --start)
        if (std::memcmp(data + start, pattern, static_cast<size_t>(length)) == 0)
            return start;
    return -1;
}

} // namespace

long long findBytes(const unsigned char* data, long long size, const char* pattern, long long from)
{
    const long long length = static_cast<long long>(std::strlen(pattern));
    for (long long i = std::max(0LL, from); i + length <= size; ++i)
        if (std::memcmp(data + i, pattern, static_cast<size_t>(length)) == 0)
            return i;
    return -1;
}

long long requiredInteger(const CPdfValue* value)
{
    const CPdfInt* integer = asInteger(value);
    if (integer == nullptr)
        ThrowInvalidFile();
    return integer->GetValue();
}

bool isDictionaryObject(CPdfObject& object)
{
    try
    {
        return asDictionary(object.GetObjectBody()) != nullptr;
    }
    catch (Orv::CCheckException* e)
    {
        if (Orv::IsWarningRouteStopped())
            throw; // a refused repair fails the reading
        e->Delete();
        return false;
    }
}

CPdfFileReader::CPdfFileReader(Orv::CBaseFile& file, const IPdfParsingParams* params, CPdfDocument& document,
                               Orv::CPtr<IPdfProcessingCallback> callback)
    : m_file(file), m_params(params), m_document(document), m_callback(std::move(callback))
{
    if (params == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfFileReader::~CPdfFileReader() = default;

bool CPdfFileReader::Process()
{
    return process(false);
}

bool CPdfFileReader::ProcessScanned(const CPdfFileReader& first)
{
    m_damage = offsetPlace(first.m_firstSection != -1 ? first.m_firstSection : first.m_file.GetLength());
    return process(true);
}

bool CPdfFileReader::process(bool scanned)
{
    try
    {
        clear();
        parseHeader();
        m_document.SetFile(&m_file, m_headerOffset);
        if (scanned || !readCrossReferences())
            reconstruct();
        registerObjects();
        processRootParams();
        if (m_params->GetKeepEncryption() && m_document.GetCryptionInfo() != nullptr)
            setEncryptionParams();
        return true;
    }
    catch (Orv::CException* e)
    {
        reportFailure(e);
        return false;
    }
}

bool CPdfFileReader::QuickCheck()
{
    try
    {
        clear();
        parseHeader();
        try
        {
            const long long startxref = parseTail();
            if (startxref != -1)
                findFirstXRef(parseEofClause(startxref));
            else if (isLinearized())
                findLinearizedPdfFirstXRef();
            else
                ThrowInvalidFile(MSG_PAGEWRIGHT_XREF_NOT_FOUND);
        }
        catch (Orv::CCheckException* e)
        {
            if (e->GetError() != ERR_PAGEWRIGHT_INVALID_FILE)
                throw;
            e->Delete();
            // A file that opening rebuilds by scanning is a PDF file as well.
            return canReconstruct();
        }
        return true;
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete();
        return false;
    }
    catch (Orv::CException* e)
    {
        reportFailure(e);
        return false;
    }
}

void CPdfFileReader::clear()
{
    m_tables.RemoveAll();
    m_records.Clear();
    m_pendingFree.clear();
    Orv::CPtr<IPdfSavingParams> params =
        Orv::DynamicPtrCast<IPdfSavingParams>(Orv::DoCreateObject(PdfSavingParamsClass));
    if (params == nullptr)
        ORV_INTERNAL_ERROR();
    m_savingParams = params;
    m_document.SetPdfSavingParams(params);
    params->SetUseFlateCompression(false);
    params->SetUseObjectPackaging(false);
    params->SetWriteXrefAsStream(false);
    params->SetLinearizationEnabled(false);
}

int CPdfFileReader::readAt(long long absolute, unsigned char* buffer, int count)
{
    if (absolute < 0 || absolute >= m_file.GetLength())
        return 0;
    m_file.Seek(absolute, Orv::CBaseFile::begin);
    int total = 0;
    while (total < count)
    {
        const int got = m_file.Read(buffer + total, count - total);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

CPdfFileReader::TLexer CPdfFileReader::lexerAt(long long absolute, long long size, int bufferSize)
{
    const long long available = std::max(0LL, m_file.GetLength() - absolute);
    Orv::CPtr<Image::CReadImageStream> source(
        new CSafeFileReadStream(m_file, absolute, std::min(size, available)));
    return TLexer(new CPdfSyntaxParser(source, bufferSize));
}

void CPdfFileReader::parseHeader()
{
    unsigned char head[HeaderArea];
    const int size = readAt(0, head, HeaderArea);
    if (size <= 0)
        ThrowInvalidFile(MSG_PAGEWRIGHT_EMPTY_FILE);
    long long found = findBytes(head, size, pdfHeadSignature.GetBuffer());
    if (found == -1)
        found = findBytes(head, size, pdfAlternateHeadSignature.GetBuffer());
    if (found == -1)
        ThrowInvalidFile(MSG_PAGEWRIGHT_HEADER_NOT_FOUND, Orv::UnicodeStr(size));
    m_headerOffset = found;
    // The version text: at most 25 bytes, ended by a zero byte.
    long long textEnd = std::min<long long>(size, found + HeaderVersionArea);
    for (long long i = found; i < textEnd; ++i)
        if (head[i] == 0)
        {
            textEnd = i;
            break;
        }
    const long long prefix = findBytes(head + found, textEnd - found, pdfHeaderPrefix.GetBuffer());
    const long long major = found + prefix + 4;
    const long long minor = major + 2;
    if (prefix != -1 && minor < textEnd && head[major] >= '1' && head[major] <= '9' && head[minor] >= '0' &&
        head[minor] <= '9')
    {
        m_majorVersion = head[major] - '0';
        m_minorVersion = head[minor] - '0';
        return;
    }
    // A header whose version does not read is still a header: the file is read as the oldest version
    // other readers take it for, which its catalog's /Version may raise.
    structWarning(MSG_PAGEWRIGHT_HEADER_VERSION, headerText(head + found, textEnd - found, size - found),
                  offsetPlace(found));
    m_majorVersion = 1;
    m_minorVersion = 2;
}

long long CPdfFileReader::parseTail()
{
    const long long length = m_file.GetLength();
    const int n = ToInt(std::min<long long>(length, TailArea));
    std::vector<unsigned char> tail(static_cast<size_t>(n));
    const int got = readAt(length - n, tail.data(), n);
    const long long e = scanBackTo(tail.data(), got - 1, pdfEOFSignature.GetBuffer());
    long long s;
    if (e == -1)
    {
        structWarning(MSG_PAGEWRIGHT_EOF_NOT_FOUND, Orv::UnicodeStr(n), Orv::UnicodeStr(length - n));
        s = scanBackTo(tail.data(), got - 1, "startxref");
    }
    else
        s = scanBackTo(tail.data(), e, "startxref");
    return s == -1 ? -1 : s + (length - n);
}

long long CPdfFileReader::parseEofClause(long long position)
{
    const CDamagePlace place(position);
    TLexer lexer = lexerAt(position, m_file.GetLength() - position, SyntaxParserEofBufferSize);
    if (!isKeyword(lexer->NextLexeme(), PdfNames::PdfCommand_startxref))
        ThrowInvalidFile();
    const CPdfLexeme* number = lexer->NextLexeme();
    if (!isInteger(number))
        ThrowInvalidFile();
    return ToInt(number->GetIntegerNumber());
}

void CPdfFileReader::findFirstXRef(long long position)
{
    long long absolute = position + m_headerOffset;
    if (absolute >= m_file.GetLength())
    {
        absolute = m_file.GetLength();
        fixupXRefParsePosition(absolute);
        return;
    }
    if (absolute < 0)
    {
        fixupXRefParsePosition(absolute);
        return;
    }
    TLexer lexer = lexerAt(absolute, m_file.GetLength() - absolute, SyntaxParserXrefBufferSize);
    const CPdfLexeme* first = lexer->NextLexeme();
    if (first == nullptr)
        ThrowInvalidFile();
    if (isKeyword(first, PdfNames::PdfCommand_xref))
        return;
    Orv::CPtr<CPdfObject> object;
    if (isXRefObject(absolute, object))
    {
        m_document.DeleteObject(object.Get());
        return;
    }
    fixupXRefParsePosition(absolute);
}

bool CPdfFileReader::isLinearized()
{
    TLexer lexer = lexerAt(m_headerOffset, LinearizedProbeArea, LinearizedProbeArea);
    const CPdfLexeme* number = lexer->NextLexeme();
    const CPdfLexeme* generation = lexer->NextLexeme();
    const CPdfLexeme* keyword = lexer->NextLexeme();
    if (!isInteger(number) || !isInteger(generation) || generation->GetIntegerNumber() != 0 ||
        !isKeyword(keyword, PdfNames::PdfCommand_obj))
        return false;
    CPdfLexemesBufferedSupplier supplier(lexer);
    CGeneralObjectsParser parser(&m_document, supplier);
    const CPdfDictionary* dictionary = asDictionary(parser.ParseValue());
    return dictionary != nullptr && dictionary->GetValue(PdfNames::Linearized) != nullptr;
}

long long CPdfFileReader::findLinearizedPdfFirstXRef()
{
    unsigned char area[LinearizedXrefArea];
    const int size = readAt(m_headerOffset, area, LinearizedXrefArea);
    if (size <= 0)
        ThrowInvalidFile();
    const long long found = findBytes(area, size, "xref");
    if (found == -1)
        ThrowInvalidFile();
    return found;
}

bool CPdfFileReader::readCrossReferences()
{
    try
    {
        const long long startxref = parseTail();
        if (startxref == -1)
        {
            if (!isLinearized())
                ThrowInvalidFile(MSG_PAGEWRIGHT_XREF_NOT_FOUND);
            parseXRefTables(findLinearizedPdfFirstXRef(), pointerSearch);
        }
        else
            parseXRefTables(parseEofClause(startxref), pointerStartxref);
    }
    catch (Orv::CCheckException* e)
    {
        // Damage of the sections is repaired by scanning; a caller's stop or a password is not.
        if (Orv::IsWarningRouteStopped() || e->GetError() != ERR_PAGEWRIGHT_INVALID_FILE)
            throw;
        noteDamage(e->GetParam(1));
        e->Delete();
        return false;
    }
    return !m_damaged && hasRootObject();
}

} // namespace Pagewright
