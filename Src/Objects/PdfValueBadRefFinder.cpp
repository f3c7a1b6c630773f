/*
 * Walks values through the base visitor, keeping pointers to references whose lookup gives null,
 * which DebugDump later turns into text.
 */
#include "PdfValueBadRefFinder.h"

#include "PdfDocument.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

namespace Pagewright
{

// Uses the recording walk: with CReferencesEndCycles the hook could get a reference that lives for
// the call only, leaving m_badReferences dangling.
CPdfValueBadRefFinder::CPdfValueBadRefFinder(const CPdfDocument* document) : CPdfValueVisitor(document)
{
}

bool CPdfValueBadRefFinder::UniqueVisitReference(const CPdfObjRef* reference)
{
    if (reference == nullptr)
        ORV_INTERNAL_ERROR();
    if (reference->GetObjectW(GetDocument()) == nullptr)
        m_badReferences.Add(reference);
    // True for a bad reference too: EnterReference then gets null from its own lookup and nothing
    // is pushed.
    return true;
}

Orv::CUnicodeString CPdfValueBadRefFinder::DebugDump() const
{
    Orv::CUnicodeString dump;
    for (const CPdfObjRef* reference : m_badReferences)
    {
        dump += Orv::MultiByteToUnicode(reference->GetWriteableString(GetDocument(), -1), 0);
        dump += L"\r\n";
    }
    return dump;
}

} // namespace Pagewright
