#pragma once

// Public interface of the library's entry point: reading, creating, writing and combining documents. Every
// client starts here.

#include "IPdfDocument.h"
#include "IPdfParsingParams.h"
#include "IPdfProcessingCallback.h"
#include "IPdfSavingParams.h"

#include "Orv/Files.h"

namespace Pagewright
{

class IPageObject;

inline constexpr const wchar_t PdfServicesClass[] = L"Pagewright.PdfServices";

// The entry point of the library: creating, probing and reading documents, writing them and combining
// two documents. One instance per process.
class IPdfServices : public virtual Orv::IObject
{
public:
    virtual Orv::CPtr<IPdfDocument> CreateDocument() const = 0;
    // Header, tail and first cross-reference position only; the flags are written (false) on success.
    virtual bool IsPdf(Orv::CBaseFile& file, bool* encrypted, bool* compressed, bool* third) const = 0;
    // Reads the file structure; objects load on demand from the file, which must outlive the document.
    // Null on failure, which went to the callback.
    virtual Orv::CPtr<IPdfDocument> ParsePdfFile(Orv::CBaseFile& file, const IPdfParsingParams* params,
                                                 IPdfProcessingCallback* callback, bool* encrypted,
                                                 bool* compressed, bool* third) = 0;
    virtual bool Append(IPdfDocument* destination, IPdfDocument* source,
                        IPdfProcessingCallback* callback) = 0;
    virtual void WriteToFile(IPdfDocument* document, const IPdfSavingParams* params, Orv::CBaseFile& output,
                             IPdfProcessingCallback* callback) = 0;
    virtual Orv::CPtr<IPdfDocument> CreatePdfFileFromPage(IPdfDocument* document, int index,
                                                          IPdfProcessingCallback* callback) = 0;
    virtual bool InsertPage(IPdfDocument* destination, int position, const IPdfDocument* source, int index,
                            IPdfProcessingCallback* callback) = 0;
    virtual bool InsertPageInPageTree(IPdfDocument* document, int position, IPageObject* page) = 0;
    virtual bool CopyAllObjectsFromPage(IPdfDocument* destination, const IPdfDocument* source, int index) = 0;
    virtual bool MergeOutlines(IPdfDocument* destination, IPdfDocument* source) = 0;
    virtual bool MergeEmbeddedFiles(IPdfDocument* destination, IPdfDocument* source) = 0;
    // Lays page i of the source beneath page i of the destination (as a form XObject the page draws
    // first); destination pages past the source's last stay as they are. Failures are exceptions: one
    // raised before any change leaves the destination as it was, one raised on a later page (damaged
    // source data) leaves it partly injected, not to be saved. The source is only read.
    virtual void Inject(IPdfDocument* destination, IPdfDocument* source) = 0;
    ~IPdfServices() override = default;
};

} // namespace Pagewright
