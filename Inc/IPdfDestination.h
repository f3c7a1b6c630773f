#pragma once

// Public interface of a decoded destination (a page and a view, or a name). Handed out by links, outline
// items, go-to actions and the destinations name tree.

#include "PdfPageDest.h"

#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

class IPdfDocument;

// Kinds of a destination value (IPdfDestination::GetDestinationType).
enum TPdfDestinationKind : int
{
    DestinationUnusable = -1,
    DestinationThisDocument = 0,  // [page-reference /View ...]
    DestinationOtherDocument = 1, // [page-number /View ...]
    DestinationNamed = 2,         // a string or a name: a key of the /Dests tree or of the /Dests dictionary
};

// A copy of a stored destination, decoded; it does not follow later edits of the stored value. Usable
// while its document lives. Each operation but the first needs the kind stated with it (an internal
// error otherwise).
class IPdfDestination : public virtual Orv::IObject
{
public:
    virtual int GetDestinationType() const = 0;
    // Kinds 0 and 1: the view.
    virtual CPageDest GetPageDestination() const = 0;
    // Kind 0: the index of the page among the document's pages; -1 when it is none of them.
    virtual int GetInternalPageIndex(const IPdfDocument* document) const = 0;
    // Kind 1: the page number stored.
    virtual int GetExternalPageIndex() const = 0;
    // Kind 2: the name.
    virtual Orv::CUnicodeString GetName() const = 0;
    ~IPdfDestination() override = default;
};

} // namespace Pagewright
