#include "PdfFileReader.h"

#include "CommonStreams.h"
#include "DamagePlace.h"
#include "GeneralObjectsParser.h"
#include "IPdfFileEncryptionParams.h"
#include "IPdfObjectStream.h"
#include "InvalidFileReport.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"
#include "PdfEncryption.Utils.h"
#include "PdfErrors.h"
#include "PdfFileScanner.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfObjectStream.h"
#include "PdfSyntax.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Format.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

namespace
{

const Orv::CString pdfHeadSignature("%PDF");
const Orv::CString pdfAlternateHeadSignature("%!PS-Adobe-");
const Orv::CString pdfEOFSignature("%%EOF");
const Orv::CString tagCompressed("Compressed");
const Orv::CString pdfHeaderPrefix("PDF-");
const Orv::CString keyIndex("Index");

constexpr int HeaderArea = 1024;
constexpr int TailArea = 16384;
constexpr int LinearizedProbeArea = 1024;
constexpr int LinearizedXrefArea = 1280;
constexpr int ObjectProbeBufferSize = 1024;
// Widest field of a cross-reference stream entry that still fits a 64-bit number.
constexpr int MaxXrefFieldWidth = 8;
constexpr long long MaxFileOffset = 1LL << 48;
constexpr long long XrefKeywordLength = 4;
constexpr long long TrailerKeywordLength = 7;
// The bytes from the header signature in which its version is looked for.
constexpr int HeaderVersionArea = 25;

Orv::CUnicodeString offsetPlace(long long absolute)
{
    return CDamagePlace::Describe(-1, 0, absolute);
}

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

long long findBytes(const unsigned char* data, long long size, const char* pattern, long long from = 0)
{
    const long long length = static_cast<long long>(std::strlen(pattern));
    for (long long i = std::max(0LL, from); i + length <= size; ++i)
        if (std::memcmp(data + i, pattern, static_cast<size_t>(length)) == 0)
            return i;
    return -1;
}

bool isKeyword(const CPdfLexeme* lexeme, PdfNames::TPdfCommandToken command)
{
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeCommand && lexeme->GetCommand() == command;
}

bool isInteger(const CPdfLexeme* lexeme)
{
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeInteger;
}

const CPdfInt* asInteger(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfInt ? value->AsInt() : nullptr;
}

const CPdfDictionary* asDictionary(const CPdfValue* value)
{
    return value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
}

bool isName(const CPdfValue* value, const Orv::CString& name)
{
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->GetName() == name;
}

// An integer the file must give; anything else makes it invalid.
long long requiredInteger(const CPdfValue* value)
{
    const CPdfInt* integer = asInteger(value);
    if (integer == nullptr)
        ThrowInvalidFile();
    return integer->GetValue();
}

// The crypt filter that the entry names: null for none or /Identity, the filter dictionary otherwise.
const CPdfDictionary* cryptFilter(const CPdfDictionary& encryption, const Orv::CString& key)
{
    const CPdfValue* name = encryption.GetValue(key);
    if (name == nullptr)
        return nullptr;
    if (name->GetValueType() != pdfName)
        ThrowInvalidFile();
    if (name->AsName()->GetName() == PdfNames::Identity)
        return nullptr;
    const CPdfDictionary* filters = asDictionary(encryption.GetValue(PdfNames::CF));
    const CPdfDictionary* filter =
        filters != nullptr ? asDictionary(filters->GetValue(name->AsName()->GetName())) : nullptr;
    if (filter == nullptr)
        ThrowInvalidFile();
    return filter;
}

constexpr char EmbeddedFilesFilter[] = "EFF";

// Embedded files follow the stream filter unless /EFF names their own.
const CPdfDictionary* embeddedFilesFilter(const CPdfDictionary& encryption)
{
    const Orv::CString key(EmbeddedFilesFilter);
    return cryptFilter(encryption, encryption.GetValue(key) != nullptr ? key : PdfNames::StmF);
}

// The filter whose method deciphers the file: the stream filter's, or where streams are left in the clear,
// that of embedded files or else of strings. Null where every kind of data is in the clear.
const CPdfDictionary* decidingFilter(const CPdfDictionary& encryption)
{
    if (const CPdfDictionary* filter = cryptFilter(encryption, PdfNames::StmF))
        return filter;
    if (const CPdfDictionary* filter = embeddedFilesFilter(encryption))
        return filter;
    return cryptFilter(encryption, PdfNames::StrF);
}

// Whether only embedded files are encrypted, with a crypt filter whose /AuthEvent /EFOpen asks for the
// password when one is opened rather than when the document is.
bool opensWithoutPassword(const CPdfDictionary& encryption, const CPdfCryptionInfo& info)
{
    const CPdfDictionary* filter = embeddedFilesFilter(encryption);
    const CPdfValue* event = filter != nullptr ? filter->GetValue(Orv::CString("AuthEvent")) : nullptr;
    return info.StreamsInClear && info.StringsInClear && event != nullptr &&
           event->GetValueType() == pdfName && event->AsName()->GetName() == Orv::CString("EFOpen");
}

// 0 no decryption, 1 RC4, 2 AES, 3 a method this library does not know.
int getDecryptorName(const CPdfDictionary& encryption)
{
    if (requiredInteger(encryption.GetValue(PdfNames::V)) <= 3)
        return 1;
    const CPdfDictionary* filter = decidingFilter(encryption);
    if (filter == nullptr)
        return 0;
    const CPdfValue* method = filter->GetValue(PdfNames::CFM);
    if (method == nullptr)
        return 3;
    if (method->GetValueType() != pdfName)
        ThrowInvalidFile();
    const Orv::CString name = method->AsName()->GetName();
    if (name == PdfNames::AESV2 || name == PdfNames::AESV3)
        return 2;
    return name == PdfNames::V2 ? 1 : 3;
}

std::optional<long long> streamFilterLength(const CPdfDictionary& encryption)
{
    if (requiredInteger(encryption.GetValue(PdfNames::V)) < 4)
        return std::nullopt;
    const CPdfDictionary* filter = decidingFilter(encryption);
    const CPdfInt* length = filter != nullptr ? asInteger(filter->GetValue(PdfNames::Length)) : nullptr;
    return length != nullptr ? std::optional<long long>(length->GetValue()) : std::nullopt;
}

// Whether the object loads and its body is a dictionary; an information dictionary too damaged to load
// is left out rather than failing the whole file.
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

// Values the key algorithms can work with: a damaged encryption dictionary makes the file invalid.
void checkCryptionInfo(const CPdfCryptionInfo& info)
{
    constexpr int Rev4Length = 32;
    constexpr int Rev6Length = 48;
    bool ok;
    if (info.R >= 2 && info.R <= 4)
        ok = info.O.GetSize() >= Rev4Length && info.U.GetSize() >= Rev4Length && info.KeyLength >= 1 &&
             info.KeyLength <= 16 && (info.R != 2 || info.KeyLength == 5);
    else
        // Revisions 5 and 6 define AES-256 only; another stream method there is damage.
        ok = (info.R == 5 || info.R == 6) && info.IsAES && info.O.GetSize() >= Rev6Length &&
             info.U.GetSize() >= Rev6Length && info.OE.GetSize() == Rev4Length &&
             info.UE.GetSize() == Rev4Length;
    if (!ok)
        ThrowInvalidFile();
}

} // namespace

int ToInt(long long value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        ThrowInvalidFile();
    return static_cast<int>(value);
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
        Orv::CCheckException* check = dynamic_cast<Orv::CCheckException*>(e);
        // A repair the callback refused fails reading as the file's own damage does, whatever the damage
        // raised (a decoder raises its own error).
        if (check != nullptr && check->GetError() != ERR_PAGEWRIGHT_INVALID_FILE &&
            Orv::IsWarningRouteStopped())
        {
            e->Delete();
            e = check = new Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE, {}, {}, {});
        }
        const bool nonFatal = check != nullptr && check->GetError() == ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND;
        if (m_callback != nullptr)
            m_callback->OnException(
                nonFatal ? IPdfProcessingCallback::NonFatal : IPdfProcessingCallback::Fatal, e);
        e->Delete();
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
        if (m_callback != nullptr)
            m_callback->OnException(IPdfProcessingCallback::Fatal, e);
        e->Delete();
        return false;
    }
}

bool CPdfFileReader::canReconstruct()
{
    m_document.SetFile(&m_file, m_headerOffset);
    try
    {
        reconstruct();
        registerObjects();
        CPdfObject* root = findRootObject();
        return root != nullptr && isDictionaryObject(*root);
    }
    catch (Orv::CCheckException* e)
    {
        // Encryption that the probe cannot open still belongs to a PDF file.
        const bool encrypted = e->GetError() == ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND ||
                               e->GetError() == ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR;
        e->Delete();
        return encrypted;
    }
}

void CPdfFileReader::registerObjects()
{
    skipXrefStreams();
    m_document.GetObjectsManager().RegisterUnparsedObjects(std::move(m_records), m_skipped);
    if (m_reconstructed)
        completeReconstruction();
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

void CPdfFileReader::structWarning(const Orv::CMessage& message, const Orv::CUnicodeString& p0,
                                   const Orv::CUnicodeString& p1, const Orv::CUnicodeString& p2)
{
    if (m_callback != nullptr)
        WarnStructure(message, p0, p1, p2);
}

void CPdfFileReader::noteDamage(const Orv::CUnicodeString& place)
{
    if (m_damage.IsEmpty())
        m_damage = place;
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

bool CPdfFileReader::hasRootObject()
{
    const CPdfObjRef* root = nullptr;
    for (int i = 0; i < m_tables.GetSize() && root == nullptr; ++i)
        if (const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Root); value != nullptr)
        {
            // A catalog given in the trailer itself is there.
            if (value->GetValueType() == pdfDict)
                return true;
            if (value->GetValueType() == pdfRef)
                root = value->AsRef();
        }
    if (root == nullptr)
    {
        noteDamage(offsetPlace(m_firstSection));
        return false;
    }
    const int number = root->GetObjRefNumber(&m_document);
    COffsetRecord record;
    if (m_records.Find(number, record))
    {
        // An object inside an object stream can be read only once the records are the document's.
        if (record.Compressed)
            return true;
        // Its header where the row says, near it, or elsewhere in the file, as the object will be looked
        // for; for an entry that names no object, from the header on.
        const long long position = m_headerOffset + std::max(0LL, static_cast<long long>(record.Offset));
        int header = number;
        int generation = record.Generation;
        if ((IsCorrectObjectOffset(m_file, position, header, generation) && header == number) ||
            CPdfObject::FixupObjectParsePosition(m_file, position, number, record.Generation) >= 0 ||
            m_document.GetFileScan().FindHeader(number, record.Generation) >= 0)
            return true;
    }
    noteDamage(CDamagePlace::Describe(number, root->GetObjRefGeneration(&m_document), -1));
    return false;
}

void CPdfFileReader::reconstruct()
{
    // The damage is named where it was met, else by the sections it was in (none found: the end of the file,
    // where their position is looked for).
    structWarning(MSG_PAGEWRIGHT_XREF_RECONSTRUCTED,
                  !m_damage.IsEmpty()
                      ? m_damage
                      : offsetPlace(m_firstSection != -1 ? m_firstSection : m_file.GetLength()));
    // What the damaged sections left behind goes; the scan starts afresh.
    std::vector<CPdfObject*> leftovers;
    for (int p = m_document.GetFirstPosition(); p != -1; p = m_document.GetNextPosition(p))
        leftovers.push_back(static_cast<CPdfObject*>(m_document.GetObjectW(p)));
    for (CPdfObject* object : leftovers)
        m_document.DeleteObject(object);
    m_tables.RemoveAll();
    m_records.Clear();
    m_pendingFree.clear();
    m_xrefStreams.clear();
    m_skipped.clear();
    m_reconstructed = true;

    const CPdfFileScan& scan = m_document.GetFileScan();
    // Trailer dictionaries by position: the "trailer" clauses and the dictionaries of cross-reference
    // streams.
    std::vector<std::pair<long long, CPdfDictionary*>> trailers;
    for (const long long position : scan.Trailers())
    {
        TLexer lexer = lexerAt(position, m_file.GetLength() - position, SyntaxParserXrefBufferSize);
        try
        {
            CPdfLexemesBufferedSupplier supplier{Orv::CPtr<IPdfLexemesSupplier>(lexer.Get())};
            if (CPdfValue* value = CGeneralObjectsParser(&m_document, supplier).ParseValue();
                value != nullptr && value->GetValueType() == pdfDict)
                trailers.emplace_back(position, value->AsDict());
        }
        catch (Orv::CCheckException* e)
        {
            if (Orv::IsWarningRouteStopped())
                throw;
            e->Delete(); // a damaged trailer names nothing
        }
    }
    for (const CPdfFileScan::CHeader& header : scan.NewestHeaders())
    {
        const COffsetRecord record{header.Number, header.Generation, header.Position - m_headerOffset, false};
        if ((header.Hints & CPdfFileScan::HintXrefStream) != 0)
            if (CPdfDictionary* dictionary = xrefStreamDictionary(record))
            {
                trailers.emplace_back(header.Position, dictionary);
                m_skipped.insert(header.Number);
                continue;
            }
        m_records.Add(record);
    }
    std::sort(trailers.begin(), trailers.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    // One trailer of the newest values; the roots are tried in turn once the objects are known.
    CPdfValueCreator& creator = m_document.GetValueCreator();
    CPdfDictionary* trailer = m_reconstructedTrailer = creator.CreateDictionary();
    m_rootCandidates.clear();
    for (const auto& [position, dictionary] : trailers)
    {
        // References, and catalogs some writers give in the trailer itself.
        if (CPdfValue* root = dictionary->GetValue(PdfNames::Root);
            root != nullptr && (root->GetValueType() == pdfRef || root->GetValueType() == pdfDict))
            m_rootCandidates.push_back(root);
        for (const Orv::CString* key : {&PdfNames::Info, &PdfNames::ID, &PdfNames::Encrypt})
            if (const CPdfValue* value = dictionary->GetValue(*key);
                value != nullptr && trailer->GetValue(*key) == nullptr)
                trailer->SetValue(*key, value->Clone(&creator));
    }
    m_tables.Add(Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(new CPdfXrefSections, new CPdfTrailer(trailer))));
    CPdfValue* encrypt = nullptr;
    noteEncrypt(trailer->GetValue(PdfNames::Encrypt), encrypt);
    if (encrypt == nullptr)
        return;
    if (m_document.GetCryptionInfo() == nullptr)
        buildDecryptor(*encrypt);
    else if (encrypt->GetValueType() == pdfRef)
        // Decryption is set up already (the sections were read first, or a first reading gave it): the
        // scan found the encryption dictionary, which is no object of the document.
        forgetRecord(*encrypt->AsRef());
}

CPdfDictionary* CPdfFileReader::xrefStreamDictionary(const COffsetRecord& record)
{
    Orv::CPtr<CPdfObject> object = parseObject(record);
    CPdfDictionary* dictionary = isDictionaryObject(*object) ? object->GetObjectBody()->AsDict() : nullptr;
    m_document.DeleteObject(object.Get()); // the body stays, in the document's creator
    return dictionary != nullptr && isName(dictionary->GetValue(PdfNames::Type), PdfNames::XRef) ? dictionary
                                                                                                 : nullptr;
}

void CPdfFileReader::completeReconstruction()
{
    const std::vector<CPdfFileScan::CHeader> headers = m_document.GetFileScan().NewestHeaders();
    // The newest definition of each number: its own header, or an object stream written after it.
    std::unordered_map<int, std::pair<long long, COffsetRecord>> newest;
    for (const CPdfFileScan::CHeader& header : headers)
        newest[header.Number] = {header.Position, {}};
    for (const CPdfFileScan::CHeader& header : headers)
    {
        if ((header.Hints & CPdfFileScan::HintObjectStream) == 0 || m_skipped.count(header.Number) != 0)
            continue;
        CPdfCompressedObjectsCollection* collection = nullptr;
        try
        {
            collection = m_document.GetObjectsStream(header.Number);
            for (int index = 0; collection != nullptr && index < collection->GetObjectsCount(); ++index)
            {
                const int number = collection->GetObjectNumber(index);
                // A stream cannot hold itself.
                if (number < 1 || number == header.Number)
                    continue;
                auto& [position, record] = newest[number];
                if (position < header.Position)
                {
                    position = header.Position;
                    record = {number, index, header.Number, true};
                }
            }
        }
        catch (Orv::CCheckException* e)
        {
            if (Orv::IsWarningRouteStopped())
                throw;
            e->Delete(); // a damaged object stream lends no objects
        }
    }
    std::vector<COffsetRecord> compressed;
    for (const auto& [number, definition] : newest)
        if (definition.second.Compressed)
            compressed.push_back(definition.second);
    std::sort(compressed.begin(), compressed.end(),
              [](const COffsetRecord& a, const COffsetRecord& b) { return a.Number < b.Number; });
    if (!compressed.empty())
        m_document.GetObjectsManager().RegisterUnparsedObjects(std::move(compressed), m_skipped);

    // The root: the newest trailer's that leads to a dictionary, else the newest catalog object.
    const auto catalogLike = [](const CPdfDictionary& dictionary, bool typed)
    {
        return isName(dictionary.GetValue(PdfNames::Type), PdfNames::Catalog) ||
               (!typed && dictionary.GetValue(PdfNames::Pages) != nullptr);
    };
    const auto isCatalog = [&](int number, int generation, bool typed)
    {
        CPdfObject* object = m_document.GetObjectsManager().GetObjectW(number, generation);
        return object != nullptr && isDictionaryObject(*object) &&
               catalogLike(*object->GetObjectBody()->AsDict(), typed);
    };
    std::optional<std::pair<int, int>> root;
    for (CPdfValue* candidate : m_rootCandidates)
    {
        if (candidate->GetValueType() == pdfDict)
        {
            if (!catalogLike(*candidate->AsDict(), false))
                continue;
            m_reconstructedTrailer->SetValue(PdfNames::Root, candidate);
            return;
        }
        const int number = candidate->AsRef()->GetObjRefNumber(&m_document);
        const int generation = candidate->AsRef()->GetObjRefGeneration(&m_document);
        if (isCatalog(number, generation, false))
        {
            root = {number, generation};
            break;
        }
    }
    for (auto header = headers.rbegin(); !root && header != headers.rend(); ++header)
        if ((header->Hints & CPdfFileScan::HintCatalog) != 0 &&
            isCatalog(header->Number, header->Generation, true))
            root = {header->Number, header->Generation};
    for (const auto& [number, definition] : newest)
        if (!root && definition.second.Compressed && isCatalog(number, 0, true))
            root = {number, 0};
    if (root)
        m_reconstructedTrailer->SetValue(
            PdfNames::Root, m_document.GetValueCreator().CreateRef(root->first, root->second, m_document));
}

void CPdfFileReader::parseXRefTables(long long position, TSectionPointer pointer)
{
    m_records.Clear();
    CPdfValue* encrypt = nullptr;
    while (position != -1)
    {
        CPdfValue* found = nullptr;
        parseXRef(position, found, pointer);
        pointer = pointerPrev;
        // A section's free entries come after its own records, and after those of a hybrid table's
        // stream, but before any older section's: an object a newer update frees stays freed.
        for (const COffsetRecord& record : m_pendingFree)
            m_records.Add(record);
        m_pendingFree.clear();
        if (encrypt == nullptr)
            encrypt = found;
    }
    if (encrypt != nullptr)
        buildDecryptor(*encrypt);
}

void CPdfFileReader::parseXRef(long long& position, CPdfValue*& encrypt, TSectionPointer pointer)
{
    encrypt = nullptr;
    long long absolute = m_headerOffset + position;
    const CDamagePlace place(absolute);
    const long long length = m_file.GetLength();
    // A section found elsewhere than its pointer says: the pointer, its value and where the section is.
    const auto misplaced = [&](long long found)
    {
        static const char* const pointers[] = {"startxref", "/Prev", "/XRefStm", "xref"};
        structWarning(MSG_PAGEWRIGHT_XREF_MISPLACED, Orv::UnicodeStr(Orv::CString(pointers[pointer])),
                      Orv::UnicodeStr(position), offsetPlace(found));
    };
    // The position is read; the section found from it starts at section.
    const auto read = [&](long long stated, long long section)
    {
        m_positionsRead.insert(stated);
        if (m_firstSection == -1)
            m_firstSection = section;
    };
    bool repair = absolute >= length || absolute < 0;
    if (absolute >= length)
        absolute = length;
    if (!repair)
    {
        if (m_positionsRead.count(absolute) != 0)
        {
            // A loop ends the chain; the sections read stand. Where they lead to no page, opening reads
            // the file again from a scan.
            position = -1;
            return;
        }
        TLexer lexer = lexerAt(absolute, length - absolute, SyntaxParserEofBufferSize);
        const CPdfLexeme* first = lexer->NextLexeme();
        if (first == nullptr)
            ThrowInvalidFile();
        if (isKeyword(first, PdfNames::PdfCommand_xref))
        {
            // White space or a comment before the keyword: the section starts after the stated place.
            const long long keyword = absolute + lexer->GetPosition() - XrefKeywordLength;
            if (keyword != absolute)
                misplaced(keyword);
            read(absolute, keyword);
            processXRefTable(keyword, position, encrypt);
            return;
        }
        Orv::CPtr<CPdfObject> object;
        if (isXRefObject(absolute, object))
        {
            read(absolute, absolute);
            m_xrefStreams.push_back({object->GetRefNumber(), object->GetGeneration(), position, false});
            processXRefObject(object, absolute, position, encrypt);
            return;
        }
    }
    fixupXRefParsePosition(absolute);
    if (m_positionsRead.count(absolute) != 0)
    {
        position = -1;
        return;
    }
    misplaced(absolute);
    read(absolute, absolute);
    processXRefTable(absolute, position, encrypt);
}

void CPdfFileReader::skipXrefStreams()
{
    for (const COffsetRecord& stream : m_xrefStreams)
    {
        // The newest entry of the number decides: the stream's own, or one in use at offset 0, as writers
        // give a stream for itself, names no other object.
        COffsetRecord winner;
        if (!m_records.Find(stream.Number, winner) ||
            (!winner.Compressed &&
             (winner.Offset == stream.Offset || winner.Offset == COffsetRecord::ZeroOffsetInUse) &&
             winner.Generation == stream.Generation))
            m_skipped.insert(stream.Number);
    }
}

void CPdfFileReader::noteEncrypt(CPdfValue* value, CPdfValue*& encrypt)
{
    if (value == nullptr)
        return;
    m_encrypted = true;
    // A direct encryption dictionary is legal and read like one in an object of its own.
    if (value->GetValueType() == pdfRef || value->GetValueType() == pdfDict)
        encrypt = value;
}

void CPdfFileReader::processXRefTable(long long absolute, long long& position, CPdfValue*& encrypt)
{
    Orv::CPtr<CPdfXrefTable> table = parseXRefTable(absolute);
    noteEncrypt(table->GetTrailerItem(PdfNames::Encrypt), encrypt);
    addXrefTable(table, offsetPlace(absolute));
    const CPdfValue* prev = table->GetPrev();
    const CPdfInt* xrefStm = asInteger(table->GetXrefStm());
    // A hybrid file's stream holds the objects the table lists as free, so it is read with the table,
    // before the table's free entries, whether or not the table has a /Prev.
    if (xrefStm != nullptr)
    {
        long long streamPosition = xrefStm->GetValue();
        CPdfValue* streamEncrypt = nullptr;
        parseXRef(streamPosition, streamEncrypt, pointerXRefStm);
        if (streamEncrypt != nullptr)
            encrypt = streamEncrypt;
    }
    position = prev != nullptr ? requiredInteger(prev) : -1;
}

Orv::CPtr<CPdfXrefTable> CPdfFileReader::parseXRefTable(long long absolute)
{
    TLexer lexer = lexerAt(absolute, m_file.GetLength() - absolute, SyntaxParserXrefBufferSize);
    if (!isKeyword(lexer->NextLexeme(), PdfNames::PdfCommand_xref))
        ThrowInvalidFile();
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    Orv::CPtr<CPdfTrailer> trailer;
    bool inSubsection = false;
    // A lexer keeps every lexeme it made until it goes, so a table of a million rows read by one lexer
    // held them all; a new lexer takes over every few thousand rows.
    constexpr int RowsPerLexer = 4096;
    long long lexerStart = absolute;
    int rows = 0;
    // Damage that ends the table, met at the place, told with the table's place; rows cut or garbled have
    // the file rebuilt.
    const auto damage = [&](const Orv::CMessage& message, long long at, bool rowsLost)
    {
        if (rowsLost)
            m_damaged = true;
        noteDamage(offsetPlace(at));
        structWarning(message, offsetPlace(absolute), offsetPlace(at));
    };
    const CPdfLexeme* t1 = lexer->NextLexeme();
    for (;;)
    {
        if (t1 == nullptr)
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
            break;
        }
        if (isKeyword(t1, PdfNames::PdfCommand_trailer))
        {
            trailer = parseXRefTrailer(*lexer, absolute, lexerStart);
            break;
        }
        if (t1->GetType() == PdfLexemeCommand)
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER, lexerStart + lexer->GetPosition(), false);
            break;
        }
        if (!isInteger(t1))
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
            break;
        }
        const CPdfLexeme* t2 = lexer->NextLexeme();
        const CPdfLexeme* t3 = isInteger(t2) ? lexer->NextLexeme() : nullptr;
        if (t3 == nullptr)
        {
            damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
            break;
        }
        if (isKeyword(t3, PdfNames::PdfCommand_trailer))
        {
            trailer = parseXRefTrailer(*lexer, absolute, lexerStart);
            break;
        }
        if (t3->GetType() == PdfLexemeCommand)
        {
            // A row before any subsection header has no number: the table is damaged.
            if (!inSubsection)
                ThrowInvalidFile();
            sections->AddXRefItem(t1->GetIntegerNumber(), ToInt(t2->GetIntegerNumber()),
                                  t3->GetCommand() == PdfNames::PdfCommand_f);
            // The rows that follow in the exact form of the standard are read straight from the file;
            // the lexer takes over again where that form ends.
            const long long after = lexerStart + lexer->GetPosition();
            const long long end = readPlainXrefRows(after, *sections);
            // The lexer reads on past a comment among the rows, which a table may not hold.
            if (end != after)
                if (const long long comment = commentAt(end); comment != -1)
                    structWarning(MSG_PAGEWRIGHT_CORRUPTED_XREF, offsetPlace(absolute), offsetPlace(comment));
            if (end != after || ++rows % RowsPerLexer == 0)
            {
                lexerStart = end;
                lexer = lexerAt(lexerStart, m_file.GetLength() - lexerStart, SyntaxParserXrefBufferSize);
            }
            t1 = lexer->NextLexeme();
            continue;
        }
        if (isInteger(t3))
        {
            // Rows take 20 bytes in the standard form, so the file's rest bounds the room they need.
            sections->AddXRefSection(ToInt(t1->GetIntegerNumber()), ToInt(t2->GetIntegerNumber()),
                                     (m_file.GetLength() - lexerStart) / 20 + 1);
            inSubsection = true;
            t1 = t3;
            continue;
        }
        damage(MSG_PAGEWRIGHT_CORRUPTED_XREF, lexerStart + lexer->GetPosition(), true);
        break;
    }
    // Rows missing from a subsection: the table was cut.
    if (sections->HasMissingEntries())
    {
        m_damaged = true;
        noteDamage(offsetPlace(absolute));
    }
    return Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(sections, trailer));
}

long long CPdfFileReader::readPlainXrefRows(long long position, CPdfXrefSections& sections)
{
    // A row: ten digits of offset, a space, five digits of generation, a space, n or f, and a two-byte
    // end of line (space and CR or LF, or CR LF). Position is just past the last row's keyword.
    constexpr int RowSize = 20;
    constexpr int BlockRows = 4096;
    std::vector<unsigned char> block(static_cast<size_t>(RowSize * BlockRows + 2));
    const auto digits = [](const unsigned char* at, int count, long long& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i)
        {
            const unsigned digit = at[i] - static_cast<unsigned>('0');
            if (digit > 9)
                return false;
            value = value * 10 + digit;
        }
        return true;
    };
    // Eight digits at once: a table of a million rows is most of what opening its file reads.
    const auto eightDigits = [](const unsigned char* at, long long& value)
    {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, at, 8);
        if constexpr (std::endian::native == std::endian::big)
            bytes = __builtin_bswap64(bytes);
        const std::uint64_t d = bytes - 0x3030303030303030ULL;
        // A byte below '0' sets its top bit in d, one above '9' in the sum.
        if (((bytes + 0x4646464646464646ULL) | d) & 0x8080808080808080ULL)
            return false;
        // The first digit is the lowest byte: pairs, then fours, then all eight.
        std::uint64_t x = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
        x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
        value = static_cast<long long>((x * 10000 + (x >> 32)) & 0xFFFFFFFFULL);
        return true;
    };
    const auto endOfLine = [](unsigned char a, unsigned char b)
    { return (a == ' ' && (b == '\r' || b == '\n')) || (a == '\r' && b == '\n'); };
    CPdfXrefItems& items = sections.GetCurrentItems();
    // The last row's own end of line comes first.
    unsigned char eol[2];
    if (readAt(position, eol, 2) != 2 || !endOfLine(eol[0], eol[1]))
        return position;
    long long at = position + 2;
    for (;;)
    {
        const int got = readAt(at, block.data(), RowSize * BlockRows);
        int used = 0;
        for (; used + RowSize <= got; used += RowSize)
        {
            const unsigned char* row = block.data() + used;
            long long high = 0;
            long long low = 0;
            long long generation = 0;
            if (!digits(row, 2, high) || !eightDigits(row + 2, low) || row[10] != ' ' ||
                !digits(row + 11, 5, generation) || row[16] != ' ' || (row[17] != 'n' && row[17] != 'f') ||
                !endOfLine(row[18], row[19]))
                return at + used;
            const long long offset = high * 100000000 + low;
            items.Add(offset, static_cast<int>(generation), row[17] == 'f' ? xrefEntryFree : xrefEntryInUse);
        }
        at += used;
        if (used < RowSize * BlockRows)
            return at;
    }
}

long long CPdfFileReader::commentAt(long long position)
{
    unsigned char bytes[32];
    const int size = readAt(position, bytes, sizeof bytes);
    int i = 0;
    while (i < size && PdfSyntax::IsWhiteSpace(bytes[i]))
        ++i;
    return i < size && bytes[i] == '%' ? position + i : -1;
}

Orv::CPtr<CPdfTrailer> CPdfFileReader::parseXRefTrailer(CPdfSyntaxParser& lexer, long long absolute,
                                                        long long lexerStart)
{
    // The keyword's place: the lexer stands just past it.
    const long long at = lexerStart + lexer.GetPosition() - TrailerKeywordLength;
    CPdfLexemesBufferedSupplier supplier{Orv::CPtr<IPdfLexemesSupplier>(&lexer)};
    CGeneralObjectsParser parser(&m_document, supplier);
    CPdfValue* value = parser.ParseValue();
    if (value == nullptr || value->GetValueType() != pdfDict)
    {
        noteDamage(offsetPlace(at));
        structWarning(MSG_PAGEWRIGHT_CORRUPTED_XREF_TRAILER, offsetPlace(absolute), offsetPlace(at));
        return nullptr;
    }
    return Orv::CPtr<CPdfTrailer>(new CPdfTrailer(value->AsDict()));
}

void CPdfFileReader::addXrefTable(Orv::CPtr<CPdfXrefTable> table, const Orv::CUnicodeString& place)
{
    if (table == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfXrefSections& sections = table->GetSections();
    for (int i = 0; i < sections.GetCount(); ++i)
    {
        CPdfXrefSection& section = sections.GetSection(i);
        COffsetRecordsByNumber records = section.TakeRecords();
        const int shift = numberingShift(records);
        if (shift != 0)
        {
            records = renumbered(records, shift);
            // The subsection as the file gives it, and the first number its entries were read as.
            COffsetRecord lowest;
            records.NextUntaken(std::numeric_limits<int>::min(), lowest);
            structWarning(MSG_PAGEWRIGHT_XREF_RENUMBERED,
                          Orv::UnicodeStr(section.GetFirst()) + L" " +
                              Orv::UnicodeStr(section.GetDeclaredCount()),
                          place, Orv::UnicodeStr(lowest.Number));
        }
        // The first table or stream, of one subsection and no stream beside it, becomes the records as
        // it is: its free entries would come right after its own, and packed rows hold no offset beyond a
        // file's.
        if (sections.GetCount() == 1 && table->GetXrefStm() == nullptr && m_records.IsEmpty() &&
            m_pendingFree.empty() && records.IsPacked())
        {
            m_records = std::move(records);
            break;
        }
        m_records.Reserve(section.GetFirst(), section.GetEntryCount());
        records.ForEach(
            [&](COffsetRecord record)
            {
                // An offset no file can have names no object (and keeps position arithmetic from
                // overflowing); an entry in use at offset 0 stays told apart.
                const bool namesNone =
                    !record.Compressed && (record.Offset < 0 || record.Offset > MaxFileOffset);
                if (namesNone && record.Offset != COffsetRecord::ZeroOffsetInUse)
                    record.Offset = 0;
                if (namesNone || (record.Offset == 0 && !record.Compressed))
                    m_pendingFree.push_back(record);
                else
                    m_records.Add(record);
            });
    }
    table->ReleaseEntries();
    m_tables.Add(std::move(table));
}

int CPdfFileReader::numberingShift(const COffsetRecordsByNumber& records)
{
    const auto inFile = [](const COffsetRecord& record) { return !record.Compressed && record.Offset > 0; };
    COffsetRecord lowest;
    if (!records.NextUntaken(std::numeric_limits<int>::min(), lowest))
        return 0;
    COffsetRecord first = lowest;
    while (!inFile(first))
        if (first.Number == std::numeric_limits<int>::max() || !records.NextUntaken(first.Number + 1, first))
            return 0;
    // Most subsections are told by their first entry in use: its offset holds its own header, or no header.
    int number = 0;
    int generation = 0;
    if (!IsCorrectObjectOffset(m_file, m_headerOffset + first.Offset, number, generation) ||
        number == first.Number)
        return 0;
    const long long shift = static_cast<long long>(number) - first.Number;
    if (lowest.Number + shift < 0 || records.HighestNumber() + shift > std::numeric_limits<int>::max())
        return 0;
    // The entries are renumbered only when the headers the scan found at their offsets all number them
    // that far off: an entry or two pointing astray is left to the objects' own search.
    std::unordered_map<long long, int> headers;
    for (const CPdfFileScan::CHeader& header : m_document.GetFileScan().Headers())
        headers.emplace(header.Position, header.Number);
    int agreeing = 0;
    bool contradicted = false;
    records.ForEach(
        [&](const COffsetRecord& record)
        {
            if (!inFile(record))
                return;
            const auto found = headers.find(m_headerOffset + record.Offset);
            if (found == headers.end())
                return;
            if (found->second == record.Number + shift)
                ++agreeing;
            else
                contradicted = true;
        });
    return !contradicted && agreeing >= 2 ? static_cast<int>(shift) : 0;
}

COffsetRecordsByNumber CPdfFileReader::renumbered(const COffsetRecordsByNumber& records, int shift)
{
    COffsetRecordsByNumber result;
    COffsetRecord lowest;
    if (records.NextUntaken(std::numeric_limits<int>::min(), lowest))
        result.Reserve(lowest.Number + shift, static_cast<long long>(records.GetCount()));
    records.ForEach(
        [&](COffsetRecord record)
        {
            record.Number += shift;
            result.Add(record);
        });
    return result;
}

bool CPdfFileReader::isXRefObject(long long absolute, Orv::CPtr<CPdfObject>& object)
{
    TLexer lexer = lexerAt(absolute, m_file.GetLength() - absolute, ObjectProbeBufferSize);
    const CPdfLexeme* number = lexer->NextLexeme();
    const CPdfLexeme* generation = lexer->NextLexeme();
    const CPdfLexeme* keyword = lexer->NextLexeme();
    if (!isInteger(number) || !isInteger(generation) || !isKeyword(keyword, PdfNames::PdfCommand_obj))
        return false;
    const int objectNumber = ToInt(number->GetIntegerNumber());
    const int objectGeneration = ToInt(generation->GetIntegerNumber());
    // Another object of that number may already be registered (a damaged chain); it is not replaced.
    if (objectNumber < 1 || objectGeneration < 0 ||
        m_document.GetObjectsManager().HasObject(objectNumber, objectGeneration))
        return false;
    object = parseObject({objectNumber, objectGeneration, absolute - m_headerOffset, false});
    const CPdfDictionary* body = asDictionary(object->GetObjectBody());
    if (body != nullptr && isName(body->GetValue(PdfNames::Type), PdfNames::XRef))
        return true;
    // Not a cross-reference stream: the probe leaves nothing behind.
    m_document.DeleteObject(object.Get());
    object = nullptr;
    return false;
}

void CPdfFileReader::processXRefObject(Orv::CPtr<CPdfObject> object, long long absolute, long long& position,
                                       CPdfValue*& encrypt)
{
    CPdfValue* value = object->GetObjectBody();
    CPdfDictionary* body = value != nullptr && value->GetValueType() == pdfDict ? value->AsDict() : nullptr;
    if (body != nullptr)
        noteEncrypt(body->GetValue(PdfNames::Encrypt), encrypt);
    m_compressed = body != nullptr && body->GetValue(tagCompressed) != nullptr;
    parseXRefObject(*object, absolute, position);
    m_savingParams->SetWriteXrefAsStream(true);
    m_document.DeleteObject(object.Get());
}

void CPdfFileReader::parseXRefObject(CPdfObject& object, long long absolute, long long& previous)
{
    CPdfDictionary* body =
        object.GetObjectBody() != nullptr && object.GetObjectBody()->GetValueType() == pdfDict
            ? object.GetObjectBody()->AsDict()
            : nullptr;
    auto* stream = dynamic_cast<CPdfObjectStream*>(object.GetStream());
    if (body == nullptr || !isName(body->GetValue(PdfNames::Type), PdfNames::XRef) || stream == nullptr)
        ThrowInvalidFile();

    const CPdfValue* w = body->GetValue(PdfNames::W);
    if (w == nullptr || w->GetValueType() != pdfArray || w->AsArray()->GetSize() != 3)
        ThrowInvalidFile();
    int widths[3];
    int entryLength = 0;
    for (int i = 0; i < 3; ++i)
    {
        widths[i] = ToInt(requiredInteger(w->AsArray()->GetItem(i)));
        if (widths[i] < 0 || widths[i] > MaxXrefFieldWidth)
            ThrowInvalidFile();
        entryLength += widths[i];
    }

    const CPdfInt* size = asInteger(body->GetValue(PdfNames::Size));
    const CPdfValue* index = body->GetValue(keyIndex);
    if (index == nullptr)
    {
        if (size == nullptr)
            ThrowInvalidFile();
        CPdfArray* made = m_valueCreator.CreateArray();
        made->Add(m_valueCreator.CreateInt(0));
        made->Add(m_valueCreator.CreateInt(size->GetValue()));
        index = made;
    }
    if (index->GetValueType() != pdfArray || index->AsArray()->GetSize() % 2 != 0)
        ThrowInvalidFile();
    // Only the rows the dictionary describes are decoded: a small stream that inflates to gigabytes
    // holds no more entries than its /Index names.
    long long needed = 0;
    for (int pair = 1; pair < index->AsArray()->GetSize(); pair += 2)
        if (const CPdfInt* count = asInteger(index->AsArray()->GetItem(pair)); count != nullptr)
            needed = std::min(needed + std::clamp(count->GetValue(), 0LL, 0xFFFFFFFFLL) * entryLength,
                              MaxFileOffset);
    Orv::CPtr<CPdfXrefSections> sections(new CPdfXrefSections);
    // The decoded data goes before the entries become records.
    {
        Orv::CMemoryFile data;
        stream->WriteDecodedPrefix(data, needed);

        const unsigned char* bytes = data.GetBuffer();
        const long long dataLength = data.GetLength();
        long long cursor = 0;
        const CPdfArray& pairs = *index->AsArray();
        for (int pair = 0; pair < pairs.GetSize(); pair += 2)
        {
            const int first = static_cast<int>(requiredInteger(pairs.GetItem(pair)));
            const long long count = requiredInteger(pairs.GetItem(pair + 1));
            if (count < 0 || count > 0xFFFFFFFFLL)
                ThrowInvalidFile();
            // Entries must lie inside the data; with widths of 0 they would take none, so such a stream
            // describes nothing and is refused rather than read without bound.
            if (count > 0 && (entryLength == 0 || count > (dataLength - cursor) / entryLength))
                ThrowInvalidFile();
            Orv::CPtr<CPdfXrefSection> section(
                new CPdfXrefSection(first, static_cast<int>(count), new CPdfXrefItems));
            section->Reserve(count);
            sections->AddNewSection(section);
            for (long long entry = 0; entry < count; ++entry)
            {
                long long fields[3];
                for (int f = 0; f < 3; ++f)
                {
                    unsigned long long value = 0;
                    for (int b = 0; b < widths[f]; ++b)
                        value = (value << 8) | bytes[cursor++];
                    fields[f] = static_cast<long long>(value);
                }
                const long long type = widths[0] == 0 ? 1 : fields[0];
                // The entry kinds are numbered like the stream's types.
                if (type < xrefEntryFree || type > xrefEntryCompressed)
                    ThrowInvalidFile();
                const int absentGeneration = type == xrefEntryFree ? -1 : 0;
                const long long offset = widths[1] == 0 ? -1 : fields[1];
                section->Add(offset, widths[2] == 0 ? absentGeneration : ToInt(fields[2]),
                             static_cast<TXrefEntryKind>(type));
            }
        }
    }

    CPdfValueCreator& creator = m_document.GetValueCreator();
    CPdfDictionary* trailer = creator.CreateDictionary();
    for (const Orv::CString* key : {&PdfNames::ID, &PdfNames::Root, &PdfNames::Size, &PdfNames::Encrypt,
                                    &PdfNames::Prev, &PdfNames::Info})
        if (const CPdfValue* value = body->GetValue(*key))
            trailer->SetValue(*key, value->Clone(&creator));

    previous = -1;
    if (const CPdfValue* prev = body->GetValue(PdfNames::Prev))
        previous = requiredInteger(prev);
    addXrefTable(Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(sections, new CPdfTrailer(trailer))),
                 CDamagePlace::Describe(object.GetRefNumber(), object.GetGeneration(), absolute));
}

void CPdfFileReader::fixupXRefParsePosition(long long& absolute)
{
    const long long start = std::max(m_headerOffset, absolute - XrefSearchAreaSize / 2);
    unsigned char window[XrefSearchAreaSize];
    const int size = readAt(start, window, XrefSearchAreaSize);
    if (size <= 0)
        ThrowInvalidFile();
    for (long long at = findBytes(window, size, "xref", 1); at != -1;
         at = findBytes(window, size, "xref", at + 1))
        if (PdfSyntax::IsWhiteSpace(window[at - 1]))
        {
            absolute = start + at;
            return;
        }
    ThrowInvalidFile();
}

bool CPdfFileReader::findInFile(int number, int generation, COffsetRecord& record) const
{
    return m_records.Find(number, record) && record.Generation == generation && !record.Compressed &&
           record.Offset > 0;
}

long long CPdfFileReader::findOffset(int number, int generation) const
{
    COffsetRecord record;
    if (!findInFile(number, generation, record))
        ThrowInvalidFile();
    return record.Offset;
}

Orv::CPtr<CPdfObject> CPdfFileReader::parseObject(const COffsetRecord& record)
{
    if (record.Compressed)
    {
        return Orv::CPtr<CPdfObject>(
            new CPdfObject(&m_document, record.Number, 0,
                           CPdfObjectPlace::InObjectStream(ToInt(record.Offset), record.Generation)));
    }
    const long long position = m_headerOffset + record.Offset;
    int number = record.Number;
    int generation = record.Generation;
    int headerSize = 0;
    // A header of another number there is not this object's.
    const bool confirmed =
        IsCorrectObjectOffset(m_file, position, number, generation, &headerSize) && number == record.Number;
    if (!confirmed)
    {
        number = record.Number;
        generation = record.Generation;
    }
    // The place is in the document's file, which is this reader's.
    return Orv::CPtr<CPdfObject>(new CPdfObject(&m_document, number, generation,
                                                CPdfObjectPlace::InFile(position, confirmed, headerSize)));
}

void CPdfFileReader::buildDecryptor(CPdfValue& encrypt)
{
    // A dictionary in the trailer is told by no place of its own.
    if (encrypt.GetValueType() == pdfDict)
    {
        buildDecryptorFrom(*encrypt.AsDict(), {});
        return;
    }
    const int number = encrypt.AsRef()->GetObjRefNumber(&m_document);
    const int generation = encrypt.AsRef()->GetObjRefGeneration(&m_document);
    const long long offset = findOffset(number, generation);
    Orv::CPtr<CPdfObject> object = parseObject({number, generation, offset, false});
    CPdfDictionary* dictionary =
        object->GetObjectBody() != nullptr && object->GetObjectBody()->GetValueType() == pdfDict
            ? object->GetObjectBody()->AsDict()
            : nullptr;
    if (dictionary == nullptr)
        ThrowInvalidFile();
    // Without a known handler the dictionary stays registered, as an object of the file.
    if (buildDecryptorFrom(*dictionary, CDamagePlace::Describe(number, generation, m_headerOffset + offset)))
        m_document.DeleteObject(object.Get());
    forgetRecord(*encrypt.AsRef());
}

void CPdfFileReader::forgetRecord(const CPdfObjRef& reference)
{
    const int number = reference.GetObjRefNumber(&m_document);
    if (COffsetRecord record;
        m_records.Find(number, record) && record.Generation == reference.GetObjRefGeneration(&m_document))
        m_records.Take(number);
}

bool CPdfFileReader::buildDecryptorFrom(CPdfDictionary& encryption, const Orv::CUnicodeString& place)
{
    CPdfDictionary* dictionary = &encryption;
    // The crypt filters may stand in objects of their own; no object is registered yet, so they are
    // read here and put in place.
    CPdfValue* filters = resolvedHere(dictionary->GetValue(PdfNames::CF));
    if (filters != nullptr)
    {
        dictionary->SetValue(PdfNames::CF, filters);
        if (filters->GetValueType() == pdfDict)
            for (int p = filters->AsDict()->GetFirstPosition(); p != -1;
                 p = filters->AsDict()->GetNextPosition(p))
                filters->AsDict()->SetValue(filters->AsDict()->GetKey(p),
                                            resolvedHere(filters->AsDict()->GetValue(p)));
    }

    CPdfCryptionInfo info;
    info.V = ToInt(requiredInteger(dictionary->GetValue(PdfNames::V)));
    const std::optional<int> permissions =
        PermissionsFromValue(requiredInteger(dictionary->GetValue(PdfNames::P)));
    if (!permissions)
        ThrowInvalidFile();
    info.P = *permissions;
    info.R = ToInt(requiredInteger(dictionary->GetValue(PdfNames::R)));
    const int kind = getDecryptorName(*dictionary);
    if (kind == 0)
        return false;
    if (kind == 3)
        Orv::check(false, ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR, 3, 0, 0);
    info.IsAES = kind == 2;
    // From /V 4 on each kind of data has its filter. Where /StrF is left out strings follow the stream
    // filter, as the files that leave it out still encrypt their strings.
    if (info.V >= 4)
    {
        const CPdfValue* strings = dictionary->GetValue(PdfNames::StrF);
        info.StreamsInClear = cryptFilter(*dictionary, PdfNames::StmF) == nullptr;
        info.StringsInClear =
            strings != nullptr ? cryptFilter(*dictionary, PdfNames::StrF) == nullptr : info.StreamsInClear;
        info.EmbeddedFilesInClear = embeddedFilesFilter(*dictionary) == nullptr;
        info.OpensWithoutPassword = opensWithoutPassword(*dictionary, info);
    }
    const CPdfValue* encryptMetadata = dictionary->GetValue(PdfNames::EncryptMetadata);
    if (encryptMetadata != nullptr && encryptMetadata->GetValueType() == pdfBool)
        info.EncryptMetadata = encryptMetadata->AsBool()->GetValue();
    std::optional<long long> lengthBits;
    if (const CPdfValue* length = dictionary->GetValue(PdfNames::Length))
        lengthBits = requiredInteger(length);
    const std::optional<long long> filterLength = streamFilterLength(*dictionary);
    info.KeyLength = CryptionKeyLength(info.V, info.IsAES, lengthBits, filterLength);
    // A revision 2 key is always 40 bits. A revision 3 or 4 RC4 key whose length is missing or does not
    // fit (beyond 40 to 128 bits, or not in whole bytes) is found by trying every length that fits, 128
    // bits first as other readers assume, with a warning.
    std::vector<int> keyLengths{info.KeyLength};
    if (!info.IsAES && info.R == 2)
    {
        if (info.KeyLength != 5)
            structWarning(MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED, place);
        keyLengths = {5};
    }
    else if (!info.IsAES && (info.R == 3 || info.R == 4))
    {
        const bool missing = (info.V == 2 || info.V == 3) && !lengthBits;
        const bool wholeBytes = !lengthBits || info.V < 2 || *lengthBits % 8 == 0;
        if (missing || !wholeBytes || info.KeyLength < 5 || info.KeyLength > 16)
        {
            keyLengths = {16};
            for (int length = 5; length < 16; ++length)
                keyLengths.push_back(length);
        }
    }
    info.KeyLength = keyLengths.front();

    const auto stringField = [&](const Orv::CString& key, TCryptBytes& target, bool required)
    {
        const CPdfValue* value = dictionary->GetValue(key);
        if (value == nullptr && !required)
            return;
        if (value == nullptr || value->GetValueType() != pdfString)
            ThrowInvalidFile();
        value->AsString()->GetText(target);
    };
    stringField(PdfNames::O, info.O, true);
    stringField(PdfNames::U, info.U, true);
    stringField(PdfNames::OE, info.OE, false);
    stringField(PdfNames::UE, info.UE, false);
    stringField(PdfNames::Perms, info.Perms, false);

    // The identifier the keys were made with is the newest trailer's, which the document keeps too.
    CTypifiedObjectsContainer& container = m_document.GetTypifiedContainer();
    const CPdfValue* id = m_tables.GetSize() > 0 ? m_tables[0]->GetTrailerItem(PdfNames::ID) : nullptr;
    TCryptBytes firstId;
    if (id != nullptr)
    {
        if (id->GetValueType() != pdfArray || id->AsArray()->GetSize() < 1 ||
            id->AsArray()->GetItem(0)->GetValueType() != pdfString)
            ThrowInvalidFile();
        id->AsArray()->GetItem(0)->AsString()->GetText(firstId);
    }
    checkCryptionInfo(info);
    container.SetId(firstId);
    info.FileId = firstId;

    // Each password is tried with each key length in turn; a password that no length accepts is asked
    // for again, so a wrong password still reads as one.
    const auto tryPassword = [&](const Orv::CUnicodeString& password)
    {
        for (const int length : keyLengths)
        {
            info.KeyLength = length;
            m_document.SetCryptionInfo(info);
            m_document.SetPassword(password);
            if (m_document.GetDocumentAccessMode() != AccessNone)
                return true;
        }
        return false;
    };
    Orv::CUnicodeString password;
    while (!tryPassword(password))
        if (m_callback == nullptr || m_callback->QueryPassword(password) == 1)
        {
            // Embedded files whose password is asked for only when one of them is opened: the document
            // opens without it, and they stay enciphered as the file holds them.
            if (!info.OpensWithoutPassword)
                Orv::GenerateCheck(ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND);
            info.KeyLength = keyLengths.front();
            m_document.SetCryptionInfo(info);
            structWarning(MSG_PAGEWRIGHT_EMBEDDED_FILES_LOCKED);
            return true;
        }
    if (keyLengths.size() != 1)
        structWarning(MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED, place);
    if (!m_document.ArePermissionsConfirmed())
        structWarning(MSG_PAGEWRIGHT_PERMISSIONS_ALTERED, place);
    return true;
}

CPdfValue* CPdfFileReader::resolvedHere(CPdfValue* value)
{
    if (value == nullptr || value->GetValueType() != pdfRef)
        return value;
    const CPdfObjRef* reference = value->AsRef();
    const int number = reference->GetObjRefNumber(&m_document);
    const int generation = reference->GetObjRefGeneration(&m_document);
    COffsetRecord record;
    if (!findInFile(number, generation, record))
        return nullptr;
    Orv::CPtr<CPdfObject> object = parseObject(record);
    CPdfValue* body = object->GetObjectBody();
    m_document.DeleteObject(object.Get()); // the value stays, in the document's creator
    return body;
}

void CPdfFileReader::setEncryptionParams()
{
    Orv::CPtr<IPdfFileEncryptionParams> params =
        Orv::DynamicPtrCast<IPdfFileEncryptionParams>(Orv::DoCreateObject(PdfFileEncryptionParamsClass));
    if (params == nullptr)
        ORV_INTERNAL_ERROR();
    params->SetPdfCryptionInfo(*m_document.GetCryptionInfo());
    m_savingParams->SetFileEncryptionParams(params);
}

CPdfObject* CPdfFileReader::findRootObject()
{
    const CPdfValue* root = nullptr;
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Root);
        if (value == nullptr)
            continue;
        if (value->GetValueType() != pdfRef && value->GetValueType() != pdfDict)
            ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
        if (root == nullptr)
            root = value;
        else if (root->GetValueType() == pdfRef && value->GetValueType() == pdfRef)
        {
            // The two objects, each as its number and generation.
            const auto numbered = [&](const CPdfValue* reference)
            {
                return Orv::UnicodeStr(reference->AsRef()->GetObjRefNumber(&m_document)) + L" " +
                       Orv::UnicodeStr(reference->AsRef()->GetObjRefGeneration(&m_document));
            };
            if (numbered(value) != numbered(root))
                structWarning(MSG_PAGEWRIGHT_DUPLICATE_ROOT, numbered(root), numbered(value));
        }
    }
    if (root == nullptr)
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    if (root->GetValueType() == pdfRef)
        return root->AsRef()->GetObjectW(&m_document);
    // A catalog given in the trailer itself, as some writers do, becomes an object of its own.
    auto* object = static_cast<CPdfObject*>(m_document.AddObject());
    object->SetObjectBody(const_cast<CPdfValue*>(root));
    return object;
}

// The newest trailer that names an information dictionary decides: an update's new information wins.
const CPdfObjRef* CPdfFileReader::findInfoNode() const
{
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Info);
        if (value != nullptr && value->GetValueType() == pdfRef)
            return value->AsRef();
    }
    return nullptr;
}

// The newest /ID that is an array of two strings; another form names no identifier.
CPdfArray* CPdfFileReader::findIdNode() const
{
    for (int i = 0; i < m_tables.GetSize(); ++i)
    {
        CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::ID);
        if (value == nullptr || value->GetValueType() != pdfArray)
            continue;
        CPdfArray* id = value->AsArray();
        if (id->GetSize() == 2 && id->GetItem(0)->GetValueType() == pdfString &&
            id->GetItem(1)->GetValueType() == pdfString)
            return id;
    }
    return nullptr;
}

TPdfFileVersion CPdfFileReader::versionCode() const
{
    if (m_majorVersion == 1)
        return static_cast<TPdfFileVersion>(std::min(m_minorVersion, static_cast<int>(PdfVersionLater)));
    // Every version above 1.7 reads as the code of later revisions.
    if (m_majorVersion >= 2)
        return PdfVersionLater;
    return static_cast<TPdfFileVersion>(-1);
}

void CPdfFileReader::processRootParams()
{
    CTypifiedObjectsContainer& container = m_document.GetTypifiedContainer();
    CPdfObject* root = findRootObject();
    // A catalog that cannot be had is no document: nothing of it could be shown or saved.
    if (root == nullptr || !isDictionaryObject(*root))
        ThrowInvalidFile(MSG_PAGEWRIGHT_PAGES_ROOT_NOT_FOUND);
    container.SetRoot(root);
    container.SetVersion(versionCode());
    if (CPdfArray* id = findIdNode())
        container.SetId(id);
    // An information entry that leads to no dictionary is damage of the file that costs nothing but
    // the information: it is left out.
    if (const CPdfObjRef* info = findInfoNode())
        if (CPdfObject* object = info->GetObjectW(&m_document);
            object != nullptr && isDictionaryObject(*object))
            container.SetInfoDict(object);
    m_savingParams->SetVersion(versionCode());
}

} // namespace Pagewright
