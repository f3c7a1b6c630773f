#pragma once

// The places of the windows in a document's temporary file. Used by the document, the stream data and the
// filters' parts of files.

#include "PdfStreamSize.h"

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

// Hands out the places of the windows in the document's temporary file: it keeps the start of every
// live window, so a window can tell how far it may grow before it reaches the next one.
class IFilePlaceControler : public virtual Orv::IObject
{
public:
    virtual Orv::CBaseFile& GetFile() = 0;
    // Records that a window begins at start.
    virtual void RegisterStreamBegin(long long start) = 0;
    // Forgets one record of start; it must have been recorded.
    virtual void UnRegisterStreamBegin(long long start) = 0;
    // The room of the window at a recorded start: the distance to the next recorded start, 0 while
    // another window is recorded at the same start, NotDefinedStreamSize for the last one.
    virtual long long GetSizeOfStreamPlace(long long start) = 0;
    ~IFilePlaceControler() override = default;
};

} // namespace Pagewright
