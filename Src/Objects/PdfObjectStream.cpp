/*
 * Keeps the bytes of a stream object in one of three states, decoded, encoded or encrypted, and
 * converts between them. A CPdfObjectStream belongs to one object and points to a body, a window
 * onto a file, which several streams may share until one of them changes it. Methods that use the
 * bytes first call flushChanges, so that edits of an attached content object reach the body.
 * Conversions run through convertInto, which builds one chain of decoders and encoders and sends
 * the bytes through it once.
 */
#include "PdfObjectStream.h"

#include "CommonStreams.h"
#include "CryptDecoder.h"
#include "CryptEncoder.h"
#include "DamagePlace.h"
#include "PdfCompositeFilter.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfObject.h"
#include "PdfValues.h"
#include "ReadImageStreamCreator.h"
#include "StringToEnumFastConverter.h"

#include "Image/StreamsToolkit.h"
#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <vector>

namespace Pagewright
{

namespace
{

// The most bytes Copy moves at a time: with full reads, 300000 bytes go as 131072, 131072 and
// 37856.
constexpr int ConversionPiece = 131072;

CPdfDictionary& ownerDictionary(CPdfObject& owner)
{
    CPdfValue* body = owner.GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        ORV_INTERNAL_ERROR();
    return *body->AsDict();
}

// The entry, references followed.
CPdfValue* entry(CPdfDocument& document, CPdfDictionary& dict, const Orv::CString& key)
{
    CPdfValue* value = dict.GetValue(key);
    return value != nullptr ? value->ResolveValue(&document) : nullptr;
}

// The filter names of /Filter in order; empty when there is none.
std::vector<CPdfName*> filterNames(CPdfDocument& document, CPdfDictionary& dict)
{
    // The pointers lead to the document's own values, not to copies, so they serve only while the
    // /Filter they came from is in place. A single name and an array of one name give the same
    // result.
    std::vector<CPdfName*> names;
    CPdfValue* filter = entry(document, dict, PdfNames::Filter);
    if (filter == nullptr)
        return names;
    if (filter->GetValueType() == pdfName)
        names.push_back(filter->AsName());
    else if (filter->GetValueType() == pdfArray)
        for (int i = 0; i < filter->AsArray()->GetSize(); ++i)
        {
            CPdfValue* item = filter->AsArray()->GetItem(i);
            CPdfValue* resolved = item != nullptr ? item->ResolveValue(&document) : nullptr;
            // One bad item fails the whole list; skipping it would shift the indexes that pair
            // filters with /DecodeParms.
            if (resolved == nullptr || resolved->GetValueType() != pdfName)
                Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILTER_NAME);
            names.push_back(resolved->AsName());
        }
    else
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILTER_NAME);
    return names;
}

int filterType(const CPdfName& name)
{
    return CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::FilterTypeTable)
        ->GetEnumItemByString(name.GetName());
}

// Data the library hands on encoded: the bytes of state 0 are still in this filter's form.
bool isUndecodedFilter(int type)
{
    return type == ftCCITTFax || type == ftJBIG2 || type == ftDCT || type == ftJPX;
}

bool isNamed(CPdfDictionary& dict, const Orv::CString& key, const Orv::CString& name)
{
    // The entry is compared as stored: a name held in another object and referred to from here
    // does not match.
    CPdfValue* value = dict.GetValue(key);
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->IsEqual(name);
}

class CFlateEncoderCreator : public IReadImageStreamCreator
{
public:
    Orv::CPtr<Image::CReadImageStream> CreateStream(Orv::CPtr<Image::CReadImageStream> source) override
    {
        // The toolkit is created by its registered class name for each stream, so encoding needs
        // that class in the registry.
        auto toolkit =
            Orv::DynamicPtrCast<Image::IStreamsToolkit>(Orv::DoCreateObject(L"Image.StreamsToolkit"));
        if (toolkit == nullptr)
            ORV_INTERNAL_ERROR();
        return toolkit->CreateFlateEncodeStream(source);
    }
};

// The encoder of one filter of the dictionary; a filter the library cannot encode with its
// parameters is a reported failure, never bytes that disagree with the dictionary.
Orv::CPtr<IReadImageStreamCreator> encoderFor(CPdfDocument& document, const CPdfName& name, CPdfValue* parms)
{
    CPdfValue* resolved = parms != nullptr ? parms->ResolveValue(&document) : nullptr;
    switch (filterType(name))
    {
    case ftFlate:
        // The encoder is given no parameters, so with a /Predictor above 1 the dictionary would
        // promise a transform the bytes do not have. Predictor 1 means none and passes.
        if (resolved != nullptr && resolved->GetValueType() == pdfDict)
        {
            CPdfValue* predictor = entry(document, *resolved->AsDict(), PdfNames::Predictor);
            if (predictor != nullptr && predictor->IsNumber() && predictor->GetAsInt() > 1)
                Orv::GenerateCheck(ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
        }
        return new CFlateEncoderCreator;
    case ftASCII85:
        return new CAscii85EncoderCreator;
    default:
        Orv::GenerateCheck(ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    }
}

// The entry of /DecodeParms that belongs to the filter at index of count filters.
CPdfValue* decodeParmsAt(CPdfDocument& document, CPdfDictionary& dict, int index, int count)
{
    CPdfValue* parms = entry(document, dict, PdfNames::DecodeParms);
    if (parms == nullptr)
        return nullptr;
    // An array pairs with the filters by position and may be shorter than their list; filters past
    // its end have no parameters.
    if (parms->GetValueType() == pdfArray)
        return index < parms->AsArray()->GetSize() ? parms->AsArray()->GetItem(index) : nullptr;
    // A lone dictionary belongs to the first filter, so with two filters index 1 gets null.
    return count == 1 || index == 0 ? parms : nullptr;
}

// After decoding up to the filter at index first, the dictionary names the filters still applied.
void keepFiltersFrom(CPdfDocument& document, CPdfDictionary& dict, int first)
{
    // A negative first drops both entries. At 0 the whole list still applies and the entries stay
    // as they are.
    if (first <= 0)
    {
        if (first < 0)
        {
            dict.DeleteValue(PdfNames::Filter);
            dict.DeleteValue(PdfNames::DecodeParms);
        }
        return;
    }
    const std::vector<CPdfName*> names = filterNames(document, dict);
    Orv::CMemoryManagerSwitcher arena(&document.GetValueCreator());
    CPdfArray* filters = document.GetValueCreator().CreateArray();
    CPdfArray* parms = document.GetValueCreator().CreateArray();
    bool anyParms = false;
    // For [ASCII85Decode DCTDecode] and first 1 the new list is [DCTDecode]. The parameters are
    // rebuilt beside it, with a null object for a filter that has none, so that positions keep
    // matching.
    for (int i = first; i < int(names.size()); ++i)
    {
        filters->Add(document.GetValueCreator().Clone(names[size_t(i)]));
        CPdfValue* p = decodeParmsAt(document, dict, i, int(names.size()));
        anyParms = anyParms || p != nullptr;
        parms->Add(p != nullptr ? document.GetValueCreator().Clone(p)
                                : document.GetValueCreator().CreateNull());
    }
    // Set only after the loop, because the names and parameters cloned there are read from the old
    // entries.
    dict.SetValue(PdfNames::Filter, filters);
    if (anyParms)
        dict.SetValue(PdfNames::DecodeParms, parms);
    else
        dict.DeleteValue(PdfNames::DecodeParms);
}

} // namespace

CPdfObjectStreamBody::CPdfObjectStreamBody(Orv::CBaseFile& file, long long offset, long long size,
                                           TPdfObjectStreamState state)
    : m_window(std::make_unique<CPartOfFile>(file, offset, size)), m_state(state)
{
}

// Offset -1 with size 0 begins an empty body that has no place yet; a real offset takes over bytes
// already in the temporary file.
CPdfObjectStreamBody::CPdfObjectStreamBody(IFilePlaceControler* controler, long long offset, long long size,
                                           TPdfObjectStreamState state)
    : m_state(state)
{
    if (controler == nullptr)
        ORV_INTERNAL_ERROR();
    m_window = std::make_unique<CPartOfFile>(Orv::CPtr<IFilePlaceControler>(controler), offset, size);
}

// A position outside the bytes, or a count of zero or less, gives 0 without touching the window.
// Otherwise the cursor is moved for the read and put back, since streams that share the body share
// its window too.
int CPdfObjectStreamBody::Read(long long position, unsigned char* buffer, int count)
{
    if (position < 0 || position >= m_window->GetSize() || count <= 0)
        return 0;
    const long long cursor = m_window->GetPosition();
    m_window->SetPosition(position);
    const int read = m_window->Read(buffer, count);
    m_window->SetPosition(cursor);
    return read;
}

void CPdfObjectStreamBody::Write(const unsigned char* data, int count)
{
    if (!IsWritable())
        ORV_INTERNAL_ERROR(); // bytes outside the temporary file are never written
    m_window->Write(data, count);
}

// State and encryption are separate facts: a body in the encrypted state may hold clear bytes, and
// then m_encrypted is false while the cipher is still kept for a /Crypt filter. The flag cannot be
// true without a cipher. The number and generation are those of the object whose key the bytes are
// under, which need not be the present owner.
void CPdfObjectStreamBody::SetCipher(Orv::CPtr<IPdfEncryptor> cipher, int number, int generation,
                                     bool encrypted)
{
    m_cipher = std::move(cipher);
    m_keyNumber = number;
    m_keyGeneration = generation;
    m_encrypted = encrypted && m_cipher != nullptr;
}

void CPdfObjectStreamBody::CopyCipherFrom(const CPdfObjectStreamBody& other)
{
    SetCipher(other.m_cipher, other.m_keyNumber, other.m_keyGeneration, other.m_encrypted);
}

// Streams of a document use the same cipher object, which is set to one object's key at a time, so
// the key has to be chosen again before each use. Without a cipher the result is null.
IPdfEncryptor* CPdfObjectStreamBody::SelectReadKey() const
{
    if (m_cipher != nullptr)
        m_cipher->InitForPDFObj(m_keyNumber, m_keyGeneration);
    return m_cipher.Get();
}

// The bytes are copied as they are, so the state and the key go with them. An empty body needs no
// buffer and skips the loop.
Orv::CPtr<CPdfObjectStreamBody> CPdfObjectStreamBody::Copy(IFilePlaceControler* controler)
{
    Orv::CPtr<CPdfObjectStreamBody> copy(new CPdfObjectStreamBody(controler, -1, 0, m_state));
    copy->CopyCipherFrom(*this);
    const long long size = GetSize();
    // Most copied streams are small: the buffer takes their size, and is not filled before it is read into.
    const int piece = int(std::min<long long>(ConversionPiece, size));
    std::unique_ptr<unsigned char[]> buffer(piece > 0 ? new unsigned char[size_t(piece)] : nullptr);
    for (long long position = 0; position < size;)
    {
        const int read = Read(position, buffer.get(), int(std::min<long long>(piece, size - position)));
        // A read of nothing before the end would repeat forever.
        if (read == 0)
            ORV_INTERNAL_ERROR();
        copy->m_window->Write(buffer.get(), read);
        position += read;
    }
    return copy;
}

// The window is exchanged inside this body, so the streams that share it all follow at once and
// their count does not change. A writable body stays where it is.
void CPdfObjectStreamBody::MoveIntoTemporaryFile(IFilePlaceControler* controler)
{
    if (!IsWritable())
        m_window = std::move(Copy(controler)->m_window);
}

// This body keeps its bytes, so its other sharers are not affected. Handing over the result makes
// convertInto record the new key and, for the decoded state, update the owner's dictionary.
Orv::CPtr<CPdfObjectStreamBody> CPdfObjectStreamBody::Convert(CPdfObject& owner, TPdfObjectStreamState target,
                                                              IFilePlaceControler* controler)
{
    Orv::CPtr<CPdfObjectStreamBody> result(new CPdfObjectStreamBody(controler, -1, 0, target));
    convertInto(owner, target, *result->m_window, result.Get());
    return result;
}

// Appends at the end of the file. The null result tells convertInto that the stream itself stays
// as it is, so the dictionary is not changed.
void CPdfObjectStreamBody::WriteToFile(CPdfObject& owner, TPdfObjectStreamState target, Orv::CBaseFile& file,
                                       long long limit)
{
    CPartOfFile into(file, file.GetLength(), 0);
    convertInto(owner, target, into, nullptr, limit);
}

// Walks current from the body's state to the target; each step only adds to the chain, and the
// bytes move once, in chain->Decode. A Flate stream going from encrypted to decoded gets a
// decryptor and a Flate decoder. From decoded to encrypted it gets a Flate encoder and an
// encryptor. From encrypted to encrypted under its own key it gets nothing, and the bytes pass
// unchanged.
void CPdfObjectStreamBody::convertInto(CPdfObject& owner, TPdfObjectStreamState target, CPartOfFile& into,
                                       CPdfObjectStreamBody* result, long long limit)
{
    // Damage is reported at the object and, for data still in the input file, the offset of its data.
    const CDamagePlace place(owner.GetRefNumber(), owner.GetGeneration(),
                             IsWritable() ? -1 : m_window->GetStart());
    CPdfDocument& document = *owner.GetPdfDocument();
    CPdfDictionary& dict = ownerDictionary(owner);
    IPdfEncryptor* documentCipher = document.GetObjectEncryptor();
    // Without bytes nothing is added to the chain or written, yet the state and key are still
    // worked out as for a full stream.
    const bool empty = GetSize() < 1;
    m_window->SetPosition(0);
    Orv::CPtr<CPdfCompositeFilter> chain(new CPdfCompositeFilter(*m_window, &document, m_cipher));
    auto selectKey = [this] { SelectReadKey(); };

    // The key to record for the result: that of the source bytes, unless a step below replaces it
    // with the owner's.
    Orv::CPtr<IPdfEncryptor> cipher = m_cipher;
    int keyNumber = m_keyNumber, keyGeneration = m_keyGeneration;
    bool encrypted = m_encrypted;

    int current = m_state;
    // When object 12 shares a body encrypted for object 7, m_keyNumber is 7 and ownKey is false,
    // so the bytes cannot go out under 12 as they stand.
    const bool ownKey = m_cipher.Get() == documentCipher && m_keyNumber == owner.GetRefNumber() &&
                        m_keyGeneration == owner.GetGeneration();
    // Bytes encrypted under another object's key are decrypted and encrypted again.
    if (current == StreamStateEncrypted && (target < StreamStateEncrypted || (m_encrypted && !ownKey)))
    {
        current = StreamStateEncoded;
        // Bytes in the encrypted state that were stored in the clear have nothing to undo; only
        // their state changes.
        if (m_encrypted && !empty)
        {
            selectKey();
            chain->Add(new CCryptDecoderCreator(m_cipher));
        }
        encrypted = false;
    }
    // /Filter is read only by the steps that decode or encode, so bytes pass unchanged whatever it says.
    const bool decodes = target == StreamStateDecoded && current == StreamStateEncoded;
    const bool encodes = target > StreamStateDecoded && (current == StreamStateDecoded || decodes);
    const std::vector<CPdfName*> names =
        decodes || encodes ? filterNames(document, dict) : std::vector<CPdfName*>();
    int firstUndecoded = -1;
    if (decodes)
    {
        if (!names.empty() && !empty)
        {
            selectKey(); // for a /Crypt filter of the chain
            CPdfValue* filter = entry(document, dict, PdfNames::Filter);
            // An array goes to the chain together with /DecodeParms as stored, while a single
            // filter gets its own dictionary with references followed. For a single filter,
            // parameters of another type count as none.
            if (filter->GetValueType() == pdfArray)
                chain->Add(filter->AsArray(), dict.GetValue(PdfNames::DecodeParms));
            else
            {
                CPdfValue* parms = entry(document, dict, PdfNames::DecodeParms);
                chain->Add(filter->AsName()->GetName(),
                           parms != nullptr && parms->GetValueType() == pdfDict ? parms->AsDict() : nullptr);
            }
            // Lets keepFiltersFrom leave in the dictionary the filters whose form the bytes still
            // have.
            firstUndecoded = chain->GetFirstUndecodedFilter();
        }
        else if (!names.empty())
        {
            // Empty data decodes to empty data, except through filters the library leaves applied.
            for (size_t i = 0; i < names.size() && firstUndecoded < 0; ++i)
                if (isUndecodedFilter(filterType(*names[i])))
                    firstUndecoded = int(i);
        }
        current = StreamStateDecoded;
    }
    if (current == StreamStateDecoded && target > StreamStateDecoded)
    {
        // Decoded bytes become encoded by the filters the dictionary names, last filter first; filters
        // the library leaves applied are already in the bytes.
        int count = 0;
        // For [FlateDecode DCTDecode] count is 1, so only Flate is applied again, over the DCT
        // data. For [ASCII85Decode FlateDecode] it is 2, and Flate is added before ASCII85, the
        // reverse of the decoding order.
        while (count < int(names.size()) && !isUndecodedFilter(filterType(*names[size_t(count)])))
            ++count;
        for (int i = count - 1; i >= 0 && !empty; --i)
            chain->Add(
                encoderFor(document, *names[size_t(i)], decodeParmsAt(document, dict, i, int(names.size()))));
        current = StreamStateEncoded;
    }
    if (current == StreamStateEncoded && target == StreamStateEncrypted)
    {
        // A stream stored in the clear gets no encryptor but still ends in the encrypted state,
        // which here means ready for the output file.
        if (documentCipher != nullptr && !CPdfObjectStream::IsStoredInClear(owner))
        {
            if (!empty)
            {
                // The key is the owner's, whatever object the bytes were read under, because a
                // reader goes by the number of the object that holds the stream.
                documentCipher->InitForPDFObj(owner.GetRefNumber(), owner.GetGeneration());
                chain->Add(new CCryptEncoderCreator(*documentCipher));
            }
            cipher = documentCipher;
            keyNumber = owner.GetRefNumber();
            keyGeneration = owner.GetGeneration();
            encrypted = true;
        }
        else if (documentCipher != nullptr && m_cipher == nullptr)
        {
            // In the clear, but a /Crypt filter of the chain needs the document's cipher.
            cipher = documentCipher;
            // The encrypted flag stays false here, so a later conversion does not try to decrypt
            // clear bytes.
            keyNumber = owner.GetRefNumber();
            keyGeneration = owner.GetGeneration();
        }
    }
    chain->LimitOutput(limit);
    if (!empty)
        chain->Decode(into);
    // Only a conversion of the stream's own bytes changes what its dictionary says.
    if (result == nullptr)
        return;
    if (target == StreamStateDecoded)
        keepFiltersFrom(document, dict, firstUndecoded);
    // Recorded with the body so that SelectReadKey finds the right key later, even when another
    // object has come to share it.
    result->SetCipher(cipher, keyNumber, keyGeneration, encrypted);
}

CPdfObjectStream::CPdfObjectStream(CPdfObject* owner, Orv::CBaseFile& file, long long offset, long long size,
                                   TPdfObjectStreamState state)
    : m_owner(owner)
{
    if (m_owner == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfDocument& doc = document();
    // The size then comes from /Length, through a reference if need be. If that is missing or not
    // an integer, the undefined value is passed on.
    if (size == NotDefinedStreamSize)
    {
        CPdfValue* body = m_owner->GetObjectBody();
        if (body != nullptr && body->GetValueType() == pdfDict)
            if (CPdfValue* length = entry(doc, *body->AsDict(), PdfNames::Length))
                if (length->GetValueType() == pdfInt)
                    size = length->AsInt()->GetValue();
    }
    // A body in the temporary file goes through the controler and can be changed in place; one in
    // another file is copied before its first change.
    if (&file == &doc.GetTempFile())
        m_body = new CPdfObjectStreamBody(controler(), offset, size, state);
    else
        m_body = new CPdfObjectStreamBody(file, offset, size, state);
    // The bytes are taken to be under the owner's key. For a stream stored in the clear the cipher
    // is set without the flag, so that only a /Crypt filter uses it.
    if (state == StreamStateEncrypted)
        m_body->SetCipher(doc.GetObjectEncryptor(), m_owner->GetRefNumber(), m_owner->GetGeneration(),
                          !IsStoredInClear(*m_owner));
}

CPdfObjectStream::CPdfObjectStream(CPdfObject* owner, const CPdfObjectStream& source) : m_owner(owner)
{
    if (m_owner == nullptr)
        ORV_INTERNAL_ERROR();
    // The content object is not carried over, so its edits must be in the body before the body is
    // shared.
    source.flushChanges();
    m_body = source.m_body;
    ++m_body->m_sharers;
    // Within one document the body stays shared, with the key numbers of its first object, until
    // one of the streams changes it.
    if (owner->GetPdfDocument() == source.m_owner->GetPdfDocument())
        return;
    // Bytes that reach another document arrive decrypted: its writer encrypts with its own keys. Bytes
    // still in the source's input file are copied, since that file may be closed with its document.
    Orv::CPtr<CPdfObjectStreamBody> own;
    // The target is encoded, not decoded: only the encryption is removed, so the filters named in
    // the dictionary still fit the bytes and the source's dictionary is not touched.
    if (m_body->GetState() == StreamStateEncrypted && source.document().GetObjectEncryptor() != nullptr)
        own = m_body->Convert(*source.m_owner, StreamStateEncoded, controler());
    else if (!m_body->IsWritable())
        own = m_body->Copy(controler());
    if (own != nullptr)
        replaceBody(own);
}

// Content edits not yet flushed are not written here. The count is kept by hand because it counts
// streams, not the pointers that hold the body for a moment.
CPdfObjectStream::~CPdfObjectStream()
{
    --m_body->m_sharers;
}

// The body keeps the numbers of the key it was encrypted with, so its bytes can still be decrypted
// under a new owner. convertInto notices the difference and encrypts them again.
void CPdfObjectStream::SetOwner(CPdfObject* owner)
{
    if (owner == nullptr)
        ORV_INTERNAL_ERROR();
    m_owner = owner;
}

CPdfDocument& CPdfObjectStream::document() const
{
    CPdfDocument* doc = m_owner->GetPdfDocument();
    if (doc == nullptr)
        ORV_INTERNAL_ERROR();
    return *doc;
}

IFilePlaceControler* CPdfObjectStream::controler() const
{
    IFilePlaceControler* result = document().GetFilePlaceControler();
    if (result == nullptr)
        ORV_INTERNAL_ERROR();
    return result;
}

// The answer follows the dictionary as it is now, so a change of /Type or /Filter can change it.
// The body's own flag is set only when the stream is opened or converted.
bool CPdfObjectStream::IsStoredInClear(CPdfObject& owner)
{
    CPdfValue* body = owner.GetObjectBody();
    if (body == nullptr || body->GetValueType() != pdfDict)
        return false;
    CPdfDictionary& dict = *body->AsDict();
    if (isNamed(dict, PdfNames::Type, PdfNames::XRef))
        return true;
    const CPdfCryptionInfo* info = owner.GetPdfDocument()->GetCryptionInfo();
    if (info != nullptr && !info->EncryptMetadata && isNamed(dict, PdfNames::Type, PdfNames::Metadata))
        return true;
    if (info != nullptr && IsLeftInClear(*info, dict))
        return true;
    CPdfValue* filter = entry(*owner.GetPdfDocument(), dict, PdfNames::Filter);
    // Only the first filter counts: [Crypt FlateDecode] gives true here and [FlateDecode Crypt]
    // does not. An empty array stays an array and gives false below.
    if (filter != nullptr && filter->GetValueType() == pdfArray && filter->AsArray()->GetSize() > 0)
    {
        CPdfValue* first = filter->AsArray()->GetItem(0);
        filter = first != nullptr ? first->ResolveValue(owner.GetPdfDocument()) : nullptr;
    }
    return filter != nullptr && filter->GetValueType() == pdfName && filterType(*filter->AsName()) == ftCrypt;
}

// Embedded files have a switch of their own, so StreamsInClear says nothing about them. A stream
// without a /Type counts as an ordinary one.
bool CPdfObjectStream::IsLeftInClear(const CPdfCryptionInfo& info, const CPdfDictionary& dict)
{
    const CPdfValue* type = dict.GetValue(PdfNames::Type);
    const bool embeddedFile = type != nullptr && type->GetValueType() == pdfName &&
                              type->AsName()->IsEqual(Orv::CString("EmbeddedFile"));
    return embeddedFile ? info.EmbeddedFilesInClear : info.StreamsInClear;
}

// The old body's count goes down before the pointer is overwritten, which may release that body.
// The new body's count is not raised, so it must be one that no stream holds yet.
void CPdfObjectStream::replaceBody(Orv::CPtr<CPdfObjectStreamBody> body) const
{
    --m_body->m_sharers;
    m_body = std::move(body);
}

// Writes the content object out as a new decoded body when its state number differs from the one
// last written. m_contentState is set last, so if the writer fails, the old body stays and the
// next call tries again. Bytes put in with Write last until the content changes again, as its
// output then replaces the whole body.
void CPdfObjectStream::flushChanges() const
{
    if (m_content == nullptr || m_contentState == m_content->GetCurrentState())
        return;
    auto writer = Orv::DynamicPtrCast<IContentWriter>(Orv::DoCreateObject(ContentCreatorClassName));
    if (writer == nullptr)
        ORV_INTERNAL_ERROR();
    writer->SetContent(Orv::CPtr<const IContent>(m_content.Get()));
    writer->SetDocument(&document());
    Orv::CArray<unsigned char> serialized;
    writer->Process(serialized);
    Orv::CPtr<CPdfObjectStreamBody> body(new CPdfObjectStreamBody(controler(), -1, 0, StreamStateDecoded));
    body->Write(serialized.GetData(), serialized.GetSize());
    // Decoded bytes: the dictionary no longer names filters.
    CPdfDictionary& dict = ownerDictionary(*m_owner);
    dict.DeleteValue(PdfNames::Filter);
    dict.DeleteValue(PdfNames::DecodeParms);
    replaceBody(body);
    m_contentState = m_content->GetCurrentState();
}

// A shared body would change under the other streams, and one in the input file must not be
// written. The copy keeps the state and the key.
void CPdfObjectStream::copyBodyOnModifications()
{
    if (m_body->m_sharers > 1 || !m_body->IsWritable())
        replaceBody(m_body->Copy(controler()));
}

int CPdfObjectStream::Read(long long position, unsigned char* buffer, int count) const
{
    flushChanges();
    return m_body->Read(position, buffer, count);
}

// The data must already be in the form of the current state, since nothing is encoded or encrypted
// on the way in.
void CPdfObjectStream::Write(const unsigned char* data, int count)
{
    flushChanges();
    copyBodyOnModifications();
    // m_cursor is where this stream goes on writing, while the body's cursor also serves its other
    // users, so it is borrowed and put back. This has to follow the copy above, which may have
    // replaced the body.
    const long long saved = m_body->GetCursor();
    m_body->SetCursor(m_cursor);
    m_body->Write(data, count);
    m_cursor = m_body->GetCursor();
    m_body->SetCursor(saved);
}

long long CPdfObjectStream::GetSize() const
{
    flushChanges();
    return m_body->GetSize();
}

void CPdfObjectStream::SetSize(long long size)
{
    flushChanges();
    copyBodyOnModifications();
    m_body->SetSize(size);
}

IPdfObject* CPdfObjectStream::GetObjectW()
{
    return m_owner;
}

TPdfObjectStreamState CPdfObjectStream::GetState() const
{
    flushChanges();
    return m_body->GetState();
}

// Convert finishes before replaceBody starts, so a failed conversion leaves the stream on its old
// body.
void CPdfObjectStream::ChangeState(TPdfObjectStreamState state)
{
    if (state < StreamStateDecoded || state > StreamStateEncrypted)
        ORV_INTERNAL_ERROR();
    flushChanges();
    // The converted bytes go to a new place of their own, so a shared body needs no copy first.
    replaceBody(m_body->Convert(*m_owner, state, controler()));
}

void CPdfObjectStream::WriteToFile(TPdfObjectStreamState state, Orv::CBaseFile& file)
{
    flushChanges();
    m_body->WriteToFile(*m_owner, state, file);
}

// The stream keeps its state and dictionary. Data under a filter the library leaves applied, such
// as DCT, comes out still in that form.
void CPdfObjectStream::WriteDecodedPrefix(Orv::CBaseFile& file, long long limit)
{
    flushChanges();
    m_body->WriteToFile(*m_owner, StreamStateDecoded, file, limit);
}

void CPdfObjectStream::SetContent(Orv::CPtr<IContent> content)
{
    m_content = std::move(content);
    // Marks the content as not yet written, so the next flushChanges turns it into the body, even
    // if it was never edited.
    m_contentState = -1;
}

void CPdfObjectStream::MakePdfACompatible(TPdfAComplianceMode)
{
    CPdfValue* body = m_owner->GetObjectBody();
    if (body == nullptr)
        ORV_INTERNAL_ERROR();
    if (body->GetValueType() != pdfDict)
        return;
    CPdfDictionary& dict = *body->AsDict();
    // The presence of one of these entries is enough, whatever its value and whatever the
    // compliance mode; a stream with none of them keeps its state.
    if (dict.GetValue(PdfNames::F) != nullptr || dict.GetValue(PdfNames::FFilter) != nullptr ||
        dict.GetValue(PdfNames::FDecodeParms) != nullptr)
        ChangeState(StreamStateDecoded);
}

// The offset counts in whichever file holds the body, so a write, a flush or a change of state can
// move it to another file. It is negative while the body has no place.
long long CPdfObjectStream::GetPosition() const
{
    flushChanges();
    return m_body->GetWindow().GetStart();
}

// This is more than a read: a stream not yet decoded is converted for good, with a new body and a
// changed dictionary. The returned stream is set to the window's place and size at this moment.
Orv::CPtr<Image::CReadImageStream> CPdfObjectStream::GetReadStream()
{
    flushChanges();
    // Decoded bytes are read as they are.
    if (m_body->GetState() != StreamStateDecoded)
        ChangeState(StreamStateDecoded);
    const CPartOfFile& window = m_body->GetWindow();
    // A body that has never been given a place starts below 0, which is no valid offset, so an
    // empty range at 0 stands for it.
    if (window.GetStart() < 0)
        return new CSafeFileReadStream(window.GetFile(), 0, 0);
    return new CSafeFileReadStream(window.GetFile(), window.GetStart(), window.GetSize());
}

} // namespace Pagewright
