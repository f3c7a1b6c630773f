#pragma once

// Public interface of a stream's data: its bytes in their stored states, shared between copies of its object,
// and the content items attached for writing. Used by readers, filters, the writer and clients.

#include "PdfStreamSize.h"

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

class IContent;
class IPdfObject;

// The stored state of a stream's bytes.
enum TPdfObjectStreamState : int
{
    // As a consumer of the stream reads them.
    StreamStateDecoded = 0,
    // As the dictionary's /Filter chain encodes them.
    StreamStateEncoded = 1,
    // Encoded and then encrypted with the document's per-object key, as an encrypted file stores them.
    StreamStateEncrypted = 2,
};

// The archival conformance asked of a document; its values belong to the archival output.
enum TPdfAComplianceMode : int;

// The data of a stream object, shared between copies of its indirect object until one modifies it.
class IPdfObjectStream : public virtual Orv::IObject
{
public:
    // Up to count stored bytes from position on; neither cursor moves. 0 at the end of the data.
    virtual int Read(long long position, unsigned char* buffer, int count) const = 0;
    // Writes bytes of the current state at the cursor; the data then ends where the write ended.
    virtual void Write(const unsigned char* data, int count) = 0;
    virtual long long GetCursor() const = 0;
    virtual void SetCursor(long long cursor) = 0;
    virtual long long GetSize() const = 0;
    virtual void SetSize(long long size) = 0;
    // The indirect object whose stream this is.
    virtual IPdfObject* GetObjectW() = 0;
    virtual TPdfObjectStreamState GetState() const = 0;
    // Converts the stored bytes; the dictionary is kept in agreement with them.
    virtual void ChangeState(TPdfObjectStreamState state) = 0;
    // Appends the bytes converted to state at the end of file; the stream keeps its own.
    virtual void WriteToFile(TPdfObjectStreamState state, Orv::CBaseFile& file) = 0;
    // Attaches a page-content list; its serialized form replaces the bytes at the next access.
    virtual void SetContent(Orv::CPtr<IContent> content) = 0;
    // Decodes a stream whose data lies in an external file specification (/F, /FFilter, /FDecodeParms).
    virtual void MakePdfACompatible(TPdfAComplianceMode mode) = 0;
    ~IPdfObjectStream() override = default;
};

} // namespace Pagewright
