#pragma once

#include "PdfDocument.h"
#include "PdfTypifiedDict.h"
#include "PdfTypifiedObject.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Files.h"

#include <memory>
#include <string>
#include <vector>

namespace TypedTesting
{

// A document read lazily from a file image of numbered objects ("1 0 obj ... endobj" ...), with its
// wrapper cache at the given version code; without the interactive factory when interactive is false.
class CDocumentImage
{
public:
    explicit CDocumentImage(const std::string& objects, int version = Pagewright::PdfVersion17,
                            bool interactive = true);

    Pagewright::CPdfDocument& Document() { return *m_document; }
    Pagewright::CTypifiedObjectsContainer& Cache() { return m_document->GetTypifiedContainer(); }
    Pagewright::CPdfObject* Object(int number);
    // The object's value in compact text form (see SyntaxTesting::Describe).
    std::string Body(int number);
    std::string Describe(const Pagewright::CPdfValue* value);

private:
    std::string m_text;
    Orv::CMemoryFile m_file;
    Orv::CPtr<Pagewright::CPdfDocument> m_document;
};

// Records every report and answers with a fixed answer (or with answerAt for the report of that index).
class CRecordingCallback : public Pagewright::IPdfCheckingCallback
{
public:
    explicit CRecordingCallback(int answer, int answerAtIndex = -1, int answerAt = 0)
        : m_answer(answer), m_answerAtIndex(answerAtIndex), m_answerAt(answerAt)
    {
    }
    int OnCheckMessage(int severity, int code, const Orv::CUnicodeString& text) const override;
    // "severity,code,text" per report, joined by "; ".
    std::string Reports() const;

private:
    int m_answer;
    int m_answerAtIndex;
    int m_answerAt;
    mutable std::vector<std::string> m_reports;
};

} // namespace TypedTesting
