/*
 * Builds the XMP packet of a PDF from the stored parameters and writes it into the metadata
 * object's stream. Process checks the parameters, creates the stream and attaches it to the XML
 * document through a file adapter; the helpers then write one rdf:Description per schema inside a
 * single rdf:RDF element. Element writers are scoped objects, so the blocks in Process decide the
 * nesting of the packet. The file has to be detached last, as the whole packet is written through
 * it.
 */
#include "MetadataCreatorImpl.h"

#include "ClassRegistration.h"
#include "IMetadataObject.h"
#include "IPdfObjectStream.h"
#include "IStreamObject.h"
#include "XmlDocument.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Random.h"

#include <ctime>

namespace Pagewright
{

using ExportUtils::CStringValue;
using ExportUtils::CXmlName;

namespace
{

// Lets the text writer write into the data of a stream.
class CPdfObjectFile : public Orv::CBaseFile
{
public:
    explicit CPdfObjectFile(IPdfObjectStream& data) : m_data(&data) {}

    Orv::CUnicodeString GetFileName() const override { return L"PdfObjectFile"; }
    int Read(void* buffer, int count) override
    {
        // Reads go by this file's own position, which is kept apart from the stream's cursor.
        const int read = m_data->Read(m_position, static_cast<unsigned char*>(buffer), count);
        m_position += read;
        return read;
    }
    void Write(const void* data, int count) override
    {
        // The stream writes at its cursor, so the cursor is moved to this file's position for the
        // write and then put back for whoever else uses the stream.
        const long long cursor = m_data->GetCursor();
        m_data->SetCursor(m_position);
        m_data->Write(static_cast<const unsigned char*>(data), count);
        m_data->SetCursor(cursor);
        m_position += count;
    }
    long long GetPosition() const override { return m_position; }
    long long Seek(long long offset, int origin) override
    {
        // Origin 0 counts from the start, 1 from the current position and 2 from the end: in a
        // stream of 100 bytes, offset -10 with origin 2 gives 90. Another origin leaves the
        // position as it is.
        if (origin == 0)
            m_position = offset;
        else if (origin == 1)
            m_position += offset;
        else if (origin == 2)
            m_position = m_data->GetSize() + offset;
        return m_position;
    }
    void SetLength(long long length) override { m_data->SetSize(length); }
    long long GetLength() const override { return m_data->GetSize(); }
    void Abort() override { m_position = 0; }
    void Flush() override {}
    void Close() override { m_position = 0; }

private:
    Orv::CPtr<IPdfObjectStream> m_data;
    long long m_position = 0;
};

// The XMP packet: its header in place of an XML declaration (with no byte before it: the U+FEFF in the
// begin attribute marks the encoding), its trailer after the last element.
class CXMPDocument : public ExportUtils::CXmlDocument
{
public:
    CXMPDocument() : CXmlDocument(CXmlName("x:xmpmeta"), CStringValue("adobe:ns:meta/"), CStringValue()) {}
    ~CXMPDocument() override
    {
        // After an exception the open elements and the trailer still go out, so the packet is whole.
        try
        {
            // This has to be called here: by the time the base destructor runs, a virtual call no
            // longer reaches this class's override, and the trailer would be missing.
            finalize();
        }
        catch (Orv::CException* e)
        {
            // An exception leaving a destructor would end the program, so a failure to complete
            // the packet is only reported as a warning.
            Orv::Warning(e);
            e->Delete();
        }
    }

protected:
    void writeMark() override {}
    void writeHeader() override
    {
        writeNarrow("<?xpacket begin=\"");
        WriteSymbol(L'\uFEFF');
        writeNarrow("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\r");
    }
    void finalize() override
    {
        // Once the file is detached there is nothing to write to, so the destructor's call does
        // nothing after a completed Process.
        if (!IsAttached())
            return;
        CXmlDocument::finalize();
        writeNarrow("<?xpacket end='w'?>\r");
    }
};

// One rdf:Description, declaring its schema's namespace.
class CRdfDescription : public ExportUtils::CRootXmlElement
{
public:
    CRdfDescription(const char* nameSpace, const char* prefix)
        : CRootXmlElement(CXmlName("rdf:Description"), CStringValue(nameSpace), CStringValue(prefix),
                          CStringValue())
    {
        AddAttribute(CXmlName("rdf:about"), CStringValue(""));
    }
};

// part and conformance of each level.
struct CLevel
{
    int Part;
    const char* Conformance;
};
// Indexed by the conformance level minus one, as level 0 means no PDF/A identification: level 5 is
// levels[4], part 2 with conformance U. The order is tied to the level numbers of the parameters,
// and the upper bound of 8 checked in Process to the length of this table.
constexpr CLevel levels[] = {{1, "A"}, {1, "B"}, {2, "A"}, {2, "B"}, {2, "U"}, {3, "A"}, {3, "B"}, {3, "U"}};

// A version 4 UUID from the secure random source.
Orv::CUnicodeString newUuid()
{
    unsigned char bytes[16];
    Orv::GetSecureRandomBytes(bytes, sizeof bytes);
    // The high four bits of byte 6 become the version, 4, and the top two bits of byte 8 the
    // variant, binary 10: a random 0xFF turns into 0x4F in the first and 0xBF in the second. The
    // other 122 bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    Orv::CUnicodeString text(L"uuid:");
    for (int i = 0; i < 16; ++i)
    {
        // Hyphens before bytes 4, 6, 8 and 10 give the usual groups of 8, 4, 4, 4 and 12
        // hexadecimal digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += L'-';
        text += Orv::Format(L"%02x", bytes[i]);
    }
    return text;
}

// Seconds east of UTC in force at the time in the process's zone; standard time only when asked.
long localOffset(std::time_t at, bool standard)
{
    std::tm local{};
    localtime_r(&at, &local);
    // tm_isdst is positive in daylight saving time, 0 outside it and negative when unknown, so
    // without daylight saving the offset in force already serves as the standard one.
    if (!standard || local.tm_isdst <= 0)
        return local.tm_gmtoff;
    // In daylight saving time: the standard offset is the one of half a year before or after.
    for (std::time_t other : {at - 182 * 86400L, at + 182 * 86400L})
    {
        // For New York in July the first probe falls in January and gives -18000 instead of the
        // -14400 in force.
        std::tm probe{};
        localtime_r(&other, &probe);
        if (probe.tm_isdst == 0)
            return probe.tm_gmtoff;
    }
    // Neither probe met standard time, so daylight saving is taken to be one hour ahead of it.
    return local.tm_gmtoff - 3600;
}

void property(ExportUtils::CXmlDocument& document, const char* name, const CStringValue& value)
{
    ExportUtils::CXmlElement element{CXmlName(name)};
    element.AddTextRun(value, true);
    ExportUtils::CXmlElementWriter writer(element, document, false);
}

// dc:title and dc:description hold an rdf:Alt, dc:creator an rdf:Seq, of one x-default item.
void listProperty(ExportUtils::CXmlDocument& document, const char* name, const char* list,
                  const Orv::CUnicodeString& value)
{
    // The three writers are destroyed in reverse order, which closes the item before its list and
    // the list before the property.
    ExportUtils::CXmlElementWriter outer(CXmlName(name), document, false);
    ExportUtils::CXmlElementWriter inner(CXmlName(list), document, false);
    ExportUtils::CXmlElement item(CXmlName("rdf:li"), CXmlName("xml:lang"), CStringValue("x-default"));
    item.AddTextRun(CStringValue(value), true);
    ExportUtils::CXmlElementWriter writer(item, document, false);
}

} // namespace

Orv::CUnicodeString CMetadataCreatorImpl::FormatDate(Orv::CTime time, TTimeZoneMode mode)
{
    if (mode == TimeZoneUtc)
        return time.UnicodeFormatGmt(L"%Y-%m-%dT%H:%M:%SZ");
    if (mode != TimeZoneLocalStandard && mode != TimeZoneLocal)
        ORV_INTERNAL_ERROR();
    // Ticks count from 1601; time_t from 1970.
    constexpr long long unixEpoch = 11644473600LL;
    const std::time_t at = static_cast<std::time_t>(time.GetTime() / Orv::CTime::TicksPerSecond - unixEpoch);
    const long offset = localOffset(at, mode == TimeZoneLocalStandard);
    // The offset is added to the ticks and the sum is formatted as if it were UTC, which prints
    // the local clock time: 10:00:00 UTC at offset -14400 becomes 06:00:00.
    const Orv::CTime local(time.GetTime() + offset * Orv::CTime::TicksPerSecond);
    // The sign is dropped before dividing, so that it appears once, in front of the hours: an
    // offset of -12600 gives 210 minutes, written as -03:30.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    return local.UnicodeFormatGmt(L"%Y-%m-%dT%H:%M:%S") +
           Orv::Format(L"%lc%02ld:%02ld", offset < 0 ? L'-' : L'+', minutes / 60, minutes % 60);
}

void CMetadataCreatorImpl::Process(IMetadataObject& metadata) const
{
    const int level = m_params.PdfAConformanceLevel;
    // The time zone mode matters only when a date will be written. Checking it up front keeps
    // FormatDate from raising over it with the packet half written.
    const bool dates = m_params.CreationDate != Orv::GetZeroTime() || m_params.ModDate != Orv::GetZeroTime();
    // Refused before the stream is changed.
    if (level < 0 || level > 8 || (dates && (m_mode < TimeZoneUtc || m_mode > TimeZoneLocal)))
        ORV_INTERNAL_ERROR();
    IPdfObjectStream* data = metadata.GetAsStreamObject()->CreateStream();
    CXMPDocument document;
    document.AttachFile(new CPdfObjectFile(*data), ExportUtils::CTextEncoding{ExportUtils::EncodingUtf8, 0},
                        ExportUtils::LineBreakCrLf);
    document.OpenElement(document.GetRootElement(), true);
    {
        ExportUtils::CRootXmlElement rdf(CXmlName("rdf:RDF"),
                                         CStringValue("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                                         CStringValue(), CStringValue());
        ExportUtils::CXmlElementWriter rdfWriter(rdf, document, false);
        {
            CRdfDescription dc("http://purl.org/dc/elements/1.1/", "dc");
            ExportUtils::CXmlElementWriter writer(dc, document, false);
            property(document, "dc:format", CStringValue("application/pdf"));
            if (!m_params.Title.IsEmpty())
                listProperty(document, "dc:title", "rdf:Alt", m_params.Title);
            if (!m_params.Author.IsEmpty())
                listProperty(document, "dc:creator", "rdf:Seq", m_params.Author);
            if (!m_params.Subject.IsEmpty())
                listProperty(document, "dc:description", "rdf:Alt", m_params.Subject);
        }
        if (!m_params.Producer.IsEmpty() || !m_params.Keywords.IsEmpty())
        {
            CRdfDescription pdf("http://ns.adobe.com/pdf/1.3/", "pdf");
            ExportUtils::CXmlElementWriter writer(pdf, document, false);
            // Either value brings in the whole description, so both properties are written and the
            // one not given has empty text.
            property(document, "pdf:Producer", CStringValue(m_params.Producer));
            property(document, "pdf:Keywords", CStringValue(m_params.Keywords));
        }
        if (!m_params.Creator.IsEmpty() || dates)
        {
            CRdfDescription xmp("http://ns.adobe.com/xap/1.0/", "xmp");
            ExportUtils::CXmlElementWriter writer(xmp, document, false);
            property(document, "xmp:CreatorTool", CStringValue(m_params.Creator));
            // Zero time stands for a date that was not given, and its property is left out.
            if (m_params.CreationDate != Orv::GetZeroTime())
                property(document, "xmp:CreateDate", CStringValue(FormatDate(m_params.CreationDate, m_mode)));
            if (m_params.ModDate != Orv::GetZeroTime())
                property(document, "xmp:ModifyDate", CStringValue(FormatDate(m_params.ModDate, m_mode)));
        }
        {
            CRdfDescription mm("http://ns.adobe.com/xap/1.0/mm/", "xmpMM");
            ExportUtils::CXmlElementWriter writer(mm, document, false);
            // The identifier is new on each call, so two runs with the same parameters give
            // different packets.
            property(document, "xmpMM:DocumentID", CStringValue(newUuid()));
        }
        if (level != 0)
        {
            CRdfDescription pdfaid("http://www.aiim.org/pdfa/ns/id/", "pdfaid");
            // The identification is held in attributes, not child elements, so they must be added
            // before the writer opens the description.
            pdfaid.AddAttribute(CXmlName("pdfaid:part"), levels[level - 1].Part);
            pdfaid.AddAttribute(CXmlName("pdfaid:conformance"), CStringValue(levels[level - 1].Conformance));
            ExportUtils::CXmlElementWriter writer(pdfaid, document, false);
        }
    }
    // DetachFile hands back the adapter created for AttachFile, which is deleted here.
    delete document.DetachFile();
}

PAGEWRIGHT_REGISTER_CLASS(CMetadataCreatorImpl, L"RirevoVuzuvad.Pagewright.MetadataCreator");

} // namespace Pagewright
