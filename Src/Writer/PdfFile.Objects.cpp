/*
 * Writes indirect objects in a fixed sequence that m_fileState enforces: StartObject, then one
 * value or one dictionary with stream data, then FinishObject. A call out of turn is an internal
 * error. StartObject returns the offset of the header, while the other public methods return the
 * position after what they wrote.
 */
#include "PdfFile.h"

#include "DecimalDigits.h"
#include "IPdfObjectStream.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

namespace
{

// Stream data goes from the input to the output in blocks this large.
constexpr int StreamCopyBlock = 131072;

} // namespace

long long CPdfFile::StartObject(int number, int generation)
{
    if ((m_fileState != fileEnded && m_fileState != fileBetweenObjects) || number < 1 || generation < 0)
        ORV_INTERNAL_ERROR();
    if (m_fileState == fileEnded)
        ensureLineStart();
    // When writing in place, the header hook is skipped, so its spacing cannot shift the object.
    if (!m_inPlace)
    {
        runHook(hookBeforeHeader);
        checkNotAfterToken();
    }
    // Taken after the spacing, so that it is the offset of the object number's first digit, which
    // is what a cross-reference entry must hold.
    const long long start = m_position;
    commitRoom(
        DecimalDigits::FormatNumbers(pendingRoom(DecimalDigits::NumbersCapacity), number, generation, "obj"),
        symbolToken);
    runHook(hookBeforeBody);
    checkNotAfterToken();
    m_fileState = fileObjectStarted;
    return start;
}

// Inside an object stream a value has no header or endobj, so the state is not checked and the
// value ends its line itself.
long long CPdfFile::WriteObjectValue(const CPdfValue& value)
{
    if (!m_objectStreamContent && m_fileState != fileObjectStarted)
        ORV_INTERNAL_ERROR();
    writeValue(value);
    if (m_objectStreamContent)
        ensureLineStart();
    m_fileState = fileBodyWritten;
    return m_position;
}

long long CPdfFile::WriteObjectWithStream(const CPdfDictionary& dictionary, const IPdfObjectStream& stream)
{
    startStreamData(dictionary);
    unsigned char* buffer = copyBlock();
    long long offset = 0;
    // A short read does not end the copy; a result of zero or less does.
    for (int read = stream.Read(offset, buffer, StreamCopyBlock); read > 0;
         read = stream.Read(offset, buffer, StreamCopyBlock))
    {
        Write(buffer, read);
        offset += read;
    }
    return finishStreamData();
}

long long CPdfFile::WriteObjectWithStream(const CPdfDictionary& dictionary, Image::CReadImageStream& data,
                                          long long length)
{
    startStreamData(dictionary);
    unsigned char* buffer = copyBlock();
    long long written = 0;
    for (int read = data.Read(buffer, StreamCopyBlock); read > 0; read = data.Read(buffer, StreamCopyBlock))
    {
        written += read;
        // Checked before the block goes out, so no more than length bytes are ever written. For
        // 200000 bytes, full reads give 131072 and then 68928; a stream that ends early fails the
        // check after the loop.
        if (written > length)
            ORV_INTERNAL_ERROR();
        Write(buffer, read);
    }
    if (written != length)
        ORV_INTERNAL_ERROR();
    return finishStreamData();
}

// Allocated for the first stream and reused by later ones, so its contents last just until the
// next stream is written.
unsigned char* CPdfFile::copyBlock()
{
    if (m_copyBlock == nullptr)
        m_copyBlock.reset(new unsigned char[StreamCopyBlock]);
    return m_copyBlock.get();
}

void CPdfFile::startStreamData(const CPdfDictionary& dictionary)
{
    if (m_fileState != fileObjectStarted)
        ORV_INTERNAL_ERROR();
    writeValue(dictionary);
    runHook(hookBeforeStream);
    writeText("stream", 6, symbolToken);
    endOfLine();
}

long long CPdfFile::finishStreamData()
{
    // This break comes after the data and does not count in the stream's Length.
    ensureLineStart();
    writeText("endstream", 9, symbolToken);
    m_fileState = fileStreamWritten;
    return m_position;
}

long long CPdfFile::FinishObject()
{
    if (m_fileState != fileBodyWritten && m_fileState != fileStreamWritten)
        ORV_INTERNAL_ERROR();
    runHook(hookBeforeEndobj);
    checkNotAfterToken();
    writeText("endobj", 6, symbolToken);
    m_fileState = fileBetweenObjects;
    return m_position;
}

} // namespace Pagewright
