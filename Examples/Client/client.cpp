// client IN.pdf OUT.pdf: prints the page count and title of IN.pdf and saves it as OUT.pdf with object
// streams. Exit status 0 done, 2 failed.

#include "IPdfServices.h"
#include "PagewrightModules.h"

#include "Orv/CodePage.h"
#include "Orv/Files.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace Pagewright;

namespace
{

std::string Utf8(const Orv::CUnicodeString& text)
{
    const Orv::CString bytes = Orv::UnicodeToMultiByte(text, 65001);
    return std::string(bytes.c_str(), bytes.GetLength());
}

Orv::CUnicodeString Wide(const char* text)
{
    return Orv::MultiByteToUnicode(text, int(std::strlen(text)), 65001);
}

// What the library reports while it reads and writes. The library holds it through counted pointers
// during each call, so it is wrapped in Orv::CStackObject below: its own reference keeps those pointers
// from deleting an object that lives on main's stack.
class CReport : public IPdfProcessingCallback
{
public:
    int OnWarning(int, const Orv::CMessage& message) override
    {
        std::fprintf(stderr, "warning: %s\n", Utf8(message.UnicodeStr()).c_str());
        return 0; // work around the defect and go on
    }
    void OnException(int, Orv::CException* e) override
    {
        std::fprintf(stderr, "error: %s\n", Utf8(e->GetMessageText()).c_str()); // the library deletes e
        failed = true;
    }
    int QueryPassword(Orv::CUnicodeString&) override { return 1; } // no password to offer: give up

    bool failed = false; // an error was reported: the exit status tells it
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: client IN.pdf OUT.pdf\n");
        return 2;
    }
    Orv::CString reason;
    if (!LoadModules(&reason))
    {
        std::fprintf(stderr, "cannot load the library: %s\n", reason.c_str());
        return 2;
    }
    Orv::CStackObject<CReport> report;
    try
    {
        Orv::CPtr<IPdfServices> services = CreateObject<IPdfServices>(PdfServicesClass);
        Orv::CPtr<IPdfParsingParams> parsing = CreateObject<IPdfParsingParams>(PdfParsingParamsClass);
        // The document reads its objects from the file when they are first asked for: the file goes last.
        Orv::CFile input(Wide(argv[1]), Orv::CFile::modeRead);
        Orv::CPtr<IPdfDocument> document =
            services->ParsePdfFile(input, parsing.Get(), &report, nullptr, nullptr, nullptr);
        if (document == nullptr)
            return 2; // the report has said why

        std::printf("%d pages\n", document->GetPagesCount());
        if (IDocumentInfoObject* info = document->GetTypifiedTrailer()->GetInfoDict())
            std::printf("title: %s\n", Utf8(info->GetTitle()).c_str());

        Orv::CPtr<IPdfSavingParams> saving = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
        saving->SetUseObjectPackaging(true);
        saving->SetWriteXrefAsStream(true); // object streams need a cross-reference stream
        // Not emptied when opened: OUT may be IN, whose objects the library then reads before it writes.
        Orv::CFile output(Wide(argv[2]),
                          Orv::CFile::modeCreate | Orv::CFile::modeNoTruncate | Orv::CFile::modeWrite);
        services->WriteToFile(document.Get(), saving.Get(), output, &report);
        output.Close();
        return report.failed ? 2 : 0;
    }
    catch (Orv::CException* e) // files that cannot be opened or written, failed saves
    {
        std::fprintf(stderr, "error: %s\n", Utf8(e->GetMessageText()).c_str());
        e->Delete();
        return 2;
    }
}
