#pragma once

// The filter chain of a stream's /Filter and /DecodeParms, decoding or encoding. Used by the objects and the
// writer whenever stream data is read or written.

#include "ReadImageStreamCreator.h"

#include "Image/ReadImageStream.h"
#include "Orv/Array.h"
#include "Orv/Files.h"
#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

class CPartOfFile;
class CPdfArray;
class CPdfDictionary;
class CPdfValue;
class IPdfEncryptor;
class IPdfReferenceResolver;

// A filter chain: starts from a stream over the raw data and wraps it, filter by filter in the order in
// which they apply, in decoding (or encoding) streams; Decode pulls the last one to its end.
class CPdfCompositeFilter : public virtual Orv::IObject
{
public:
    // document follows references in /Filter and /DecodeParms (null: references count as absent);
    // encryptor deciphers /Crypt entries (null: they pass the data unchanged).
    CPdfCompositeFilter(Orv::CPtr<Image::CReadImageStream> source, const IPdfReferenceResolver* document,
                        IPdfEncryptor* encryptor);
    // A chain over the bytes of a file window.
    CPdfCompositeFilter(CPartOfFile& window, const IPdfReferenceResolver* document, IPdfEncryptor* encryptor);
    ~CPdfCompositeFilter() override;

    // Writes everything the chain delivers into file from its current position on.
    virtual void Decode(Orv::CBaseFile& file);
    // Writes everything the chain delivers through the window's Write.
    virtual void Decode(CPartOfFile& window);

    void Add(Orv::CPtr<IReadImageStreamCreator> creator);
    // One filter per entry of the /Filter array, with the matching entry of /DecodeParms (an array of
    // the same length; a lone dictionary serves a one-filter array).
    void Add(CPdfArray* filters, CPdfValue* decodeParms);
    void Add(const Orv::CString& filterName, CPdfDictionary* decodeParms);

    // The position in /Filter of the first filter the chain left encoded (CCITTFax, JBIG2, DCT and JPX
    // data are handed on as they are, with every filter after them); -1 when every filter is applied.
    int GetFirstUndecodedFilter() const { return m_firstUndecoded; }
    // Decode delivers at most this many bytes and reads no further (-1: all of them).
    void LimitOutput(long long bytes) { m_limit = bytes; }
    // The end of the chain.
    const Orv::CPtr<Image::CReadImageStream>& GetStream() const { return m_stream; }

private:
    // Reads the chain to its end in pieces of 128 KB and hands each to sink.
    template <class Sink>
    void pump(Sink&& sink);
    // The value, references followed; null for a reference without a document.
    CPdfValue* resolve(CPdfValue* value) const;
    void addFilter(int position, const Orv::CString& filterName, CPdfDictionary* decodeParms);
    void addDecodeParamsCreator(const wchar_t* className, CPdfDictionary* decodeParms);
    void addCryptDecoder(CPdfDictionary* decodeParms);

    const IPdfReferenceResolver* m_document;
    Orv::CPtr<Image::CReadImageStream> m_stream;
    Orv::CArray<Orv::CPtr<IReadImageStreamCreator>, Orv::RuntimeHeap> m_creators;
    Orv::CPtr<IPdfEncryptor> m_encryptor;
    bool m_decrypted = false;
    int m_firstUndecoded = -1;
    long long m_limit = -1;
};

} // namespace Pagewright
