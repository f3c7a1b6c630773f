#include "PdfCompositeFilter.h"

#include "CryptDecoder.h"
#include "FlateDecodeParamsReader.h"
#include "IPdfEncryptor.h"
#include "InvalidFileReport.h"
#include "PartOfFile.h"
#include "PdfErrors.h"
#include "PdfNames.h"
#include "PdfValues.h"
#include "StringToEnumFastConverter.h"

#include "Orv/Exceptions.h"
#include "Orv/Memory.h"
#include "Orv/Registry.h"

namespace Pagewright
{

namespace
{

template <class T>
Orv::CPtr<T> createCreator(const wchar_t* className)
{
    Orv::CPtr<T> creator = Orv::DynamicPtrCast<T>(Orv::DoCreateObject(className));
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    return creator;
}

} // namespace

CPdfCompositeFilter::CPdfCompositeFilter(Orv::CPtr<Image::CReadImageStream> source,
                                         const IPdfReferenceResolver* document, IPdfEncryptor* encryptor)
    : m_document(document), m_stream(std::move(source)), m_encryptor(encryptor)
{
}

CPdfCompositeFilter::CPdfCompositeFilter(CPartOfFile& window, const IPdfReferenceResolver* document,
                                         IPdfEncryptor* encryptor)
    : CPdfCompositeFilter(new CPartOfFileReadStream(window), document, encryptor)
{
}

CPdfCompositeFilter::~CPdfCompositeFilter() = default;

template <class Sink>
void CPdfCompositeFilter::pump(Sink&& sink)
{
    if (m_stream == nullptr)
        return;
    // On the stack and not cleared: most streams are a few KB, and a heap block of this size per stream
    // went back to the system and was faulted in again each time.
    constexpr int BufferSize = 32768;
    unsigned char buffer[BufferSize];
    // Only a read of 0 bytes ends the data, or the limit.
    long long left = m_limit;
    while (left != 0)
    {
        const int n =
            m_stream->Read(buffer, left < 0 ? BufferSize : int(std::min<long long>(left, BufferSize)));
        if (n <= 0)
            break;
        sink(buffer, n);
        if (left > 0)
            left -= n;
    }
}

void CPdfCompositeFilter::Decode(Orv::CBaseFile& file)
{
    pump([&](const unsigned char* data, int count) { file.Write(data, count); });
}

void CPdfCompositeFilter::Decode(CPartOfFile& window)
{
    pump([&](const unsigned char* data, int count) { window.Write(data, count); });
}

void CPdfCompositeFilter::Add(Orv::CPtr<IReadImageStreamCreator> creator)
{
    if (creator == nullptr)
        ORV_INTERNAL_ERROR();
    if (m_stream == nullptr || m_firstUndecoded >= 0)
        return;
    if (dynamic_cast<CCryptDecoderCreator*>(creator.Get()) != nullptr)
        m_decrypted = true;
    m_stream = creator->CreateStream(m_stream);
    m_creators.Add(std::move(creator));
}

void CPdfCompositeFilter::Add(CPdfArray* filters, CPdfValue* decodeParms)
{
    if (filters == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfValue* parms = resolve(decodeParms);
    CPdfArray* parmsArray =
        parms != nullptr && parms->GetValueType() == pdfArray ? parms->AsArray() : nullptr;
    CPdfDictionary* parmsDict =
        parms != nullptr && parms->GetValueType() == pdfDict ? parms->AsDict() : nullptr;
    const int count = filters->GetSize();
    if (parmsArray != nullptr && parmsArray->GetSize() != count)
        ThrowInvalidFile();
    for (int i = 0; i < count && m_firstUndecoded < 0; ++i)
    {
        CPdfValue* entry = filters->GetItem(i);
        CPdfValue* resolved = resolve(entry);
        CPdfName* name =
            resolved != nullptr && resolved->GetValueType() == pdfName ? resolved->AsName() : nullptr;
        if (name == nullptr)
            Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILTER_NAME);
        CPdfDictionary* entryParms = count == 1 ? parmsDict : nullptr;
        if (parmsArray != nullptr)
        {
            CPdfValue* item = parmsArray->GetItem(i);
            CPdfValue* resolvedItem = resolve(item);
            entryParms = resolvedItem != nullptr && resolvedItem->GetValueType() == pdfDict
                             ? resolvedItem->AsDict()
                             : nullptr;
        }
        addFilter(i, name->GetName(), entryParms);
    }
}

CPdfValue* CPdfCompositeFilter::resolve(CPdfValue* value) const
{
    if (value == nullptr || (value->GetValueType() == pdfRef && m_document == nullptr))
        return nullptr;
    return value->ResolveValue(m_document);
}

void CPdfCompositeFilter::Add(const Orv::CString& filterName, CPdfDictionary* decodeParms)
{
    addFilter(0, filterName, decodeParms);
}

void CPdfCompositeFilter::addFilter(int position, const Orv::CString& filterName, CPdfDictionary* decodeParms)
{
    if (m_firstUndecoded >= 0)
        return;
    // An empty name, or one that starts with "/", comes from the file: it is an unknown filter.
    const int type = CStringToEnumFastConverter<TFilterType>::GetInstance(PdfNames::FilterTypeTable)
                         ->GetEnumItemByString(filterName);
    switch (type)
    {
    case ftASCIIHex:
        Add(createCreator<IReadImageStreamCreator>(AsciiHexImageStreamCreatorclass));
        break;
    case ftASCII85:
        Add(createCreator<IReadImageStreamCreator>(Ascii85DecodeImageStreamCreatorClass));
        break;
    case ftLZW:
        addDecodeParamsCreator(LzwPdfStreamCreatorClass, decodeParms);
        break;
    case ftFlate:
        addDecodeParamsCreator(ZipPdfStreamCreatorClass, decodeParms);
        break;
    case ftRunLength:
        Add(createCreator<IReadImageStreamCreator>(RunLengthImageStreamCreatorClass));
        break;
    case ftCrypt:
        addCryptDecoder(decodeParms);
        break;
    case ftCCITTFax:
    case ftJBIG2:
    case ftDCT:
    case ftJPX:
        // Image data the library does not decode: the consumer gets it encoded.
        m_firstUndecoded = position;
        break;
    default:
        Orv::GenerateCheck(ERR_PAGEWRIGHT_FEATURE_NOT_IMPLEMENTED);
    }
}

void CPdfCompositeFilter::addDecodeParamsCreator(const wchar_t* className, CPdfDictionary* decodeParms)
{
    auto creator = createCreator<IPdfStreamCreator>(className);
    if (decodeParms != nullptr)
        creator->SetDecodeParams(new CFlateDecodeParamsReader(m_document, *decodeParms));
    Add(creator);
}

void CPdfCompositeFilter::addCryptDecoder(CPdfDictionary* decodeParms)
{
    // Data is deciphered once: not again when the chain already deciphers it, and not at all by the
    // Identity crypt filter (the default when the entry names none).
    if (m_encryptor == nullptr || m_decrypted || decodeParms == nullptr)
        return;
    CPdfValue* value = resolve(decodeParms->GetValue(PdfNames::Name));
    CPdfName* name = value != nullptr && value->GetValueType() == pdfName ? value->AsName() : nullptr;
    if (name == nullptr || name->IsEqual(PdfNames::Identity))
        return;
    Add(new CCryptDecoderCreator(m_encryptor));
}

} // namespace Pagewright
