#include "PdfServicesImpl.h"

#include "CallbackWarningRoute.h"
#include "ClassRegistration.h"
#include "InteractiveFactoryImpl.h"
#include "PdfDocument.h"
#include "PdfDocumentsOperations.h"
#include "PdfErrors.h"
#include "PdfFileReader.h"
#include "PdfFileWriter.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

namespace Pagewright
{

namespace
{

void checkPointer(const void* pointer)
{
    if (pointer == nullptr)
        ORV_INTERNAL_ERROR();
}

void copyFlags(const CPdfFileReader& reader, bool* encrypted, bool* compressed, bool* third)
{
    if (encrypted != nullptr)
        *encrypted = reader.IsEncrypted();
    if (compressed != nullptr)
        *compressed = reader.IsCompressed();
    if (third != nullptr)
        *third = reader.GetThirdFlag();
}

// The caller's callback for a second reading of a file: its failure is no failure of the opening, which
// keeps the first reading.
class CSecondReadingCallback : public IPdfProcessingCallback
{
public:
    explicit CSecondReadingCallback(IPdfProcessingCallback* callback) : m_callback(callback) {}
    int OnWarning(int code, const Orv::CMessage& message) override
    {
        return m_callback != nullptr ? m_callback->OnWarning(code, message) : 0;
    }
    void OnException(int, Orv::CException*) override {}
    int QueryPassword(Orv::CUnicodeString& password) override
    {
        return m_callback != nullptr ? m_callback->QueryPassword(password) : 1;
    }

private:
    IPdfProcessingCallback* m_callback;
};

// Whether the output is the file the document reads its objects from (the same object, or the same file
// on disk). The save may then go on only while the file is whole: what it needs is read first.
bool writesOverSource(CPdfDocument& document, Orv::CBaseFile& output)
{
    Orv::CBaseFile* source = document.GetFile();
    if (source == nullptr)
        return false;
    Orv::CBaseFile::CDiskIdentity read, written;
    const bool onDisk = source->GetDiskIdentity(read) && output.GetDiskIdentity(written);
    if (source != &output && !(onDisk && read.Device == written.Device && read.Node == written.Node))
        return false;
    if (onDisk && read.Size < source->GetLength())
        Orv::GenerateCheck(ERR_PAGEWRIGHT_OUTPUT_IS_SOURCE);
    return true;
}

// A repair that the callback refused fails the call, even where what it raised was caught on the way.
template <class T>
T unlessRefused(const CCallbackWarningRoute& warnings, T result)
{
    if (warnings.IsStopped())
        Orv::GenerateCheck(ERR_PAGEWRIGHT_INVALID_FILE);
    return result;
}

} // namespace

Orv::CPtr<IPdfDocument> CPdfServicesImpl::CreateDocument() const
{
    Orv::CPtr<CPdfDocument> document(CInteractiveFactoryImpl::CreateDocument());
    document->CreateCatalog();
    return Orv::CPtr<IPdfDocument>(document.Get());
}

bool CPdfServicesImpl::IsPdf(Orv::CBaseFile& file, bool* encrypted, bool* compressed, bool* third) const
{
    Orv::CPtr<CPdfDocument> document(CInteractiveFactoryImpl::CreateDocument());
    Orv::CPtr<IPdfParsingParams> params =
        Orv::DynamicPtrCast<IPdfParsingParams>(Orv::DoCreateObject(PdfParsingParamsClass));
    checkPointer(params.Get());
    CPdfFileReader reader(file, params.Get(), *document, nullptr);
    if (!reader.QuickCheck())
        return false;
    // The probe reads no section, so it tells none of the flags.
    for (bool* flag : {encrypted, compressed, third})
        if (flag != nullptr)
            *flag = false;
    return true;
}

Orv::CPtr<IPdfDocument> CPdfServicesImpl::ParsePdfFile(Orv::CBaseFile& file, const IPdfParsingParams* params,
                                                       IPdfProcessingCallback* callback, bool* encrypted,
                                                       bool* compressed, bool* third)
{
    checkPointer(params);
    Orv::CPtr<CPdfDocument> document(CInteractiveFactoryImpl::CreateDocument());
    const CCallbackWarningRoute warnings(callback);
    CPdfFileReader reader(file, params, *document, Orv::CPtr<IPdfProcessingCallback>(callback));
    if (!reader.Process())
        return nullptr;
    copyFlags(reader, encrypted, compressed, third);
    // Sections that lead to no page while the file holds objects they do not name (a chain cut short, a
    // loop past the first section) are read again from a scan of the file, as damaged ones are. The
    // second reading counts only when it finds pages.
    try
    {
        if (!reader.IsReconstructed() && !document->YieldsPage() && document->ScanFindsOtherObjects())
        {
            Orv::CPtr<CPdfDocument> scanned = CInteractiveFactoryImpl::CreateDocument();
            if (document->GetCryptionInfo() != nullptr)
                scanned->AdoptDecryption(*document);
            CPdfFileReader again(file, params, *scanned,
                                 Orv::CPtr<IPdfProcessingCallback>(new CSecondReadingCallback(callback)));
            if (again.ProcessScanned(reader) && scanned->YieldsPage())
            {
                copyFlags(again, encrypted, compressed, third);
                return Orv::CPtr<IPdfDocument>(scanned.Get());
            }
        }
    }
    catch (Orv::CCheckException* e)
    {
        // Damage met on the way to the pages is met again, and reported, where the caller reads them.
        e->Delete();
    }
    // A repair refused after the reader's own work (or in the second reading, whose failure is no failure)
    // fails the opening as one refused during that work does.
    if (warnings.IsStopped())
    {
        if (callback != nullptr)
        {
            auto* refused = new Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE, {}, {}, {});
            callback->OnException(IPdfProcessingCallback::Fatal, refused);
            refused->Delete();
        }
        return nullptr;
    }
    return Orv::CPtr<IPdfDocument>(document.Get());
}

bool CPdfServicesImpl::Append(IPdfDocument* destination, IPdfDocument* source,
                              IPdfProcessingCallback* callback)
{
    checkPointer(destination);
    if (source == nullptr)
        return true;
    const CCallbackWarningRoute warnings(callback);
    CPdfDocumentsOperations operations{Orv::CPtr<IPdfProcessingCallback>(callback)};
    return unlessRefused(warnings, operations.Merge(destination, source));
}

void CPdfServicesImpl::WriteToFile(IPdfDocument* document, const IPdfSavingParams* params,
                                   Orv::CBaseFile& output, IPdfProcessingCallback* callback)
{
    checkPointer(document);
    checkPointer(params);
    auto* pdfDocument = dynamic_cast<CPdfDocument*>(document);
    checkPointer(pdfDocument);
    // Failures pass on to the caller as exceptions; the warnings of the objects read first are the save's.
    const CCallbackWarningRoute warnings(callback);
    if (writesOverSource(*pdfDocument, output))
    {
        pdfDocument->TakeEverythingFromFile();
        output.Seek(0, Orv::CBaseFile::begin); // the new file replaces the whole old one
    }
    CPdfFileWriter writer(*pdfDocument, *params, output, Orv::CPtr<IPdfProcessingCallback>(callback));
    writer.Write();
}

Orv::CPtr<IPdfDocument> CPdfServicesImpl::CreatePdfFileFromPage(IPdfDocument* document, int index,
                                                                IPdfProcessingCallback* callback)
{
    checkPointer(document);
    const CCallbackWarningRoute warnings(callback);
    CPdfDocumentsOperations operations{Orv::CPtr<IPdfProcessingCallback>(callback)};
    return unlessRefused(warnings, operations.CreateDocumentFromPage(document, index));
}

bool CPdfServicesImpl::InsertPage(IPdfDocument* destination, int position, const IPdfDocument* source,
                                  int index, IPdfProcessingCallback* callback)
{
    checkPointer(destination);
    checkPointer(source);
    const CCallbackWarningRoute warnings(callback);
    CPdfDocumentsOperations operations{Orv::CPtr<IPdfProcessingCallback>(callback)};
    return unlessRefused(warnings, operations.InsertPage(destination, position, source, index));
}

bool CPdfServicesImpl::InsertPageInPageTree(IPdfDocument* document, int position, IPageObject* page)
{
    checkPointer(document);
    checkPointer(page);
    CPdfDocumentsOperations operations{nullptr};
    return operations.InsertPageInPageTree(document, position, page);
}

bool CPdfServicesImpl::CopyAllObjectsFromPage(IPdfDocument* destination, const IPdfDocument* source,
                                              int index)
{
    checkPointer(destination);
    checkPointer(source);
    CPdfDocumentsOperations operations{nullptr};
    return operations.CopyAllObjectsFromPage(destination, source, index);
}

bool CPdfServicesImpl::MergeOutlines(IPdfDocument* destination, IPdfDocument* source)
{
    checkPointer(destination);
    checkPointer(source);
    CPdfDocumentsOperations operations{nullptr};
    return operations.MergeOutlines(destination, source);
}

bool CPdfServicesImpl::MergeEmbeddedFiles(IPdfDocument* destination, IPdfDocument* source)
{
    checkPointer(destination);
    checkPointer(source);
    CPdfDocumentsOperations operations{nullptr};
    return operations.MergeEmbeddedFiles(destination, source);
}

void CPdfServicesImpl::Inject(IPdfDocument* destination, IPdfDocument* source)
{
    checkPointer(destination);
    checkPointer(source);
    // Refusals before any change come back as exceptions too: the caller has nothing else to tell by.
    CPdfDocumentsOperations operations{nullptr};
    if (!operations.Inject(destination, source))
        ORV_INTERNAL_ERROR();
}

} // namespace Pagewright

PAGEWRIGHT_REGISTER_SINGLETON(Pagewright::CPdfServicesImpl, L"Pagewright.PdfServices");
