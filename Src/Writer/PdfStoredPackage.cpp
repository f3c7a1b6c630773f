/*
 * Fills an object stream: each added object takes the next index, is left out of encryption on its
 * own, and is entered in the section as compressed under the stream's object number.
 */
#include "PdfStoredPackage.h"

#include "PdfObject.h"
#include "PdfStoredXrefSection.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

CPdfStoredPackage::CPdfStoredPackage(CPdfStoredDocument& owner, Orv::CPtr<CPdfStoredObject> object,
                                     CPdfDictionary& dictionary, CPdfStoredXrefSection& section)
    : m_owner(owner), m_object(std::move(object)), m_dictionary(dictionary), m_section(section)
{
    if (!m_object)
        ORV_INTERNAL_ERROR();
}

CPdfStoredObject& CPdfStoredPackage::AddObject(const CPdfObject& source)
{
    Orv::CPtr<CPdfStoredObject> stored(new CPdfStoredObject(source, source.GetRefNumber(), *this));
    // The count before the add is the index, so the first object gets 0 and the section's row
    // matches the place in m_contained.
    const int index = m_contained.GetSize();
    stored->SetIndexInPackage(index);
    // Its bytes are encrypted with the stream that holds them.
    stored->SetEncrypt(false);
    m_section.RegisterCompressedObject(source.GetRefNumber(), m_object->GetNumber(), index);
    m_contained.Add(stored);
    return *stored;
}

} // namespace Pagewright
