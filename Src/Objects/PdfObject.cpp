#include "PdfObject.h"

#include "CommonStreams.h"
#include "DamagePlace.h"
#include "GeneralObjectsParser.h"
#include "InvalidFileReport.h"
#include "ObjectHeader.h"
#include "PdfCompressedObjectsCollection.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileScanner.h"
#include "PdfObjectPool.h"
#include "PdfSyntaxParser.h"
#include "PdfValues.h"
#include "StreamDataLength.h"

#include "Orv/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Pagewright
{

namespace
{

constexpr int RepairWindowBefore = 256;
constexpr int RepairWindowSize = 512;
constexpr int StreamKeywordSize = 6; // "stream"

// Whether "obj" at window index p ends the header "number generation obj"; gives the header's start.
bool acceptHeader(const unsigned char* w, bool windowAtFileStart, int p, int number, int generation,
                  int& start)
{
    CObjectHeader header;
    if (!CObjectHeader::EndingAt(w, p, header) || header.Number != number || header.Generation != generation)
        return false;
    // A run at the window's first byte may be the tail of a longer number.
    if (header.Start == 0 && !windowAtFileStart)
        return false;
    start = header.Start;
    return true;
}

int findForward(const unsigned char* w, int size, int from)
{
    for (int i = from; i + 3 <= size; ++i)
        if (w[i] == 'o' && w[i + 1] == 'b' && w[i + 2] == 'j')
            return i;
    return -1;
}

// The last "obj" whose final byte lies at or before index last.
int findBackward(const unsigned char* w, int size, int last)
{
    for (int i = std::min(last - 2, size - 3); i >= 0; --i)
        if (w[i] == 'o' && w[i + 1] == 'b' && w[i + 2] == 'j')
            return i;
    return -1;
}

bool isCommand(const CPdfLexeme* lexeme, PdfNames::TPdfCommandToken command)
{
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeCommand && lexeme->GetCommand() == command;
}

// "obj" in any case: the command table knows only the lower-case keyword.
bool isObjKeyword(const CPdfLexeme* lexeme)
{
    if (isCommand(lexeme, PdfNames::PdfCommand_obj))
        return true;
    if (lexeme == nullptr || lexeme->GetType() != PdfLexemeUndefined)
        return false;
    const Orv::CString text = lexeme->GetLexemeString();
    return text.GetLength() == 3 && text.CompareNoCase("obj") == 0;
}

bool asObjectNumber(const CPdfLexeme* lexeme, int& value)
{
    if (lexeme == nullptr || lexeme->GetType() != PdfLexemeInteger)
        return false;
    const long long n = lexeme->GetIntegerNumber();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(n);
    return true;
}

void checkNumbers(int number, int generation)
{
    if ((number < 1 && number != -1) || generation < 0)
        ORV_INTERNAL_ERROR();
}

} // namespace

namespace
{

static_assert(alignof(CPdfObject) <= alignof(void*), "the pool's slots are aligned as pointers");

// Never destroyed: objects may be released while the program exits.
CPdfObjectPool& objectPool()
{
    static CPdfObjectPool* pool = new CPdfObjectPool(sizeof(CPdfObject));
    return *pool;
}

} // namespace

void* CPdfObject::operator new(std::size_t size)
{
    return size == sizeof(CPdfObject) ? objectPool().Take() : ::operator new(size);
}

void CPdfObject::operator delete(void* object, std::size_t size) noexcept
{
    if (size == sizeof(CPdfObject))
        objectPool().Give(object);
    else
        ::operator delete(object);
}

CPdfObject::CPdfObject(CPdfDocument* document, int number, int generation, const CPdfObjectPlace& place,
                       long long uniqueId)
    : CObjectUniqueId(uniqueId != -1 ? uniqueId : CObjectUniqueId::ReserveIds(1)), m_document(document),
      m_number(number), m_generation(generation),
      m_place(place.Kind), m_byteRange{place.Position, place.Index}
{
    if (m_document == nullptr || m_place == CPdfObjectPlace::None)
        ORV_INTERNAL_ERROR();
    m_document->RegisterObject(this);
}

CPdfObject::CPdfObject(int number, int generation, CPdfValue* body, CPdfDocument* document)
    : m_document(document), m_number(number), m_generation(generation), m_body(body), m_bodyLoaded(true),
      m_streamLoaded(true)
{
    checkNumbers(number, generation);
    if (m_document == nullptr)
        ORV_INTERNAL_ERROR();
    m_document->RegisterObject(this);
}

CPdfObject::CPdfObject(CPdfDocument* document, int number, int generation, int packageId, CPdfValue* body,
                       const long long& referenceTargetId)
    : m_document(document), m_number(number), m_generation(generation), m_body(body),
      m_refTargetId(referenceTargetId), m_bodyLoaded(true), m_streamLoaded(true), m_packageId(packageId)
{
    if (m_document == nullptr || m_body == nullptr)
        ORV_INTERNAL_ERROR();
    m_document->RegisterObject(this);
}

CPdfObject::CPdfObject(const CPdfObject& source, CPdfDocument* document, int number)
    : IPdfObject(), CObjectUniqueId(source), m_document(document), m_number(number),
      m_generation(source.m_generation), m_refTargetId(source.m_refTargetId), m_bodyLoaded(true),
      m_streamLoaded(true), m_packageId(source.m_packageId)
{
    checkNumbers(number, m_generation);
    if (m_document == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfObject& from = const_cast<CPdfObject&>(source); // loading does not change what the object is
    m_body = m_document->GetValueCreator().Clone(from.GetObjectBody());
    if (from.GetStream() != nullptr)
        m_stream = new CPdfObjectStream(this, *from.m_stream);
    const CPdfRefTarget* target = from.m_document->GetRefTargetById(source.m_refTargetId);
    if (target == nullptr)
        ORV_INTERNAL_ERROR();
    m_document->RegisterObject(this, *target);
}

IPdfDocument* CPdfObject::GetDocument()
{
    return m_document;
}

CPdfValue* CPdfObject::GetObjectBody()
{
    parseOnDemand(true);
    return m_body;
}

void CPdfObject::SetObjectBody(CPdfValue* body)
{
    m_body = body;
}

void CPdfObject::SetPackageId(int packageId)
{
    if (packageId < -2)
        ORV_INTERNAL_ERROR();
    m_packageId = packageId;
}

void CPdfObject::TakeFromFile()
{
    try
    {
        parseOnDemand(false);
    }
    catch (Orv::CCheckException* e)
    {
        WarnCaught(e); // refused, the object stays as it was
        m_body = m_document->GetValueCreator().CreateNull();
        m_stream = nullptr;
        m_bodyLoaded = m_streamLoaded = true;
        m_place = CPdfObjectPlace::None;
    }
    if (m_stream != nullptr)
        m_stream->KeepBytesInTemporaryFile();
}

CPdfObjectByteRange CPdfObject::GetByteRange()
{
    parseOnDemand(false);
    return m_byteRange;
}

void CPdfObject::parseOnDemand(bool bodyOnly)
{
    if (!m_bodyLoaded)
    {
        if (m_place == CPdfObjectPlace::None)
            ORV_INTERNAL_ERROR();
        if (m_bodyLoading)
            ThrowInvalidFile();
        struct CLoadingMark
        {
            bool& flag;
            explicit CLoadingMark(bool& f) : flag(f) { flag = true; }
            ~CLoadingMark() { flag = false; }
        } loading(m_bodyLoading);
        const bool inFile = m_place != CPdfObjectPlace::ObjectStream;
        const CDamagePlace place(m_number, m_generation, inFile ? m_byteRange.Start : -1);
        if (inFile)
        {
            const bool streamFollows = createGeneralObject();
            if (m_body != nullptr)
                if (IPdfEncryptor* encryptor = m_document->GetObjectEncryptor())
                    if (const CPdfCryptionInfo* info = m_document->GetCryptionInfo();
                        info == nullptr || !info->StringsInClear)
                        m_body->Decrypt(*encryptor, m_number, m_generation);
            if (!streamFollows && !m_streamLoaded)
            {
                m_streamLoaded = true;
                m_place = CPdfObjectPlace::None;
            }
        }
        else
        {
            createCompressedObject();
            // An object in an object stream has no stream of its own.
            m_streamLoaded = true;
            m_place = CPdfObjectPlace::None;
        }
        m_bodyLoaded = true;
    }
    if (bodyOnly || m_streamLoaded)
        return;
    if (m_place == CPdfObjectPlace::None)
        ORV_INTERNAL_ERROR();
    createFileStream();
    m_streamLoaded = true;
    m_place = CPdfObjectPlace::None;
}

// The place's position is changed only once the body is read, so that a load that throws can be tried
// again from the same place. Answers whether the stream keyword follows a dictionary body.
bool CPdfObject::createGeneralObject()
{
    CBlockReadFile* file = m_document->GetObjectsFile();
    if (file == nullptr)
        ORV_INTERNAL_ERROR();
    long long start = m_byteRange.Start;
    // A header confirmed where it lies is not read again when its size is known.
    const long long headerSize = m_place == CPdfObjectPlace::FileConfirmed ? m_byteRange.End : 0;
    if (start >= 0 && m_place != CPdfObjectPlace::FileConfirmed)
        start = FixupObjectParsePosition(*file, start, m_number, m_generation);
    // Not where its row says nor near it: the object is looked for in the whole file.
    if (start < 0)
        start = m_document->GetFileScan().FindHeader(m_number, m_generation);
    m_body = nullptr;
    if (start < 0)
    {
        m_byteRange.Start = start;
        return false; // no header near the recorded position: the object exists but is empty
    }

    // The object is lexed where its bytes lie in the file view's block, by a lexer on the stack; only an
    // object that runs past the block reads on, from the stream after it.
    const long long bodyStart = start + headerSize;
    int viewSize = 0;
    std::shared_ptr<const unsigned char> view = file->View(bodyStart, viewSize);
    const long long restStart = bodyStart + viewSize;
    Orv::CStackObject<CSafeFileReadStream> rest(*file, restStart, file->GetLength() - restStart);
    Orv::CStackObject<CPdfSyntaxParser> lexer(std::move(view), viewSize, &rest, SyntaxParserObjectBufferSize);
    if (headerSize == 0)
        parseObjectHeader(lexer);
    CPdfLexemesBufferedSupplier supplier(&lexer);
    if (isCommand(supplier.GetFutureLexeme(1), PdfNames::PdfCommand_endobj))
    {
        WarnInvalidFile(MSG_PAGEWRIGHT_EMPTY_OBJECT);
        m_body = m_document->GetValueCreator().CreateDictionary();
    }
    else if ((m_body = CGeneralObjectsParser(m_document, supplier).ParseValue()) == nullptr)
        WarnInvalidFile(); // no value: the object is read as null
    m_byteRange = {start, bodyStart + lexer.GetPosition() - 1};
    // The lexer stands where the body ends, so most objects, which have no stream, need no second look.
    return m_body != nullptr && m_body->GetValueType() == pdfDict &&
           lexer.NextIsCommand(PdfNames::PdfCommand_stream);
}

void CPdfObject::parseObjectHeader(CPdfSyntaxParser& lexer)
{
    int number, generation;
    if (!asObjectNumber(lexer.NextLexeme(), number) || !asObjectNumber(lexer.NextLexeme(), generation) ||
        !isObjKeyword(lexer.NextLexeme()))
        ThrowInvalidFile();
    // The header was found for this object's numbers; a different header leaves them as they are, so
    // the object stays where the objects manager registered it.
}

long long CPdfObject::FixupObjectParsePosition(Orv::CBaseFile& file, long long offset, int number,
                                               int generation)
{
    const long long windowStart = std::max(0LL, offset - RepairWindowBefore);
    unsigned char w[RepairWindowSize];
    file.Seek(windowStart, Orv::CBaseFile::begin);
    const int size = file.Read(w, RepairWindowSize);
    if (size <= 0)
        return -1;
    const long long r = offset - windowStart;
    if (r >= size)
        return -1;
    const bool atFileStart = windowStart == 0;
    int forward = static_cast<int>(r);
    int backward = forward + 2;
    bool forwardDone = false;
    bool backwardDone = false;
    bool forwardTurn = true;
    while (!forwardDone || !backwardDone)
    {
        int start;
        if ((forwardTurn && !forwardDone) || backwardDone)
        {
            if (forward >= size)
                return -1;
            const int p = findForward(w, size, forward);
            if (p < 0)
                forwardDone = true;
            else if (acceptHeader(w, atFileStart, p, number, generation, start))
                return windowStart + start;
            else
                forward = p + 3;
        }
        else
        {
            if (backward >= size)
                return -1;
            const int p = findBackward(w, size, backward);
            if (p < 0)
                backwardDone = true;
            else if (acceptHeader(w, atFileStart, p, number, generation, start))
                return windowStart + start;
            else
                backward = p;
        }
        forwardTurn = !forwardTurn;
    }
    return -1;
}

void CPdfObject::copyContentFrom(CPdfObject& source)
{
    m_body = m_document->GetValueCreator().Clone(source.GetObjectBody());
    m_stream = source.GetStream() != nullptr ? new CPdfObjectStream(this, *source.m_stream) : nullptr;
    m_streamLoaded = true;
}

void CPdfObject::createCompressedObject()
{
    const long long streamNumber = m_byteRange.Start;
    const long long index = m_byteRange.End;
    CPdfCompressedObjectsCollection* collection =
        m_document->GetObjectsStream(static_cast<int>(streamNumber));
    if (collection == nullptr)
        ThrowInvalidFile();
    // The object is the one the stream's header lists under its number, wherever the index points; a
    // stream that does not list it is damage of the file, not of the program.
    const int slot = collection->FindSlot(m_number, index);
    if (slot == -1)
        ThrowInvalidFile();
    m_body = collection->GetCompressedObjectBody(slot);
    m_byteRange = collection->GetByteRange();
}

void CPdfObject::createFileStream()
{
    if (m_place == CPdfObjectPlace::ObjectStream)
        ORV_INTERNAL_ERROR();
    // A body that did not parse, or one that is no dictionary, has no stream.
    if (m_body == nullptr || m_byteRange.Start < 0)
        return;
    Orv::CBaseFile& file = *m_document->GetObjectsFile();
    const long long end = m_byteRange.End + 1;
    Orv::CPtr<CSafeFileReadStream> source(new CSafeFileReadStream(file, end, file.GetLength() - end));
    Orv::CPtr<CPdfSyntaxParser> lexer(new CPdfSyntaxParser(source, SyntaxParserStreamBufferSize));
    if (!isCommand(lexer->NextLexeme(), PdfNames::PdfCommand_stream) || m_body->GetValueType() != pdfDict)
    {
        m_byteRange.End = end - 1;
        return;
    }
    const long long dataStart = end + lexer->GetPosition();
    if (!lexer->StreamLineEndIsProper())
    {
        const CDamagePlace place(m_number, m_generation, end + lexer->GetLexemeStart() + StreamKeywordSize);
        WarnInvalidFile(MSG_PAGEWRIGHT_STREAM_LINE_END);
    }
    CPdfDictionary& dict = *m_body->AsDict();
    CPdfValue* declared = dict.GetValue(PdfNames::Length);
    long long length = -1;
    if (declared != nullptr)
        if (CPdfInt* value = declared->AsInt(m_document))
            length = value->GetValue();
    if (!StreamDataLength::IsCorrect(file, dataStart, length))
    {
        const long long found = StreamDataLength::Rescan(file, dataStart);
        // An empty stream of /Length 0 is rescanned to the same length: nothing was wrong.
        if (declared == nullptr || found != length)
        {
            const CDamagePlace place(m_number, m_generation, dataStart);
            WarnInvalidFile(declared == nullptr ? MSG_PAGEWRIGHT_STREAM_LENGTH_MISSING
                                                : MSG_PAGEWRIGHT_STREAM_LENGTH_WRONG);
        }
        length = found;
    }
    if (length < 0)
    {
        m_byteRange.End = end - 1;
        return;
    }
    if (length > 4294967295LL)
        ThrowInvalidFile();
    TPdfObjectStreamState state = StreamStateDecoded;
    CPdfValue* filter = dict.GetValue(PdfNames::Filter);
    if (m_document->GetObjectEncryptor() != nullptr)
        state = StreamStateEncrypted;
    else if (filter != nullptr && filter->GetValueType() != pdfNull &&
             !(filter->GetValueType() == pdfArray && filter->AsArray()->GetSize() == 0))
        state = StreamStateEncoded; // the bytes as stored, whatever /Filter holds
    m_stream = new CPdfObjectStream(this, *m_document->GetFile(), dataStart, length, state);
    m_byteRange.End = dataStart + length - 1;
}

void CPdfObject::createStream(Orv::CBaseFile& file, long long offset, long long size,
                              TPdfObjectStreamState state)
{
    if (m_body == nullptr)
        m_body = m_document->GetValueCreator().CreateDictionary();
    if (m_body->GetValueType() != pdfDict)
        Orv::GenerateCheck(ERR_PAGEWRIGHT_CREATE_STREAM_IN_WRONG_OBJECT);
    m_stream = new CPdfObjectStream(this, file, offset, size, state);
}

IPdfObjectStream* CPdfObject::GetStream()
{
    parseOnDemand(false);
    return m_stream.Get();
}

void CPdfObject::SetStream(IPdfObjectStream* stream)
{
    auto* own = dynamic_cast<CPdfObjectStream*>(stream);
    if (own == nullptr)
        ORV_INTERNAL_ERROR();
    // The body comes first, so that a later load of it does not undo the stream set now.
    parseOnDemand(true);
    m_stream = own;
    m_streamLoaded = true;
}

IPdfObjectStream* CPdfObject::CreateStream()
{
    m_streamLoaded = true;
    createStream(m_document->GetTempFile(), -1, 0, StreamStateDecoded);
    return m_stream.Get();
}

IPdfObjectStream* CPdfObject::CreateStream(Orv::CBaseFile& file, long long offset, int size)
{
    m_streamLoaded = true;
    createStream(file, offset, size, StreamStateDecoded);
    return m_stream.Get();
}

IPdfObjectStream* CPdfObject::GetOrCreateStream()
{
    IPdfObjectStream* stream = GetStream();
    return stream != nullptr ? stream : CreateStream();
}

void CPdfObject::DeleteStream()
{
    // Marked loaded, so that the file's stream does not come back on the next GetStream.
    parseOnDemand(true);
    m_stream = nullptr;
    m_streamLoaded = true;
}

void CPdfObject::ReplaceByOtherObject(Orv::CPtr<IPdfObject> other)
{
    if (other.Get() == static_cast<IPdfObject*>(this))
        return;
    CPdfObject* source = dynamic_cast<CPdfObject*>(other.Get());
    if (source == nullptr)
        ORV_INTERNAL_ERROR();
    copyContentFrom(*source);
    m_packageId = source->m_packageId;
    // An object replaced before it was read keeps no place for a range.
    if (!m_bodyLoaded)
        m_byteRange = {};
    m_place = CPdfObjectPlace::None;
    m_bodyLoaded = true;
    m_deleted = false;
}

void CPdfObject::Exchange(Orv::CPtr<CPdfObject> other)
{
    if (!other || other.Get() == this)
        return;
    parseOnDemand(false);
    other->parseOnDemand(false);
    std::swap(m_body, other->m_body);
    // Each stream goes with the body that describes it; its bytes keep the key they were encrypted with.
    std::swap(m_stream, other->m_stream);
    if (m_stream != nullptr)
        m_stream->SetOwner(this);
    if (other->m_stream != nullptr)
        other->m_stream->SetOwner(other.Get());
}

Orv::CPtr<IPdfObject> CPdfObject::CreateCopy()
{
    return Clone();
}

Orv::CPtr<CPdfObject> CPdfObject::Clone()
{
    return CloneInto(*m_document);
}

Orv::CPtr<CPdfObject> CPdfObject::CloneInto(CPdfDocument& document)
{
    parseOnDemand(false);
    Orv::CPtr<CPdfObject> copy(static_cast<CPdfObject*>(document.AddObject()));
    copy->copyContentFrom(*this);
    return copy;
}

} // namespace Pagewright
