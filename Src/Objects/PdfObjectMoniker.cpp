/*
 * Turns an object's compact place into a counted moniker and back, choosing the class by the
 * place's kind one way and by dynamic_cast the other way.
 */
#include "PdfObjectMoniker.h"

#include "PdfDocument.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

Orv::CPtr<IPdfObjectMoniker> MonikerOfPlace(const CPdfObjectPlace& place, CPdfDocument& document)
{
    switch (place.Kind)
    {
    case CPdfObjectPlace::File:
    case CPdfObjectPlace::FileConfirmed:
    {
        // Index holds a header size only for a confirmed header; for an unconfirmed one it is
        // ignored and 0 is passed.
        const bool confirmed = place.Kind == CPdfObjectPlace::FileConfirmed;
        return Orv::CPtr<IPdfObjectMoniker>(new CPdfObjectMoniker(
            document.GetFile(), place.Position, confirmed, confirmed ? int(place.Index) : 0));
    }
    case CPdfObjectPlace::ObjectStream:
        return Orv::CPtr<IPdfObjectMoniker>(
            new CPdfCompressedObjectMoniker(int(place.Position), int(place.Index)));
    default:
        return nullptr;
    }
}

CPdfObjectPlace PlaceOfMoniker(const IPdfObjectMoniker* moniker)
{
    if (const auto* inFile = dynamic_cast<const CPdfObjectMoniker*>(moniker))
        return inFile->GetPlace();
    if (const auto* inSlot = dynamic_cast<const CPdfCompressedObjectMoniker*>(moniker))
        return inSlot->GetPlace();
    // A null moniker ends here too, since dynamic_cast of null gives null.
    ORV_INTERNAL_ERROR();
}

} // namespace Pagewright
