/*
 * Judges objects by where their text lies in the file, one reference at a time. The base walk
 * calls UniqueVisitReference, which resolves the reference, places the object against the stored
 * pairs and, failing that, looks for a signature dictionary or its widget. An object that passes
 * neither test clears m_valid and adds a line to the dump. Nothing sets m_valid again, so a
 * validator serves one walk and is asked for its verdict afterwards.
 */
#include "PdfDigitalSignatureValidator.h"

#include "PdfDocument.h"
#include "PdfNames.h"
#include "PdfObject.h"

#include "Orv/Exceptions.h"
#include "Orv/Format.h"

namespace Pagewright
{

namespace
{

const wchar_t* const objectDebugDumpTemplate = L"%0 %1 obj\r\n";

bool hasName(CPdfDictionary& dict, const Orv::CString& key, const Orv::CString& name)
{
    const CPdfValue* value = dict.GetValue(key);
    return value != nullptr && value->GetValueType() == pdfName && value->AsName()->GetName() == name;
}

bool isSignatureDictionary(CPdfDictionary* dict)
{
    return dict != nullptr && hasName(*dict, PdfNames::Type, PdfNames::Sig);
}

} // namespace

CPdfDigitalSignatureValidator::CPdfDigitalSignatureValidator(const CPdfDocument* document,
                                                             const Orv::CArray<int>& byteRanges)
    : CPdfValueVisitor(document)
{
    if (byteRanges.GetSize() % 2 != 0)
        ORV_INTERNAL_ERROR();
    m_byteRanges.Append(byteRanges.GetData(), byteRanges.GetSize());
}

int CPdfDigitalSignatureValidator::getObjectByteRangePlacement(const CPdfObjectByteRange& range) const
{
    // Objects made or moved in memory have no text in the file; nothing signed them.
    if (range.Start <= 0 || range.End < range.Start)
        return 1;
    for (int i = 0; i + 1 < m_byteRanges.GetSize(); i += 2)
    {
        // Widened before the sum, so that a start and a length near the int limit do not overflow
        // when added.
        const long long start = m_byteRanges[i];
        const long long length = m_byteRanges[i + 1];
        if (start < 0 || length <= 0)
            continue;
        const long long last = start + length - 1;
        // End counts as the last byte. With the pair 0, 100 the last signed byte is 99: an object
        // at 90 to 99 gives 0, one at 90 to 100 gives 2, and one at 100 to 120 goes on to the next
        // pair.
        if (range.Start >= start && range.End <= last)
            return 0;
        if (range.Start <= last && range.End >= start)
            return 2;
    }
    return 1;
}

bool CPdfDigitalSignatureValidator::isSignatureOrItsWidget(CPdfObject& object) const
{
    CPdfValue* body = object.GetObjectBody();
    CPdfDictionary* dict = body != nullptr ? body->AsDict(GetDocument()) : nullptr;
    if (dict == nullptr)
        return false;
    if (isSignatureDictionary(dict))
        return true;
    CPdfValue* value = dict->GetValue(PdfNames::V);
    return hasName(*dict, PdfNames::Subtype, PdfNames::Widget) && value != nullptr &&
           isSignatureDictionary(value->AsDict(GetDocument()));
}

void CPdfDigitalSignatureValidator::outDebugDump(const CPdfObject& object)
{
    Orv::CUnicodeString line(objectDebugDumpTemplate);
    line.SubstParam(Orv::UnicodeStr(object.GetRefNumber()), Orv::UnicodeStr(object.GetGeneration()));
    m_dump += line;
}

bool CPdfDigitalSignatureValidator::UniqueVisitReference(const CPdfObjRef* reference)
{
    if (reference == nullptr)
        return false;
    CPdfObject* object = reference->GetObjectW(GetDocument());
    if (object == nullptr)
        return false;
    // Placements 1 and 2 fail alike. The body is asked for only when the range test fails.
    if (getObjectByteRangePlacement(object->GetByteRange()) == 0 || isSignatureOrItsWidget(*object))
        return true;
    m_valid = false;
    outDebugDump(*object);
    return false;
}

} // namespace Pagewright
