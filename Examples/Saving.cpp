#include "Saving.h"

#include "ClientCore.h"
#include "ClientInput.h"
#include "SaveTarget.h"

#include "IContent.h"
#include "IPageObject.h"
#include "IPdfObject.h"
#include "IPdfObjectStream.h"
#include "IResourcesDict.h"
#include "IStreamObject.h"
#include "IXObjectObject.h"
#include "PagewrightModules.h"

#include "Orv/Exceptions.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace Pagewright;

namespace
{

// The encryption the options ask for: keep the input's, none, or a new one. Empty, or what is wrong.
std::string encryptionRequest(const CArguments& arguments, CPdfEncryptionInfo& request)
{
    const std::string* method = arguments.Value("encrypt");
    const std::string* user = arguments.Value("user-password");
    const std::string* owner = arguments.Value("owner-password");
    const std::string* permissions = arguments.Value("permissions");
    if (arguments.Has("decrypt") && method != nullptr)
        return "--decrypt and --encrypt exclude each other";
    if (method == nullptr)
    {
        request.Algorithm = arguments.Has("decrypt") ? CPdfEncryptionInfo::NoEncryption
                                                     : CPdfEncryptionInfo::KeepDocumentEncryption;
        return user == nullptr && owner == nullptr && permissions == nullptr
                   ? std::string()
                   : "--user-password, --owner-password and --permissions need --encrypt";
    }
    const std::map<std::string, std::pair<int, int>> methods = {
        {"rc4-40", {CPdfEncryptionInfo::Rc4, 5}},
        {"rc4-128", {CPdfEncryptionInfo::Rc4, 16}},
        {"aes-128", {CPdfEncryptionInfo::Aes128, 16}},
        {"aes-256", {CPdfEncryptionInfo::Aes256, 32}}};
    auto it = methods.find(*method);
    if (it == methods.end())
        return "unknown encryption " + *method + " (rc4-40, rc4-128, aes-128 or aes-256)";
    // Both passwords must be given: an output nobody can open or change is never made by leaving one out.
    if (user == nullptr || owner == nullptr)
        return "--encrypt needs --user-password and --owner-password (either may be empty: --user-password=)";
    request.Algorithm = it->second.first;
    request.KeyLength = it->second.second;
    request.EncryptMetadata = true;
    request.UserPassword = wide(*user);
    request.OwnerPassword = wide(*owner);
    if (permissions != nullptr)
    {
        char* end = nullptr;
        const long long p = std::strtoll(permissions->c_str(), &end, 0);
        if (permissions->empty() || *end != '\0' || p < INT32_MIN || p > UINT32_MAX)
            return "--permissions needs a number";
        request.Permissions = static_cast<int>(static_cast<unsigned>(p));
    }
    return std::string();
}

// A failure to read a content stream keeps it as it is: the rest of the document is still rewritten.
template <class Parse>
void keepWhenDamaged(const std::string& place, const std::string& what, Parse parse)
{
    try
    {
        parse();
    }
    catch (Orv::CException* e)
    {
        warn(place, what + ": content kept as it is: " + utf8(e->GetMessageText()));
        e->Delete();
    }
}

// Parses the content of every form the resources reach into items and attaches them to the form's stream,
// each form once: saving writes them back through the content writer.
void rewriteForms(IResourcesDict* resources, std::set<IPdfObject*>& done, const std::string& place)
{
    if (resources == nullptr)
        return;
    for (int position = resources->GetXObjectFirstPosition(); position != -1;
         position = resources->GetXObjectNextPosition(position))
    {
        auto* form = dynamic_cast<IFormObject*>(resources->GetXObject(position));
        auto* stream = dynamic_cast<IStreamObject*>(form);
        if (stream == nullptr || stream->GetStream() == nullptr || !done.insert(form->GetObjectW()).second)
            continue;
        keepWhenDamaged(place, "form " + std::to_string(form->GetObjectW()->GetRefNumber()),
                        [&]
                        {
                            IPdfObjectStream& data = *stream->GetStream();
                            const std::vector<unsigned char> bytes = decoded(data);
                            Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
                            content->AddParsedContent(bytes.data(), int(bytes.size()));
                            data.SetContent(content);
                        });
        rewriteForms(form->GetResources(), done, place);
    }
}

// The page's content as items, attached to its one content stream; a page of several streams gets one
// new stream in their place.
void attachPageContent(IPageObject& page)
{
    Orv::CPtr<IContent> content = CreateObject<IContent>(ContentClassName);
    content->AddPageContent(page);
    IStreamObject* stream = page.GetContentsCount() == 1 ? page.GetContentsItem(0) : nullptr;
    IPdfObjectStream* data = stream != nullptr ? stream->GetStream() : nullptr;
    if (data == nullptr)
    {
        page.RemoveAllContentsItems();
        data = page.AddContentsItemAt(0).CreateStream();
    }
    if (data == nullptr)
        ORV_INTERNAL_ERROR();
    data->SetContent(content);
}

// Parses the content of every page, and of the forms it uses, into items and attaches them to the
// streams they came from (the streams of a page of several become one), so that saving writes them back
// through the content writer.
void rewriteContent(IPdfDocument& document, const std::string& place)
{
    std::set<IPdfObject*> forms;
    for (int i = 0; i < document.GetPagesCount(); ++i)
    {
        IPageObject* page = document.GetPage(i);
        if (page == nullptr)
            continue;
        if (page->GetContentsCount() > 0)
            keepWhenDamaged(place, "page " + std::to_string(i + 1), [&] { attachPageContent(*page); });
        rewriteForms(page->GetResources(), forms, place);
    }
}

// Whether a failure is damage of the input rather than a fault of the output.
bool isDamage(Orv::CException* e)
{
    const auto* check = dynamic_cast<Orv::CCheckException*>(e);
    return check != nullptr && (check->GetError() == Orv::CError("ERR_PAGEWRIGHT_INVALID_FILE") ||
                                check->GetError() == Orv::CError("ERR_PAGEWRIGHT_BAD_STREAM"));
}

} // namespace

int save(IPdfServices& services, IPdfDocument& document, const CArguments& arguments, const std::string& out,
         const std::string& source)
{
    CPdfEncryptionInfo request;
    const std::string wrong = encryptionRequest(arguments, request);
    if (!wrong.empty())
        return usageError(wrong);
    Orv::CPtr<IPdfSavingParams> params = CreateObject<IPdfSavingParams>(PdfSavingParamsClass);
    params->SetUseObjectPackaging(arguments.Has("object-streams"));
    params->SetWriteXrefAsStream(arguments.Has("xref-stream") || arguments.Has("object-streams"));
    params->SetLinearizationEnabled(arguments.Has("linearize"));
    // The library writes a linearized file of pages without object streams, whatever the packing says.
    if (arguments.Has("linearize") && arguments.Has("object-streams") && document.GetPagesCount() > 0)
        warn(out, "a linearized file holds no object streams: its objects are written without them");
    params->SetUserEncryptionParams(request);
    CSaveTarget target(out);
    if (!target.Create())
        return ExitError;
    try
    {
        if (arguments.Has("rewrite-content"))
            rewriteContent(document, source);
        Orv::CFile output(wide(target.Temporary()), Orv::CFile::modeCreate | Orv::CFile::modeReadWrite);
        Orv::CStackObject<CCallback> callback(source, nullptr);
        services.WriteToFile(&document, params.Get(), output, &callback);
        output.Close();
    }
    catch (Orv::CException* e)
    {
        const std::string text = utf8(e->GetMessageText());
        const bool damage = isDamage(e);
        e->Delete();
        return fail(damage && source != out ? source + ": " + text + "; " + out + " not saved"
                                            : out + ": cannot save: " + text);
    }
    return target.Commit() ? ExitDone : ExitError;
}
