#pragma once

// The implementation of the library's entry point, registered under its name for clients to create.

#include "IPdfServices.h"

namespace Pagewright
{

// The library's entry point. It keeps no state: each call builds the worker it needs and drops it.
class CPdfServicesImpl : public IPdfServices
{
public:
    Orv::CPtr<IPdfDocument> CreateDocument() const override;
    bool IsPdf(Orv::CBaseFile& file, bool* encrypted, bool* compressed, bool* third) const override;
    Orv::CPtr<IPdfDocument> ParsePdfFile(Orv::CBaseFile& file, const IPdfParsingParams* params,
                                         IPdfProcessingCallback* callback, bool* encrypted, bool* compressed,
                                         bool* third) override;
    bool Append(IPdfDocument* destination, IPdfDocument* source, IPdfProcessingCallback* callback) override;
    void WriteToFile(IPdfDocument* document, const IPdfSavingParams* params, Orv::CBaseFile& output,
                     IPdfProcessingCallback* callback) override;
    Orv::CPtr<IPdfDocument> CreatePdfFileFromPage(IPdfDocument* document, int index,
                                                  IPdfProcessingCallback* callback) override;
    bool InsertPage(IPdfDocument* destination, int position, const IPdfDocument* source, int index,
                    IPdfProcessingCallback* callback) override;
    bool InsertPageInPageTree(IPdfDocument* document, int position, IPageObject* page) override;
    bool CopyAllObjectsFromPage(IPdfDocument* destination, const IPdfDocument* source, int index) override;
    bool MergeOutlines(IPdfDocument* destination, IPdfDocument* source) override;
    bool MergeEmbeddedFiles(IPdfDocument* destination, IPdfDocument* source) override;
    void Inject(IPdfDocument* destination, IPdfDocument* source) override;
};

} // namespace Pagewright
