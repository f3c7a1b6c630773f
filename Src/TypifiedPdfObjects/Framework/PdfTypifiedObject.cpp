/*
 * Ties a wrapper to either a counted indirect object or a bare direct dictionary, and bases
 * naming, checking and copying on that choice. The constructors refuse a null of either kind, so a
 * finished wrapper has one of the two to work on. An object's dictionary is looked up anew on each
 * call, so a replaced body is seen at once.
 */
#include "PdfTypifiedObject.h"

#include "CheckReport.h"
#include "Orv/Format.h"

namespace Pagewright
{

CPdfTypifiedObject::CPdfTypifiedObject(Orv::CPtr<CPdfObject> object, CTypifiedObjectsContainer& container)
    : CPdfTypifiedItem(container), m_object(std::move(object))
{
    // Dict() also rejects a null object, so this one call covers both faults.
    if (Dict() == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfTypifiedObject::CPdfTypifiedObject(CPdfDictionary* dict, CTypifiedObjectsContainer& container)
    : CPdfTypifiedItem(container), m_direct(dict)
{
    if (dict == nullptr)
        ORV_INTERNAL_ERROR();
}

CPdfDictionary* CPdfTypifiedObject::Dict() const
{
    if (m_direct != nullptr)
        return m_direct;
    if (!m_object)
        ORV_INTERNAL_ERROR();
    CPdfValue* body = m_object->GetObjectBody();
    return body != nullptr && body->GetValueType() == pdfDict ? body->AsDict() : nullptr;
}

Orv::CUnicodeString CPdfTypifiedObject::GetDictIdentificator() const
{
    if (!m_object)
        return L"Direct dictionary";
    // Object 12 of generation 0 reads "Object: 12 0 obj".
    Orv::CUnicodeString text(L"Object: %0 %1 obj");
    text.SubstParam(Orv::UnicodeStr(m_object->GetRefNumber()), Orv::UnicodeStr(m_object->GetGeneration()));
    return text;
}

bool CPdfTypifiedObject::CheckStreamPresence(bool hasStream, const IPdfCheckingCallback& callback) const
{
    const TStreamNeed need = StreamNeed();
    const bool fits = (need == StreamRequired && hasStream) || need == StreamOptional ||
                      (need == StreamForbidden && !hasStream);
    // A mismatch alone does not fail the check: with StreamForbidden and a stream present, the
    // callback is asked, and only CheckAnswerStop gives false.
    return fits || callback.OnCheckMessage(CheckSeverityNotice, CheckStreamMismatch,
                                           GetDictIdentificator()) != CheckAnswerStop;
}

bool CPdfTypifiedObject::CheckObjectIntegrity(const IPdfCheckingCallback& callback) const
{
    const bool hasStream = m_object && m_object->GetStream() != nullptr;
    // A stop on the stream check skips the dictionary check.
    return CheckStreamPresence(hasStream, callback) && CheckDictIntegrity(callback);
}

Orv::CPtr<CPdfObject> CPdfTypifiedObject::copyObject() const
{
    if (m_object)
        return m_object->Clone();
    CPdfDocument& document = *Document();
    Orv::CPtr<CPdfObject> copy(static_cast<CPdfObject*>(document.AddObject()));
    copy->SetObjectBody(document.GetValueCreator().Clone(m_direct));
    return copy;
}

} // namespace Pagewright
