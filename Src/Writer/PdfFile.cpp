/*
 * Sets up the emitter's layout from the saving parameters and moves its bytes to the output. Text
 * gathers in the pending room, which the inline writers in the header fill, and falls through to
 * the functions here when the room is too small. Position and column are counted as text is
 * accepted, not when it reaches the output, so flushing changes neither.
 */
#include "PdfFile.h"

#include "PdfDocument.h"

#include "Orv/Exceptions.h"

#include <cstring>

namespace Pagewright
{

namespace
{

constexpr int MaxLineLengthCap = 300;
constexpr int MinLineLength = 80;

// A null document fails the cast too, so both constructor documents must be present.
CPdfDocument* asPdfDocument(const IPdfDocument* document)
{
    auto* pdf = dynamic_cast<const CPdfDocument*>(document);
    if (pdf == nullptr)
        ORV_INTERNAL_ERROR();
    return const_cast<CPdfDocument*>(pdf);
}

} // namespace

CPdfFile::CPdfFile(const IPdfDocument* document, const IPdfSavingParams& params,
                   const IRenumberingInfo& renumbering, Image::IWriteStream& output,
                   IStringEncryptor* encryptor, bool objectStreamContent, const IPdfDocument* secondDocument)
    : m_document(asPdfDocument(document)), m_secondDocument(asPdfDocument(secondDocument)), m_params(params),
      m_renumbering(renumbering), m_output(output), m_objectStreamContent(objectStreamContent),
      m_encryptor(encryptor), m_style(params.GetWritingStyle())
{
    switch (params.GetEndOfLineSymbols())
    {
    case 0:
        m_endOfLine[0] = '\r', m_endOfLine[1] = '\n', m_endOfLineLength = 2;
        break;
    case 1:
        m_endOfLine[0] = '\n', m_endOfLineLength = 1;
        break;
    default:
        ORV_INTERNAL_ERROR();
    }
    std::memcpy(m_lineStart, m_endOfLine, sizeof m_endOfLine);
    // The tabs start right after the real end of line: with a one-byte break they overwrite the
    // second byte just copied, so tabs follow at once and offset 2 is a tab in either case.
    std::memset(m_lineStart + m_endOfLineLength, '\t', sizeof m_lineStart - size_t(m_endOfLineLength));
    m_maxLineLength =
        params.GetMaxLineLength() > MaxLineLengthCap ? MaxLineLengthCap : params.GetMaxLineLength();
    // A limit of 500 was cut to 300 above, but 79 is refused rather than raised.
    if (m_maxLineLength < MinLineLength || m_style < 0 || m_style >= StyleCount)
        ORV_INTERNAL_ERROR();
}

CPdfFile::~CPdfFile() = default;

void CPdfFile::putBytesBeyondRoom(const void* data, int count)
{
    // Earlier bytes must leave first, or a large block written directly would overtake them.
    flushPending();
    if (count >= PendingSize)
    {
        m_output.Write(data, count);
        return;
    }
    std::memcpy(m_pending, data, static_cast<size_t>(count));
    m_pendingLength = count;
}

void CPdfFile::flushPending()
{
    if (m_pendingLength == 0)
        return;
    // The bytes are dropped even when the write fails: the failure is the caller's.
    const int count = m_pendingLength;
    m_pendingLength = 0;
    m_output.Write(m_pending, count);
}

void CPdfFile::writeText(const Orv::CString& text, TSymbolWritingState state)
{
    writeText(text.GetBuffer(), text.GetLength(), state);
}

void CPdfFile::deepIndent()
{
    if (m_symbol != symbolLineEmpty)
        endOfLine();
    for (int left = m_depth; left > 0; left -= TabsAtOnce)
    {
        // All 16 tabs are copied but only the needed ones counted: depth 40 commits 16, 16 and 8,
        // and later bytes overwrite the surplus.
        std::memcpy(pendingRoom(TabsAtOnce), m_lineStart + 2, TabsAtOnce);
        commitRoom(left < TabsAtOnce ? left : TabsAtOnce, symbolIndent);
    }
}

void CPdfFile::checkNotAfterToken() const
{
    if (m_symbol == symbolToken)
        ORV_INTERNAL_ERROR();
}

void CPdfFile::Write(const void* data, int count)
{
    if (data == nullptr || count < 0)
        ORV_INTERNAL_ERROR();
    // A count of zero leaves the last symbol as it was.
    writeText(static_cast<const char*>(data), count, symbolToken);
}

void CPdfFile::Seek(int, Image::TSeekPosition)
{
    ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
