/*
 * Builds small PDF documents in memory from the text of their objects, so that a test can reach
 * single objects and the wrapper cache. The constructor finds the object headers in the text and
 * registers their offsets, and bodies are read from the memory file when an object is asked for.
 * The recording callback stores its reports in order and picks its answer by their index.
 */
#include "TypedTesting.h"

#include "InteractiveFactoryImpl.h"
#include "OffsetRecord.h"
#include "PdfDocumentWrappers.h"
#include "PdfObjectsManager.h"
#include "SyntaxTesting.h"

#include <gtest/gtest.h>

#include <regex>

namespace TypedTesting
{

using namespace Pagewright;

CDocumentImage::CDocumentImage(const std::string& objects, int version, bool interactive)
    : m_text("%PDF-1.7\n" + objects), m_document(interactive ? CInteractiveFactoryImpl::CreateDocument()
                                                             : CPdfDocumentWrappers::CreateDocument(nullptr))
{
    m_file.Write(m_text.data(), static_cast<int>(m_text.size()));
    m_document->SetFile(&m_file, 0);
    std::vector<COffsetRecord> records;
    // The search runs over the text with its header line of 9 bytes, so an object at the very
    // start of the given text is registered at offset 9.
    const std::regex header(R"((\d+) (\d+) obj)");
    for (auto it = std::sregex_iterator(m_text.begin(), m_text.end(), header); it != std::sregex_iterator();
         ++it)
        records.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), static_cast<long long>(it->position()), false});
    m_document->GetObjectsManager().RegisterUnparsedObjects(records, {});
    Cache().SetVersion(static_cast<TPdfFileVersion>(version));
}

CPdfObject* CDocumentImage::Object(int number)
{
    return m_document->GetObjectsManager().GetObjectW(number, 0);
}

std::string CDocumentImage::Body(int number)
{
    CPdfObject* object = Object(number);
    return object == nullptr ? "<no object>" : Describe(object->GetObjectBody());
}

std::string CDocumentImage::Describe(const CPdfValue* value)
{
    return SyntaxTesting::Describe(value, *m_document);
}

int CRecordingCallback::OnCheckMessage(int severity, int code, const Orv::CUnicodeString& text) const
{
    m_reports.push_back(std::to_string(severity) + "," + std::to_string(code) + "," +
                        Orv::CString(text).c_str());
    // The report just stored has the index size - 1; the default index of -1 matches none, so the
    // fixed answer holds throughout.
    return int(m_reports.size()) - 1 == m_answerAtIndex ? m_answerAt : m_answer;
}

std::string CRecordingCallback::Reports() const
{
    std::string joined;
    for (const std::string& report : m_reports)
        joined += (joined.empty() ? "" : "; ") + report;
    return joined;
}

} // namespace TypedTesting
