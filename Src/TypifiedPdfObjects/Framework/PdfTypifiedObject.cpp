#include "PdfTypifiedObject.h"

#include "CheckReport.h"
#include "Orv/Format.h"

namespace Pagewright
{

CPdfTypifiedObject::CPdfTypifiedObject(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container)
    : CPdfTypifiedItem(container), m_object(std::move(object))
{
    if (Dict() == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfDictionary* CPdfTypifiedObject::Dict() const
{
    if (!m_object)
        ORV_INTERNAL_ERROR();
    CPdfValue* body = m_object->GetObjectBody();
    return body != nullptr && body->GetValueType() == pdfDict ? body->AsDict() : nullptr;
}

Orv::CUnicodeString CPdfTypifiedObject::GetDictIdentificator() const
{
    Orv::CUnicodeString text(L"Object: %0 %1 obj");
    text.SubstParam(Orv::UnicodeStr(m_object->GetRefNumber()), Orv::UnicodeStr(m_object->GetGeneration()));
    return text;
}

bool CPdfTypifiedObject::CheckStreamPresence(bool hasStream, const IPdfCheckingCallback& callback) const
{
    const TStreamNeed need = StreamNeed();
    const bool fits = (need == StreamRequired && hasStream) || need == StreamOptional ||
                      (need == StreamForbidden && !hasStream);
    return fits || callback.OnCheckMessage(CheckSeverityNotice, CheckStreamMismatch,
                                           GetDictIdentificator()) != CheckAnswerStop;
}

bool CPdfTypifiedObject::CheckObjectIntegrity(const IPdfCheckingCallback& callback) const
{
    return CheckStreamPresence(m_object->GetStream() != nullptr, callback) && CheckDictIntegrity(callback);
}

} // namespace Pagewright
